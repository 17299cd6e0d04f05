/*
 * Exercises the pool that hands out copies of scene templates and takes them back for reuse. A
 * template must be registered with the scene before Spawn can build from it. Spawn makes the pool
 * on first use, Despawn deactivates a copy, and the next Spawn prefers such an idle copy to a new
 * one.
 */
#include "core/smart_pool.h"

#include "support/game_fixture.h"

namespace zevora {
namespace {

class SmartPoolTest : public testing::GameFixture {
  protected:
    SmartPoolTest() {
        engine->scene().RegisterTemplate("money_earn", [](zv::Scene& s, zv::SceneObject* parent) {
            return s.CreateObject("money_earn", parent);
        });
    }
};

TEST_F(SmartPoolTest, FirstSpawnMakesContainerAndFirstCopy) {
    zv::SceneObject* a = SmartPool::Spawn("money_earn", {10, 20});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "money_earn_00");
    ASSERT_NE(a->parent(), nullptr);
    EXPECT_EQ(a->parent()->name(), "money_earn_pool");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_NEAR(a->rect().position().x, 10, 1e-3);
    EXPECT_NEAR(a->rect().position().y, 20, 1e-3);
    EXPECT_NE(a->Get<PoolIdentify>(), nullptr);
}

// Copy 00 is reused and still active when the loop starts, so the ten spawns all need new copies,
// numbered 01 to 10.
TEST_F(SmartPoolTest, DespawnedCopyIsReusedAndNamesCountUp) {
    zv::SceneObject* a = SmartPool::Spawn("money_earn", {0, 0});
    SmartPool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SmartPool::Spawn("money_earn", {0, 0}), a);
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back(SmartPool::Spawn("money_earn", {0, 0})->name());
    EXPECT_EQ(names.front(), "money_earn_01");
    EXPECT_EQ(names[1], "money_earn_02");
    EXPECT_EQ(names.back(), "money_earn_10");
}

// The pool must not hand out a destroyed copy, and its number is not used again: the next copy is
// 01.
TEST_F(SmartPoolTest, DestroyedIdleCopyIsSkipped) {
    zv::SceneObject* a = SmartPool::Spawn("money_earn", {0, 0});
    SmartPool::Despawn(a);
    engine->scene().Destroy(a);
    Frame();
    zv::SceneObject* b = SmartPool::Spawn("money_earn", {0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "money_earn_01");
}

// The weak reference becomes empty only after the frame that carries out the destruction.
TEST_F(SmartPoolTest, ForeignObjectIsDestroyedWithError) {
    zv::SceneObject* stray = engine->scene().CreateObject("stray");
    zv::Weak<zv::SceneObject> weak(stray);
    SmartPool::Despawn(stray);
    EXPECT_TRUE(log.Contains(zv::LogLevel::Error, "stray is not exist pool. It will be destroyed"));
    Frame();
    EXPECT_FALSE(weak);
}

// Init returns true only when it makes a new pool, so the second call for the same template
// returns false.
TEST_F(SmartPoolTest, UnknownTemplateHasNoPool) {
    EXPECT_FALSE(SmartPool::Init("", 3));
    EXPECT_FALSE(SmartPool::Init("nothing", 3));
    EXPECT_TRUE(SmartPool::Init("money_earn", 3));
    EXPECT_FALSE(SmartPool::Init("money_earn", 3));
}

// With a time of 1.5, the copy is active after 1.4 and gone after 1.6. The reused copy has to
// count from zero again: it survives 3 seconds at time scale 0, then leaves within 1.6 at normal
// speed.
TEST_F(SmartPoolTest, DeSpawnByTimeReturnsAfterGameTimeEachActivation) {
    engine->scene().RegisterTemplate("fx", [](zv::Scene& s, zv::SceneObject* parent) {
        zv::SceneObject* o = s.CreateObject("fx", parent);
        o->AddComponent<DeSpawnByTime>()->time = 1.5f;
        return o;
    });
    zv::SceneObject* fx = SmartPool::Spawn("fx", {0, 0});
    Run(1.4);
    EXPECT_TRUE(fx->activeSelf());
    Run(0.2);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(SmartPool::Spawn("fx", {0, 0}), fx);
    engine->time().SetTimeScale(0);  // game time stands still: no return
    Run(3);
    EXPECT_TRUE(fx->activeSelf());
    engine->time().SetTimeScale(1);
    Run(1.6);
    EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
}  // namespace zevora
