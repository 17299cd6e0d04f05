// The main camera: orthographic, `orthographicSize` world units from the screen's centre to
// its top edge, looking at `position`. The canvas covers the whole screen.
//
// Coordinate spaces (every function says which it takes and returns):
//   screen  output pixels, origin at the LOWER-left corner, y up (what zv::Input reports);
//           SDL's window coordinates (origin upper-left, y down, in points) are turned
//           into this by the backend, or with FromTopLeft();
//   canvas  reference units of the scaled canvas, origin lower-left, y up;
//   world   camera units, origin at the camera position, y up.
#pragma once

#include "platform/math/vec.h"

namespace zv {

class Camera {
  public:
    float orthographicSize = 10;
    Vec2 position{0, 0};

    Vec2 screenSize() const { return screen_; }
    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 canvasSize() const { return canvas_; }
    void SetCanvasSize(Vec2 units) { canvas_ = units; }

    // Width over height of the screen.
    float aspect() const { return screen_.y > 0 ? screen_.x / screen_.y : 1; }
    // World units per screen pixel.
    float worldPerPixel() const { return screen_.y > 0 ? 2 * orthographicSize / screen_.y : 0; }

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToWorld(Vec2 canvas) const { return ScreenToWorld(CanvasToScreen(canvas)); }
    Vec2 WorldToCanvas(Vec2 world) const { return ScreenToCanvas(WorldToScreen(world)); }

    // Pixels measured from the top-left corner (y down) to screen space (y up).
    Vec2 FromTopLeft(Vec2 topLeftPixels) const { return {topLeftPixels.x, screen_.y - topLeftPixels.y}; }
    Vec2 ToTopLeft(Vec2 screen) const { return {screen.x, screen_.y - screen.y}; }

  private:
    Vec2 screen_{1080, 1920};
    Vec2 canvas_{1080, 1920};
};

}  // namespace zv
