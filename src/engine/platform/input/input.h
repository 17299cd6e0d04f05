// The primary pointer (mouse or touch, never both at once), as the game reads it each
// frame. Backends feed it; the UI event system turns it into pointer events and clicks.
#pragma once

#include "platform/math/vec.h"

namespace zv {

enum class PointerSource { None, Mouse, Touch };

class Input {
  public:
    // ---- read by the game
    bool pointerDown() const { return down_; }  // pressed this frame
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; }           // released this frame
    Vec2 screenPosition() const { return screen_; }  // pixels, origin lower-left
    Vec2 canvasPosition() const { return canvas_; }  // canvas reference units, origin lower-left
    Vec2 worldPosition() const { return world_; }    // camera world units
    PointerSource source() const { return source_; }

    // ---- fed by the backend (or the automation script), once per frame
    void BeginFrame() { down_ = up_ = false; }
    void Press(PointerSource source) {
        if (held_) return;
        if (source_ != PointerSource::None && source_ != source && held_) return;
        source_ = source;
        down_ = held_ = true;
    }
    void Release(PointerSource source) {
        if (!held_ || source != source_) return;
        held_ = false;
        up_ = true;
    }
    void SetPositions(Vec2 screen, Vec2 canvas, Vec2 world) {
        screen_ = screen;
        canvas_ = canvas;
        world_ = world;
    }

  private:
    bool down_ = false, held_ = false, up_ = false;
    Vec2 screen_, canvas_, world_;
    PointerSource source_ = PointerSource::None;
};

}  // namespace zv
