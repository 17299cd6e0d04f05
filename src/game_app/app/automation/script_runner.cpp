/*
 * Carries out a parsed script against the host, one command after another, and writes dumps and
 * bench figures to the output stream as lines of JSON. Run gives each command to runOne, which
 * picks a branch by the verb and turns the words into host calls. The words are used without a
 * check of their number or form, so they must be well-formed on arrival. A failing command leaves
 * a bare reason in `error`; Run puts the line number in front and stops there.
 */
#include "app/automation/script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "event/noel_event_popup.h"
#include "platform/json/json_writer.h"

namespace zevora {

std::string DumpPrefsJson(const zv::IPrefs& prefs) {
    zv::JsonWriter w;
    w.BeginObject();
    for (const auto& [key, value] : prefs.Snapshot()) {
        w.Key(key);
        if (auto* i = std::get_if<int32_t>(&value))
            w.Int(*i);
        else if (auto* f = std::get_if<float>(&value))
            w.Float(*f);
        else
            w.String(std::get<std::string>(value));
    }
    w.EndObject();
    return w.str();
}

namespace {

// The nearest-rank percentile of sorted times: the time that many of the frames stayed within.
double Rank(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    // Ten samples at p = 0.5 give rank 5, index 4, the lower of the two middle times; at p = 0.99
    // the rank is ceil(9.9) = 10, the slowest frame. The clamp keeps the rank at 1 or more, so the
    // subtraction cannot wrap below zero.
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(i, 1, sorted.size()) - 1];
}

// Hundredths of a millisecond: finer is below what a frame timer can tell apart.
double Hundredths(double v) {
    return std::round(v * 100) / 100;
}

// Takes its own vector because it sorts it; the maximum is then simply the last element. An empty
// prefix gives "medianMs", the prefix "own" gives "ownMedianMs".
void WriteTimes(zv::JsonWriter& w, const std::string& prefix, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    w.Key(prefix.empty() ? "medianMs" : prefix + "MedianMs");
    w.Double(Hundredths(Rank(ms, 0.5)));
    w.Key(prefix.empty() ? "p99Ms" : prefix + "P99Ms");
    w.Double(Hundredths(Rank(ms, 0.99)));
    w.Key(prefix.empty() ? "maxMs" : prefix + "MaxMs");
    w.Double(Hundredths(ms.empty() ? 0.0 : ms.back()));
}

}  // namespace

std::string FrameTimesJson(const std::string& name, std::vector<double> ms, std::vector<double> own) {
    zv::JsonWriter w;
    w.BeginObject();
    w.Key("bench");
    w.String(name);
    w.Key("frames");
    // The count has to be read before `ms` is moved from on the next line.
    w.Int(static_cast<int64_t>(ms.size()));
    WriteTimes(w, "", std::move(ms));
    if (!own.empty()) WriteTimes(w, "own", std::move(own));
    w.EndObject();
    return w.str();
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::string* error) {
    for (const auto& c : commands) {
        // Asked before each command: once the game has quit, the rest of the script is skipped and
        // the run still counts as a success.
        if (host_.QuitRequested()) break;
        std::string problem;
        if (!runOne(c, &problem)) {
            if (error) *error = "line " + std::to_string(c.line) + ": " + problem;
            return false;
        }
        // runOne has no branch for "quit" and returns true for it; the script ends here.
        if (c.verb == "quit") break;
    }
    return true;
}

// Two words are canvas coordinates, a single word is a target for the host to look up. Only the
// lookup can fail, and it fills `error` itself.
bool ScriptRunner::point(const ScriptCommand& c, zv::Vec2* p, std::string* error) {
    if (c.args.size() == 2) {
        *p = {static_cast<float>(*ParseNumber(c.args[0])), static_cast<float>(*ParseNumber(c.args[1]))};
        return true;
    }
    return host_.TargetCenter(c.args[0], p, error);
}

bool ScriptRunner::runOne(const ScriptCommand& c, std::string* error) {
    const auto& a = c.args;
    if (c.verb == "wait") {
        double seconds = *ParseNumber(a[0]);
        // Rounds to the nearest whole frame: 0.5 s at a step of 1/60 s runs 30 frames, and less
        // than half a step runs none.
        host_.RunFrames(static_cast<long>(std::llround(seconds / host_.FrameStep())));
    } else if (c.verb == "frames") {
        host_.RunFrames(std::stol(a[0]));
    } else if (c.verb == "bench") {
        // Each frame whole: update, draw, present and (headless) the wait for the driver.
        std::vector<double> ms, own;
        long n = std::stol(a[1]);
        ms.reserve(static_cast<size_t>(n));
        own.reserve(static_cast<size_t>(n));
        // A quit during the bench ends it early, so the reported "frames" can be lower than the
        // number asked for.
        for (long i = 0; i < n && !host_.QuitRequested(); ++i) {
            auto start = std::chrono::steady_clock::now();
            host_.RunFrames(1);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // And the game's own share of it (input, update, layout, draw list).
            own.push_back(host_.LastFrameOwnMs());
        }
        out_ << FrameTimesJson(a[0], std::move(ms), std::move(own)) << "\n";
        out_.flush();
    } else if (c.verb == "tap") {
        zv::Vec2 p;
        if (!point(c, &p, error)) return false;
        // Down in one frame, up in the next: as quick as a real tap.
        host_.PointerPress(p);
        host_.RunFrames(1);
        host_.PointerRelease();
        host_.RunFrames(1);
    } else if (c.verb == "press") {
        zv::Vec2 p;
        if (!point(c, &p, error)) return false;
        // The pointer stays down after this command, so "press", "move" and "release" together
        // make a drag.
        host_.PointerPress(p);
        host_.RunFrames(1);
    } else if (c.verb == "move") {
        host_.PointerMove({static_cast<float>(*ParseNumber(a[0])), static_cast<float>(*ParseNumber(a[1]))});
        host_.RunFrames(1);
    } else if (c.verb == "release") {
        host_.PointerRelease();
        host_.RunFrames(1);
    } else if (c.verb == "pref") {
        // Fetched again for each command and not kept, since a "restart" in between may replace
        // the store.
        zv::IPrefs& prefs = host_.Prefs();
        if (a[0] == "save") {
            // A script that saves relies on it (the kill test counts a save only once it returned).
            if (!prefs.Save()) {
                *error = "the store could not be saved";
                return false;
            }
        } else if (a[0] == "delete") {
            prefs.DeleteKey(a[1]);
        } else if (a[2] == "int") {
            prefs.SetInt(a[1], static_cast<int32_t>(std::stoll(a[3])));
        } else if (a[2] == "float") {
            prefs.SetFloat(a[1], static_cast<float>(*ParseNumber(a[3])));
        } else {
            prefs.SetString(a[1], a[3]);
        }
    } else if (c.verb == "dump") {
        if (a[0] == "prefs")
            out_ << DumpPrefsJson(host_.Prefs()) << "\n";
        else if (a[0] == "ui")
            out_ << host_.DumpUi() << "\n";
        else
            out_ << host_.DumpState() << "\n";
        out_.flush();
    } else if (c.verb == "screenshot") {
        return host_.Screenshot(a[0], error);
    } else if (c.verb == "clock") {
        if (a[0] == "set")
            host_.ClockSetLocal(*ParseCalendarTime(a[1]));
        else
            host_.ClockAdvance(*ParseNumber(a[1]));
    } else if (c.verb == "app") {
        // Joins the two words of "focus on" back into the single string that AppEvent expects.
        host_.AppEvent(a.size() == 2 ? a[0] + " " + a[1] : a[0]);
    } else if (c.verb == "restart") {
        host_.Restart(a.empty() ? 0.0 : *ParseNumber(a[0]));
    } else if (c.verb == "fake") {
        return host_.Fake(a, error);
    } else if (c.verb == "window") {
        WindowSize s = *ParseWindowSize(a[0]);
        return host_.ResizeWindow(s.width, s.height, error);
    }
    return true;
}

}  // namespace zevora
