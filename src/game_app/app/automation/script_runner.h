// Runs a parsed automation script against the game through a host (the headless app, or a
// test double). The runner owns the grammar's meaning; the host owns the game.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/automation/script.h"
#include "platform/math/vec.h"
#include "platform/prefs/prefs.h"
#include "platform/time/clock.h"

namespace zevora {

class IScriptHost {
  public:
    virtual ~IScriptHost() = default;
    // Runs `n` frames of the fixed step.
    virtual void RunFrames(long n) = 0;
    virtual double FrameStep() const = 0;
    // The canvas-space centre of an object active in the hierarchy, by name or a/b/c path;
    // false (with the reason in `error`) when there is none.
    virtual bool TargetCenter(const std::string& target, zv::Vec2* center, std::string* error) = 0;
    // Pointer input at canvas coordinates, through the game's own raycasts.
    virtual void PointerPress(zv::Vec2 canvas) = 0;
    virtual void PointerMove(zv::Vec2 canvas) = 0;
    virtual void PointerRelease() = 0;
    virtual zv::IPrefs& Prefs() = 0;
    virtual std::string DumpUi() = 0;     // one line of JSON
    virtual std::string DumpState() = 0;  // one line of JSON
    virtual bool Screenshot(const std::string& file, std::string* error) = 0;
    virtual void ClockSetLocal(zv::Ticks local) = 0;
    virtual void ClockAdvance(double seconds) = 0;
    // "pause", "resume", "focus on", "focus off", "quit"
    virtual void AppEvent(const std::string& event) = 0;
    // Quits as the platform would, moves the wall clock by `closedSeconds` (negative: the
    // player set it back meanwhile), starts again.
    virtual void Restart(double closedSeconds) = 0;
    // Resizes the window as the platform would, then runs one frame.
    virtual bool ResizeWindow(int width, int height, std::string* error) = 0;
    virtual bool Fake(const std::vector<std::string>& words, std::string* error) = 0;
    // True once the game asked to quit (window closed, "app quit").
    virtual bool QuitRequested() const = 0;
    // The last frame's own work (input, update, layout, draw list) in milliseconds; 0 where
    // the host cannot tell.
    virtual double LastFrameOwnMs() const { return 0; }
};

// One line of JSON with every stored key: integers as integers, floats always with a
// fractional part, strings as strings.
std::string DumpPrefsJson(const zv::IPrefs& prefs);
// One line of JSON for `bench`: {"bench": NAME, "frames", "medianMs", "p99Ms", "maxMs"} of
// the frame times given (milliseconds, any order; percentiles by nearest rank). With `own`,
// the same figures of the frames' own work follow as "ownMedianMs", "ownP99Ms", "ownMaxMs".
std::string FrameTimesJson(const std::string& name, std::vector<double> ms, std::vector<double> own = {});

class ScriptRunner {
  public:
    ScriptRunner(IScriptHost& host, std::ostream& out) : host_(host), out_(out) {}
    // Runs every command; false with `error` naming the line on the first failure.
    bool Run(const std::vector<ScriptCommand>& commands, std::string* error);

  private:
    bool runOne(const ScriptCommand& c, std::string* error);
    bool point(const ScriptCommand& c, zv::Vec2* p, std::string* error);

    IScriptHost& host_;
    std::ostream& out_;
};

}  // namespace zevora
