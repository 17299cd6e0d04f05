/*
 * Sends events through the sandbox analytics and attribution sinks and reads back the JSON lines
 * they append in a scratch directory. The fixture pins the clock and its offset, which makes the
 * time field constant and lets whole lines be compared as text. Analytics drops calls while
 * collection is off, whereas attribution has no such gate. Further tests feed in broken text and
 * blocked paths, where one error line is expected instead of a crash, and the last one checks the
 * time formatting on fixed ticks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/sandbox/sandbox_analytics.h"
#include "platform/sandbox/sandbox_attribution.h"
#include "platform/sdk/time_text.h"
#include "support/sdk_test_support.h"

namespace zv {
namespace {

class SandboxEventFilesTest : public ::testing::Test {
  protected:
    SandboxEventFilesTest() {
        // 2,500,000 ticks are a quarter of a second, so a second has 10,000,000. With the one-hour
        // offset set below, 10:00:00.25 UTC is written as 11:00:00.250+01:00.
        clock.SetUtc(kUnixEpochTicks + 1'766'484'000LL * kTicksPerSecond + 2'500'000);  // 10:00:00.25 UTC
        clock.SetFixedOffset(3600 * kTicksPerSecond);
    }
    sdktest::ScratchDir dir;
    ManualClock clock;
    // Declared after `clock` because it is built from it; the constructor body sets the time once
    // both exist.
    Engine engine{clock};
};

// Seven calls are made and four lines remain: two calls come before collection is switched on and
// one after it is switched off. Dropped calls are not kept for later.
TEST_F(SandboxEventFilesTest, AnalyticsWritesNothingUntilCollectionIsOn) {
    SandboxAnalytics analytics(dir.path());
    analytics.LogEvent("start_level_1");
    analytics.SetUserProperty("Level", "0001");
    // The file is not created by the constructor or by dropped calls.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));

    analytics.SetCollectionEnabled(true);
    // "0007" must stay a string with its zeros, while the plain 3 in the next event is written as
    // type int.
    analytics.LogEvent("Ads_Reward_Success", {{"RewardFor", "PickAdsItem"}, {"Level", "0007"}});
    analytics.LogEvent("Load_Video", {{"count", 3}});
    analytics.LogEvent("ad_impression", {{"ad_platform", "Sandbox"}, {"value", 0.0125}});
    analytics.SetUserProperty("Level", "0042");
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("dropped");

    auto lines = sdktest::ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    // Member order is part of the format: time, type, name, params.
    EXPECT_EQ(
        lines[0],
        R"({"time":"2025-12-23T11:00:00.250+01:00","type":"event","name":"Ads_Reward_Success","params":[)"
        R"({"name":"RewardFor","type":"string","value":"PickAdsItem"},{"name":"Level","type":"string","value":"0007"}]})");
    EXPECT_EQ(
        lines[1],
        R"({"time":"2025-12-23T11:00:00.250+01:00","type":"event","name":"Load_Video","params":[{"name":"count","type":"int","value":3}]})");
    // Parsed instead of compared as text, so the digits the serializer picks for a double do not
    // matter.
    auto impression = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(impression["params"][1]["type"], "double");
    EXPECT_DOUBLE_EQ(impression["params"][1]["value"].get<double>(), 0.0125);
    // A user property uses the event layout, with its value in the first entry of params.
    auto property = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(property["type"], "user_property");
    EXPECT_EQ(property["name"], "Level");
    EXPECT_EQ(property["params"][0]["value"], "0042");
}

TEST_F(SandboxEventFilesTest, AttributionWritesEventsAndRevenueUngated) {
    SandboxAttribution attribution(dir.path());
    attribution.SendEvent("af_inters_ad_eligible");
    // af_score is passed before af_level on purpose: a container sorted by name would swap them,
    // and the checks below would notice.
    attribution.SendEvent("af_level_achieved", {{"af_score", "9"}, {"af_level", "3"}});
    // The fields are positional and come out as name, source, unit, format, currency and value.
    // Most are strings, so swapping two of them still compiles.
    attribution.ReportAdRevenue({"Sandbox",
                                 "sandbox_mediation",
                                 "inter_1",
                                 "interstitial",
                                 "USD",
                                 0.02,
                                 {{"country", "VN"}, {"placement", "DefaultInterstitial"}}});

    auto lines = sdktest::ReadLines(dir / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"time":"2025-12-23T11:00:00.250+01:00","type":"event","name":"af_inters_ad_eligible","params":[]})");
    auto level = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(level["params"][0]["name"], "af_score") << "values keep the caller's order";
    EXPECT_EQ(level["params"][1]["value"], "3");
    EXPECT_EQ(
        lines[2],
        R"({"time":"2025-12-23T11:00:00.250+01:00","type":"ad_revenue","name":"Sandbox","source":"sandbox_mediation",)"
        R"("unit":"inter_1","format":"interstitial","currency":"USD","value":0.02,"params":[)"
        R"({"name":"country","type":"string","value":"VN"},{"name":"placement","type":"string","value":"DefaultInterstitial"}]})");
}

TEST_F(SandboxEventFilesTest, BrokenTextAndUnwritableFileDoNotCrash) {
    SandboxAnalytics analytics(dir.path());
    analytics.SetCollectionEnabled(true);
    // 0xff and 0xfe never occur in UTF-8, and 0xc3 is a lead byte with nothing after it.
    // nlohmann::json throws by default when dumping such text, so the event has to be made valid
    // or it could not be written.
    analytics.LogEvent(std::string("bad\xff\xfe utf8"), {{"p", std::string("\xc3")}});
    auto lines = sdktest::ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(lines[0])) << lines[0];

    // The data directory is a file: one error line, then quiet.
    sdktest::WriteFile(dir / "blocker", "x");
    // No file can be created below a regular file, so both sends fail, yet one line is logged for
    // the two.
    SandboxAttribution attribution(dir / "blocker");
    LogCapture log;
    attribution.SendEvent("a");
    attribution.SendEvent("b");
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
}

// The event files are appended to only when they are regular files: a FIFO in their place
// would stall the game, a symlink would let whoever planted it aim the game's writes.
TEST_F(SandboxEventFilesTest, AFifoOrSymlinkInPlaceOfAnEventFileIsRefusedAtOnce) {
    std::string victim = dir / "victim.txt";
    sdktest::WriteFile(victim, "untouched\n");
    struct Case {
        const char* what;
        // A std::function because some of the lambdas capture `victim` or `dir`, which a plain
        // function pointer cannot hold.
        std::function<void(const std::string&)> plant;
        std::string says;
    };
    // The dangling link matters by itself: an append that followed it would create new.txt, which
    // is checked at the end of each round.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file"},
        {"symlink", [&](const std::string& p) { std::filesystem::create_symlink(victim, p); },
         "is a symbolic link (not followed)"},
        {"dangling symlink",
         [&](const std::string& p) { std::filesystem::create_symlink(dir / "new.txt", p); },
         "is a symbolic link (not followed)"},
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string path = dir / "analytics.jsonl";
        std::error_code ec;
        // Clears what the previous round planted. remove_all deletes a symlink itself and not its
        // target, so the victim file survives.
        std::filesystem::remove_all(path, ec);
        c.plant(path);
        SandboxAnalytics analytics(dir.path());
        analytics.SetCollectionEnabled(true);
        LogCapture log;
        analytics.LogEvent("a");
        // The second event proves that the complaint is made once per sink and not once per event.
        analytics.LogEvent("b");
        ASSERT_EQ(log.entries().size(), 1u) << c.what;
        EXPECT_EQ(log.entries()[0].text,
                  "SANDBOX: cannot write to " + path + " " + c.says + "; events are dropped")
            << c.what;
        // Checked in each round, though the symlink round is the one that could change it.
        EXPECT_EQ(sdktest::ReadFile(victim), "untouched\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "new.txt")) << c.what;
    }
}

TEST(SdkTimeText, LocalAndUtcTexts) {
    struct Case {
        Ticks utc;
        Ticks offset;
        const char* local;
    };
    // In the third row the offset is 5 * 3600 + 1800 = 19800 seconds behind UTC midnight, which
    // gives 18:30 on the previous day. Tick 0 is the first instant of year 1, so kUnixEpochTicks
    // is the distance from there to 1970.
    const Case cases[] = {
        {kUnixEpochTicks, 0, "1970-01-01T00:00:00.000+00:00"},
        {kUnixEpochTicks + 951'782'400LL * kTicksPerSecond, 0, "2000-02-29T00:00:00.000+00:00"},  // leap day
        {kUnixEpochTicks + 1'766'448'000LL * kTicksPerSecond, -(5 * 3600 + 1800) * kTicksPerSecond,
         "2025-12-22T18:30:00.000-05:30"},
        {0, 0, "0001-01-01T00:00:00.000+00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(IsoLocalTimeText(c.utc, c.offset), c.local);
    // The last second before 2100 lies beyond signed 32-bit seconds. This form leaves out the
    // fraction.
    EXPECT_EQ(UtcTimeText(kUnixEpochTicks + 4'102'444'799LL * kTicksPerSecond), "2099-12-31 23:59:59 UTC");
}

}  // namespace
}  // namespace zv
