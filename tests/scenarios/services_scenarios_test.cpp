// Which outside services a run gets: fakes for scripts by default, the desktop sandboxes
// on request, so a script can check what a player would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_harness.h"

namespace zevora::testing {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ServicesScenario, AScriptRunsAgainstTheFakesByDefault) {
    GameHarness h;
    ASSERT_NE(h.game->fakes(), nullptr);
    h.Script("wait 3.5\n");
    auto names = h.AnalyticsNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "start_level_1"), names.end());
    EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/analytics.jsonl"));
}

TEST(ServicesScenario, ServicesSandboxWritesWhatAPlayerWouldSee) {
    GameHarness h({"--services", "sandbox"});
    EXPECT_EQ(h.game->fakes(), nullptr);
    h.Script("wait 3.5\n");
    std::string sent = ReadFile(h.dataDir + "/analytics.jsonl");
    EXPECT_NE(sent.find("\"name\":\"start_level_1\""), std::string::npos) << sent;
    // The state dump has no fake services to report.
    EXPECT_FALSE(h.State().contains("services"));
}

TEST(ServicesScenario, AnUnknownServicesChoiceIsAUsageError) {
    GameApp game({"--headless", "--services", "real"});
    EXPECT_EQ(game.Parse(), 2);
}

}  // namespace
}  // namespace zevora::testing
