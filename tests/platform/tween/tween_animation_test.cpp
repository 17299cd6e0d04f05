/*
 * Covers a tween that is described by data and carried by a scene object as a component. The first
 * half parses JSON into that data and expects an error that names the faulty member. The second
 * half adds components to a panel object, plays them and steps the engine a quarter second at a
 * time, reading the result from the object's rect or from a small graphic class defined here.
 * Without autoPlay the tween is built paused, so nothing moves until Play, and a finished or
 * killed tween leaves an inactive handle.
 */
#include "platform/tween/tween_animation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"

namespace {

using zv::TweenAnimation;
using zv::TweenAnimationData;
using zv::TweenProperty;
using zvtest::kQuarter;

constexpr float kEps = 1e-4f;

// ---------------------------------------------------------------- data

TEST(TweenAnimationDataTest, ReadsEveryMemberWithDefaults) {
    std::string error;
    auto d = TweenAnimationData::FromJson(
        nlohmann::json::parse(
            R"({"property":"AnchorPosY","to":[-300],"duration":0.6,"delay":0.1,"ease":"OutBack"})"),
        &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->property, TweenProperty::AnchorPosY);
    EXPECT_FLOAT_EQ(d->to[0], -300);
    EXPECT_FLOAT_EQ(d->duration, 0.6f);
    EXPECT_FLOAT_EQ(d->delay, 0.1f);
    EXPECT_EQ(d->ease, zv::Ease::OutBack);
    EXPECT_EQ(d->loops, 1);
    EXPECT_FALSE(d->relative || d->unscaled || d->autoPlay);

    // This property accepts a bare number for its end value, with no array around it.
    d = TweenAnimationData::FromJson(nlohmann::json::parse(R"({"property":"Alpha","to":0})"), &error);
    ASSERT_TRUE(d) << error;
    EXPECT_FLOAT_EQ(d->duration, 1);
    EXPECT_EQ(d->ease, zv::Ease::OutQuad);

    d = TweenAnimationData::FromJson(
        nlohmann::json::parse(R"({"property":"LocalScale","to":[1.2,0.8],"loops":-1,"loopType":"Yoyo",
            "relative":false,"unscaled":true,"autoPlay":true,"id":"pulse","comment":"ignored"})"),
        &error);
    ASSERT_TRUE(d) << error;
    // Two numbers are enough for LocalScale: the missing z becomes 1, which leaves depth unscaled,
    // and the unused fourth slot stays 0.
    EXPECT_EQ(d->to, (zv::TweenValue{1.2f, 0.8f, 1, 0}));
    EXPECT_EQ(d->loops, -1);
    EXPECT_EQ(d->loopType, zv::LoopType::Yoyo);
    EXPECT_TRUE(d->unscaled && d->autoPlay);
    EXPECT_EQ(d->id, "pulse");
}

TEST(TweenAnimationDataTest, BadMembersAreNamed) {
    struct Case {
        const char* json;
        const char* member;
    };
    // Each entry has one fault, so the quoted name found in the message points at the member that
    // caused it. AnchorPos with one number fails because it needs two, and a number in quotes is
    // not converted.
    const Case cases[] = {
        {R"({"to":[1]})", "\"property\""},
        {R"({"property":"Wiggle","to":[1]})", "\"property\""},
        {R"({"property":"AnchorPos"})", "\"to\""},
        {R"({"property":"AnchorPos","to":[1]})", "\"to\""},
        {R"({"property":"AnchorPosX","to":["1"]})", "\"to\""},
        {R"({"property":"AnchorPosX","to":[1],"duration":-1})", "\"duration\""},
        {R"({"property":"AnchorPosX","to":[1],"delay":"soon"})", "\"delay\""},
        {R"({"property":"AnchorPosX","to":[1],"ease":"Wobbly"})", "\"ease\""},
        {R"({"property":"AnchorPosX","to":[1],"loops":1.5})", "\"loops\""},
        // Would wrap to -1 (forever) and hold the end of the level.
        {R"({"property":"AnchorPosX","to":[1],"loops":18446744073709551615})", "\"loops\""},
        // Finite in the file, infinite as a float.
        {R"({"property":"AnchorPosX","to":[1],"duration":1e39})", "\"duration\""},
        {R"({"property":"AnchorPosX","to":[1],"delay":1e300})", "\"delay\""},
        {R"({"property":"AnchorPosX","to":[1],"loopType":"PingPong"})", "\"loopType\""},
        {R"({"property":"AnchorPosX","to":[1],"relative":1})", "\"relative\""},
        {R"({"property":"AnchorPosX","to":[1],"id":3})", "\"id\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(TweenAnimationData::FromJson(nlohmann::json::parse(c.json), &error));
        EXPECT_NE(error.find(c.member), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(TweenAnimationData::FromJson(nlohmann::json::array(), &error));
    EXPECT_FALSE(error.empty());
    // The error pointer may be null; the call must then still fail without writing through it.
    EXPECT_FALSE(TweenAnimationData::FromJson(nlohmann::json::array(), nullptr));
}

// ---------------------------------------------------------------- component

class Fader : public zv::Component, public zv::IAlphaTweenable, public zv::IFillTweenable {
  public:
    float alpha = 1, fill = 0;
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
    float GetTweenFill() const override { return fill; }
    void SetTweenFill(float f) override { fill = f; }
};

class TweenAnimationTest : public zvtest::EngineTest {
  protected:
    // Linear easing keeps expected positions proportional to time: a quarter of the way from 0 to
    // 100 is 25. The tween is built paused, so callers must call Play.
    TweenAnimation* Make(TweenProperty property, zv::TweenValue to, float duration = 1, float delay = 0) {
        TweenAnimationData d;
        d.property = property;
        d.to = to;
        d.duration = duration;
        d.delay = delay;
        d.ease = zv::Ease::Linear;
        return object->AddComponent<TweenAnimation>(d);
    }
    // Members are built in the order they are declared, after the base that holds the engine, so
    // object has to stay above rect, which is taken from it.
    zv::SceneObject* object = scene().CreateObject("panel");
    zv::RectTransform& rect = object->rect();
};

TEST_F(TweenAnimationTest, BuiltPausedOutQuadOneSecondByDefault) {
    TweenAnimationData d;
    d.property = TweenProperty::AnchorPosX;
    d.to = {100};
    auto* anim = object->AddComponent<TweenAnimation>(d);
    // Active means the tween exists, not that it runs: it is still paused and ignores the two
    // steps below.
    EXPECT_TRUE(anim->handle().active());
    Step(2);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    anim->Play();
    Step();
    // OutQuad after a quarter of the time: 1 - 0.75 * 0.75 = 0.4375 of the way to 100.
    EXPECT_NEAR(rect.anchoredPosition.x, 43.75f, kEps);
    Step(3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_FALSE(anim->handle().active());
}

TEST_F(TweenAnimationTest, EveryRectPropertyMoves) {
    struct Case {
        TweenProperty property;
        zv::TweenValue to;
        std::function<bool(const zv::RectTransform&)> reached;
    };
    const Case cases[] = {
        {TweenProperty::AnchorPos,
         {10, 20},
         [](auto& r) {
             return r.anchoredPosition == zv::Vec2{10, 20};
         }},
        {TweenProperty::AnchorPosY,
         {-300},
         [](auto& r) {
             return r.anchoredPosition == zv::Vec2{0, -300};
         }},
        {TweenProperty::LocalScale,
         {2, 3, 4},
         [](auto& r) {
             return r.localScale == zv::Vec3{2, 3, 4};
         }},
        {TweenProperty::UniformScale,
         {0},
         [](auto& r) {
             return r.localScale == zv::Vec3{0, 0, 0};
         }},
        {TweenProperty::Rotation, {90}, [](auto& r) { return r.localRotation == 90; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zv::TweenPropertyName(c.property));
        // All cases share one rect, so each starts from a known state. Without the reset,
        // AnchorPosY would find x still at 10 from the case before and miss its expected {0,
        // -300}.
        rect.anchoredPosition = {0, 0};
        rect.localScale = {1, 1, 1};
        rect.localRotation = 0;
        // The duration equals one step, so a single Step reaches the end value and the tween is
        // finished before the next case adds its own component.
        TweenAnimation* anim = Make(c.property, c.to, kQuarter);
        anim->Play();
        Step();
        EXPECT_TRUE(c.reached(rect));
    }
}

TEST_F(TweenAnimationTest, RebuildKillsWithoutCompletionAndReadsTheStartWhenItStarts) {
    TweenAnimation* anim = Make(TweenProperty::AnchorPosX, {100});
    int completions = 0;
    anim->onComplete = [&] { ++completions; };
    anim->Play();
    Step(2);
    EXPECT_NEAR(rect.anchoredPosition.x, 50, kEps);

    // Rebuild drops the running tween and makes a new paused one; the position stays at 50 and
    // onComplete is kept for the new tween.
    anim->Rebuild();
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_NEAR(rect.anchoredPosition.x, 50, kEps);  // paused
    // Moved after the rebuild but before the start, to show when the start value is read: 60 plus
    // a quarter of the remaining 40 gives 70. Had it been read at the rebuild, the result would be
    // 62.5.
    rect.anchoredPosition.x = 60;
    anim->Play();
    Step();
    EXPECT_NEAR(rect.anchoredPosition.x, 70, kEps);
    Step(3);
    EXPECT_EQ(completions, 1);

    // Rebuild-and-play after completion starts over from where it stands.
    rect.anchoredPosition.x = 0;
    anim->RebuildAndPlay();
    Step(4);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenAnimationTest, RestartRewindsWithTheDelayAndDoesNothingOnceRemoved) {
    TweenAnimation* anim = Make(TweenProperty::AnchorPosX, {100}, 1, kQuarter);
    anim->Play();
    // Three steps are 0.75 s, of which the delay takes 0.25, so the tween is half done.
    Step(3);
    EXPECT_NEAR(rect.anchoredPosition.x, 50, kEps);
    anim->Restart();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    Step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);  // the delay again
    Step(4);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);

    // The tween finished above and was removed, so neither call has anything to act on and the
    // position set here has to survive.
    rect.anchoredPosition.x = 7;
    anim->Restart();
    anim->Play();
    Step(3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 7);
}

TEST_F(TweenAnimationTest, KillStopsWhereItIs) {
    TweenAnimation* anim = Make(TweenProperty::AnchorPosX, {100});
    bool completed = false;
    anim->onComplete = [&] { completed = true; };
    anim->Play();
    Step();
    anim->Kill();
    Step(5);
    EXPECT_NEAR(rect.anchoredPosition.x, 25, kEps);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(anim->handle().active());
}

TEST_F(TweenAnimationTest, AutoPlayAndUnscaled) {
    TweenAnimationData d;
    d.property = TweenProperty::AnchorPosX;
    d.to = {100};
    d.ease = zv::Ease::Linear;
    d.autoPlay = true;
    d.unscaled = true;
    object->AddComponent<TweenAnimation>(d);
    // With the scale at zero a scaled tween would get no time; this one moves a quarter of the
    // way, and without a call to Play.
    engine.time().SetTimeScale(0);
    Step();
    EXPECT_NEAR(rect.anchoredPosition.x, 25, kEps);
}

TEST_F(TweenAnimationTest, AlphaAndFillGoThroughTheGraphicOnTheSameObject) {
    auto* fader = object->AddComponent<Fader>();
    Make(TweenProperty::Alpha, {0}, kQuarter * 2)->Play();
    Make(TweenProperty::Fill, {1}, kQuarter * 2)->Play();
    Step();
    EXPECT_NEAR(fader->alpha, 0.5f, kEps);
    EXPECT_NEAR(fader->fill, 0.5f, kEps);

    // The graphic going away ends its tween without harm.
    scene().Destroy(fader);
    // Steps past the end of both tweens. No expectation follows: the test passes if nothing
    // crashes by using the destroyed component.
    Step(3);
}

TEST_F(TweenAnimationTest, MissingAlphaTargetWarnsOnceAndDoesNothing) {
    zv::LogCapture capture;
    TweenAnimation* anim = Make(TweenProperty::Alpha, {0});
    anim->Play();
    anim->Restart();
    anim->RebuildAndPlay();
    Step(5);
    EXPECT_FALSE(anim->handle().active());
    // Adding, playing, restarting and rebuilding may log just one warning between them. The fatal
    // check keeps the next lines from reading an entry that is not there.
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, zv::LogLevel::Warning);
    EXPECT_EQ(
        capture.entries()[0].text,
        "TWEEN: the Alpha animation on \"panel\" has nothing to animate on its object and does nothing");
}

TEST_F(TweenAnimationTest, InactiveObjectBuildsWhenFirstActiveAndDestroyKillsSilently) {
    object->SetActive(false);
    TweenAnimation* anim = Make(TweenProperty::AnchorPosX, {100});
    // No tween is built while the object is inactive; activating it triggers the build.
    EXPECT_FALSE(anim->handle().active());
    object->SetActive(true);
    EXPECT_TRUE(anim->handle().active());
    bool completed = false;
    anim->onComplete = [&] { completed = true; };
    anim->Play();
    scene().Destroy(object);
    Step(3);
    EXPECT_FALSE(completed);
    // Counts the whole engine, so a tween left behind by the destroyed object would show up.
    EXPECT_EQ(engine.tweens().count(), 0u);
}

}  // namespace
