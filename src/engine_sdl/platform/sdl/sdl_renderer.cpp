#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/sdl/sdl_driver_allocations.h"

namespace zv {

namespace {
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
// Whether every vertex a command draws is opaque (an opaque page then skips blending).
bool opaqueVertices(const DrawList& list, const DrawCommand& cmd) {
    for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
        if (list.vertices[list.indices[i]].color.a < 1.f) return false;
    return true;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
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
    SDL_SetRenderDrawColor(renderer_, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::Rebind(SDL_Renderer* renderer) {
    textures_.Rebind(renderer);
    renderer_ = renderer;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Submit(const DrawList& list, Vec2 canvasSize) {
    if (!renderer_ || canvasSize.x <= 0 || canvasSize.y <= 0) return;
    Vec2 out = outputSize();
    textures_.BeginFrame(static_cast<int>(out.x), static_cast<int>(out.y));
    if (list.vertices.empty()) return;
    float sx = out.x / canvasSize.x, sy = out.y / canvasSize.y;
    size_t n = list.vertices.size();
    xy_.resize(n * 2);
    uv_.resize(n * 2);
    colors_.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = list.vertices[i];
        // Canvas y runs up from the bottom; SDL's pixels run down from the top.
        xy_[2 * i] = v.position.x * sx;
        xy_[2 * i + 1] = out.y - v.position.y * sy;
        uv_[2 * i] = v.uv.x;
        uv_[2 * i + 1] = v.uv.y;
        colors_[4 * i] = toByte(v.color.r);
        colors_[4 * i + 1] = toByte(v.color.g);
        colors_[4 * i + 2] = toByte(v.color.b);
        colors_[4 * i + 3] = toByte(v.color.a);
    }
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        SDL_Texture* t = nullptr;
        if (cmd.texture) {
            t = textures_.Get(cmd.texture, cmd.texture->opaque && opaqueVertices(list, cmd));
            if (!t) continue;
        }
        if (software && t && drawCutForSoftware(t, list.indices.data() + cmd.firstIndex, cmd.indexCount))
            continue;
        SDL_RenderGeometryRaw(renderer_, t, xy_.data(), 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(colors_.data()), 4, uv_.data(),
                              2 * sizeof(float), static_cast<int>(n), list.indices.data() + cmd.firstIndex,
                              static_cast<int>(cmd.indexCount), 4);
    }
}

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

void SdlRenderer::Present() {
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    if (renderer_ && !ownedSurface_) SDL_RenderPresent(renderer_);
    if (finishAfterPresent_) Finish();
}

std::shared_ptr<Texture> SdlRenderer::CaptureFrame() {
    if (!renderer_) return nullptr;
    Vec2 size = outputSize();
    auto tex = std::make_shared<Texture>();
    tex->width = static_cast<int>(size.x);
    tex->height = static_cast<int>(size.y);
    tex->pixels.resize(static_cast<size_t>(tex->width) * tex->height * 4);
    // Reading back runs whatever drawing is still queued, the driver's first use of it included.
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    if (tex->pixels.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                    tex->pixels.data(), tex->width * 4) != 0) {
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
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() < static_cast<size_t>(texture.width) * texture.height * 4) {
        Log::Error("RENDER: nothing to write to \"" + path + "\"");
        return false;
    }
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

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>();
    tex->width = rgba->w;
    tex->height = rgba->h;
    tex->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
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
    return TextureFromSurface(s);
}

}  // namespace zv
