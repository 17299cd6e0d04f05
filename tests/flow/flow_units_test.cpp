// Units of the screen flow where a small fixture shows the rule more plainly than the game.
#include <gtest/gtest.h>

#include "flow/detect_device_ipad.h"
#include "flow/pls_wait_panel.h"
#include "flow/spring_effect_handle.h"
#include "flow/transition_panel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"
#include "widgets/popup.h"

namespace zevora::testing {
namespace {

// Notes the state of the popup and the world at the moment OnExitDone runs, because both change
// right afterwards.
class RecordingPopup : public Popup {
  public:
    int exitDone = 0;
    bool activeAtExitDone = false;
    // Starts at -1, which no run sets, so a hook that never ran cannot pass for a stopped world.
    float timeScaleAtExitDone = -1;
    void OnExitDone() override {
        ++exitDone;
        activeAtExitDone = object().activeSelf();
        timeScaleAtExitDone = zv::time().timeScale();
    }
};

class PopupTest : public GameFixture {
  protected:
    // Builds a closed popup: board scale 0, background transparent, root inactive. Activating the
    // root plays the opening.
    RecordingPopup* Make(bool unScaleTime) {
        zv::SceneObject* root = engine->scene().CreateObject("Popup");
        root->SetActive(false);
        zv::SceneObject* board = engine->scene().CreateObject("Board", root);
        board->rect().localScale = {0, 0, 1};
        zv::SceneObject* bg = engine->scene().CreateObject("BG", root);
        auto* img = bg->AddComponent<zv::Image>();
        img->color.a = 0;
        auto* p = root->AddComponent<RecordingPopup>();
        p->board = board;
        p->blackBG = img;
        p->unScaleTime = unScaleTime;
        return p;
    }
};

TEST_F(PopupTest, ExitDoneRunsBeforeDeactivationAndBeforeTheWorldResumes) {
    RecordingPopup* p = Make(true);
    p->object().SetActive(true);
    Run(0.6);
    // With unScaleTime set, the open popup stops the world, so its own motion has to advance on
    // unscaled time or neither opening nor closing would ever finish.
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0);
    EXPECT_FLOAT_EQ(p->board->rect().localScale.x, 1);
    EXPECT_NEAR(p->blackBG->color.a, 0.7f, 1e-4f);
    p->OnExit();
    Run(0.6);
    EXPECT_EQ(p->exitDone, 1);
    EXPECT_TRUE(p->activeAtExitDone);
    // The hook still sees the popup active and time stopped; deactivation and the return to scale
    // 1 follow it.
    EXPECT_FLOAT_EQ(p->timeScaleAtExitDone, 0);
    EXPECT_FALSE(p->object().activeSelf());
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1);
    EXPECT_FLOAT_EQ(p->board->rect().localScale.x, 0);
    // Reopening starts from the closed scale and alpha again.
    p->object().SetActive(true);
    Run(0.6);
    EXPECT_FLOAT_EQ(p->board->rect().localScale.x, 1);
}

TEST_F(PopupTest, WithoutUnScaleTimeTheWorldIsLeftAlone) {
    RecordingPopup* p = Make(false);
    // A scale of 0.5 is neither the popup's 0 nor the normal 1, so both a stop and a careless
    // reset would show.
    engine->time().SetTimeScale(0.5f);
    p->object().SetActive(true);
    Run(0.7);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.5f);
    p->OnExit();
    Run(0.7);
    EXPECT_EQ(p->exitDone, 1);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.5f);
}

TEST_F(PopupTest, ACloseWhileClosingIsIgnored) {
    RecordingPopup* p = Make(true);
    // The second round proves that whatever blocks a repeated close is released again when the
    // popup reopens.
    for (int round = 1; round <= 2; ++round) {
        p->object().SetActive(true);
        Run(0.6);
        p->OnExit();
        Run(0.2);
        p->OnExit();  // the second tap of a double tap, mid-motion
        Run(0.6);
        // One call per round: the second tap must neither restart the closing nor run the hook
        // twice.
        EXPECT_EQ(p->exitDone, round);
        EXPECT_FALSE(p->object().activeSelf());
        EXPECT_FLOAT_EQ(engine->time().timeScale(), 1);
    }
}

// The wait veil over a popup that holds the world still: it shows and clears on real time.
TEST_F(PopupTest, WaitVeilClearsWhileAPopupHoldsTheWorldStill) {
    RecordingPopup* popup = Make(true);
    popup->object().SetActive(true);
    Run(0.6);
    // The rest proves nothing unless the world is really stopped, so the test ends here if it is
    // not.
    ASSERT_FLOAT_EQ(engine->time().timeScale(), 0);

    zv::SceneObject* veilObj = engine->scene().CreateObject("PlsWait");
    auto* veilImg = veilObj->AddComponent<zv::Image>();
    veilImg->color.a = 0;
    auto* veil = veilObj->AddComponent<PlsWaitPanel>();
    veil->ActiveWaitPanel(true);
    Run(0.5);
    // The veil has faded in to 0.2 although scaled time stands still.
    EXPECT_NEAR(veilImg->color.a, 0.2f, 1e-3f);
    Run(1.1);
    EXPECT_FALSE(veilObj->activeSelf()) << "1.6 s after the show the veil is gone";
    // Clearing the veil must leave the popup beneath it open.
    EXPECT_TRUE(popup->object().activeSelf());
}

class CurtainTest : public GameFixture {
  protected:
    // Returns an inactive curtain with a transparent background; ActiveTransition switches it on.
    TransitionPanel* Make() {
        zv::SceneObject* root = engine->scene().CreateObject("Transition");
        root->SetActive(false);
        auto* img = engine->scene().CreateObject("BG", root)->AddComponent<zv::Image>();
        img->color.a = 0;
        auto* t = root->AddComponent<TransitionPanel>();
        t->bg = img;
        t->rectLogo = engine->scene().CreateObject("Logo", root);
        return t;
    }
};

TEST_F(CurtainTest, ASecondSwitchDuringTheFadeOutCoversTheScreenAgain) {
    TransitionPanel* t = Make();
    int first = 0, second = 0;
    float alphaAtSecond = -1;
    t->ActiveTransition([&] { ++first; });
    Run(1.65);  // in, wait, out: covered; the fade-out has begun
    // Both checks fix the starting point: the first switch is done, but the curtain is still
    // fading out.
    ASSERT_EQ(first, 1);
    ASSERT_TRUE(t->object().activeSelf());
    // Records the opacity inside the callback, since by the time the loop ends a new fade-out may
    // have begun.
    t->ActiveTransition([&] {
        ++second;
        alphaAtSecond = t->bg->color.a;
    });
    bool stayedUp = true;
    // Stops as soon as the second switch runs; the limit of 120 frames keeps a lost callback from
    // looping forever.
    for (int i = 0; i < 120 && second == 0; ++i) {
        stayedUp = stayedUp && t->object().activeSelf();
        Frame();
    }
    EXPECT_TRUE(stayedUp) << "the curtain stays up for the second switch";
    EXPECT_EQ(second, 1);
    // The first callback must not run again when the curtain is reused.
    EXPECT_EQ(first, 1);
    EXPECT_NEAR(alphaAtSecond, 1, 1e-3f) << "the second switch happens under a covered screen";
    Run(0.5);
    EXPECT_FALSE(t->object().activeSelf());
}

class DetectDeviceTest : public GameFixture {};

TEST_F(DetectDeviceTest, AnAspectAbove059IsATablet) {
    struct Case {
        float w, h;
        bool tablet;
    };
    // The ratio is width over height, and the limit itself is not a tablet: 59 / 100 is a phone,
    // 5901 / 10000 a tablet. 1080 x 1920 gives 0.5625 and 1536 x 2048 gives 0.75.
    const Case cases[] = {{1080, 1920, false}, {59, 100, false}, {5901, 10000, true}, {1536, 2048, true}};
    for (const Case& c : cases) {
        zv::Camera cam;
        cam.SetScreenSize({c.w, c.h});
        zv::CanvasScaler scaler;
        // Starts halfway, so both results, 0 for a phone and 1 for a tablet, have to be written by
        // the component.
        scaler.SetMatchWidthOrHeight(0.5f);
        engine->SetService<zv::Camera>(&cam);
        engine->SetService<zv::CanvasScaler>(&scaler);
        zv::SceneObject* o = engine->scene().CreateObject("Canvas");
        auto* d = o->AddComponent<DetectDeviceIpad>();
        // Read without running a frame: the decision is made while the component is being added.
        EXPECT_EQ(d->isTablet, c.tablet) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), c.tablet ? 1.0f : 0.0f);
        // The object goes and a frame passes before the services are cleared, because the camera
        // and scaler exist only for this pass.
        engine->scene().Destroy(o);
        Frame();
        engine->SetService<zv::Camera>(nullptr);
        engine->SetService<zv::CanvasScaler>(nullptr);
    }
}

class SpringEffectTest : public GameFixture {};

TEST_F(SpringEffectTest, SquashesAtOnceAndSpringsBackKeepingVelocityOnASecondCall) {
    zv::SceneObject* o = engine->scene().CreateObject("Coins");
    auto* s = o->AddComponent<SpringEffectHandle>();
    Frame();
    s->SpringNow();
    // currentScale is the amount of squash, not the scale drawn: 0.25 appears as about 1 - 0.25 =
    // 0.75, and one frame later has already started to recover.
    EXPECT_FLOAT_EQ(s->currentScale, 0.25f);
    Frame();
    EXPECT_LT(o->rect().localScale.x, 0.8f);
    EXPECT_GT(o->rect().localScale.x, 0.75f);
    Run(0.05);
    float vel = s->velScale;
    EXPECT_NE(vel, 0);
    // A second call mid-motion resets the squash but keeps the velocity, so repeated calls do not
    // stop the spring dead.
    s->SpringNow();
    EXPECT_FLOAT_EQ(s->currentScale, 0.25f);
    EXPECT_FLOAT_EQ(s->velScale, vel);
    bool overshoot = false;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // The overshoot lasts only a few frames, so it is collected on every frame; the final
        // value alone would miss it.
        overshoot = overshoot || o->rect().localScale.x > 1.0f;
    }
    EXPECT_TRUE(overshoot);
    EXPECT_NEAR(o->rect().localScale.x, 1.0f, 0.01f);
}

}  // namespace
}  // namespace zevora::testing
