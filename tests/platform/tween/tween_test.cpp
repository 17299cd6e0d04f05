/*
 * Tests the easing curves and the tweens that use them. A tween is made from a getter, a setter,
 * an end value and a duration; each engine step, a quarter second here, then advances it and
 * writes through the setter. The cases follow it through its life: delay, reading of the start
 * value, updates, loops, completion, and removal by completion, Kill or loss of its target. A
 * handle may outlast its tween, and Kill or Restart on one that is gone does nothing.
 */
#include "platform/tween/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/tween/ease.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using zvtest::kQuarter;

constexpr float kEps = 1e-4f;

// Each curve against its formula, at a few points (back curves overshoot).
TEST(EaseTest, CurvesAtKnownPoints) {
    struct Case {
        zv::Ease ease;
        float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
    };
    // An Out curve mirrors its In curve: its value is 1 minus the In value at 1 - t, so OutBack at
    // 0.25 is 1 - 0.18259 = 0.81741.
    const Case cases[] = {
        {zv::Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
        {zv::Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {zv::Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
        {zv::Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
        {zv::Ease::InBack, {0, -0.064137f, -0.087698f, 0.18259f, 1}},
        {zv::Ease::OutBack, {0, 0.81741f, 1.087697f, 1.064137f, 1}},
        {zv::Ease::InOutSine, {0, 0.146447f, 0.5f, 0.853553f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zv::EaseName(c.ease));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(zv::Evaluate(c.ease, i * 0.25f), c.at[i], kEps) << "t=" << i * 0.25f;
    }
    EXPECT_FLOAT_EQ(zv::kBackOvershoot, 1.70158f);
}

TEST(EaseTest, NamesInAnySpelling) {
    EXPECT_EQ(zv::EaseFromName("OutBack"), zv::Ease::OutBack);
    EXPECT_EQ(zv::EaseFromName("out-back"), zv::Ease::OutBack);
    EXPECT_EQ(zv::EaseFromName("in_out_sine"), zv::Ease::InOutSine);
    // An unknown name gives an empty result instead of falling back to a default curve.
    EXPECT_EQ(zv::EaseFromName("Wobble"), std::nullopt);
    EXPECT_STREQ(zv::EaseName(zv::Ease::InOutQuad), "InOutQuad");
}

class TweenTest : public zvtest::EngineTest {
  protected:
    // The lambdas read and write the fixture's own value, so tweens made here in one test all
    // share it. The reference returned lets a test chain further settings.
    zv::Tween& ToTen(float duration = 1) {
        return zv::Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.f, duration);
    }
    float value = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, OutQuadByDefaultOverItsDurationThenRemoved) {
    zv::TweenHandle h = ToTen();
    Step();
    EXPECT_NEAR(value, 4.375f, kEps);
    EXPECT_TRUE(h.active());
    Step(3);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayRunsOutWithTheLeftoverApplied) {
    zv::TweenHandle h = ToTen().SetDelay(0.3f).SetEase(zv::Ease::Linear);
    value = 1;
    Step();  // 0.25 s: still in the delay
    EXPECT_FLOAT_EQ(value, 1);
    value = 2;
    Step();  // 0.5 s: started from 2, 0.2 s in
    EXPECT_NEAR(value, 2 + 8 * 0.2f, kEps);
    Step(4);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(h.active());
}

TEST_F(TweenTest, ExplicitFromAndRelative) {
    ToTen().From({5, 0, 0, 0}).SetEase(zv::Ease::Linear);
    Step();
    // 5 plus a quarter of the 5 that remain up to 10.
    EXPECT_NEAR(value, 6.25f, kEps);

    float other = 3;
    zv::Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.f, 1)
        .SetRelative()
        .SetEase(zv::Ease::Linear);
    Step(4);
    // A relative end value is added to the start: 3 + 10.
    EXPECT_FLOAT_EQ(other, 13);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesGoOn) {
    float unscaled = 0;
    ToTen().SetEase(zv::Ease::Linear);
    zv::Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.f, 1)
        .SetUpdate(true)
        .SetEase(zv::Ease::Linear);
    engine.time().SetTimeScale(0);
    Step(2);
    EXPECT_FLOAT_EQ(unscaled, 5);
    value = 4;  // the scaled tween has not started, so it reads this later
    EXPECT_FLOAT_EQ(value, 4);
    engine.time().SetTimeScale(1);
    Step();
    EXPECT_NEAR(value, 4 + 6 * 0.25f, kEps);
}

TEST_F(TweenTest, OnUpdateThenOnCompleteAndKillSemantics) {
    ToTen(0.5f)
        .OnUpdate([&] { log.push_back("update " + std::to_string(static_cast<int>(value))); })
        .OnComplete([&] { log.push_back("complete"); });
    Step(3);
    // OutQuad halfway is 7.5, cut to 7 by the cast. The last frame calls OnUpdate before
    // OnComplete, and the third step adds nothing because the tween is gone.
    EXPECT_THAT(log, ElementsAre("update 7", "update 10", "complete"));

    // Kill stops where it is; Kill(true) jumps to the end and completes once.
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    for (Case c : {Case{false, 4.375f, 0}, Case{true, 10, 1}}) {
        value = 0;
        int completions = 0;
        zv::TweenHandle h = ToTen().OnComplete([&] { ++completions; });
        Step();
        h.Kill(c.complete);
        // Repeated on purpose: the second call must neither move the value nor complete again.
        h.Kill(c.complete);
        Step();
        EXPECT_NEAR(value, c.expected, kEps);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(h.active());
    }
}

TEST_F(TweenTest, KillInsideOnUpdateOfTheLastFrameSkipsOrCompletesOnce) {
    for (bool complete : {false, true}) {
        int completions = 0;
        // Declared before the tween so the callback can capture it by reference; it is filled in
        // before Step first runs the callback.
        zv::TweenHandle h;
        h = ToTen(kQuarter).OnUpdate([&] { h.Kill(complete); }).OnComplete([&] { ++completions; });
        Step();
        // Kill(true) here meets a tween that is finishing anyway, so completion must be reported
        // once and not twice; Kill(false) cancels it.
        EXPECT_EQ(completions, complete ? 1 : 0) << "complete=" << complete;
    }
}

TEST_F(TweenTest, RestartRewindsWithDelayAndReusesItsStartValue) {
    value = 2;
    zv::TweenHandle h = ToTen().SetDelay(kQuarter).SetEase(zv::Ease::Linear).SetAutoKill(false);
    Step(3);  // 0.5 s into the tween
    EXPECT_NEAR(value, 6, kEps);
    // A value that Restart must ignore: it goes back to the stored start of 2 and does not read
    // again.
    value = -100;
    h.Pause();
    EXPECT_FALSE(h.playing());
    h.Restart();
    EXPECT_TRUE(h.playing());
    EXPECT_FLOAT_EQ(value, 2);  // back to the start it read
    Step();                     // the delay again
    EXPECT_FLOAT_EQ(value, 2);
    Step();
    EXPECT_NEAR(value, 4, kEps);
    Step(4);
    EXPECT_TRUE(h.active());  // kept: auto-kill off
    h.Restart();
    Step(2);
    EXPECT_NEAR(value, 4, kEps);
    // With auto-kill off the tween is still there and running, and would write to value during the
    // last check.
    h.Kill();

    // A tween removed after completing cannot be restarted.
    zv::TweenHandle gone = ToTen(kQuarter);
    Step();
    value = 0;
    gone.Restart();
    Step();
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, PauseAndPlay) {
    zv::TweenHandle h = ToTen().SetEase(zv::Ease::Linear).Pause();
    Step(2);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(h.active());
    EXPECT_FALSE(h.playing());
    // The half second spent paused does not count, so one step after Play gives a quarter of 10.
    h.Play();
    Step();
    EXPECT_NEAR(value, 2.5f, kEps);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        zv::LoopType type;
        int loops;
        std::vector<float> values;  // after each quarter second
        bool completes;
    };
    // Each loop lasts two steps. Yoyo runs the second loop backwards, so two loops end at 0; with
    // -1 loops it goes on without end and OnComplete stays silent.
    const Case cases[] = {
        {zv::LoopType::Yoyo, 2, {5, 10, 5, 0}, true},
        {zv::LoopType::Restart, 2, {5, 0, 5, 10}, true},  // the end of loop one shows as the next start
        {zv::LoopType::Yoyo, -1, {5, 10, 5, 0, 5, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        value = 0;
        bool done = false;
        zv::TweenHandle h =
            ToTen(0.5f).SetEase(zv::Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Step();
            seen.push_back(value);
        }
        // Exact comparison works because the quarter steps and these linear results have exact
        // float forms.
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(done, c.completes);
        // Ends the endless case before done, which its callback holds by reference, goes out of
        // scope.
        h.Kill();
    }
}

TEST_F(TweenTest, KillCompleteOnAYoyoEndsWhereTheLastLoopEnds) {
    zv::TweenHandle h = ToTen().SetLoops(2, zv::LoopType::Yoyo);
    Step();
    h.Kill(true);
    // The second yoyo loop runs back to the start, so completing jumps to 0, not 10.
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, DestroyedTargetKillsSilently) {
    zv::SceneObject* o = scene().CreateObject("o");
    int completions = 0;
    zv::TweenHandle h = ToTen().SetTarget(o).OnComplete([&] { ++completions; });
    zv::TweenHandle paused = ToTen().SetTarget(o).Pause();
    Step();
    scene().Destroy(o);
    Step();  // the object lasts until the end of this frame
    float before = value;
    // Goes past the one-second duration, so a running tween that survived would change the value.
    Step(6);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.active());
    EXPECT_FALSE(paused.active());

    // An inactive target does not matter.
    zv::SceneObject* off = scene().CreateObject("off");
    off->SetActive(false);
    value = 0;
    ToTen().SetTarget(off);
    Step();
    EXPECT_GT(value, 0);
    zv::SceneObject* shared = scene().CreateObject("shared");
    ToTen().SetTarget(shared);
    ToTen().SetTarget(shared);
    // KillTarget returns how many tweens it removed; the one still running on the other object is
    // not counted.
    EXPECT_EQ(zv::Tweens::KillTarget(shared), 2);
}

TEST_F(TweenTest, TweenCreatedInACallbackWaitsForTheNextFrame) {
    float second = 0;
    bool secondStarted = false;
    ToTen(kQuarter).OnComplete([&] {
        zv::Tweens::To(
            [&] {
                secondStarted = true;
                return second;
            },
            [&](float v) { second = v; }, 1.f, 1)
            .SetEase(zv::Ease::Linear);
    });
    Step();
    EXPECT_FALSE(secondStarted);
    EXPECT_FLOAT_EQ(second, 0);
    Step();
    // The new tween gets this whole step and no leftover from the frame that created it: 0.25 of
    // 1.
    EXPECT_NEAR(second, 0.25f, kEps);
}

TEST_F(TweenTest, DelayedCallAndVectorTweens) {
    int calls = 0;
    zv::Tweens::DelayedCall(0.5f, [&] { ++calls; });
    zv::Vec2 pos{0, 0};
    zv::Color colour = zv::Color::clear();
    zv::Tweens::To([&] { return pos; }, [&](zv::Vec2 v) { pos = v; }, zv::Vec2{4, -8}, 1)
        .SetEase(zv::Ease::Linear);
    zv::Tweens::To([&] { return colour; }, [&](zv::Color c) { colour = c; }, zv::Color::white(), 1)
        .SetEase(zv::Ease::Linear);
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(pos.x, 1, kEps);
    EXPECT_NEAR(pos.y, -2, kEps);
    EXPECT_NEAR(colour.a, 0.25f, kEps);
    Step();
    EXPECT_EQ(calls, 1);
    // The call fired on the step that reached 0.5 s and must not repeat.
    Step(4);
    EXPECT_EQ(calls, 1);
}

}  // namespace
