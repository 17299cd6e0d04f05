// A running engine on a manual clock, shared by the platform tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"

namespace zvtest {

// Exact in binary, so sums of frames compare exactly.
constexpr double kQuarter = 0.25;

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { zv::Log::SetEchoToStderr(false); }
    ~EngineTest() override { zv::Log::SetEchoToStderr(true); }
    // The scene ends (OnDisable, OnDestroy) while the test's own records still exist.
    void TearDown() override { engine.scene().Teardown(); }

    void Step(int frames = 1, double dt = kQuarter) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    zv::Scene& scene() { return engine.scene(); }

    zv::ManualClock clock;
    zv::Engine engine{clock};
};

// Writes every lifecycle call to a shared list as "<tag>:<call>".
class Recorder : public zv::Component {
  public:
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  protected:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    void note(const char* what) { log_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// A component that does nothing by itself (routine hosts, tween targets).
class Plain : public zv::Component {};

}  // namespace zvtest
