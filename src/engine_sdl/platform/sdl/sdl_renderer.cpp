/*
 * Draws lists of textured triangles through an SDL_Renderer, redrawing and presenting as little as
 * it can. DrawFrame looks up the textures, finds what is painted over, compares the list with the
 * last one and redraws just the damaged rectangles of a kept frame, which lives in the window's
 * back buffer or in a target texture. Present then brings the result to the window. Clear and
 * Submit draw straight to the output instead and set drewImmediately_, so that the kept frame is
 * not taken for what the window shows. CaptureFrame reads the current picture back.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"
#include "platform/render/occlusion.h"
#include "platform/sdl/sdl_driver_allocations.h"

namespace zv {

namespace {
// Clamped first, since converting a float outside the byte's range is undefined; the added half
// rounds to nearest, so 0.5 gives 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
// Strict comparisons: rectangles that merely share an edge do not touch, so one spanning x 0 to 10
// misses one that starts at 10.
bool touchesRect(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Whether every vertex a command draws is opaque (an opaque page then skips blending).
bool opaqueVertices(const DrawList& list, const DrawCommand& cmd) {
    for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
        if (list.vertices[list.indices[i]].color.a < 1.f) return false;
    return true;
}
// GL renderers turn y the other way up in targets than in the window (see the header).
bool glFamily(SDL_Renderer* r) {
    // Six letters are compared so that SDL's "opengles" and "opengles2" match as well as "opengl".
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    return std::strncmp(info.name, "opengl", 6) == 0;
}
}  // namespace

// The renderer is borrowed: the destructor leaves it alone unless CreateSoftware has set
// ownsRenderer_.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The order is fixed: target and textures belong to the renderer and go while it still exists,
    // and a software renderer draws into ownedSurface_, so the surface goes last.
    releaseTarget();
    textures_.Rebind(nullptr);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("RENDER: cannot create a software surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("RENDER: cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto out = std::make_unique<SdlRenderer>(r);
    // SDL's software renderer does not take the surface over, so both are handed to the new object
    // to free.
    out->ownedSurface_ = surface;
    out->ownsRenderer_ = true;
    return out;
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlRenderer::name() const {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return "none";
}

void SdlRenderer::Clear(Color c) {
    if (!renderer_) return;
    // These flags keep Present from copying the kept frame over this drawing, and make it show the
    // whole window.
    drewImmediately_ = true;
    presentPending_ = true;
    wholePresent_ = true;
    SDL_SetRenderDrawColor(renderer_, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    SDL_RenderClear(renderer_);
}

// Call this while the old renderer is still alive, because the target is destroyed through it.
// What was learnt about the old renderer (GLX copying, target support) is forgotten, and the next
// DrawFrame looks again. Null is allowed, and drawing then does nothing until a new renderer is
// bound.
void SdlRenderer::Rebind(SDL_Renderer* renderer) {
    releaseTarget();
    partialChecked_ = false;
    copySubBuffer_ = nullptr;
    targetsUnsupported_ = false;
    textures_.Rebind(renderer);
    renderer_ = renderer;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Fills xy_, uv_ and colors_ with the whole list, as the indices count from its first vertex. With
// a canvas 100 high on 200 pixels, y 30 becomes 200 - 60 = 140, or 60 when flipped. The flip is
// remembered in drawingFlipped_, since drawItems must turn its clip rectangles the same way.
void SdlRenderer::convertVertices(const DrawList& list, Vec2 canvasSize, bool flipY) {
    Vec2 out = outputSize();
    float sx = out.x / canvasSize.x, sy = out.y / canvasSize.y;
    size_t n = list.vertices.size();
    xy_.resize(n * 2);
    uv_.resize(n * 2);
    colors_.resize(n * 4);
    drawingFlipped_ = flipY;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = list.vertices[i];
        // Canvas y runs up from the bottom; SDL's pixels run down from the top.
        const float y = out.y - v.position.y * sy;
        xy_[2 * i] = v.position.x * sx;
        xy_[2 * i + 1] = flipY ? out.y - y : y;
        uv_[2 * i] = v.uv.x;
        uv_[2 * i + 1] = v.uv.y;
        colors_[4 * i] = toByte(v.color.r);
        colors_[4 * i + 1] = toByte(v.color.g);
        colors_[4 * i + 2] = toByte(v.color.b);
        colors_[4 * i + 3] = toByte(v.color.a);
    }
}

// Draws each command in list order, with no occlusion or damage test, on top of what the output
// holds. canvasSize is divided by later, hence the check for zero.
void SdlRenderer::Submit(const DrawList& list, Vec2 canvasSize) {
    if (!renderer_ || canvasSize.x <= 0 || canvasSize.y <= 0) return;
    drewImmediately_ = true;
    presentPending_ = true;
    wholePresent_ = true;
    Vec2 out = outputSize();
    textures_.BeginFrame(static_cast<int>(out.x), static_cast<int>(out.y));
    if (list.vertices.empty()) return;
    convertVertices(list, canvasSize, false);
    int n = static_cast<int>(list.vertices.size());
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        SDL_Texture* t = nullptr;
        if (cmd.texture) {
            t = textures_.Get(cmd.texture, cmd.texture->opaque && opaqueVertices(list, cmd));
            // A null texture must not reach SDL_RenderGeometryRaw, which would draw the triangles
            // in plain vertex colours.
            if (!t) continue;
        }
        // True means that the command has been dealt with, drawn in smaller triangles or left out.
        if (software && t && drawCutForSoftware(t, list.indices.data() + cmd.firstIndex, cmd.indexCount))
            continue;
        SDL_RenderGeometryRaw(renderer_, t, xy_.data(), 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                              2 * sizeof(float), n, list.indices.data() + cmd.firstIndex,
                              static_cast<int>(cmd.indexCount), 4);
    }
}

// Gathers what the comparison and drawItems need: each command's texture, a key for it, and which
// items are hidden. It must run before both.
void SdlRenderer::prepareFrame(const DrawList& list, Vec2 canvasSize, Vec2 out) {
    textures_.BeginFrame(static_cast<int>(out.x), static_cast<int>(out.y));
    // Every page of the list is asked for, drawn this frame or not: the cache keeps (and
    // loads) what the list uses, as when every frame was drawn whole.
    const size_t commands = list.commands.size();
    commandTextures_.assign(commands, nullptr);
    state_.commandKeys.assign(commands, 0);
    for (size_t i = 0; i < commands; ++i) {
        const auto& tex = list.commands[i].texture;
        if (!tex) {
            // Key 1 marks a command without a page, apart from 0, a page whose texture is not
            // there. When a texture arrives, the key goes from 0 to its address, so the change
            // shows in the state passed to Compare.
            state_.commandKeys[i] = 1;
            continue;
        }
        commandTextures_[i] = textures_.Get(tex, false);
        state_.commandKeys[i] = reinterpret_cast<uintptr_t>(commandTextures_[i]);
    }
    // Tells which commands may hide what lies below. A page whose texture is missing is not drawn
    // this frame, so it must not count as cover, or a hole would show.
    occlusion_.Find(list, canvasSize, out, [&](size_t c) {
        const auto& tex = list.commands[c].texture;
        return !tex || (tex->opaque && commandTextures_[c]);
    });
    state_.hiddenItems = occlusion_.hidden();
}

// Draws the items that are not hidden, in list order; with a clip, just those that touch it.
// prepareFrame and convertVertices must have run for this list, and damage_.Compare too when a
// clip is given, since the item bounds come from it.
void SdlRenderer::drawItems(const DrawList& list, const PixelRect* clip) {
    const int n = static_cast<int>(list.vertices.size());
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    const std::vector<PixelRect>& visible = occlusion_.visibleBoxes();
    auto drawn = [&](size_t i) {
        const DrawItem& item = list.items[i];
        // A visible box with a width above 0 marks an item that is partly covered; a width of 0
        // means no narrowing, not that nothing shows.
        if (item.indexCount == 0 || state_.hiddenItems[i]) return false;
        if (list.commands[item.command].texture && !commandTextures_[item.command]) return false;
        if (visible[i].w > 0 && clip && !touchesRect(visible[i], *clip)) return false;
        return !clip || touchesRect(damage_.itemBounds(i), *clip);
    };
    const int height = static_cast<int>(outputSize().y);
    auto setClip = [&](const PixelRect* r) {
        if (!r) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // In a flipped target the rectangle is mirrored too: in a height of 100, y 10 with h 20
        // becomes y 70.
        SDL_Rect c{r->x, drawingFlipped_ ? height - r->y - r->h : r->y, r->w, r->h};
        SDL_RenderSetClipRect(renderer_, &c);
    };
    // Runs of neighbouring items of one batch go in one call.
    size_t i = 0, count = list.items.size();
    while (i < count) {
        if (!drawn(i)) {
            ++i;
            continue;
        }
        const DrawItem& first = list.items[i];
        uint32_t indexCount = first.indexCount;
        // An item mostly painted over is drawn alone, clipped to what shows of it.
        const PixelRect& shows = visible[i];
        PixelRect narrowed = shows;
        if (shows.w > 0 && clip) {
            // The overlap of the two rectangles. drawn(i) has already checked that they touch, so
            // for non-empty ones the width and height come out above 0.
            const int x0 = std::max(shows.x, clip->x), y0 = std::max(shows.y, clip->y);
            const int x1 = std::min(shows.x + shows.w, clip->x + clip->w);
            const int y1 = std::min(shows.y + shows.h, clip->y + clip->h);
            narrowed = {x0, y0, x1 - x0, y1 - y0};
        }
        size_t j = i + 1;
        // Items are joined only if their indices follow on directly: after one with firstIndex 0
        // and 6 indices, the next must start at 6. A hidden or partly covered item ends the run,
        // and as no item is passed over, the painting order holds.
        while (shows.w == 0 && j < count && visible[j].w == 0 && list.items[j].command == first.command &&
               list.items[j].firstIndex == first.firstIndex + indexCount && drawn(j)) {
            indexCount += list.items[j].indexCount;
            ++j;
        }
        // Moved on before the texture check, whose `continue` would otherwise come back to the
        // same item forever.
        i = j;
        SDL_Texture* t = nullptr;
        const DrawCommand& cmd = list.commands[first.command];
        if (cmd.texture) {
            // Again, for the blending this batch wants.
            t = textures_.Get(cmd.texture, cmd.texture->opaque && opaqueVertices(list, cmd));
            if (!t) continue;
        }
        if (shows.w > 0) setClip(&narrowed);
        if (!(software && t && drawCutForSoftware(t, list.indices.data() + first.firstIndex, indexCount)))
            SDL_RenderGeometryRaw(renderer_, t, xy_.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                                  2 * sizeof(float), n, list.indices.data() + first.firstIndex,
                                  static_cast<int>(indexCount), 4);
        // Puts the caller's clip back, or the next items would be cut to this one's visible box.
        if (shows.w > 0) setClip(clip);
    }
}

// Returns the texture that keeps the frame, made anew when the output size changes, or null when
// frames cannot be kept. A failure is remembered until Rebind, so it is logged once and not tried
// each frame.
SDL_Texture* SdlRenderer::frameTarget(Vec2 output) {
    int w = static_cast<int>(output.x), h = static_cast<int>(output.y);
    if (targetsUnsupported_ || w <= 0 || h <= 0) return nullptr;
    if (target_ && w == targetW_ && h == targetH_) return target_;
    releaseTarget();
    if (!SDL_RenderTargetSupported(renderer_)) {
        targetsUnsupported_ = true;
        Log::Message("RENDER: no render targets, every frame is drawn whole");
        return nullptr;
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
        targetsUnsupported_ = true;
        Log::Warning(std::string("RENDER: cannot keep the frame (") + SDL_GetError() +
                     "), every frame is drawn whole");
        return nullptr;
    }
    // Copied to the window pixel for pixel.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    targetW_ = w;
    targetH_ = h;
    targetFlipped_ = glFamily(renderer_);
    // A new target's pixels are undefined, so the next comparison must report the whole frame as
    // damaged.
    damage_.Invalidate();
    wholePresent_ = true;
    return target_;
}

// The kept pixels go with the texture, so the damage record must not claim that they are still
// there. It may be called with no target.
void SdlRenderer::releaseTarget() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetW_ = targetH_ = 0;
    damage_.Invalidate();
}

// Draws nothing itself: the next DrawFrame redraws everything and the next Present shows all of
// it.
void SdlRenderer::InvalidateFrame() {
    damage_.Invalidate();
    presentPending_ = true;
    wholePresent_ = true;
}

// Brings the kept frame up to date with the list, leaving it to Present to show it. When nothing
// can be kept, it draws the whole list into the output.
void SdlRenderer::DrawFrame(const DrawList& list, Vec2 canvasSize, Color clear) {
    if (!renderer_ || canvasSize.x <= 0 || canvasSize.y <= 0) return;
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    const Vec2 out = outputSize();
    // Must come before inOutput is worked out, as it may set copySubBuffer_.
    if (!partialChecked_) findPartialPresent();
    // The frame is kept in the window's back buffer (GLX, never swapped; an offscreen
    // surface, whose swap does nothing) or in a target.
    const bool inOutput = keepFrame_ && (copySubBuffer_ || outputKeepsFrame_);
    SDL_Texture* target = inOutput || !keepFrame_ ? nullptr : frameTarget(out);
    prepareFrame(list, canvasSize, out);
    if (!target && !inOutput) {
        // Drawn whole into the window, what is hidden left out all the same (an opaque
        // pixel over it gives the same pixels).
        Clear(clear);
        convertVertices(list, canvasSize, false);
        drawItems(list, nullptr);
        redrawShare_ = 1;
        return;
    }
    if (drewImmediately_) {
        // The window shows something else than the kept frame (and in the back buffer,
        // that something replaced it).
        drewImmediately_ = false;
        presentPending_ = true;
        wholePresent_ = true;
        // A target still holds the kept frame intact, so there it is enough to present it again;
        // the back buffer has to be redrawn.
        if (inOutput) damage_.Invalidate();
    }
    if (copySubBuffer_) {
        const int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
        if (w != keptW_ || h != keptH_) {
            // The driver gives the back buffer its new size only at a swap: until then a copy
            // of the new size reaches past it (an X error that ends the process). A few frames
            // are swapped whole instead.
            keptW_ = w;
            keptH_ = h;
            swapFrames_ = kSwapFramesAfterResize;
        }
        // After a swap the back buffer's pixels are undefined: the frame is drawn whole.
        if (swapFrames_ > 0 || swapped_) damage_.Invalidate();
        swapped_ = false;
    }
    // Must follow every Invalidate above, which then yields the whole frame. Without damage
    // nothing is drawn, but a present that was already pending stays so.
    const std::vector<PixelRect>& rects = damage_.Compare(list, canvasSize, out, &state_);
    redrawShare_ = damage_.damagedShare();
    if (rects.empty()) return;
    const bool flip = target && targetFlipped_;
    const int height = static_cast<int>(out.y);
    convertVertices(list, canvasSize, flip);
    // A null target means the output itself, the back buffer that keeps the frame.
    SDL_SetRenderTarget(renderer_, target);
    for (const PixelRect& r : rects) {
        SDL_Rect clip{r.x, flip ? height - r.y - r.h : r.y, r.w, r.h};
        SDL_RenderSetClipRect(renderer_, &clip);
        // Under an opaque background the clear would only be painted over.
        if (!occlusion_.Paints(r.x, r.y, r.w, r.h)) {
            // Without blending the clear colour replaces the old pixels, alpha included; a
            // translucent one would otherwise mix with the last frame.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b),
                                   toByte(clear.a));
            SDL_RenderFillRect(renderer_, &clip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        drawItems(list, &r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    presentPending_ = true;
    // Added to, not replaced: several frames may be drawn before one Present, and their changes
    // must all reach the window.
    presentRects_.insert(presentRects_.end(), rects.begin(), rects.end());
}

// Returns false when the caller should draw the triangles itself, and true when they were drawn
// here from cut_ or left out as too big. The warning is given once, not each frame.
bool SdlRenderer::drawCutForSoftware(SDL_Texture* texture, const uint32_t* indices, uint32_t indexCount) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const int splits =
        detail::SoftwareSplitsNeeded(xy_.data(), uv_.data(), colors_.data(), indices, indexCount, w, h);
    if (splits == 0) return false;
    if (splits < 0) {
        if (!warnedTooBig_)
            Log::Warning("RENDER: left out a textured draw too big for the software renderer (" +
                         std::to_string(w) + "x" + std::to_string(h) + " texture)");
        warnedTooBig_ = true;
        return true;
    }
    detail::SplitTriangles(xy_.data(), uv_.data(), colors_.data(), indices, indexCount, splits, cut_);
    // The number of indices is passed as the number of vertices too, so SplitTriangles has to
    // leave one vertex in cut_ for each index.
    SDL_RenderGeometryRaw(renderer_, texture, cut_.xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(cut_.colors.data()), 4, cut_.uv.data(),
                          2 * sizeof(float), static_cast<int>(cut_.indices.size()), cut_.indices.data(),
                          static_cast<int>(cut_.indices.size()), 4);
    return true;
}

void SdlRenderer::Flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

void SdlRenderer::Finish() {
    if (!renderer_) return;
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    SDL_RenderFlush(renderer_);
    // Reading a pixel back returns only once the driver has drawn everything queued before
    // it, on every backend SDL may have picked (GL, GLES, software), without GL symbols.
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void SdlRenderer::findPartialPresent() {
    // Set before the early returns, so a renderer without the extension is not asked again each
    // frame; Rebind resets it.
    partialChecked_ = true;
    // Only a window on X through GLX: the offscreen driver presents nothing anyone sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ownedSurface_ || !keepFrame_ || finishAfterPresent_ || !driver || std::strcmp(driver, "x11") != 0 ||
        !glFamily(renderer_))
        return;
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(void*, int);
    auto getDisplay = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto getDrawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!getDisplay || !getDrawable || !query || !copy) return;
    void* display = getDisplay();
    unsigned long drawable = display ? getDrawable() : 0;
    const char* extensions = display ? query(display, 0) : nullptr;
    // The extension string is checked as well because GLX may hand out an address for a function
    // that the driver does not support.
    if (!drawable || !extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
    glxDisplay_ = display;
    glxDrawable_ = drawable;
    copySubBuffer_ = copy;
    // From here on the back buffer keeps the frame, so the target's memory is given back.
    releaseTarget();
    damage_.Invalidate();
    Log::Message("RENDER: the frame is kept in the window, shown again only where it changed");
}

// Shows the frame in one of several ways: a swap for the frames after a resize, a copy of the
// changed parts out of the back buffer, nothing for a headless target, or else a swap, with the
// target copied to the window first if it holds the frame.
void SdlRenderer::Present() {
    if (!renderer_ || ownedSurface_) return;
    // A kept frame that the window already shows is not presented again.
    if (!presentPending_) return;
    presentPending_ = false;
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    if (copySubBuffer_ && swapFrames_ > 0) {
        --swapFrames_;
        // Tells the next DrawFrame that the back buffer's pixels are gone. Once the countdown is
        // over, that frame is drawn whole and copied, and later ones can be partial.
        swapped_ = true;
        SDL_RenderPresent(renderer_);
    } else if (copySubBuffer_) {
        // The back buffer is the kept frame and not swapped: only what changed goes to the
        // window, inside the size the back buffer has.
        SDL_RenderFlush(renderer_);
        const int w = keptW_, h = keptH_;
        // One full copy serves when the whole window is stale, when a present is pending without
        // rectangles, or when there are too many to copy singly.
        if (wholePresent_ || presentRects_.empty() || presentRects_.size() > kMaxPresentRects) {
            copySubBuffer_(glxDisplay_, glxDrawable_, 0, 0, w, h);
        } else {
            for (const PixelRect& r : presentRects_) {
                const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
                const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
                // Rectangles left empty by the clamping are skipped. GLX counts y from the bottom:
                // in a height of 100, rows 10 to 30 are copied from y 70 with a height of 20.
                if (x1 > x0 && y1 > y0)
                    copySubBuffer_(glxDisplay_, glxDrawable_, x0, h - y1, x1 - x0, y1 - y0);
            }
        }
    } else if (target_ && !drewImmediately_ && finishAfterPresent_) {
        // Headless: nobody sees the window, and captures read the kept frame.
    } else {
        if (target_ && !drewImmediately_) {
            // The back buffer's pixels are undefined after a swap: the whole frame goes again.
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopyEx(renderer_, target_, nullptr, nullptr, 0, nullptr,
                             targetFlipped_ ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer_);
    }
    // Cleared whichever way was taken, so the next frame's changes start from an empty list.
    presentRects_.clear();
    wholePresent_ = false;
    if (finishAfterPresent_) Finish();
}

// Returns the current picture as RGBA rows from top to bottom, or null (logged) when the pixels
// cannot be read. A target of another size than the output is passed over and the output read
// instead.
std::shared_ptr<Texture> SdlRenderer::CaptureFrame() {
    if (!renderer_) return nullptr;
    Vec2 size = outputSize();
    // The frame is the kept one, when there is one.
    bool fromTarget = target_ && !drewImmediately_ && targetW_ == static_cast<int>(size.x) &&
                      targetH_ == static_cast<int>(size.y);
    if (fromTarget) SDL_SetRenderTarget(renderer_, target_);
    auto tex = std::make_shared<Texture>();
    tex->width = static_cast<int>(size.x);
    tex->height = static_cast<int>(size.y);
    tex->pixels.resize(static_cast<size_t>(tex->width) * tex->height * 4);
    // Reading back runs whatever drawing is still queued, the driver's first use of it included.
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    bool read = !tex->pixels.empty() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                             tex->pixels.data(), tex->width * 4) == 0;
    // Put back even when the read failed, or later drawing would land in the kept frame.
    if (fromTarget) SDL_SetRenderTarget(renderer_, nullptr);
    if (read && fromTarget && targetFlipped_) {
        // The kept frame's rows run bottom to top.
        const size_t row = static_cast<size_t>(tex->width) * 4;
        std::vector<uint8_t> line(row);
        // Swaps rows from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, while row 2
        // stays.
        for (int y = 0, z = tex->height - 1; y < z; ++y, --z) {
            uint8_t* a = tex->pixels.data() + row * static_cast<size_t>(y);
            uint8_t* b = tex->pixels.data() + row * static_cast<size_t>(z);
            std::memcpy(line.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, line.data(), row);
        }
    }
    if (!read) {
        Log::Error(std::string("RENDER: cannot read the frame's pixels: ") + SDL_GetError());
        return nullptr;
    }
    tex->version = 1;
    return tex;
}

bool SdlRenderer::SavePng(const Texture& texture, const std::string& path) {
    return SaveRgbaPng(texture, path);
}

bool SaveRgbaPng(const Texture& texture, const std::string& path) {
    // The surface below trusts width and height, so a pixel buffer that is too short must be
    // turned away here.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() < static_cast<size_t>(texture.width) * texture.height * 4) {
        Log::Error("RENDER: nothing to write to \"" + path + "\"");
        return false;
    }
    // The surface borrows the texture's pixels: freeing it leaves them alone, and the texture must
    // outlive it. The const_cast is there because SDL takes a non-const pointer; saving just reads
    // them.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.pixels.data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("RENDER: cannot wrap pixels for \"") + path + "\": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("RENDER: cannot write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

// Takes ownership of `s` and frees it even if the conversion fails, when the result is null.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>();
    tex->width = rgba->w;
    tex->height = rgba->h;
    tex->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width times 4, while the
    // texture's rows are packed without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4,
                    tex->pixels.data() + static_cast<size_t>(y) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->version = 1;
    return tex;
}

std::shared_ptr<Texture> LoadRgbaPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("RENDER: cannot read \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    // The surface is passed on for good: TextureFromSurface frees it.
    return TextureFromSurface(s);
}

}  // namespace zv
