// zv::IRenderer on WebGL 2 (through the GLES2 calls): the frame's draw list as textured
// triangles in one vertex buffer, blended as the desktop's SDL renderer blends
// (straight alpha). File textures (the content's pages) come from the page cache
// (WebTextureCache: loaded ahead, halved for small outputs); textures made from pixels are
// kept while their Texture lives and uploaded again when their version changes. Capture
// reads the frame back as RGBA.
#pragma once

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/web/web_texture_cache.h"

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

    WebTextureCache& pages() { return *pages_; }

  private:
    WebRenderer() = default;
    struct Cached {
        std::weak_ptr<Texture> owner;
        GLuint texture = 0;
        uint64_t version = 0;
        bool failed = false;
    };
    GLuint textureFor(const std::shared_ptr<Texture>& tex);
    void sweep();

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint scaleLoc_ = -1;
    std::unordered_map<const Texture*, Cached> cache_;
    std::unique_ptr<WebTextureCache> pages_;
    std::vector<float> packed_;
    int submitsSinceSweep_ = 0;
};

}  // namespace zv
