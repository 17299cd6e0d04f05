// zv::IRenderer on WebGL 2 (through the GLES2 calls): the frame's draw list as textured
// triangles in one vertex buffer, blended as the desktop's SDL renderer blends
// (straight alpha), textures made from the content's images (DecodeImageFile) or from
// pixels, kept while their Texture lives (a content image also goes when no frame drew it
// for half a minute, decoded again when next drawn). Capture reads the frame back as RGBA.
#pragma once

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"

namespace zv {

class WebRenderer final : public IRenderer, public IScreenCapture {
  public:
    static std::unique_ptr<WebRenderer> Create(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
    ~WebRenderer() override;

    Vec2 outputSize() const override;
    void Clear(Color color) override;
    void Submit(const DrawList& list, Vec2 canvasSize) override;
    void Flush() override;
    void Present() override {}  // the browser shows the canvas when the frame returns
    std::string name() const override { return "webgl"; }

    std::shared_ptr<Texture> CaptureFrame() override;
    bool SavePng(const Texture& texture, const std::string& path) override;

  private:
    WebRenderer() = default;
    struct Cached {
        std::weak_ptr<Texture> owner;
        GLuint texture = 0;
        uint64_t version = 0;
        bool failed = false;
        uint64_t lastUsed = 0;  // the submit that last drew it
    };
    GLuint textureFor(const std::shared_ptr<Texture>& tex);
    void sweep();

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint scaleLoc_ = -1;
    std::unordered_map<const Texture*, Cached> cache_;
    std::vector<float> packed_;
    int submitsSinceSweep_ = 0;
    uint64_t submits_ = 0;
};

}  // namespace zv
