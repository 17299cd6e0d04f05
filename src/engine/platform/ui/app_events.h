// Application events as the game sees them (pause/resume, focus, quit), raised by the app
// from whatever the platform reports: minimise/restore and the mobile background and
// foreground notices become pause true/false. Registered as an engine service.
#pragma once

#include "platform/event/channel.h"
#include "platform/input/input.h"
#include "platform/math/vec.h"

namespace zv {

// What a platform backend reports, already in the engine's terms: pointer positions are
// output pixels with the origin at the lower-left corner (zv::Camera's screen space).
enum class PlatformEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Quit,
    Pause,
    Resume,  // minimised or sent to the background / back again
    FocusGained,
    FocusLost,
    Resized,  // the output size changed
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::PointerMove;
    PointerSource source = PointerSource::None;
    Vec2 screen;
};

class AppEvents {
  public:
    // true: the app goes to the background (or is minimised); false: it is back.
    Channel<bool> onPause;
    Channel<bool> onFocus;
    // Raised once, before the app shuts down after a normal quit.
    Channel<> onQuit;

    bool paused() const { return paused_; }
    bool focused() const { return focused_; }

    // Raise only on a change, so a minimise followed by a background notice pauses once.
    void SetPaused(bool p) {
        if (p == paused_) return;
        paused_ = p;
        onPause.Raise(p);
    }
    void SetFocused(bool f) {
        if (f == focused_) return;
        focused_ = f;
        onFocus.Raise(f);
    }

  private:
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace zv
