/*
 * Drives SandboxRemoteConfig through its fetch and activate cycle, with files, loopback servers
 * and broken sources as input. A fetch puts new values aside, activation lays them over the
 * defaults, and AllValues shows the result. Callbacks arrive while the engine is pumped, so the
 * tests start a call, pump until a flag or counter changes, and then look at values, status and
 * log. Failed fetches have to leave the values and the last fetch time as they were, and a
 * cancelled or destroyed service must not call back.
 */
#include "platform/sandbox/sandbox_remote_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/log/log.h"
#include "support/sdk_test_support.h"

namespace zv {
namespace {

using sdktest::LoopbackHttpServer;

// The engine is declared before the service so that the service (and its worker) goes first.
class SandboxRemoteConfigTest : public ::testing::Test {
  protected:
    // Runs fetch and activation the way the game chains them; returns the fetch status.
    FetchStatus FetchAndActivate(SandboxRemoteConfig& config, bool* activated = nullptr) {
        // Expiration 0 rules out a cached answer, so this is a real fetch. The callbacks write to
        // locals by reference, which is why the engine is pumped here and not by the caller.
        // EXPECT is used because the fatal ASSERT macros need a function that returns void.
        bool fetched = false;
        config.FetchAsync(0, [&] { fetched = true; });
        EXPECT_FALSE(fetched) << "completion must not run inside the call";
        EXPECT_EQ(config.Info().lastFetchStatus, FetchStatus::Pending);
        EXPECT_GE(sdktest::PumpUntil(engine, [&] { return fetched; }), 1);
        FetchStatus status = config.Info().lastFetchStatus;
        // Activation follows a successful fetch only, so after a failure *activated keeps what the
        // caller put there.
        if (status == FetchStatus::Success) {
            bool done = false;
            config.ActivateAsync([&](bool changed) {
                done = true;
                if (activated) *activated = changed;
            });
            EXPECT_GE(sdktest::PumpUntil(engine, [&] { return done; }), 1);
        }
        return status;
    }

    sdktest::ScratchDir dir;
    ManualClock clock;
    Engine engine{clock};
};

TEST_F(SandboxRemoteConfigTest, FileFetchActivatesValuesOverDefaults) {
    sdktest::WriteFile(dir / "remote_config.json",
                       R"({"ORDER_ITEM":1,"ADS_INTERVAL":35,"RESUME_ADS":"false"})");
    SandboxRemoteConfig config(dir.path());
    EXPECT_EQ(config.source(), dir / "remote_config.json");
    EXPECT_EQ(config.Info().lastFetchStatus, FetchStatus::NoFetchYet);

    bool defaultsDone = false;
    // ADS_INTERVAL is also in the file and X is not: 2 defaults plus 3 fetched keys minus the
    // shared one give the 4 values expected below.
    config.SetDefaultsAsync({{"ADS_INTERVAL", RemoteValue(int64_t{20})}, {"X", RemoteValue(true)}},
                            [&] { defaultsDone = true; });
    EXPECT_FALSE(defaultsDone);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(defaultsDone);

    Ticks before = clock.utcNow();
    bool activated = false;
    ASSERT_EQ(FetchAndActivate(config, &activated), FetchStatus::Success);
    EXPECT_TRUE(activated);
    EXPECT_GE(config.Info().lastFetchTime, before);

    RemoteValues all = config.AllValues();
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(all["ORDER_ITEM"].LongValue(), 1);
    EXPECT_EQ(all["ADS_INTERVAL"].LongValue(), 35);  // fetched beats the default
    // The file holds the string "false", not a JSON boolean, and it still has to read as false.
    EXPECT_FALSE(all["RESUME_ADS"].BooleanValue());
    EXPECT_TRUE(all["X"].BooleanValue());

    // Fetched values only become active through activation; a second one with nothing new says so.
    sdktest::WriteFile(dir / "remote_config.json", R"({"ORDER_ITEM":0})");
    bool fetched = false;
    config.FetchAsync(0, [&] { fetched = true; });
    sdktest::PumpUntil(engine, [&] { return fetched; });
    EXPECT_EQ(config.AllValues()["ORDER_ITEM"].LongValue(), 1);
    int answers = 0;
    bool first = false, second = true;
    // Both calls are made before the engine is pumped. The first takes the waiting fetch and
    // reports a change; the second finds nothing new but still answers. second starts as true so
    // that the false has to come from its callback.
    config.ActivateAsync([&](bool c) { first = c, ++answers; });
    config.ActivateAsync([&](bool c) { second = c, ++answers; });
    sdktest::PumpUntil(engine, [&] { return answers == 2; });
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(config.AllValues()["ORDER_ITEM"].LongValue(), 0);
    // Activation replaces the earlier fetched set instead of merging into it: 35 went with the old
    // file, so the default 20 shows again.
    EXPECT_EQ(config.AllValues().count("ADS_INTERVAL"), 1u) << "only the default is left";
    EXPECT_EQ(config.AllValues()["ADS_INTERVAL"].LongValue(), 20);
}

TEST_F(SandboxRemoteConfigTest, FailedFetchesLogOnceAndChangeNothing) {
    // A good fetch first, so that "nothing changes" has something to keep.
    std::string path = dir / "given.json";
    sdktest::WriteFile(path, R"({"PRICE_STAGE_1":5})");
    SandboxRemoteConfig config(dir.path(), path);
    ASSERT_EQ(FetchAndActivate(config), FetchStatus::Success);
    Ticks goodTime = config.Info().lastFetchTime;

    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    // The cases run in order on one service and one path. "garbage" breaks off after a readable 9,
    // so keeping a half-parsed result would show as 9 instead of 5; "[9]" is valid JSON of the
    // wrong shape.
    const Case cases[] = {
        {"missing file", [&] { std::filesystem::remove(path); }},
        {"garbage", [&] { sdktest::WriteFile(path, "{\"PRICE_STAGE_1\": 9,,}"); }},
        {"not an object", [&] { sdktest::WriteFile(path, "[9]"); }},
        {"a folder",
         [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const auto& c : cases) {
        c.prepare();
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(config), FetchStatus::Failure) << c.what;
        ASSERT_EQ(log.entries().size(), 1u) << c.what;
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(log.entries()[0].text.rfind("REMOTE CONFIG: fetch failed, values unchanged: ", 0), 0u)
            << c.what;
        EXPECT_EQ(config.AllValues()["PRICE_STAGE_1"].LongValue(), 5) << c.what;
        EXPECT_EQ(config.Info().lastFetchTime, goodTime) << c.what;
        std::error_code ec;
        // A case may leave a file, a folder or nothing behind; remove_all handles all three, so
        // the next prepare finds the path free.
        std::filesystem::remove_all(path, ec);
    }
}

TEST_F(SandboxRemoteConfigTest, PathIsOnlyAPath) {
    // Shell syntax in the source names a file of that name and nothing else.
    std::string odd = dir / "x; touch pwned; $(touch pwned2).json";
    // The file really exists under the odd name, so a successful fetch shows that the whole string
    // reached the file system in one piece. The string "yes" also reads as true.
    sdktest::WriteFile(odd, R"({"A":"yes"})");
    SandboxRemoteConfig config(dir.path(), odd);
    EXPECT_FALSE(config.sourceIsUrl());
    ASSERT_EQ(FetchAndActivate(config), FetchStatus::Success);
    EXPECT_TRUE(config.AllValues()["A"].BooleanValue());
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(SandboxRemoteConfigTest, HttpFetchFromLoopbackServer) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(R"({"TARGET_FRAME_RATE":60,"SHOW_OPEN_ADS":false})"));
    SandboxRemoteConfig config(dir.path(), server.url());
    EXPECT_TRUE(config.sourceIsUrl());
    ASSERT_EQ(FetchAndActivate(config), FetchStatus::Success);
    EXPECT_EQ(config.AllValues()["TARGET_FRAME_RATE"].LongValue(), 60);
    EXPECT_FALSE(config.AllValues()["SHOW_OPEN_ADS"].BooleanValue());
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(server.lastRequest().rfind("GET /config.json HTTP/1.1\r\n", 0), 0u);

    // A young cache answers without asking the server; expiration 0 always asks.
    bool done = false;
    // The callback runs for a cached answer too; the unchanged request count is what tells it from
    // a real fetch.
    config.FetchAsync(3600, [&] { done = true; });
    sdktest::PumpUntil(engine, [&] { return done; });
    EXPECT_EQ(server.requests(), 1);
    ASSERT_EQ(FetchAndActivate(config), FetchStatus::Success);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(SandboxRemoteConfigTest, ConcurrentFetchesShareOneRequest) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(R"({"A":1})"));
    SandboxRemoteConfig config(dir.path(), server.url());
    int answers = 0;
    // Both calls use expiration 0, so a cache cannot explain the single request: the second call
    // joins the fetch in flight and still gets its own callback.
    config.FetchAsync(0, [&] { ++answers; });
    config.FetchAsync(0, [&] { ++answers; });
    ASSERT_GE(sdktest::PumpUntil(engine, [&] { return answers == 2; }), 1);
    EXPECT_EQ(config.Info().lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(SandboxRemoteConfigTest, HttpFailuresAreFailedFetches) {
    // The 404 carries "{}", a valid object, so the status code has to be what makes it fail. The
    // HTML page is the reverse and fails on its body.
    LoopbackHttpServer notFound(LoopbackHttpServer::Ok("{}", 404));
    LoopbackHttpServer garbage(LoopbackHttpServer::Ok("<html>oops</html>"));
    const std::string sources[] = {
        notFound.url(), garbage.url(),
        "http://127.0.0.1:" + std::to_string(sdktest::ClosedPort()) + "/config.json",  // refused
    };
    for (const auto& source : sources) {
        // A new service for each source starts without values, so the empty set and the fetch time
        // of 0 below show that the failure stored nothing.
        SandboxRemoteConfig config(dir.path(), source);
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(config), FetchStatus::Failure) << source;
        EXPECT_EQ(log.entries().size(), 1u) << source;
        EXPECT_TRUE(config.AllValues().empty()) << source;
        EXPECT_EQ(config.Info().lastFetchTime, 0) << source;
    }
}

TEST_F(SandboxRemoteConfigTest, AnswerAfterServiceIsGoneIsDropped) {
    sdktest::WriteFile(dir / "remote_config.json", R"({"A":1})");
    // Lives outside the block, so a callback that came after the service was destroyed would set a
    // living variable and be noticed.
    bool called = false;
    {
        SandboxRemoteConfig config(dir.path());
        config.FetchAsync(0, [&] { called = true; });
    }
    engine.Run(0.1);
    EXPECT_FALSE(called);
}

// A server that takes the connection and never answers, and one that answers too late:
// cancelling returns at once, says so once, and no answer arrives afterwards.
TEST_F(SandboxRemoteConfigTest, CancelNeverWaitsOnTheNetwork) {
    sdktest::SilentServer silent;
    for (const std::string& source : {silent.url(), silent.url("/slow")}) {
        SandboxRemoteConfig config(dir.path(), source);
        bool called = false;
        config.FetchAsync(0, [&] { called = true; });
        // Gives the fetch time to get under way, so that Cancel meets pending work.
        engine.Run(0.2);
        LogCapture log;
        auto start = std::chrono::steady_clock::now();
        config.Cancel();
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Far below the transfer's own 10 s timeout: the fetch was cut off, not waited out.
        EXPECT_LT(took, 5.0) << source;
        EXPECT_EQ(log.Count("REMOTE CONFIG: the game is quitting; the pending fetch was cancelled"), 1)
            << source;
        engine.Run(0.2);
        EXPECT_FALSE(called) << source;
    }
}

TEST_F(SandboxRemoteConfigTest, SchemesAreCaseInsensitive) {
    // Nothing is fetched here: the temporary services are only asked how they classed their
    // source. The last path has "http" in its file name, which must not be taken for a scheme.
    for (const char* url : {"HTTP://127.0.0.1/x.json", "Https://example.invalid/x.json"})
        EXPECT_TRUE(SandboxRemoteConfig(dir.path(), url).sourceIsUrl()) << url;
    EXPECT_FALSE(SandboxRemoteConfig(dir.path(), dir / "http_settings.json").sourceIsUrl());
}

TEST_F(SandboxRemoteConfigTest, FailureMessagesSayWhatHappened) {
    // Spaces between braces are valid JSON, so this answer of kMaxBytes + 12 bytes can be refused
    // for its size alone.
    std::string big(SandboxRemoteConfig::kMaxBytes + 10, ' ');
    LoopbackHttpServer large(LoopbackHttpServer::Ok("{" + big + "}"));
    std::string fifo = dir / "fifo.json";
    // Nobody writes to this FIFO, so a plain blocking open for reading would not return; it has to
    // be refused by its file type.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string source;
        std::string says;
    };
    const Case cases[] = {
        {large.url(), large.url() + ": the answer is larger than 1 MiB"},
        {fifo, "cannot read " + fifo + " is not a regular file"},
    };
    for (const Case& c : cases) {
        SandboxRemoteConfig config(dir.path(), c.source);
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(config), FetchStatus::Failure) << c.source;
        // On failure the first captured line is printed. The empty check comes first because
        // entries()[0] needs at least one entry.
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "REMOTE CONFIG: fetch failed, values unchanged: " + c.says))
            << (log.entries().empty() ? "" : log.entries()[0].text);
    }
}

}  // namespace
}  // namespace zv
