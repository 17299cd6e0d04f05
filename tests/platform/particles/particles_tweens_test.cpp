// Particle bursts and the interface tween shortcuts.
#include <gtest/gtest.h>

#include "platform/particles/particle_burst.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"
#include "support/ui_fixture.h"

namespace {

using zvtest::UiTest;

// Sets up a burst whose motion can be worked out by hand and measures it from what is drawn. Tests
// move time on in steps of 0.1 s through Frame.
class ParticleTest : public UiTest {
  protected:
    zv::ParticleBurst* burst() {
        zv::SceneObject* o = scene().CreateObject("fx");
        o->rect().Place(zv::AnchorPreset::MiddleCenter, {0, 0}, {10, 10});
        auto* p = o->AddComponent<zv::ParticleBurst>();
        p->burstCount = 30;
        // Equal ends leave no spread in lifetime or speed, and the zero spread angle sends all
        // particles the same way. Going up at 100 against a gravity of 400, they turn after 0.25
        // s.
        p->lifetime = {0.5f, 0.5f};
        p->speed = {100, 100};
        p->direction = 90;
        p->spreadAngle = 0;
        p->gravity = {0, -400};
        return p;
    }
    // Average particle centre in canvas space, read from the draw list.
    zv::Vec2 centre() {
        zv::DrawList list;
        zv::UiRenderer ui;
        ui.Build(scene(), list);
        zv::Vec2 sum;
        // Averages every vertex in the scene, so the result is the particle centre only while
        // nothing else is drawn. An empty list returns a zero vector instead of dividing by zero.
        for (auto& v : list.vertices) sum = sum + v.position;
        return list.vertices.empty() ? zv::Vec2{} : sum / static_cast<float>(list.vertices.size());
    }
};

TEST_F(ParticleTest, BurstFliesFallsFadesAndEnds) {
    zv::ParticleBurst* p = burst();
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 30u);
    Frame({}, 0.1);
    float y1 = centre().y;
    EXPECT_GT(y1, 100) << "thrown up from the pivot";
    for (int i = 0; i < 3; ++i) Frame({}, 0.1);
    EXPECT_LT(centre().y, y1 + 5) << "gravity turns them around";
    // These steps bring the total to 0.6 s, past the lifetime of 0.5 s.
    for (int i = 0; i < 2; ++i) Frame({}, 0.1);
    EXPECT_EQ(p->particleCount(), 0u);
    for (int i = 0; i < 5; ++i) Frame({}, 0.1);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, ScaledOrUnscaledTimeStopAndClear) {
    zv::ParticleBurst* scaled = burst();
    zv::ParticleBurst* unscaled = burst();
    unscaled->useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    engine.time().SetTimeScale(0);
    // One second of frames is twice the lifetime, so the unscaled burst dies out while the scaled
    // one does not age.
    for (int i = 0; i < 10; ++i) Frame({}, 0.1);
    EXPECT_EQ(scaled->particleCount(), 30u) << "frozen at time scale 0";
    EXPECT_EQ(unscaled->particleCount(), 0u);

    engine.time().SetTimeScale(1);
    scaled->loop = true;
    scaled->emissionRate = 100;
    scaled->duration = 0.2f;
    scaled->Play();
    Frame({}, 0.1);
    // The 30 frozen particles are still alive, Play adds another 30, and 0.1 s at 100 per second
    // adds about 10. Passing 60 therefore needs all three sources.
    EXPECT_GT(scaled->particleCount(), 60u);
    scaled->Stop();
    size_t n = scaled->particleCount();
    Frame({}, 0.1);
    EXPECT_LE(scaled->particleCount(), n) << "no new particles once stopped";
    scaled->Clear();
    EXPECT_EQ(scaled->particleCount(), 0u);
    EXPECT_FALSE(scaled->isPlaying());
}

TEST_F(UiTest, TweenShortcutsReachTheirTargets) {
    zv::SceneObject* parent = scene().CreateObject("parent");
    parent->rect().Place(zv::AnchorPreset::LowerLeft, {20, 20}, {100, 100});
    parent->rect().localScale = {2, 2, 1};
    zv::SceneObject* o = box("o", {0, 0, 10, 10}, zv::Color::white(), parent);
    auto* img = o->Get<zv::Image>();
    auto* group = parent->AddComponent<zv::CanvasGroup>();

    zv::DOFade(img, 0.25f, 0.5f);
    zv::DOFade(group, 0, 0.5f);
    zv::DOFillAmount(img, 0.5f, 0.5f);
    zv::DOScale(o, 3, 0.5f);
    // The target is compared with position(), not the local offset, so it must be reached despite
    // the parent's offset and scale of 2.
    zv::DOMove(o, {150, 60}, 0.5f);
    zv::DORotate(o, 90, 0.5f);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FLOAT_EQ(img->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    EXPECT_EQ(o->rect().localScale, (zv::Vec3{3, 3, 3}));
    EXPECT_NEAR(o->rect().position().x, 150, 1e-3f);
    EXPECT_NEAR(o->rect().position().y, 60, 1e-3f);
    EXPECT_FLOAT_EQ(o->rect().localRotation, 90);

    zv::DOAnchorPosX(o, 7, 0.5f);
    // Both tweens work on the same anchored position, so each may write only its own axis; the
    // late y tween must leave the 7 in place. The frames below have to cover delay plus duration,
    // 1 s in total.
    zv::DOAnchorPosY(o, 9, 0.5f).SetDelay(0.5f);
    zv::DOAnchorPos(parent, {1, 2}, 0.5f);
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_EQ(o->rect().anchoredPosition, (zv::Vec2{7, 9}));
    EXPECT_EQ(parent->rect().anchoredPosition, (zv::Vec2{1, 2}));

    // A tween whose object is destroyed stops quietly.
    zv::DOScale(o, 1, 1);
    // The image is a component of o, so destroying o must end this tween as well as the scale.
    zv::DOFade(img, 1, 1);
    scene().Destroy(o);
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_EQ(engine.tweens().count(), 0u);
}

}  // namespace
