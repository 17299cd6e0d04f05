/*
 * Checks that the fake SDK services obey text commands, answer asynchronously and record what they
 * are asked to do. A test scripts an answer with a command, calls the service, then steps the
 * engine until the callback has run. The fakes are given no engine, yet it is the fixture's engine
 * that delivers their answers. Recorded calls are read from the fakes directly or from the JSON of
 * State(), and answers still queued when a fake is destroyed must not arrive.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sandbox/sandbox_dependency_check.h"
#include "platform/sdk/fakes/fake_services.h"

namespace zv {
namespace {

// Splits at spaces alone and knows no quotes. The JSON {"ORDER_ITEM": 1, "A": "x y"} therefore
// becomes five words, and a path with a space becomes two, so Command has to cope with arguments
// spread over several words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ') {
            // Leading or doubled spaces leave word empty here, and no empty word may be added.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it to push it.
    if (!word.empty()) words.push_back(word);
    return words;
}

class SdkFakesTest : public ::testing::Test {
  protected:
    // Frames until `delivered` turns true, at most 20.
    int FramesUntil(const bool& delivered) {
        // The flag is looked at before each step, so an answer given inside the call counts as 0
        // frames and one given by the first step as 1. The flag is taken by reference because the
        // callback sets it during Step.
        for (int frames = 0; frames <= 20; ++frames) {
            if (delivered) return frames;
            engine.Step(1.0 / 60);
        }
        // No frame count is negative, so a missing answer fails the caller's comparison instead of
        // hanging the test.
        return -1;
    }

    // The engine is built on this clock, so the clock must be declared first and is destroyed
    // last.
    ManualClock clock;
    Engine engine{clock};
    FakeServices fakes;
};

TEST_F(SdkFakesTest, CommandsAcceptTheirWordsAndNameUnknownOnes) {
    struct Case {
        const char* line;
        bool ok;
        const char* errorPart;  // must appear in the error
    };
    // The lines run in order on one set of fakes, so earlier settings are still in force for later
    // ones. Holding an advertisement only scripts the next show: nothing has been shown yet, which
    // is why watch, close, accept and complete are refused. The second case shows that the leading
    // word fake may be left out.
    const Case cases[] = {
        {"fake dependencies status 7", true, ""},
        {"dependencies frames 3", true, ""},
        {"fake dependencies reset", true, ""},
        {"fake dependencies status seven", false, "status needs one whole number"},
        {"fake dependencies frames 0", false, "frames must be 1 or more"},
        {"fake dependencies wobble", false, "unknown words \"wobble\""},
        {"fake analytics clear", true, ""},
        {"fake analytics clear now", false, "unknown words \"clear now\""},
        {"fake attribution clear", true, ""},
        {"fake attribution", false, "missing a command"},
        {"fake crashes pending /tmp/a report.txt", true, ""},
        {"fake crashes clear", true, ""},
        {"fake remoteconfig succeed {\"ORDER_ITEM\": 1, \"A\": \"x y\"}", true, ""},
        {"fake remoteconfig succeed {\"ORDER_ITEM\":", false, "needs a JSON object"},
        {"fake remoteconfig succeed", false, "needs a JSON object"},
        {"fake remoteconfig fail", true, ""},
        {"fake remoteconfig frames 2", true, ""},
        {"fake remoteconfig clear", true, ""},
        {"fake remoteconfig explode", false, "unknown words \"explode\""},
        {"fake ads fill off", true, ""},
        {"fake ads rewarded hold", true, ""},
        {"fake ads inter fail", true, ""},
        {"fake ads revenue none", true, ""},
        {"fake ads revenue lots", false, "fill on|off"},
        {"fake ads watch", false, "no advertisement held"},
        {"fake appopen show hold", true, ""},
        {"fake appopen close", false, "no advertisement held"},
        {"fake consent required yes", true, ""},
        {"fake consent error update", true, ""},
        {"fake consent accept", false, "no form is showing"},
        {"fake store purchase cancel", true, ""},
        {"fake store own Remove_Ads", true, ""},
        {"fake store complete", false, "no purchase is waiting"},
        {"fake network off", true, ""},
        {"fake network maybe", false, "on|off"},
        {"fake wobble buy", false, "unknown service \"wobble\""},
        {"fake", false, "missing a service name"},
    };
    for (const auto& c : cases) {
        // A fresh string for each line keeps one refusal's text from passing for the next one's.
        std::string error;
        EXPECT_EQ(fakes.Command(Words(c.line), &error), c.ok) << c.line;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.line << " -> " << error;
        if (c.ok) {
            EXPECT_TRUE(error.empty()) << c.line;
        }
    }
}

TEST_F(SdkFakesTest, DependencyCheckAnswersAsScriptedAfterItsFrames) {
    std::string error;
    // Both settings are made before the check starts: the answer is then due on the third step and
    // carries status 7, the number of kDependencyUnavailableOther.
    ASSERT_TRUE(fakes.Command(Words("fake dependencies frames 3"), &error));
    ASSERT_TRUE(fakes.Command(Words("fake dependencies status 7"), &error));
    bool delivered = false;
    DependencyStatus got = -1;
    fakes.dependencies.CheckAsync([&](DependencyStatus s) {
        got = s;
        delivered = true;
    });
    EXPECT_EQ(FramesUntil(delivered), 3);
    EXPECT_EQ(got, kDependencyUnavailableOther);
    EXPECT_EQ(fakes.dependencies.checks, 1);

    // A reset undoes both settings, so the next answer comes after one frame and says available.
    ASSERT_TRUE(fakes.Command(Words("fake dependencies reset"), &error));
    // Left true, the flag would make FramesUntil return 0 before the second answer.
    delivered = false;
    fakes.dependencies.CheckAsync([&](DependencyStatus s) {
        got = s;
        delivered = true;
    });
    EXPECT_EQ(FramesUntil(delivered), 1);
    EXPECT_EQ(got, kDependencyAvailable);
}

TEST_F(SdkFakesTest, SandboxDependencyCheckIsAvailableAFewFramesLater) {
    SandboxDependencyCheck check;
    bool delivered = false;
    DependencyStatus got = -1;
    check.CheckAsync([&](DependencyStatus s) {
        got = s;
        delivered = true;
    });
    // The answer must not arrive inside CheckAsync itself; callers can rely on a later frame.
    EXPECT_FALSE(delivered);
    EXPECT_EQ(FramesUntil(delivered), SandboxDependencyCheck::kFrames);
    EXPECT_EQ(got, kDependencyAvailable);
}

TEST_F(SdkFakesTest, RemoteConfigFailsUntilScriptedThenServesValues) {
    FakeRemoteConfig& rc = fakes.remoteConfig;
    // Runs one fetch and, only if it succeeded, one activation, each expected to take a frame.
    // After a failed fetch it returns early and leaves *changed as it was.
    auto fetchAndActivate = [&](bool* changed) {
        bool fetched = false;
        rc.FetchAsync(0, [&] { fetched = true; });
        EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Pending);
        EXPECT_EQ(FramesUntil(fetched), 1);
        // The fetch callback runs on failure too and carries no result, so the status has to be
        // read here.
        if (rc.Info().lastFetchStatus != FetchStatus::Success) return;
        bool activated = false;
        rc.ActivateAsync([&](bool c) {
            *changed = c;
            activated = true;
        });
        EXPECT_EQ(FramesUntil(activated), 1);
    };

    // Nothing has been scripted yet, so this first fetch must fail.
    bool changed = false;
    fetchAndActivate(&changed);
    EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_TRUE(rc.AllValues().empty());

    std::string error;
    // 4294967297 is 2^32 + 1, which would read as 1 if the value were cut to 32 bits on the way.
    ASSERT_TRUE(fakes.Command(
        Words("fake remoteconfig succeed {\"ORDER_ITEM\":4294967297, \"RESUME_ADS\":\"off\"}"), &error));
    fetchAndActivate(&changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Success);
    EXPECT_GT(rc.Info().lastFetchTime, 0);
    EXPECT_LT(rc.Info().lastFetchTime, clock.utcNow()) << "stamped at the fetch, a frame before activation";
    EXPECT_EQ(rc.AllValues()["ORDER_ITEM"].LongValue(), 4294967297LL);
    EXPECT_FALSE(rc.AllValues()["RESUME_ADS"].BooleanValue());
    // Two fetches but one activation, because the failed first round stopped before activating.
    EXPECT_EQ(rc.fetchCalls, 2);
    EXPECT_EQ(rc.activateCalls, 1);
    EXPECT_EQ(rc.lastCacheExpiration, 0);

    // A later failure keeps what is active.
    ASSERT_TRUE(fakes.Command(Words("fake remoteconfig fail"), &error));
    fetchAndActivate(&changed);
    EXPECT_EQ(rc.Info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(rc.AllValues().size(), 2u);
}

TEST_F(SdkFakesTest, CapturesCallsForInspection) {
    Services services = fakes.services();
    EXPECT_EQ(services.analytics, &fakes.analytics);
    EXPECT_EQ(services.ads, &fakes.ads);
    EXPECT_EQ(services.store, &fakes.store);

    // An event logged before collection is enabled is still recorded, but marked as not collected.
    // That is why events() holds two entries and CollectedEventNames() one.
    services.analytics->LogEvent("before");
    services.analytics->SetCollectionEnabled(true);
    services.analytics->LogEvent("Ads_Inter", {{"Level", "0003"}});
    services.analytics->SetUserProperty("Level", "0003");
    EXPECT_EQ(fakes.analytics.events().size(), 2u);
    EXPECT_FALSE(fakes.analytics.events()[0].collected);
    EXPECT_EQ(fakes.analytics.CollectedEventNames(), std::vector<std::string>{"Ads_Inter"});
    EXPECT_EQ(fakes.analytics.events()[1].params, (AnalyticsParams{{"Level", "0003"}}));
    EXPECT_TRUE(fakes.analytics.userProperties()[0].collected);

    services.attribution->SendEvent("af_inters_displayed_3_times");
    services.attribution->ReportAdRevenue({"net", "src", "unit", "fmt", "USD", 1.5, {}});
    EXPECT_EQ(fakes.attribution.EventNames(), std::vector<std::string>{"af_inters_displayed_3_times"});
    EXPECT_DOUBLE_EQ(fakes.attribution.revenues().at(0).value, 1.5);

    std::string error;
    ASSERT_TRUE(fakes.Command(Words("fake crashes pending /data/crashes/crash-1.txt"), &error));
    // Capturing starts after the command, so the line about the waiting report must come from the
    // calls below and not from the scripting.
    LogCapture log;
    services.crashes->Install("/data");
    services.crashes->SetUncaughtErrorsFatal(true);
    EXPECT_TRUE(log.Contains("CRASH: a crash report is waiting: /data/crashes/crash-1.txt"));
    EXPECT_EQ(fakes.crashes.installs, std::vector<std::string>{"/data"});
    EXPECT_EQ(fakes.crashes.uncaughtErrorsFatal, true);
    EXPECT_EQ(services.crashes->PendingReports().size(), 1u);

    // State() has to show the same records as the accessors, since it is the view that a script
    // can read.
    auto state = fakes.State();
    EXPECT_EQ(state["analytics"]["events"].size(), 2u);
    EXPECT_EQ(state["crashes"]["uncaughtErrorsFatal"], true);

    ASSERT_TRUE(fakes.Command(Words("fake analytics clear"), &error));
    ASSERT_TRUE(fakes.Command(Words("fake attribution clear"), &error));
    EXPECT_TRUE(fakes.analytics.events().empty());
    EXPECT_TRUE(fakes.attribution.revenues().empty());
}

TEST_F(SdkFakesTest, AnswersQueuedForAGoneFakeAreDropped) {
    bool called = false;
    {
        // These fakes are locals, not the fixture's, so that they die at the end of the block with
        // their answers still queued.
        FakeDependencyCheck check;
        check.CheckAsync([&](DependencyStatus) { called = true; });
        FakeRemoteConfig rc;
        rc.FetchAsync(0, [&] { called = true; });
    }
    // Unscripted answers take one frame, as the tests above show, so running on gives a wrongly
    // kept answer its chance to arrive. The flag lives outside the block, so such a late call
    // could still write to it.
    engine.Run(0.1);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zv
