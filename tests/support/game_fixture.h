// A running engine on a manual clock with an in-memory preference store: the base of the
// game-side unit tests. Each test starts from fresh game statics.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/run_statics.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"

namespace zevora::testing {

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() {
        zv::Log::SetEchoToStderr(false);
        RunStatics::ResetAll();
        engine = std::make_unique<zv::Engine>(clock, 1234);
        engine->SetPrefs(&prefs);
    }
    ~GameFixture() override {
        engine.reset();
        RunStatics::ResetAll();
        zv::Log::SetEchoToStderr(true);
    }

    // Runs whole frames of 1/60 s for `seconds` of real time.
    void Run(double seconds) { engine->Run(seconds, 60); }
    void Frame() { engine->Step(1.0 / 60); }

    zv::ManualClock clock;
    zv::MemoryPrefs prefs;
    std::unique_ptr<zv::Engine> engine;
    zv::LogCapture log;
};

}  // namespace zevora::testing
