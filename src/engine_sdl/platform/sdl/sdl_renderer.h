// SDL_Renderer backend of zv::IRenderer and zv::IScreenCapture: draw lists go through
// SDL_RenderGeometryRaw, one call per texture batch. Textures come from SdlTextureCache
// (files decoded on a loader thread and uploaded in slices, in-memory pixels again
// whenever their version changes), with linear filtering and straight alpha
// (SDL_BLENDMODE_BLEND), and are released once the game drops its last reference.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/sdl/sdl_software_triangles.h"
#include "platform/sdl/sdl_texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace zv {

class SdlRenderer final : public IRenderer, public IScreenCapture {
  public:
    // Draws through an existing renderer (not owned).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A software renderer over an RGBA surface of its own: no window, no video driver
    // (pixel tests). Null, with a logged line, when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> CreateSoftware(int width, int height);

    Vec2 outputSize() const override;
    void Clear(Color color) override;
    void Submit(const DrawList& list, Vec2 canvasSize) override;
    void Flush() override;
    void Finish() override;
    void Present() override;
    std::string name() const override;

    std::shared_ptr<Texture> CaptureFrame() override;
    bool SavePng(const Texture& texture, const std::string& path) override;

    // Textures currently uploaded (or loading).
    size_t cachedTextureCount() const { return textures_.size(); }
    SdlTextureCache& textures() { return textures_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Draws through another (not owned) renderer from now on; the uploads of the old one
    // are released first, while it still exists.
    void Rebind(SDL_Renderer* renderer);
    // Whether Present waits until the frame is drawn. Headless runs need it: presenting an
    // offscreen surface is no swap, so nothing ever makes the driver drain its queue and
    // every frame's commands and vertex copies pile up in it (about 12 MB a second).
    void SetFinishAfterPresent(bool on) { finishAfterPresent_ = on; }

  private:
    // SDL's software renderer gets big textured triangles cut to a size it draws right
    // (sdl_software_triangles.h); false when the draw can go as it is.
    bool drawCutForSoftware(SDL_Texture* texture, const uint32_t* indices, uint32_t indexCount);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* ownedSurface_ = nullptr;  // software target (CreateSoftware)
    bool ownsRenderer_ = false;
    bool finishAfterPresent_ = false;
    SdlTextureCache textures_;
    // Scratch arrays reused every frame.
    std::vector<float> xy_, uv_;
    std::vector<uint8_t> colors_;
    detail::SoftwareGeometry cut_;
    bool warnedTooBig_ = false;
};

// Writes RGBA pixels as a PNG (used by the renderer and by tools without a renderer).
bool SaveRgbaPng(const Texture& texture, const std::string& path);
// Reads a PNG into RGBA pixels; null (and a logged line) when it cannot be read.
std::shared_ptr<Texture> LoadRgbaPng(const std::string& path);
// Copies a surface's pixels into an RGBA texture and frees the surface.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface);

}  // namespace zv
