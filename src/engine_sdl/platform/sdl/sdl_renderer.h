// SDL_Renderer backend of zv::IRenderer and zv::IScreenCapture: draw lists go through
// SDL_RenderGeometryRaw, one call per texture batch. Textures come from SdlTextureCache
// (files decoded on a loader thread and uploaded in slices, in-memory pixels again
// whenever their version changes), with linear filtering and straight alpha
// (SDL_BLENDMODE_BLEND), and are released once the game drops its last reference.
//
// The app's frames (DrawFrame) are kept: each frame redraws only the rectangles its draw
// list changed (FrameDamage), clipped, and Present shows the window again only after a
// change or an expose. On X through GLX with GLX_MESA_copy_sub_buffer the frame is kept in
// the window's back buffer, never swapped, and only the changed rectangles are copied to the
// window (no vsync then: the app paces its frames itself); elsewhere it is kept in a target
// of the output's size that is copied whole. A page that becomes drawable changes the frame
// without changing the list: what a command is drawn with is part of its items' signatures.
// Whatever opaque rectangles drawn later cover is neither drawn nor compared. Headless runs
// (SetKeepFrame(false)) and renderers without targets draw every frame whole.
//
// NOTE: GL draws into a target with y the other way up than into the window, and its fill
// rule then puts an edge lying exactly on a row of pixel centres into the neighbouring row.
// On GL renderers the kept frame is therefore drawn upside down (the same GL coordinates
// as the window's) and flipped back when it is copied out: the same rows, within a level
// or two of rounding.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_damage.h"
#include "platform/render/occlusion.h"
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
    void DrawFrame(const DrawList& list, Vec2 canvasSize, Color clear) override;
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
    // Whether DrawFrame keeps the frame and redraws only what changed (windows: the
    // default), or draws every frame whole (headless runs, whose frames tests and
    // screenshots compare pixel for pixel: a kept frame drawn upside down on GL comes out
    // within a level or two of one drawn whole, not always the same).
    void SetKeepFrame(bool on) {
        keepFrame_ = on;
        if (!on) releaseTarget();
    }
    // Whether the output keeps its pixels from frame to frame, so a kept frame can live in
    // it (an offscreen surface, whose present swaps nothing: a headless run timing frames
    // as a GLX window draws them, without a target to copy out).
    void SetOutputKeepsFrame(bool on) {
        outputKeepsFrame_ = on;
        if (on) releaseTarget();
    }
    // The window lost its pixels (uncovered, shown again): the next Present shows the kept
    // frame again even if nothing changed.
    void Expose() {
        presentPending_ = true;
        wholePresent_ = true;
    }
    // The kept frame is gone (the driver reset its targets): the next frame is drawn whole.
    void InvalidateFrame();
    // Share of the output the last DrawFrame redrew (0: nothing changed, 1: all of it).
    float lastRedrawShare() const { return redrawShare_; }

  private:
    // Fills the scratch arrays with the list's vertices in output pixels (y turned the
    // other way up when `flipY`).
    void convertVertices(const DrawList& list, Vec2 canvasSize, bool flipY);
    // The target of the output's size, made again when the size changed; null without
    // render targets.
    SDL_Texture* frameTarget(Vec2 output);
    void releaseTarget();
    // Once a frame: the cache's frame step, this frame's textures per command (every page
    // the list uses is asked for, drawn or not) and the items hidden under opaque ones.
    void prepareFrame(const DrawList& list, Vec2 canvasSize, Vec2 output);
    // Whether the window can be shown again rectangle by rectangle (GLX_MESA_copy_sub_buffer).
    void findPartialPresent();
    // Draws the list's visible items, those touching `clip` only when it is given.
    void drawItems(const DrawList& list, const PixelRect* clip);
    // SDL's software renderer gets big textured triangles cut to a size it draws right
    // (sdl_software_triangles.h); false when the draw can go as it is.
    bool drawCutForSoftware(SDL_Texture* texture, const uint32_t* indices, uint32_t indexCount);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* ownedSurface_ = nullptr;  // software target (CreateSoftware)
    bool ownsRenderer_ = false;
    bool finishAfterPresent_ = false;
    bool keepFrame_ = true;
    bool outputKeepsFrame_ = false;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    bool targetsUnsupported_ = false;
    bool targetFlipped_ = false;    // the kept frame's rows run bottom to top (GL)
    bool presentPending_ = false;   // the window does not show the kept frame yet
    bool drewImmediately_ = false;  // Clear or Submit drew to the window since the last DrawFrame
    FrameDamage damage_;
    float redrawShare_ = 0;
    SdlTextureCache textures_;
    std::vector<SDL_Texture*> commandTextures_;  // this frame's, per draw command
    DrawState state_;                            // this frame's keys and hidden items
    Occlusion occlusion_;
    // Rectangles the kept frame changed since the last Present; the whole frame goes when
    // `wholePresent_` (a new target, an expose, the window drawn directly).
    static constexpr size_t kMaxPresentRects = 24;
    std::vector<PixelRect> presentRects_;
    bool wholePresent_ = true;
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    bool partialChecked_ = false;
    CopySubBuffer copySubBuffer_ = nullptr;
    void* glxDisplay_ = nullptr;
    unsigned long glxDrawable_ = 0;
    // The back buffer's size as last drawn, and the frames still presented with a swap
    // after it changed (see DrawFrame).
    static constexpr int kSwapFramesAfterResize = 2;
    int keptW_ = 0, keptH_ = 0;
    int swapFrames_ = 0;
    bool swapped_ = false;
    // Scratch arrays reused every frame.
    std::vector<float> xy_, uv_;
    std::vector<uint8_t> colors_;
    bool drawingFlipped_ = false;  // the scratch vertices' rows run bottom to top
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
