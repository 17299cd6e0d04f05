// The reminders as a player meets them on the desktop build: the real game with its
// desktop sandboxes, minimised (paused), brought back and closed, with the schedule file
// in the data directory looked at after each step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "content/event_calendar.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/ui/app_events.h"

namespace zevora {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class ReminderScenario : public ::testing::Test {
  protected:
    ReminderScenario()
        : dir_((std::filesystem::temp_directory_path() / ("zevora_reminders_" + std::to_string(getpid())))
                   .string()),
          // No session bus: a due reminder must not pop up on the desktop running the tests.
          bus_("DBUS_SESSION_BUS_ADDRESS", ""),
          runtime_("XDG_RUNTIME_DIR", dir_) {
        std::filesystem::remove_all(dir_);
        zv::Log::SetEchoToStderr(false);
        game = std::make_unique<GameApp>(std::vector<std::string>{"--headless", "--data-dir", dir_, "--seed",
                                                                  "5", "--clock", "2026-12-24T08:00:00"});
        EXPECT_EQ(game->Parse(), -1);
        started = game->Start();
    }
    ~ReminderScenario() override {
        game.reset();
        zv::Log::SetEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->app().RunFrame();
    }
    void Send(zv::PlatformEventType type) {
        game->app().InjectEvent({type, zv::PointerSource::None, {}});
        Frames(1);
    }
    nlohmann::json Schedule() {
        std::ifstream in(dir_ + "/notifications.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::string dir_;
    ScopedEnv bus_, runtime_;
    zv::LogCapture log;
    std::unique_ptr<GameApp> game;
    bool started = false;
};

TEST_F(ReminderScenario, MinimisedTheWeekIsScheduledRestoredItIsGoneClosedItIsBack) {
    ASSERT_TRUE(started);
    Frames(3);
    EXPECT_EQ(Schedule(), nlohmann::json::array()) << "nothing pending while the game is played";

    Send(zv::PlatformEventType::Pause);
    nlohmann::json week = Schedule();
    ASSERT_EQ(week.size(), 14u);  // seven days × 12:00 and 20:00, today's both still ahead
    // At the minute; the fraction of a second of the moment of leaving stays on.
    auto minute = [](const nlohmann::json& r) { return r["fireTime"].get<std::string>().substr(0, 16); };
    EXPECT_EQ(minute(week.front()), "2026-12-24T12:00");
    EXPECT_EQ(minute(week.back()), "2026-12-30T20:00");
    for (const auto& r : week) {
        EXPECT_EQ(r["channel"], "DefaultChannel");
        EXPECT_FALSE(r["title"].get<std::string>().empty());
        EXPECT_FALSE(r["text"].get<std::string>().empty());
    }

    // Noon comes while the game is away: the reminder is shown and leaves the schedule.
    auto noon = ParseCalendarTime("2026-12-24T12:00:01");
    ASSERT_TRUE(noon);
    game->app().manualClock()->SetLocal(*noon);
    Frames(1);
    EXPECT_EQ(Schedule().size(), 13u);
    EXPECT_TRUE(log.Contains("NOTIFICATIONS: reminder due: " + week.front()["title"].get<std::string>() +
                             " - " + week.front()["text"].get<std::string>()));

    Send(zv::PlatformEventType::Resume);
    EXPECT_EQ(Schedule(), nlohmann::json::array());

    game->Stop();  // closing the window
    nlohmann::json afterQuit = Schedule();
    ASSERT_EQ(afterQuit.size(), 13u);  // today's 20:00 and six more days
    EXPECT_EQ(minute(afterQuit.front()), "2026-12-24T20:00");
}

}  // namespace
}  // namespace zevora
