// What the UI pass and the SDL backend put on screen, read back from a software renderer.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_text.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using zv::Color;
using zv::Image;
using zv::Rect;
using zvtest::PixelTest;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Despite its name it asks the callback for the colour of every texel, so it can make patterned
// textures as well. Pixels are stored row by row, four bytes each in the order red, green, blue,
// alpha.
std::shared_ptr<zv::Texture> solidTexture(int w, int h, const std::function<Color(int, int)>& at) {
    auto t = std::make_shared<zv::Texture>();
    t->width = w;
    t->height = h;
    // The cast comes first so that the product is computed in size_t and not in int.
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = at(x, y);
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
            // Expects components from 0 to 1. The cast drops the fraction, so 0.5 becomes 127.
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * 255);
        }
    t->version = 1;
    return t;
}

TEST_F(PixelTest, FilledBarsCoverTheirFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expectFilled;  // canvas pixels that must be red (the rest of the box stays black)
    };
    // Origin 0 fills from the left or bottom and origin 1 from the right or top. The box spans x
    // 50 to 150, so a quarter from the right starts at 150 - 25 = 125.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, {50, 90, 30, 20}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {125, 90, 25, 20}},
        {Image::FillMethod::Vertical, 0, 0.5f, {50, 90, 100, 10}},
        {Image::FillMethod::Vertical, 1, 0.5f, {50, 100, 100, 10}},
    };
    for (const Case& c : cases) {
        // Folds method and origin into one number for the failure message.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        zv::SceneObject* bar = box("bar", {50, 90, 100, 20}, kRed);
        Image* img = bar->Get<Image>();
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Render();
        // For the first case this is 30 * 20 = 600 of the box's 2000 pixels. Finding the same
        // number in the part and in the whole box means the part is full and the rest has no red.
        int area = static_cast<int>(c.expectFilled.w * c.expectFilled.h);
        EXPECT_EQ(Count(c.expectFilled, IsRed), area);
        EXPECT_EQ(Count({50, 90, 100, 20}, IsRed), area) << "nothing outside the filled part";
        // Without this the old bar would still be drawn in the next case and add to its red
        // pixels.
        scene().Destroy(bar);
        Frame();
    }
}

TEST_F(PixelTest, RadialFillSweepsClockwiseFromItsOrigin) {
    zv::SceneObject* dial = box("dial", {50, 50, 100, 100}, kRed);
    Image* img = dial->Get<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 0;  // bottom: a quarter clockwise covers the lower-left quadrant
    img->fillAmount = 0.25f;
    Render();
    // The centre is {100, 100}, so the four probes sit one in each quadrant.
    EXPECT_TRUE(IsRed(At(70, 70)));
    EXPECT_TRUE(IsBlack(At(130, 70)));
    EXPECT_TRUE(IsBlack(At(70, 130)));
    EXPECT_TRUE(IsBlack(At(130, 130)));
    int quarter = Count({50, 50, 100, 100}, IsRed);
    // A quarter of 100 * 100 pixels, with some room for how the edges are rasterised.
    EXPECT_NEAR(quarter, 2500, 150);

    // 0.625 of a turn is 225 degrees: up the left side, past the top and on to the upper-right
    // diagonal.
    img->fillAmount = 0.625f;  // past two corners
    Render();
    EXPECT_NEAR(Count({50, 50, 100, 100}, IsRed), 6250, 250);
    // Offset {10, 40} from the centre is about 14 degrees past the top, so about 194 in all and
    // inside the sweep. The next probe, {40, 10}, is at about 256 and outside it.
    EXPECT_TRUE(IsRed(At(110, 140)));
    EXPECT_TRUE(IsBlack(At(140, 110))) << "the sweep ends at 45 degrees";
    EXPECT_TRUE(IsBlack(At(130, 70)));
}

TEST_F(PixelTest, FilledSpriteClipsItsTextureCoordinates) {
    // Left half green, right half blue: a half fill must show only the green half,
    // stretched to nothing else.
    auto sprite = std::make_shared<zv::Sprite>();
    // The colour changes at texel 4, the middle of the sprite.
    sprite->texture = solidTexture(8, 8, [](int x, int) { return x < 4 ? Color{0, 1, 0, 1} : kBlue; });
    sprite->region = {0, 0, 8, 8};
    zv::SceneObject* bar = box("bar", {0, 0, 200, 40}, Color::white());
    Image* img = bar->Get<Image>();
    img->SetSprite(sprite);
    img->type = Image::Type::Filled;
    img->fillAmount = 0.5f;
    Render();
    EXPECT_GT(At(20, 20).g, 200);
    EXPECT_GT(At(80, 20).g, 200);
    // At x 80 the full-width mapping reads texel 80/200 * 8 = 3.2, which is green. Squeezing the
    // whole sprite into the filled 100 pixels would read 6.4 and show blue.
    EXPECT_LT(At(80, 20).b, 60);
    EXPECT_TRUE(IsBlack(At(150, 20)));
}

TEST_F(PixelTest, HiddenSubtreesDrawNothing) {
    zv::SceneObject* inactive = box("inactive", {0, 0, 100, 100}, kRed);
    // Active itself and red, so it would show if just the inactive object were skipped and not its
    // subtree.
    box("child", {10, 10, 50, 50}, kRed, inactive);
    inactive->SetActive(false);

    zv::SceneObject* faded = scene().CreateObject("faded");
    faded->rect().Stretch();
    faded->AddComponent<zv::CanvasGroup>()->alpha = 0;
    box("under", {100, 100, 100, 100}, kRed, faded);

    Render();
    EXPECT_EQ(Count({0, 0, kSize, kSize}, [](Px p) { return !IsBlack(p); }), 0);

    // Half of full red over black is about 128. The inactive box has to stay hidden when the group
    // comes back.
    faded->Get<zv::CanvasGroup>()->alpha = 0.5f;
    Render();
    EXPECT_NEAR(At(150, 150).r, 128, 3) << "group alpha multiplies the subtree";
    EXPECT_TRUE(IsBlack(At(50, 50)));
}

TEST_F(PixelTest, LaterSiblingsAndChildrenDrawOnTop) {
    // The boxes overlap from 60 to 140 on both axes, so {100, 100} shows the one drawn last and
    // {50, 50} belongs to a alone.
    zv::SceneObject* a = box("a", {40, 40, 100, 100}, kRed);
    zv::SceneObject* b = box("b", {60, 60, 100, 100}, kBlue);
    Render();
    EXPECT_TRUE(IsRed(At(50, 50)));
    EXPECT_GT(At(100, 100).b, 200) << "b is the later sibling";

    b->SetAsFirstSibling();
    Render();
    EXPECT_TRUE(IsRed(At(100, 100)));

    box("child", {0, 0, 20, 20}, Color{0, 1, 0, 1}, b);
    // Puts a behind b again. As the later sibling it would be drawn after b's whole subtree and
    // cover the child, which sits at 60 to 80 inside a.
    a->SetAsFirstSibling();
    Render();
    EXPECT_GT(At(65, 65).g, 200) << "a child draws over its parent and its parent's earlier siblings";
}

TEST_F(PixelTest, RawImageFollowsTextureUpdates) {
    auto tex = solidTexture(4, 4, [](int, int) { return kRed; });
    zv::SceneObject* o = scene().CreateObject("photo");
    o->rect().Stretch();
    o->AddComponent<zv::RawImage>()->SetTexture(tex);
    Render();
    EXPECT_TRUE(IsRed(At(100, 100)));

    auto blue = solidTexture(4, 4, [](int, int) { return kBlue; });
    tex->pixels = blue->pixels;
    // The image still holds the same texture object, so the higher version is the sign that its
    // pixels have changed.
    ++tex->version;
    Render();
    EXPECT_GT(At(100, 100).b, 200);
    EXPECT_LT(At(100, 100).r, 30);
}

TEST_F(PixelTest, MissingTextureFileIsLoggedOnceAndSkipped) {
    zv::LogCapture log;
    auto sprite = std::make_shared<zv::Sprite>();
    sprite->texture = std::make_shared<zv::Texture>();
    // Has a path but no pixels, so drawing it depends on loading the file. The size is set by hand
    // because nothing is ever loaded to supply it.
    sprite->texture->file = "/nonexistent/zevora/atlas.png";
    sprite->texture->width = sprite->texture->height = 16;
    sprite->region = {0, 0, 16, 16};
    box("icon", {0, 0, 50, 50}, Color::white())->Get<Image>()->SetSprite(sprite);
    box("after", {100, 0, 50, 50}, kRed);
    Render();
    Render();
    // One line for the file, not one per frame.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("/nonexistent/zevora/atlas.png"), std::string::npos);
    EXPECT_TRUE(IsBlack(At(25, 25)));
    EXPECT_TRUE(IsRed(At(125, 25))) << "the rest of the frame still draws";
}

class TextPixelTest : public PixelTest {
  protected:
    // The body runs after raster is constructed, so the engine gets the address of a live object.
    // raster is destroyed before the base fixture and its engine, which therefore must not use it
    // while shutting down.
    TextPixelTest() { engine.SetService<zv::ITextRasterizer>(&raster); }
    zv::SdlTextRasterizer raster;
};

TEST_F(TextPixelTest, TextAppearsInsideItsRectangle) {
    zv::SceneObject* o = scene().CreateObject("label");
    o->rect().SetAnchors(zv::AnchorPreset::LowerLeft);
    o->rect().anchoredPosition = {0, 120};
    o->rect().sizeDelta = {100, 60};
    auto* t = o->AddComponent<zv::Text>("Hello", 28);
    t->color = kRed;
    t->alignH = zv::TextAlignH::Left;
    Render();
    // A low threshold, so that dimmer smoothed glyph edges count as text too.
    auto lit = [](Px p) { return p.r > 100; };
    EXPECT_GT(Count({0, 120, 100, 60}, lit), 60);
    EXPECT_EQ(Count({0, 0, kSize, 120}, lit), 0);
    EXPECT_EQ(Count({100, 120, 100, 80}, lit), 0);
    EXPECT_GT(t->renderedSize().x, 30);
    EXPECT_LE(t->renderedSize().y, 60);

    t->alignH = zv::TextAlignH::Right;
    // The rectangle now spans the full width, so the text has to move to the right end and leave
    // the first 60 columns empty.
    o->rect().sizeDelta = {200, 60};
    Render();
    EXPECT_GT(Count({120, 120, 80, 60}, lit), 60) << "right-aligned text sits at the right edge";
    EXPECT_EQ(Count({0, 120, 60, 60}, lit), 0);
}

TEST_F(TextPixelTest, ChineseCaptionRendersWithTheFallbackFont) {
    zv::LogCapture log;
    zv::SceneObject* o = scene().CreateObject("caption");
    o->rect().Stretch();
    o->AddComponent<zv::Text>("加载中.", 40)->color = Color::white();
    Render();
    EXPECT_GT(Count({0, 0, kSize, kSize}, [](Px p) { return p.r > 128; }), 200);
    // The pixels show that something was drawn; the empty log shows that nothing was reported
    // along the way.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TextPixelTest, GlyphImageIsCachedAcrossColourChanges) {
    zv::SceneObject* o = scene().CreateObject("label");
    o->rect().Stretch();
    auto* t = o->AddComponent<zv::Text>("123", 30);
    Render();
    // Colour and alpha are applied when drawing, so neither needs a new glyph image.
    t->color = kBlue;
    t->color.a = 0.5f;
    Render();
    EXPECT_EQ(t->rasterCount(), 1);
    t->SetText("1234");
    Render();
    t->bold = true;
    Render();
    // One for the first render, one for the new text and one for bold.
    EXPECT_EQ(t->rasterCount(), 3);
}

// Uses PixelTest and not TextPixelTest, so no ITextRasterizer is registered by the fixture.
TEST_F(PixelTest, TextWithoutRasterizerDrawsNothing) {
    zv::SceneObject* o = scene().CreateObject("label");
    o->rect().Stretch();
    auto* t = o->AddComponent<zv::Text>("Hello", 30);
    Render();
    EXPECT_EQ(Count({0, 0, kSize, kSize}, [](Px p) { return !IsBlack(p); }), 0);
    EXPECT_EQ(t->renderedSize(), zv::Vec2{});
}

}  // namespace
