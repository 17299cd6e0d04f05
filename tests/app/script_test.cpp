/*
 * Checks the automation script language in two stages: ParseScript turns text into commands or one
 * error that names its line, and ScriptRunner carries the commands out on a host. The parser tests
 * are tables of script text with the exact error, where an empty error means the text is accepted.
 * The runner tests use FakeHost, which counts frames and records events in place of a game, and
 * then compare those with the text written to the output stream. Script time therefore exists only
 * as a frame count, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/automation/script_runner.h"
#include "platform/prefs/memory_prefs.h"

namespace zevora {
namespace {

TEST(ScriptParse, CommandsCommentsAndStringValues) {
    auto r = ParseScript(
        "# a level\n"
        "wait 1.5\n"
        "\n"
        "tap LeftOption   # the left card\n"
        "tap 540 960\n"
        "pref set NAME string Hello # there  \n"
        "pref set MONEY_MONEY int 100\n"
        "clock set 2023-12-20T10:00:00\n"
        "app focus off\n"
        "fake remoteconfig succeed {\"ORDER_ITEM\": 1}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Ten lines give eight commands, because the comment line and the blank line yield none.
    ASSERT_EQ(r.commands.size(), 8u);
    EXPECT_EQ(r.commands[0].verb, "wait");
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[1].args, (std::vector<std::string>{"LeftOption"}));
    // A string value ends before the comment, and the spaces around it are dropped.
    EXPECT_EQ(r.commands[3].args, (std::vector<std::string>{"set", "NAME", "string", "Hello"}));
    // The JSON is split at its space like other words: remoteconfig, succeed, {"ORDER_ITEM": and
    // 1} make four arguments. A host that wants the JSON has to join them again.
    EXPECT_EQ(r.commands[7].args.size(), 4u);
}

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Most rows break one rule each, and the accepted ones mark where a rule ends. The frame limit
    // 5184000 equals the 86400 second limit at 60 frames a second. "window 10x10" has the right
    // form but is refused for its size with the same message, and "bench" starts at 1 where
    // "frames" allows 0.
    const Case cases[] = {
        {"wait 1\ntapp LeftOption\n", "line 2: unknown command \"tapp\""},
        {"wait soon\n", "line 1: \"wait\" needs SECONDS (0 to 86400)"},
        {"frames 2.5\n", "line 1: \"frames\" needs a whole number N (0 to 5184000)"},
        {"tap 10\n\n", ""},  // one word is a target name
        {"tap 10 x\n", "line 1: \"tap\" needs an object name or path, or X Y (at most 1000000 either way)"},
        {"pref set K bool 1\n", "line 1: \"pref set\": unknown type \"bool\" (int, float or string)"},
        {"pref set K int 1.5\n", "line 1: \"pref set\": not an int (-2147483648 to 2147483647): 1.5"},
        {"dump everything\n", "line 1: \"dump\" needs prefs, ui or state"},
        {"clock set tomorrow\n", "line 1: \"clock set\": not a time: tomorrow"},
        {"app focus maybe\n", "line 1: \"app\" needs pause, resume, focus on|off or quit"},
        {"release now\n", "line 1: \"release\" takes no arguments"},
        {"window 720by960\n", "line 1: \"window\" needs WxH, for example 720x960"},
        {"window 10x10\n", "line 1: \"window\" needs WxH, for example 720x960"},
        {"window 720x960\n", ""},
        {"bench level\n", "line 1: \"bench\" needs NAME and a whole number of frames N (1 to 5184000)"},
        {"bench level 0\n", "line 1: \"bench\" needs NAME and a whole number of frames N (1 to 5184000)"},
        {"bench level 60\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScript(c.text).error, c.error) << c.text;
}

// Numbers beyond what the game can take are refused up front (they would wrap a stored
// value, hang the run, run no frame at all, or overflow the clock).
TEST(ScriptParse, OutOfRangeNumbersAreRefusedNamingTheLine) {
    const char* const intRange = "\"pref set\": not an int (-2147483648 to 2147483647): ";
    struct Case {
        // These are std::string and not const char* because some expected errors are joined at run
        // time; a pointer into such a temporary would dangle.
        std::string text;
        std::string error;
    };
    // The int rows sit at the edges: 2147483647 is accepted and -2147483649 is one below the
    // minimum. 1e39 exceeds the largest float, about 3.4e38. The clock limit is 100 years of
    // 365.25 days (100 * 365.25 * 86400 = 3155760000), so a step back of 31536000, 365 days,
    // passes. Of the dates, one has trailing text, one lacks the leading zeros and one names a day
    // February does not have.
    const Case cases[] = {
        {"pref set K int 99999999999\n", std::string("line 1: ") + intRange + "99999999999"},
        {"wait 1\npref set K int -2147483649\n", std::string("line 2: ") + intRange + "-2147483649"},
        {"pref set K int 2147483647\n", ""},
        {"pref set K float 1e39\n", "line 1: \"pref set\": not a float: 1e39"},
        {"wait 1e15\n", "line 1: \"wait\" needs SECONDS (0 to 86400)"},
        {"wait 1e300\n", "line 1: \"wait\" needs SECONDS (0 to 86400)"},
        {"wait 86400\n", ""},
        {"frames 99999999999\n", "line 1: \"frames\" needs a whole number N (0 to 5184000)"},
        {"tap 1e300 5\n",
         "line 1: \"tap\" needs an object name or path, or X Y (at most 1000000 either way)"},
        {"move 5 -1e39\n", "line 1: \"move\" needs X Y (at most 1000000 either way)"},
        {"clock advance 9e11\n",
         "line 1: \"clock advance\" needs SECONDS (at most 100 years, 3155760000, either way)"},
        {"clock advance 1e300\n",
         "line 1: \"clock advance\" needs SECONDS (at most 100 years, 3155760000, either way)"},
        {"clock advance -1e12\n",
         "line 1: \"clock advance\" needs SECONDS (at most 100 years, 3155760000, either way)"},
        {"clock advance -31536000\n", ""},
        {"clock set 2024-12-24T18:00:00garbage\n",
         "line 1: \"clock set\": not a time: 2024-12-24T18:00:00garbage"},
        {"clock set 2024-1-2T3:4:5\n", "line 1: \"clock set\": not a time: 2024-1-2T3:4:5"},
        {"clock set 2024-02-30T10:00:00\n", "line 1: \"clock set\": not a time: 2024-02-30T10:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScript(c.text).error, c.error) << c.text;
}

// Tabs separate words like spaces, and a key or value may itself be the word "string".
TEST(ScriptParse, TabsAndTheWordStringAsKeyOrValue) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    // The type is taken from its position after the key, not by searching for the word: in "pref
    // set string string hello" the first "string" is the key and the second the type. Inside a
    // string value the words stay together as one argument, while outer blanks are trimmed.
    const Case cases[] = {
        {"pref\tset\tK\tint\t5\n", {"set", "K", "int", "5"}},
        {"pref set\tNAME\tstring\tHello there\t\n", {"set", "NAME", "string", "Hello there"}},
        {"pref set string string hello\n", {"set", "string", "string", "hello"}},
        {"pref set K string string\n", {"set", "K", "string", "string"}},
        {"pref set K string  a string value \n", {"set", "K", "string", "a string value"}},
        {"tap\t540\t960\n", {"540", "960"}},
    };
    for (const auto& c : cases) {
        auto r = ParseScript(c.text);
        ASSERT_TRUE(r.ok()) << r.error;
        // Has to stop the test here on a mismatch, since the next line indexes the first command.
        ASSERT_EQ(r.commands.size(), 1u) << c.text;
        EXPECT_EQ(r.commands[0].args, c.args) << c.text;
    }
}

// Records what the runner asks for, so a test can compare order and timing afterwards. Calls that
// no test looks at simply succeed or do nothing.
class FakeHost : public IScriptHost {
  public:
    // Frames take no real time. The runner turns seconds into frames through FrameStep, so "wait
    // 1" adds 60 here.
    void RunFrames(long n) override { frames += n; }
    double FrameStep() const override { return 1.0 / 60; }
    // Knows a single target, LeftOption at (300, 700). For other names it fills in the error,
    // which the runner passes on behind its line number.
    bool TargetCenter(const std::string& target, zv::Vec2* c, std::string* error) override {
        if (target != "LeftOption") {
            *error = "no active object \"" + target + "\"";
            return false;
        }
        *c = {300, 700};
        return true;
    }
    void PointerPress(zv::Vec2 p) override {
        events.push_back("press " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void PointerMove(zv::Vec2) override { events.push_back("move"); }
    // Notes the frame count at the release, which shows how long the pointer was held down.
    void PointerRelease() override { events.push_back("release@" + std::to_string(frames)); }
    zv::IPrefs& Prefs() override { return prefs; }
    std::string DumpUi() override { return "{}"; }
    std::string DumpState() override { return "{\"timeScale\":1.0}"; }
    bool Screenshot(const std::string&, std::string*) override { return true; }
    void ClockSetLocal(zv::Ticks) override {}
    void ClockAdvance(double) override {}
    void AppEvent(const std::string& e) override {
        events.push_back("app " + e);
        // Sets the flag that QuitRequested reports, and with it the runner leaves the remaining
        // commands alone.
        if (e == "quit") quit = true;
    }
    void Restart(double closedSeconds) override {
        events.push_back(closedSeconds != 0 ? "restart " + std::to_string(static_cast<int>(closedSeconds))
                                            : "restart");
    }
    bool ResizeWindow(int w, int h, std::string*) override {
        events.push_back("window " + std::to_string(w) + "x" + std::to_string(h));
        return true;
    }
    bool Fake(const std::vector<std::string>&, std::string*) override { return true; }
    bool QuitRequested() const override { return quit; }

    long frames = 0;
    bool quit = false;
    std::vector<std::string> events;
    zv::MemoryPrefs prefs;
};

TEST(ScriptRun, TimeTapsPrefsAndDumps) {
    FakeHost host;
    std::ostringstream out;
    auto r = ParseScript(
        "wait 1\ntap LeftOption\npref set A int 3\npref set B float 0.1\npref set C string hi there\n"
        "dump prefs\napp quit\nwait 5\n");
    ASSERT_TRUE(r.ok());
    std::string error;
    EXPECT_TRUE(ScriptRunner(host, out).Run(r.commands, &error)) << error;
    // The wait gives 60 frames, the tap holds the pointer for one (hence release@61), and one more
    // follows the release. The last wait would have added 300.
    EXPECT_EQ(host.frames, 62);  // the wait after the quit never ran
    EXPECT_EQ(host.events, (std::vector<std::string>{"press 300,700", "release@61", "app quit"}));
    // The store keeps B as a float, so 0.1 prints as the nearest float widened to double.
    EXPECT_EQ(out.str(), "{\"A\":3,\"B\":0.10000000149011612,\"C\":\"hi there\"}\n");
}

TEST(ScriptRun, SaveThatFailsStopsTheRunAndWhatFollowsNeverRuns) {
    FakeHost host;
    host.prefs.SetSaveFails(true);  // as a full disk makes it
    std::ostringstream out;
    auto r = ParseScript("pref set A int 1\npref save\ndump prefs\n");
    std::string error;
    EXPECT_FALSE(ScriptRunner(host, out).Run(r.commands, &error));
    EXPECT_EQ(error, "line 2: the store could not be saved");
    EXPECT_EQ(out.str(), "");  // no dump that would read as an acknowledged save
}

TEST(ScriptRun, BenchRunsItsFramesAndReportsTheirTimes) {
    FakeHost host;
    std::ostringstream out;
    auto r = ParseScript("bench idle 30\n");
    std::string error;
    ASSERT_TRUE(ScriptRunner(host, out).Run(r.commands, &error)) << error;
    EXPECT_EQ(host.frames, 30);
    // rfind with position 0 tests for a prefix. The times after it are measured and differ from
    // run to run.
    EXPECT_EQ(out.str().rfind("{\"bench\":\"idle\",\"frames\":30,\"medianMs\":", 0), 0u) << out.str();
}

TEST(ScriptRun, FrameTimesGiveTheMedianAndNearestRankPercentile) {
    std::vector<double> ms;
    for (int i = 100; i >= 1; --i) ms.push_back(i);  // any order
    // Nearest rank picks an existing value and does not interpolate. Of 100 values the median is
    // the 50th and the p99 the 99th. Of the 4 values below, the median is the 2nd in order, 2.004,
    // printed as 2.0, and the p99 is rank 3.96 rounded up, the 4th, 250.
    EXPECT_EQ(FrameTimesJson("a", ms),
              "{\"bench\":\"a\",\"frames\":100,\"medianMs\":50.0,\"p99Ms\":99.0,\"maxMs\":100.0}");
    // One slow frame among few shows as the p99 and the max, not in the median.
    EXPECT_EQ(FrameTimesJson("b", {2.004, 2, 3, 250}),
              "{\"bench\":\"b\",\"frames\":4,\"medianMs\":2.0,\"p99Ms\":250.0,\"maxMs\":250.0}");
    // With no frames there is nothing to rank, and the result must still be valid JSON with zeros.
    EXPECT_EQ(FrameTimesJson("c", {}),
              "{\"bench\":\"c\",\"frames\":0,\"medianMs\":0.0,\"p99Ms\":0.0,\"maxMs\":0.0}");
    // The frames' own work follows, ranked on its own.
    EXPECT_EQ(FrameTimesJson("d", {5, 1, 3}, {0.1, 0.5, 0.3}),
              "{\"bench\":\"d\",\"frames\":3,\"medianMs\":3.0,\"p99Ms\":5.0,\"maxMs\":5.0,"
              "\"ownMedianMs\":0.3,\"ownP99Ms\":0.5,\"ownMaxMs\":0.5}");
}

TEST(ScriptRun, MissingTargetFailsNamingTheLine) {
    FakeHost host;
    std::ostringstream out;
    auto r = ParseScript("wait 0\n\ntap RightOption\n");
    std::string error;
    EXPECT_FALSE(ScriptRunner(host, out).Run(r.commands, &error));
    EXPECT_EQ(error, "line 3: no active object \"RightOption\"");
}

}  // namespace
}  // namespace zevora
