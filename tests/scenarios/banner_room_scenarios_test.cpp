// Room on screen at the window shapes a player uses: the Christmas strip on the result screen
// clear of the photo, its save button and the leave buttons; and while the ad banner shows,
// no button of the play screen, the result screen, the stage or the popups reaching down to
// it meets its strip, with the room given back at once when ads are removed. Rectangles are
// canvas bounds of the real built scene. ZEVORA_SHOTS=DIR writes the screens as PNGs.
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "flow/ui_manager.h"
#include "monetization/keep_clear_of_banner.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "support/game_harness.h"

namespace zevora::testing {
namespace {

bool Overlap(const zv::Rect& a, const zv::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const zv::Rect& r) {
    std::ostringstream s;
    s << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
    return s.str();
}

std::string PathOf(zv::SceneObject* o) {
    std::string path = o->name();
    for (zv::SceneObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

struct Named {
    std::string path;
    zv::Rect rect;
};

// Every button active in the hierarchy below root (not below skip), with its rectangle.
void CollectButtons(zv::SceneObject* root, zv::SceneObject* skip, std::vector<Named>& out) {
    if (!root->activeInHierarchy() || root == skip) return;
    if (root->Get<zv::Button>()) out.push_back({PathOf(root), root->rect().canvasBounds()});
    for (size_t i = 0; i < root->childCount(); ++i) CollectButtons(root->child(i), skip, out);
}

// The bounds of an object and all its active descendants.
zv::Rect Extent(zv::SceneObject* o) {
    zv::Rect r = o->rect().canvasBounds();
    for (size_t i = 0; i < o->childCount(); ++i) {
        zv::SceneObject* c = o->child(i);
        if (!c->activeInHierarchy()) continue;
        zv::Rect e = Extent(c);
        float x0 = std::min(r.x, e.x), y0 = std::min(r.y, e.y);
        float x1 = std::max(r.x + r.w, e.x + e.w), y1 = std::max(r.y + r.h, e.y + e.h);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

void Shot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("ZEVORA_SHOTS");
    if (dir) h.Script(std::string("screenshot ") + dir + "/" + name + ".png");
}

// The first level as a new player picks it, through the result screen to its end (the
// milestone reward taken), where the Christmas strip has added the level's point.
void PlayFirstLevelToTheResultsEnd(GameHarness& h) {
    h.Script("wait 4.5\nwait 1.6");
    for (int kind = 0; kind < 6; ++kind) h.Script("tap LeftOption\nwait 3.2");
    h.Script("wait 1.5");
    ASSERT_TRUE(h.Active("Result"));
    h.Script("wait 9");
    if (h.Active("Popups/RewardPopup")) h.Script("tap BtnOK\nwait 2");
}

void ExpectClearOfBanner(GameHarness& h, const std::string& screen) {
    zv::Vec2 canvas = h.engine().scene().canvasSize();
    const zv::Rect banner{0, 0, canvas.x, zv::kBannerHeight};
    std::vector<Named> buttons;
    CollectButtons(h.Find(""), nullptr, buttons);
    ASSERT_FALSE(buttons.empty()) << screen;
    for (const Named& b : buttons)
        EXPECT_FALSE(Overlap(b.rect, banner)) << screen << ": " << b.path << " " << Describe(b.rect)
                                              << " meets the banner " << Describe(banner);
}

using Shape = std::tuple<const char*, bool>;  // window, banner showing

class ResultRoomScenario : public ::testing::TestWithParam<Shape> {};

TEST_P(ResultRoomScenario, ChristmasStripClearOfThePhotoAndEveryButton) {
    const auto [window, banner] = GetParam();
    GameHarness h({"--window", window, "--clock", "2026-12-24T10:00:00"});
    ASSERT_TRUE(h.started);
    if (!banner) h.Script("pref set REMOVE_ADS int 1\npref save\nrestart");
    PlayFirstLevelToTheResultsEnd(h);
    EXPECT_EQ(h.State()["services"]["ads"]["bannerVisible"], banner);
    Shot(h, std::string("result_") + window + (banner ? "_banner" : "_noads"));

    zv::SceneObject* strip = h.Find("Result/NoelProgress");
    ASSERT_NE(strip, nullptr);
    ASSERT_FLOAT_EQ(strip->Get<zv::CanvasGroup>()->alpha, 1) << "the strip shows in the Christmas week";
    ASSERT_TRUE(h.Active("Result/Photo/Frame/ButtonSaveImage"));
    const zv::Rect stripRect = Extent(strip);
    const zv::Rect paper = h.Find("Result/Photo/Frame/Paper")->rect().canvasBounds();
    std::vector<Named> buttons;
    CollectButtons(h.Find("Result"), strip, buttons);
    ASSERT_GE(buttons.size(), 3u) << "save, stage and next";

    EXPECT_FALSE(Overlap(stripRect, paper))
        << "strip " << Describe(stripRect) << ", photo " << Describe(paper);
    for (const Named& b : buttons) {
        EXPECT_FALSE(Overlap(stripRect, b.rect))
            << "strip " << Describe(stripRect) << " meets " << b.path << " " << Describe(b.rect);
        if (b.path.find("ButtonSaveImage") == std::string::npos) {
            EXPECT_FALSE(Overlap(paper, b.rect))
                << "photo " << Describe(paper) << " meets " << b.path << " " << Describe(b.rect);
        }
    }
    const zv::Vec2 canvas = h.engine().scene().canvasSize();
    EXPECT_LE(stripRect.y + stripRect.h, canvas.y) << "the strip is in view";
    EXPECT_GE(stripRect.x, 0) << "strip " << Describe(stripRect);
    EXPECT_LE(stripRect.x + stripRect.w, canvas.x) << "strip " << Describe(stripRect);
    EXPECT_GE(paper.y, 0);
    EXPECT_LE(paper.y + paper.h, canvas.y);
    if (banner) ExpectClearOfBanner(h, "result");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultRoomScenario,
                         ::testing::Combine(::testing::Values("540x960", "720x960", "1200x700"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             std::string w = std::get<0>(info.param);
                             for (char& c : w)
                                 if (c == 'x') c = '_';
                             return "W" + w + (std::get<1>(info.param) ? "_Banner" : "_NoAds");
                         });

class BannerRoomScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(BannerRoomScenario, NoButtonMeetsTheBannerAndRemovingAdsGivesTheRoomBack) {
    const std::string window = GetParam();
    GameHarness h({"--window", window});
    ASSERT_TRUE(h.started);
    h.Script(R"(
pref set FIRST_USER int 1
pref set PLAY_FIRST_TIME_LR int 1
pref set TIME_START_GAME_LEVEL int 3
pref set FIRST_OPEN_NEW string first_open
pref set MONEY_MONEY int 100000
pref save
restart
wait 4
)");
    // With coins in hand a returning player starts on the stage.
    ASSERT_TRUE(h.Active("Idle"));
    ASSERT_EQ(h.State()["services"]["ads"]["bannerVisible"], true);
    ExpectClearOfBanner(h, "stage");
    Shot(h, "banner_stage_" + window);
    UIManager* ui = UIManager::Instance();
    for (auto open :
         {+[](UIManager* u) { u->ActiveClaimMoney(500); }, +[](UIManager* u) { u->ActiveBuySlot(0); },
          +[](UIManager* u) { u->ShowGiftCoinPanel(); }}) {
        open(ui);
        h.Script("wait 1");
        ASSERT_FALSE(h.State()["popups"].empty());
        const std::string name = h.State()["popups"][0].get<std::string>();
        ExpectClearOfBanner(h, "popup " + name);
        Shot(h, "banner_popup_" + name + "_" + window);
        h.Script("tap " + name + "/Board/BtnClose\nwait 1");
    }
    ui->BackToGameplay();
    h.Script("wait 2");
    ASSERT_TRUE(h.Active("Gameplay/BtnRefresh"));
    ExpectClearOfBanner(h, "play screen");
    Shot(h, "banner_play_" + window);

    // NO ADS bought: the banner goes and the bottom parts come down on the same frame.
    const float refreshY = h.Find("Gameplay/BtnRefresh")->rect().canvasBounds().y;
    h.Script("fake store purchase ok\ntap BtnRemoveAds\nwait 0.5");
    EXPECT_EQ(h.State()["services"]["ads"]["bannerVisible"], false);
    EXPECT_FLOAT_EQ(h.Find("Gameplay/BtnRefresh")->rect().canvasBounds().y, refreshY - zv::kBannerHeight);
    for (const char* screen : {"Gameplay", "Popups"})
        EXPECT_FLOAT_EQ(h.Find(screen)->Get<KeepClearOfBanner>()->applied(), 0) << screen;
    Shot(h, "noads_play_" + window);
    // ...and from the next start on, with no banner at all.
    h.Script("restart\nwait 4");
    EXPECT_FLOAT_EQ(h.Find("Gameplay")->Get<KeepClearOfBanner>()->applied(), 0);
    EXPECT_FLOAT_EQ(h.Find("Gameplay/BtnRefresh")->rect().canvasBounds().y, refreshY - zv::kBannerHeight);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerRoomScenario, ::testing::Values("540x960", "720x960", "1200x700"),
                         [](const auto& info) {
                             std::string w = info.param;
                             for (char& c : w)
                                 if (c == 'x') c = '_';
                             return "W" + w;
                         });

}  // namespace
}  // namespace zevora::testing
