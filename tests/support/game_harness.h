// The real game in-process: headless, on the manual clock, driven by the automation
// script through the same host the command line uses. Each harness has its own data
// directory, removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "app/game_app.h"
#include "app/script_host.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/fakes/fake_services.h"

namespace zevora::testing {

class GameHarness {
  public:
    explicit GameHarness(std::vector<std::string> extraArgs = {}) {
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("zevora_scenario_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::vector<std::string> args = {"--headless", "--lazy-frames", "--data-dir", dataDir, "--seed",
                                         "7",          "--script",      "-"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // A fixed day outside the Christmas week unless the test picks its own: a scenario
        // must play the same whatever the date it runs on.
        if (std::find(args.begin(), args.end(), "--clock") == args.end()) {
            args.push_back("--clock");
            args.push_back("2026-06-15T10:00:00");
        }
        game = std::make_unique<GameApp>(args);
        EXPECT_EQ(game->Parse(), -1);
        started = game->Start();
        EXPECT_TRUE(started);
        host = std::make_unique<ScriptHost>(*game);
    }
    ~GameHarness() {
        host.reset();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Runs script lines; returns what the script printed. A failing script fails the test.
    std::string Script(const std::string& text) {
        ScriptParseResult parsed = ParseScript(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out;
        ScriptRunner runner(*host, out);
        std::string error;
        EXPECT_TRUE(runner.Run(parsed.commands, &error)) << error;
        return out.str();
    }
    void Seconds(double s) { host->RunFrames(static_cast<long>(s / host->FrameStep() + 0.5)); }
    void Frames(long n) { host->RunFrames(n); }

    zv::Engine& engine() { return game->app().engine(); }
    // An object by path from the canvas root ("Loading/Caption"); null when missing.
    zv::SceneObject* Find(const std::string& path) {
        zv::Scene& s = engine().scene();
        for (size_t i = 0; i < s.rootCount(); ++i)
            if (s.root(i)->name() == "Canvas") return path.empty() ? s.root(i) : s.root(i)->Find(path);
        return nullptr;
    }
    bool Active(const std::string& path) {
        zv::SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    nlohmann::json State() { return nlohmann::json::parse(host->DumpState()); }
    zv::FakeServices& fakes() { return *game->fakes(); }
    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> names;
        for (auto& e : fakes().analytics.events()) names.push_back(e.name);
        return names;
    }

    std::string dataDir;
    std::unique_ptr<GameApp> game;
    std::unique_ptr<ScriptHost> host;
    bool started = false;
    zv::LogCapture log;
};

}  // namespace zevora::testing
