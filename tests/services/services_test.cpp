/*
 * Checks the online services against fakes: tuned settings kept in the prefs, analytics, crash
 * reports, remote config and attribution events. Settings are read through ABTestManager, which
 * falls back to a default when nothing is stored. Tests that need the handlers build a services
 * root and let frames pass. The dependency check has to succeed first, then analytics events go
 * out and a remote fetch writes its values into the same stored settings. A value that does not
 * fit or is missing leaves the stored one alone.
 */
#include <functional>
#include <utility>

#include "content/game_data.h"
#include "content/so_order_item.h"
#include "platform/sdk/fakes/fake_services.h"
#include "platform/time/stored_date.h"
#include "services/ab_test_manager.h"
#include "services/analytic_handle.h"
#include "services/attribution_tracking_event.h"
#include "services/crash_report_handle.h"
#include "services/remote_config_handle.h"
#include "services/services_manager.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class Services : public testing::GameFixture {
  protected:
    // The engine gets a pointer to the member, so the bundle has to stay in the fixture for as
    // long as the engine may use it.
    Services() {
        services = fakes.services();
        engine->SetService<zv::Services>(&services);
        RegisterGameData(engine->resources(), ZEVORA_SOURCE_DATA_DIR);
    }

    // The services root as the scene holds it: manager with its three handlers below.
    void BuildServices() {
        // Creating the objects starts nothing yet: the manager begins its dependency check in the
        // next frame. A test can therefore script the fakes up to that point, and the two handlers
        // it may call directly are kept in the fixture.
        zv::SceneObject* root = engine->scene().CreateObject("Services");
        root->AddComponent<ServicesManager>();
        analytics = engine->scene().CreateObject("Analytics", root)->AddComponent<AnalyticHandle>();
        engine->scene().CreateObject("Crash", root)->AddComponent<CrashReportHandle>();
        remote = engine->scene().CreateObject("RemoteConfig", root)->AddComponent<RemoteConfigHandle>();
    }

    zv::FakeServices fakes;
    zv::Services services;
    AnalyticHandle* analytics = nullptr;
    RemoteConfigHandle* remote = nullptr;
};

// The prefs are empty here, so each accessor has to come up with its default, and order 0 selects
// item list A.
TEST_F(Services, FreshInstallDefaults) {
    EXPECT_EQ(ABTestManager::ORDER_ITEM(), 0);
    EXPECT_EQ(ABTestManager::ADS_INTERVAL(), 20);
    EXPECT_EQ(ABTestManager::PRICE_STAGE_1(), 1000000);
    EXPECT_EQ(ABTestManager::PRICE_STAGE_2(), 10000000);
    EXPECT_EQ(ABTestManager::TARGET_FRAME_RATE(), 30);
    EXPECT_TRUE(ABTestManager::RESUME_ADS());
    EXPECT_TRUE(ABTestManager::RATING_POPUP());
    EXPECT_TRUE(ABTestManager::SHOW_OPEN_ADS());
    EXPECT_FALSE(ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2());
    EXPECT_FALSE(ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN());
    EXPECT_FALSE(ABTestManager::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL());
    EXPECT_EQ(ABTestManager::so_OrderItem(), ABTestManager::so_OrderItemA());
}

TEST_F(Services, EveryTunedSettingReadsItsDefaultAndWritesAsItsTableEntrySays) {
    for (const TunedSetting& t : kTunedSettings) {
        SCOPED_TRACE(t.remoteKey);
        EXPECT_EQ(ABTestManager::ReadInt(t), t.defaultValue);
        // Reading must not store the default. Otherwise a default changed later would not reach
        // players who already have the old one in their prefs.
        EXPECT_EQ(prefs.HasKey(t.storedKey), false);
        ABTestManager::Write(t, int32_t{1});
        EXPECT_EQ(prefs.GetInt(t.storedKey, -1), 1);
        // GetInt sees the value in memory at once, while Saved() holds what was written out.
        // Entries whose writeSaves is false must not show up there yet.
        EXPECT_EQ(prefs.Saved().count(t.storedKey), t.writeSaves ? 1u : 0u);
        // Deleted and saved, so the next entry starts without a trace of this one in memory or in
        // the saved copy.
        prefs.DeleteKey(t.storedKey);
        prefs.Save();
    }
}

TEST_F(Services, EachAccessorReadsItsOwnTableEntry) {
    // A different stored number per key: every accessor must come back with its own.
    const std::pair<Tuned, std::function<int32_t()>> integers[] = {
        {Tuned::ORDER_ITEM, ABTestManager::ORDER_ITEM},
        {Tuned::ADS_INTERVAL, ABTestManager::ADS_INTERVAL},
        {Tuned::PRICE_STAGE_1, ABTestManager::PRICE_STAGE_1},
        {Tuned::PRICE_STAGE_2, ABTestManager::PRICE_STAGE_2},
        {Tuned::TARGET_FRAME_RATE, ABTestManager::TARGET_FRAME_RATE},
    };
    // The numbers 100 to 104 differ from all five defaults, so an accessor that missed its key and
    // fell back to its default would be noticed.
    int32_t n = 100;
    for (auto& [t, read] : integers) prefs.SetInt(TunedEntry(t).storedKey, n++);
    // Started again so that the reads expect the numbers in the order they were stored.
    n = 100;
    for (auto& [t, read] : integers) EXPECT_EQ(read(), n++) << TunedEntry(t).remoteKey;

    const std::pair<Tuned, std::function<bool()>> booleans[] = {
        {Tuned::RESUME_ADS, ABTestManager::RESUME_ADS},
        {Tuned::RATING_POPUP, ABTestManager::RATING_POPUP},
        {Tuned::SHOW_OPEN_ADS, ABTestManager::SHOW_OPEN_ADS},
        {Tuned::LOCK_SHOW_INTER_BEFORE_LEVEL2, ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2},
        {Tuned::SHOW_OPEN_ADS_FIRST_OPEN, ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN},
        {Tuned::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL, ABTestManager::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL},
    };
    for (auto& [t, read] : booleans) {
        // Only the key under test is 1 and the others are 0, so an accessor reading a neighbour's
        // key returns false. Setting its own key to 0 afterwards catches an accessor that is true
        // regardless.
        for (auto& [other, unused] : booleans) prefs.SetInt(TunedEntry(other).storedKey, other == t ? 1 : 0);
        EXPECT_TRUE(read()) << TunedEntry(t).remoteKey;
        prefs.SetInt(TunedEntry(t).storedKey, 0);
        EXPECT_FALSE(read()) << TunedEntry(t).remoteKey;
    }
}

TEST_F(Services, StoredBooleansReadTrueOnlyForOne) {
    // Only the first element names its type; the other braces take theirs from it. The test is for
    // exactly 1, so 2 and -1 read as false although they are not zero.
    for (auto [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        prefs.SetInt("RESUME_ADS", stored);
        EXPECT_EQ(ABTestManager::RESUME_ADS(), expected) << stored;
    }
}

TEST_F(Services, AnyNonZeroOrderPicksOrderB) {
    for (int v : {1, 2, -7}) {
        ABTestManager::SetORDER_ITEM(v);
        EXPECT_EQ(ABTestManager::so_OrderItem(), ABTestManager::so_OrderItemB()) << v;
    }
    ABTestManager::SetORDER_ITEM(0);
    EXPECT_EQ(ABTestManager::so_OrderItem(), ABTestManager::so_OrderItemA());
    // The fallback -1 tells a stored 0 from a missing key: setting the default value still writes
    // it.
    EXPECT_EQ(prefs.GetInt("ABTEST_ORDER_ITEM", -1), 0);
}

// Saving writes out the whole store, not one key. The order set first therefore stays in memory
// only, until the interval setter saves and takes it along.
TEST_F(Services, OrderSetterDoesNotSaveButTheNextSetterDoes) {
    ABTestManager::SetORDER_ITEM(1);
    EXPECT_EQ(prefs.Saved().count("ABTEST_ORDER_ITEM"), 0u);
    ABTestManager::SetADS_INTERVAL(30);
    EXPECT_EQ(prefs.Saved().at("ABTEST_ORDER_ITEM"), zv::PrefValue(int32_t{1}));
}

TEST_F(Services, ChristmasSwitchAsksTheCalendarOnlyWhenOn) {
    // With the offset at 0, local time equals UTC, so results do not depend on the machine. The
    // date has to be a valid one, because the conversion result is dereferenced unchecked.
    auto local = [&](int y, int m, int d, int h) {
        clock.SetFixedOffset(0);
        clock.SetLocal(*zv::TicksFromCalendar(y, m, d, h, 0, 0));
    };
    // Both edges of the event are tried: the last hour of the 19th is outside, midnight of the
    // 20th is inside, and midnight of the 28th is outside again. The switch counts as on while
    // nothing is stored.
    local(2023, 12, 19, 23);
    EXPECT_FALSE(ABTestManager::ACTIVE_EVENT_NOEL());
    local(2023, 12, 20, 0);
    EXPECT_TRUE(ABTestManager::ACTIVE_EVENT_NOEL());
    ABTestManager::SetACTIVE_EVENT_NOEL(false);
    EXPECT_FALSE(ABTestManager::ACTIVE_EVENT_NOEL());
    // Switched on again first, so that the false below can only come from the date.
    ABTestManager::SetACTIVE_EVENT_NOEL(true);
    local(2023, 12, 28, 0);
    EXPECT_FALSE(ABTestManager::ACTIVE_EVENT_NOEL());
}

// Levels are padded with zeros to four digits, and larger ones are capped, so 12000 becomes "9999"
// and the text keeps its width.
TEST_F(Services, LevelText) {
    struct Case {
        int in;
        const char* out;
    };
    for (Case c :
         {Case{5, "0005"}, {7, "0007"}, {42, "0042"}, {123, "0123"}, {1234, "1234"}, {12000, "9999"}})
        EXPECT_EQ(AnalyticHandle::GetStringByInt(c.in), c.out);
}

TEST_F(Services, GatedEventsAreDroppedBeforeTheDependencyCheckAndSentAfter) {
    // The check needs two more frames after the one that starts it. The event logged in between
    // meets a closed gate and is dropped, not queued.
    fakes.dependencies.frames = 2;
    BuildServices();
    Frame();  // the manager's first frame starts the check
    analytics->LogEvent("start_level_1");
    EXPECT_TRUE(fakes.analytics.events().empty());
    Frame();
    Frame();
    ASSERT_TRUE(analytics->sdkInitialized);
    EXPECT_TRUE(fakes.analytics.collectionEnabled());
    analytics->LogShowRewardSuccess(7, RewardFor::PickAdsItem);
    ASSERT_EQ(fakes.analytics.events().size(), 1u);  // the early event never arrives
    EXPECT_EQ(fakes.analytics.events()[0].name, "Ads_Reward_Success");
    EXPECT_EQ(fakes.analytics.events()[0].params,
              (zv::AnalyticsParams{{"RewardFor", "PickAdsItem"}, {"Level", "0007"}}));
    // Crash reporting is switched on by the same successful check.
    EXPECT_TRUE(fakes.crashes.uncaughtErrorsFatal);
}

TEST_F(Services, FailedDependencyCheckKeepsEverythingSilent) {
    fakes.dependencies.status = 7;
    // A usable value is scripted on purpose: if the failed check let a fetch through, the interval
    // would turn from 20 into 5.
    fakes.remoteConfig.SetFetchResult(zv::RemoteValues{{"ADS_INTERVAL", zv::RemoteValue(int64_t{5})}});
    BuildServices();
    Run(0.5);
    analytics->LogEvent("Save_Win_Result");
    EXPECT_TRUE(fakes.analytics.events().empty());
    EXPECT_EQ(fakes.remoteConfig.fetchCalls, 0);
    EXPECT_FALSE(fakes.crashes.uncaughtErrorsFatal);
    EXPECT_EQ(ABTestManager::ADS_INTERVAL(), 20);
}

TEST_F(Services, FetchAppliesTheTwelveKeysAndKeepsWhatDoesNotFit) {
    zv::RemoteValues values;
    values["ORDER_ITEM"] = zv::RemoteValue(int64_t{1});
    values["ADS_INTERVAL"] = zv::RemoteValue(int64_t{45});
    values["RESUME_ADS"] = zv::RemoteValue(false);
    // Switches may arrive as booleans, as whole numbers or as the words "true" and "false"; the
    // values here mix the three forms.
    values["RATING_POPUP"] = zv::RemoteValue(std::string("false"));
    values["SHOW_OPEN_ADS"] = zv::RemoteValue(int64_t{0});
    values["PRICE_STAGE_1"] = zv::RemoteValue(int64_t{5000});
    // 2^33 + 77 = 8589934669 does not fit in 32 bits, and its low 32 bits alone would be 77.
    values["PRICE_STAGE_2"] = zv::RemoteValue(int64_t{(1LL << 33) + 77});
    values["LOCK_SHOW_INTER_BEFORE_LEVEL2"] = zv::RemoteValue(true);
    values["SHOW_OPEN_ADS_FIRST_OPEN"] = zv::RemoteValue(std::string("true"));
    values["ACTIVE_EVENT_NOEL"] = zv::RemoteValue(false);
    values["REMOVE_REWARD_AD_FIRST_OPEN_LEVEL"] = zv::RemoteValue(int64_t{1});
    values["TARGET_FRAME_RATE"] = zv::RemoteValue(int64_t{60});
    fakes.remoteConfig.SetFetchResult(values);
    BuildServices();
    Run(0.5);
    EXPECT_EQ(fakes.remoteConfig.lastCacheExpiration, 0);
    EXPECT_EQ(ABTestManager::ORDER_ITEM(), 1);
    EXPECT_EQ(ABTestManager::so_OrderItem(), ABTestManager::so_OrderItemB());
    EXPECT_EQ(ABTestManager::ADS_INTERVAL(), 45);
    EXPECT_FALSE(ABTestManager::RESUME_ADS());
    EXPECT_FALSE(ABTestManager::RATING_POPUP());
    EXPECT_FALSE(ABTestManager::SHOW_OPEN_ADS());
    EXPECT_EQ(ABTestManager::PRICE_STAGE_1(), 5000);
    // Beyond 32 bits: not cut down to 77, but refused with the stored price kept.
    EXPECT_EQ(ABTestManager::PRICE_STAGE_2(), 10000000);
    EXPECT_EQ(
        log.Count(
            "REMOTE: \"PRICE_STAGE_2\" = 8589934669 is not a whole number from 0 to 2147483647 - keeping "
            "the stored one"),
        1);
    EXPECT_TRUE(ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2());
    EXPECT_TRUE(ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN());
    // Read from the prefs directly, because the accessor also asks the calendar and could be false
    // for the date alone.
    EXPECT_EQ(prefs.GetInt("ACTIVE_EVENT_NOEL", -1), 0);
    EXPECT_TRUE(ABTestManager::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL());
    EXPECT_EQ(ABTestManager::TARGET_FRAME_RATE(), 60);
    // Everything reached the disk, the unsaved order setter included.
    EXPECT_EQ(prefs.Saved().at("ABTEST_ORDER_ITEM"), zv::PrefValue(int32_t{1}));
    bool logged = false;
    // Only the start of the message is compared, since the fetch time after it varies.
    for (auto& e : log.entries())
        logged |= e.text.rfind("Remote data loaded and ready (last fetch time ", 0) == 0;
    EXPECT_TRUE(logged);
}

// Values the game cannot use are one warning each; the stored value stays.
TEST_F(Services, RemoteValuesOutOfRangeKeepTheStoredValue) {
    // Neither number is the default (30 and 1000000), so keeping the stored value can be told from
    // falling back to the default.
    prefs.SetInt("TARGET_FRAME_RATE", 45);
    prefs.SetInt("PRICE_STAGE_1", 1234);
    struct Case {
        const char* key;
        zv::RemoteValue value;
        const char* shown;
    };
    // Covers too large, zero, negative, fractional and non-numeric values. The words "inf" and
    // "NaN" matter because common text-to-number functions accept them as numbers.
    const Case cases[] = {
        {"TARGET_FRAME_RATE", zv::RemoteValue(int64_t{100000000}), "100000000"},
        {"TARGET_FRAME_RATE", zv::RemoteValue(int64_t{0}), "0"},
        {"TARGET_FRAME_RATE", zv::RemoteValue(std::string("inf")), "inf"},
        {"TARGET_FRAME_RATE", zv::RemoteValue(std::string("NaN")), "NaN"},
        {"TARGET_FRAME_RATE", zv::RemoteValue(30.5), "30.5"},
        {"TARGET_FRAME_RATE", zv::RemoteValue(std::string("fast")), "fast"},
        {"PRICE_STAGE_1", zv::RemoteValue(int64_t{-5}), "-5"},
        {"PRICE_STAGE_1", zv::RemoteValue(1e300), "1e+300"},
    };
    for (const Case& c : cases) {
        zv::RemoteValues values;
        values[c.key] = c.value;
        fakes.remoteConfig.SetFetchResult(values);
        zv::LogCapture caught;
        // The first case builds the root, whose startup does the fetch. Later cases reuse that
        // handler and fetch again without a callback.
        if (!remote)
            BuildServices();
        else
            remote->FetchRemoteConfig(nullptr);
        Run(0.5);
        // The comparison stops before the range, which differs by key: 1 to 240 for the frame
        // rate, 0 to 2147483647 for a price.
        bool warned = false;
        for (auto& e : caught.entries())
            warned |=
                e.text.rfind(std::string("REMOTE: \"") + c.key + "\" = " + c.shown + " is not a whole number",
                             0) == 0;
        EXPECT_TRUE(warned) << c.key << " " << c.shown;
    }
    EXPECT_EQ(ABTestManager::TARGET_FRAME_RATE(), 45);
    EXPECT_EQ(ABTestManager::PRICE_STAGE_1(), 1234);
    // And one that fits is taken, from a string too.
    zv::RemoteValues good;
    // The blanks around the number are ignored, and 120 lies within 1 to 240.
    good["TARGET_FRAME_RATE"] = zv::RemoteValue(std::string(" 120 "));
    fakes.remoteConfig.SetFetchResult(good);
    remote->FetchRemoteConfig(nullptr);
    Run(0.5);
    EXPECT_EQ(ABTestManager::TARGET_FRAME_RATE(), 120);
}

// A number beyond double range (1e400) used to make the JSON library refuse the whole file.
TEST_F(Services, ANumberBeyondAnyRangeKeepsItsStoredValueAndTheOthersApply) {
    prefs.SetInt("TARGET_FRAME_RATE", 45);
    prefs.SetInt("RESUME_ADS", 1);
    prefs.SetInt("PRICE_STAGE_1", 1234);
    zv::RemoteValues values;
    std::string error;
    // The largest double is about 1.8e308, so 1e400 comes through as infinity and -1E+400 as minus
    // infinity. Parsing still has to succeed, which leaves the refusal to each setting and lets
    // the two good values apply.
    ASSERT_TRUE(zv::ParseRemoteValues(
        R"({"TARGET_FRAME_RATE": 1e400, "ADS_INTERVAL": 45, "RESUME_ADS": -1E+400, "PRICE_STAGE_1": 5000})",
        &values, &error))
        << error;
    fakes.remoteConfig.SetFetchResult(values);
    BuildServices();
    Run(0.5);
    EXPECT_EQ(ABTestManager::ADS_INTERVAL(), 45);
    EXPECT_EQ(ABTestManager::PRICE_STAGE_1(), 5000);
    EXPECT_EQ(ABTestManager::TARGET_FRAME_RATE(), 45);
    EXPECT_TRUE(ABTestManager::RESUME_ADS());
    EXPECT_EQ(
        log.Count("REMOTE: \"TARGET_FRAME_RATE\" = inf is not a whole number from 1 to 240 - keeping the "
                  "stored one"),
        1);
    // A switch has no number range to quote, so its warning is worded differently from that of a
    // whole-number setting.
    EXPECT_EQ(log.Count("REMOTE: \"RESUME_ADS\" = -inf is out of range - keeping the stored one"), 1);
}

TEST_F(Services, FailedFetchChangesNothingAndMissingKeysKeepTheirValues) {
    // 33 differs from the default 20, so the checks below show that the stored value survived.
    ABTestManager::SetADS_INTERVAL(33);
    BuildServices();  // the fake fails fetches until scripted
    Run(0.5);
    EXPECT_EQ(fakes.remoteConfig.fetchCalls, 1);
    EXPECT_EQ(ABTestManager::ADS_INTERVAL(), 33);
    EXPECT_FALSE(log.Contains("Remote data loaded and ready"));

    // Clears the per-run state so that a second root can start as in a new launch. The prefs are
    // left alone, which is why the 33 is still there afterwards.
    RunStatics::ResetAll();
    // The second fetch succeeds with a single key. That key is applied, and an absent one gets a
    // warning and keeps its value.
    fakes.remoteConfig.SetFetchResult(zv::RemoteValues{{"PRICE_STAGE_1", zv::RemoteValue(int64_t{9})}});
    BuildServices();
    Run(0.5);
    EXPECT_EQ(ABTestManager::PRICE_STAGE_1(), 9);
    EXPECT_EQ(ABTestManager::ADS_INTERVAL(), 33);
    EXPECT_TRUE(
        log.Contains(zv::LogLevel::Warning,
                     "REMOTE: \"ADS_INTERVAL\" is not in the fetched values - keeping the stored one"));
}

// The number given to the first two calls becomes part of the event name. The level event keeps a
// fixed name and sends level and score as text values. No services root is needed: the events go
// out without the dependency check.
TEST_F(Services, AttributionNames) {
    AttributionTrackingEvent::SendEventInterXTime(3);
    AttributionTrackingEvent::SendEventTimePlay(20);
    AttributionTrackingEvent::SendEventShowReward();
    AttributionTrackingEvent::SendLevelEventAttribution(4, 99);
    EXPECT_EQ(fakes.attribution.EventNames(),
              (std::vector<std::string>{"af_inters_displayed_3_times", "completed_level_20",
                                        "af_rewarded_ad_eligible", "af_level_achieved"}));
    EXPECT_EQ(fakes.attribution.events()[3].values,
              (zv::AttributionValues{{"af_level", "4"}, {"af_score", "99"}}));
}

}  // namespace
}  // namespace zevora
