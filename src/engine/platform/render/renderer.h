// What the app needs from a drawing backend: clear, submit a frame's draw list (canvas
// units mapped onto the whole output), flush, wait for the drawing, present. Screen capture is a separate
// interface so that game code (the result photo) reaches only that.
#pragma once

#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"
#include "platform/resources/sprite.h"

namespace zv {

class IRenderer {
  public:
    virtual ~IRenderer() = default;
    // Size of the output in pixels.
    virtual Vec2 outputSize() const = 0;
    virtual void Clear(Color color) = 0;
    // Draws the list; `canvasSize` (reference units) covers the whole output.
    virtual void Submit(const DrawList& list, Vec2 canvasSize) = 0;
    // Hands queued work to the device without presenting (benchmarks).
    virtual void Flush() = 0;
    // Waits until the device has drawn everything submitted so far (a whole frame in the
    // benchmarks; every headless frame, which has no swap to hold the driver back).
    virtual void Finish() { Flush(); }
    virtual void Present() = 0;
    // "software", "opengl", ...
    virtual std::string name() const = 0;
};

class IScreenCapture {
  public:
    virtual ~IScreenCapture() = default;
    // The frame drawn so far as RGBA pixels (top row first). Call after drawing and before
    // the frame is presented: from an end-of-frame routine. Null (and a logged line) when
    // the pixels cannot be read.
    virtual std::shared_ptr<Texture> CaptureFrame() = 0;
    // Writes RGBA pixels as a PNG file; false (and a logged line) on failure.
    virtual bool SavePng(const Texture& texture, const std::string& path) = 0;
};

}  // namespace zv
