#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/sdk/fakes/fake_services.h"

namespace zv {
namespace {

class FakeNotificationsTest : public ::testing::Test {
  protected:
    // With a zero offset local time equals UTC, so the test below can use utcNow() as a local
    // delivery time.
    FakeNotificationsTest() { clock.SetFixedOffset(0); }
    // Puts the two leading words in front, so {"init", "hold"} reaches Command as fake
    // notifications init hold.
    bool Say(std::vector<std::string> words, std::string* error = nullptr) {
        words.insert(words.begin(), {"fake", "notifications"});
        return fakes.Command(words, error);
    }
    NotificationRequest At(Ticks local) {
        NotificationRequest r;
        r.title = "t";
        r.body = "b";
        r.group = "DefaultChannel";
        r.deliveryTimeLocal = local;
        return r;
    }

    // The engine keeps to this clock and the reference below binds to a member of fakes, so the
    // order of declaration matters.
    ManualClock clock;
    Engine engine{clock};
    FakeServices fakes;
    FakeNotifications& fake = fakes.notifications;
};

TEST_F(FakeNotificationsTest, WordsAreCheckedAndNamed) {
    // The refused ones are a verb without its argument, an unknown argument, a surplus word and no
    // words at all.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"create", "fail"}, true}, {{"create", "ok"}, true},
        {{"init", "hold"}, true},   {{"init", "release"}, true},
        {{"fire"}, true},           {{"clear"}, true},
        {{"create"}, false},        {{"init", "later"}, false},
        {{"fire", "now"}, false},   {{}, false},
    };
    for (const auto& [words, ok] : cases) {
        std::string error;
        EXPECT_EQ(Say(words, &error), ok) << (words.empty() ? "" : words[0]);
        if (!ok) {
            EXPECT_NE(error.find("fake notifications:"), std::string::npos) << error;
        }
    }
    EXPECT_EQ(fakes.services().notifications, &fake);
}

TEST_F(FakeNotificationsTest, ScriptedInitialisationCreationAndFiring) {
    Say({"init", "hold"});
    bool done = false;
    fake.InitializeAsync({{"DefaultChannel", "Zevora", "Zevora notifications"}}, [&] { done = true; });
    // Several frames pass to show that a hold is not just a delay.
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
    EXPECT_FALSE(fake.IsInitialized());
    // No frame runs between the release and the checks, so the command itself must finish the
    // initialisation and call back.
    Say({"init", "release"});
    EXPECT_TRUE(fake.IsInitialized());
    EXPECT_TRUE(done);

    Say({"create", "fail"});
    // A refused request must leave nothing behind: this one would be due at the fire below, yet a
    // single notification is displayed there, with id 1.
    EXPECT_FALSE(fake.Schedule(At(0)));
    Say({"create", "ok"});
    Ticks now = clock.utcNow();
    ASSERT_TRUE(fake.Schedule(At(now - 1)));
    ASSERT_TRUE(fake.Schedule(At(now + kTicksPerDay)));
    Say({"fire"});  // only the one whose time has come
    auto state = fakes.State()["notifications"];
    EXPECT_EQ(state["initialized"], true);
    EXPECT_EQ(state["scheduled"].size(), 1u);
    ASSERT_EQ(state["displayed"].size(), 1u);
    EXPECT_EQ(state["displayed"][0]["id"], 1);
    EXPECT_EQ(state["channels"][0]["name"], "Zevora");

    Say({"clear"});
    // The earlier state is a copy, so it has to be fetched again to see the effect of clear.
    state = fakes.State()["notifications"];
    EXPECT_EQ(state["initialized"], false);
    EXPECT_TRUE(state["scheduled"].empty());
    EXPECT_TRUE(state["displayed"].empty());
}

}  // namespace
}  // namespace zv
