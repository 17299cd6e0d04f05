// The automation script's host: the real game in a headless run on the manual clock, one
// fixed frame at the target frame rate per step (the wall clock advances with it). Taps
// go through the app's pointer path, so the same raycasts and event system as a player's.
#pragma once

#include <string>
#include <vector>

#include "app/automation/script_runner.h"

namespace zevora {

class GameApp;

class ScriptHost : public IScriptHost {
  public:
    explicit ScriptHost(GameApp& game) : game_(game) {}

    void RunFrames(long n) override;
    double LastFrameOwnMs() const override;
    double FrameStep() const override;
    bool TargetCenter(const std::string& target, zv::Vec2* center, std::string* error) override;
    void PointerPress(zv::Vec2 canvas) override;
    void PointerMove(zv::Vec2 canvas) override;
    void PointerRelease() override;
    zv::IPrefs& Prefs() override;
    std::string DumpUi() override;
    std::string DumpState() override;
    bool Screenshot(const std::string& file, std::string* error) override;
    void ClockSetLocal(zv::Ticks local) override;
    void ClockAdvance(double seconds) override;
    void AppEvent(const std::string& event) override;
    void Restart(double closedSeconds) override;
    bool ResizeWindow(int width, int height, std::string* error) override;
    bool Fake(const std::vector<std::string>& words, std::string* error) override;
    bool QuitRequested() const override;

  private:
    GameApp& game_;
    zv::Vec2 pointer_{};
    bool held_ = false;
};

}  // namespace zevora
