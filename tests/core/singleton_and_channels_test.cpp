/*
 * Covers two ways game objects find each other: singletons looked up in the scene or created on
 * first read, and event channels that call their subscribers. The singleton tests use the
 * fixture's engine and log, while the channel tests need no engine.
 */
#include "content/event_chanels.h"
#include "core/singleton_dont_destroy.h"
#include "support/game_fixture.h"

namespace zevora {

class TestManager : public SingletonDontDestroy<TestManager> {};

namespace {

using Singletons = testing::GameFixture;

TEST_F(Singletons, FirstReadCreatesNamedObjectAndLaterReadsReturnIt) {
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "[singleton]TestManager");
    EXPECT_TRUE(TestManager::CreatedBySingleton());
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(engine->scene().FindAllOfType<TestManager>().size(), 1u);
}

// An instance already in the scene is used as it is, so CreatedBySingleton stays false.
TEST_F(Singletons, FindsAnInstancePlacedInTheScene) {
    auto* placed = engine->scene().CreateObject("managers")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
    EXPECT_FALSE(TestManager::CreatedBySingleton());
}

TEST_F(Singletons, AfterDestructionReturnsNothingAndWarnsEveryTime) {
    TestManager* m = TestManager::Instance();
    engine->scene().Destroy(&m->object());
    // Destruction takes effect with the frame, so one must pass before Instance() is read again.
    Frame();
    const std::string warning =
        "[Singleton] Instance 'TestManager' already destroyed on application quit. Won't create again - "
        "returning "
        "null.";
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(warning), 2);
}

TEST_F(Singletons, TwoInstancesLogTheErrorAndUseTheFirst) {
    auto* a = engine->scene().CreateObject("a")->AddComponent<TestManager>();
    engine->scene().CreateObject("b")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_TRUE(log.Contains(zv::LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

// Calls follow the order of subscription: 2, 20, 2. Unsubscribing keyA removes only its later
// entry, so raising 3 gives 3, 30; removing the earlier one would give 30, 3.
TEST(Chanels, SubscribeTwiceUnsubscribeOnceLeavesOneCall) {
    SO_Event_Int_Chanel chanel;
    std::vector<int> calls;
    int keyA = 0, keyB = 0;
    // Holds the connections for the whole test, so that only Unsubscribe ends one.
    zv::Connections kept;
    chanel.Raise(1);  // no listeners: nothing happens
    kept += chanel.Subscribe([&](int v) { calls.push_back(v); }, &keyA);
    kept += chanel.Subscribe([&](int v) { calls.push_back(v * 10); }, &keyB);
    kept += chanel.Subscribe([&](int v) { calls.push_back(v); }, &keyA);
    chanel.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 2}));
    chanel.Unsubscribe(&keyA);  // the most recently added occurrence goes
    calls.clear();
    chanel.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{3, 30}));
}

// The connection is still held here, so the silence comes from OnDisable alone.
TEST(Chanels, DisabledAssetForgetsListeners) {
    SO_Event_Kind_Chanel chanel;
    int calls = 0;
    zv::Connection c = chanel.Subscribe([&](Kind, int) { ++calls; });
    chanel.OnDisable();
    chanel.Raise(Kind::face, 3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace zevora
