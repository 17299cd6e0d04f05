// Pointer events and the click rules of buttons.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "support/ui_fixture.h"

namespace {

using zv::Vec2;
using zvtest::UiTest;

// Builds named buttons whose clicks append the name to one shared list, so a test can check which
// buttons fired, how often and in what order. Tests that run several cases on the same buttons
// clear the list themselves.
class ButtonTest : public UiTest {
  protected:
    // A button with its graphic on a child, as the scene builder makes them.
    zv::Button* button(const char* name, zv::Rect r, zv::SceneObject* parent = nullptr) {
        // The button object itself gets no graphic. A pointer hits the stretched child, and the
        // press has to find its way up to the Button on the parent.
        zv::SceneObject* o = scene().CreateObject(name, parent);
        o->rect().SetAnchors(zv::AnchorPreset::LowerLeft);
        o->rect().anchoredPosition = {r.x, r.y};
        o->rect().sizeDelta = {r.w, r.h};
        zv::SceneObject* face = scene().CreateObject("face", o);
        face->rect().Stretch();
        face->AddComponent<zv::Image>();
        auto* b = o->AddComponent<zv::Button>();
        // The handler keeps the pointer and makes the string at click time, so name must outlive
        // the button. The tests here pass string literals.
        listening += b->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
    // Declared after clicks, so it is destroyed before the list that the handlers write to.
    zv::Connections listening;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    button("a", {0, 0, 100, 100});
    button("b", {100, 0, 100, 100});
    struct Case {
        const char* what;
        Vec2 press, release;
        std::vector<std::string> clicks;
    };
    // Button a covers x 0 to 100 and b covers 100 to 200, both with y from 0 to 100. A point at y
    // 150 is therefore outside both.
    const Case cases[] = {
        {"tap on a", {50, 50}, {50, 50}, {"a"}},
        {"slide within a", {10, 10}, {90, 90}, {"a"}},
        {"press a, release on b", {50, 50}, {150, 50}, {}},
        {"press a, release outside", {50, 50}, {50, 150}, {}},
        {"press outside, release on a", {50, 150}, {50, 50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        Press(c.press);
        // Brings the pointer to the release point while still pressed, so the slide is seen as
        // movement before the button goes up.
        Move(c.release);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
    clicks.clear();
    // Press and release within one frame (an injected tap) is a click too.
    Frame([](zv::Input& in) {
        in.SetPositions({150, 50}, {150, 50}, {});
        in.Press(zv::PointerSource::Mouse);
        in.Release(zv::PointerSource::Mouse);
    });
    // The point {150, 50} lies in b, so exactly one entry with its name is expected.
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(ButtonTest, NonInteractableButtonsAndGroupsDoNotClick) {
    zv::SceneObject* panel = scene().CreateObject("panel");
    panel->rect().Stretch();
    auto* group = panel->AddComponent<zv::CanvasGroup>();
    // The button is a child of the panel, so the group's flag has to reach it through the
    // hierarchy.
    zv::Button* b = button("b", {0, 0, 100, 100}, panel);

    b->interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(clicks.empty());

    b->interactable = true;
    group->interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(clicks.empty());

    group->interactable = true;
    Press({50, 50});
    group->interactable = false;  // e.g. a popup closing its group mid-press
    // The press was accepted while the group was interactable, so a check made at press time alone
    // would let this click through.
    Release({50, 50});
    EXPECT_TRUE(clicks.empty());

    group->interactable = true;
    // Also shows that the refused press left nothing behind that blocks or doubles the next click.
    Tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(ButtonTest, CoveredOrPassThroughButtons) {
    button("under", {0, 0, 100, 100});
    // Created after the button as a later sibling, so it lies on top. It has no click handler, yet
    // the tap must not fall through to the button below.
    zv::SceneObject* veil = box("veil", {0, 0, 200, 200}, zv::Color::clear());
    Tap({50, 50});
    EXPECT_TRUE(clicks.empty()) << "a transparent veil on top still catches the tap";
    veil->AddComponent<zv::CanvasGroup>()->blocksRaycasts = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(ButtonTest, PressSquashesAndReleaseRestores) {
    zv::Button* b = button("b", {0, 0, 100, 100});
    Press({50, 50});
    // The squash is animated, so several frames have to pass before the scale settles at 0.95.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(b->rect().localScale.x, 0.95f, 1e-4f);
    Release({50, 50});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(b->rect().localScale.x, 1.f, 1e-4f);
    EXPECT_EQ(clicks.size(), 1u);

    // Works at time scale 0 (popups), and a deactivated button is left at full size.
    engine.time().SetTimeScale(0);
    Press({50, 50});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NEAR(b->rect().localScale.x, 0.95f, 1e-4f);
    // No frame runs between this and the check, so the scale has to be restored during
    // deactivation itself, not by the animation.
    b->object().SetActive(false);
    EXPECT_NEAR(b->rect().localScale.x, 1.f, 1e-4f);
}

// Records pointer events it receives.
class Probe : public zv::Component,
              public zv::IPointerDownHandler,
              public zv::IPointerUpHandler,
              public zv::IDragHandler {
  public:
    // log and data grow together in note(), so entry i of both describes the same event. The event
    // is copied, which lets the tests read it after the callback has returned.
    std::vector<std::string> log;
    std::vector<zv::PointerEventData> data;
    void OnPointerDown(const zv::PointerEventData& e) override { note("down", e); }
    void OnPointerUp(const zv::PointerEventData& e) override { note("up", e); }
    void OnDrag(const zv::PointerEventData& e) override { note("drag", e); }

  private:
    void note(const char* what, const zv::PointerEventData& e) {
        log.push_back(what);
        data.push_back(e);
    }
};

TEST_F(UiTest, PointerEventsGoToTheNearestHandlerWithPositionsDeltasAndLayer) {
    zv::SceneObject* stage = box("stage", {0, 0, 200, 200}, zv::Color::white());
    auto* probe = stage->AddComponent<Probe>();
    // The child covers the pressed point but has no handler, so the events climb to the Probe on
    // stage while hitObject and layer still describe the child.
    zv::SceneObject* tapArea = box("tapArea", {0, 0, 100, 100}, zv::Color::white(), stage);
    tapArea->SetLayer(6);

    Press({20, 30});
    Move({25, 40});
    Move({25, 40});  // no movement: no drag
    // The release also moves the pointer, from {25, 40} to {60, 70}. That gives a second drag with
    // delta {35, 30} before the up event, so deltas run from the previous position and not from
    // the press.
    Release({60, 70});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(probe->data[0].layer, 6) << "the layer of the object hit, not of the handler";
    EXPECT_EQ(probe->data[0].hitObject, tapArea);
    EXPECT_EQ(probe->data[1].delta, (Vec2{5, 10}));
    EXPECT_EQ(probe->data[2].delta, (Vec2{35, 30}));
    EXPECT_EQ(probe->data[3].position, (Vec2{60, 70}));
    EXPECT_EQ(probe->data[3].pressPosition, (Vec2{20, 30}));

    // The handler disappearing mid-press is not an error.
    probe->log.clear();
    Press({20, 30});
    // Takes tapArea and the probe with it, so probe must not be used after this. What remains to
    // check is that the event system has let go of the pressed object.
    scene().Destroy(stage);
    Frame();
    Release({20, 30});
    EXPECT_TRUE(events.pressedObject() == nullptr);
}

}  // namespace
