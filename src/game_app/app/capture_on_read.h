// A screen capture that first draws the frame it is about to read. Headless runs with
// lazy frames build every frame's draw list but hand it to the renderer only when
// something reads the pixels: a screenshot, or the result's photo.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/renderer.h"

namespace zevora {

class CaptureOnRead final : public zv::IScreenCapture {
  public:
    CaptureOnRead(zv::IScreenCapture& inner, std::function<void()> drawPending)
        : inner_(inner), drawPending_(std::move(drawPending)) {}
    std::shared_ptr<zv::Texture> CaptureFrame() override {
        drawPending_();
        return inner_.CaptureFrame();
    }
    bool SavePng(const zv::Texture& texture, const std::string& path) override {
        return inner_.SavePng(texture, path);
    }

  private:
    zv::IScreenCapture& inner_;
    std::function<void()> drawPending_;
};

}  // namespace zevora
