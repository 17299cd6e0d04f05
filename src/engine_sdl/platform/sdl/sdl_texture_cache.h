// The SDL renderer's textures: file textures (atlas pages, background images) are decoded
// by SDL2_image on a loader thread of their own and uploaded in slices of rows, a few
// megabytes a frame, into a texture that is drawn only once it is complete; the decoded
// copy is freed as soon as the last row is up. An opaque image stays as decoded (RGB, three
// bytes a pixel) until its rows go up, so no whole converted copy sits next to it. In-memory textures (text,
// captures) are uploaded at once, again whenever their version changes.
//
// Pages come at full size, or halved (2 x 2 box filter, on the loader thread) while the
// output is at most 540 x 960 pixels: the art is drawn for the 1080 x 1920 canvas, so a
// small window never needs more, and the page takes a quarter of the memory. A change of
// size reloads them while the old upload keeps drawing.
// A file texture no frame has drawn (nor Prefetch named) for kEvictAfterFrames is released.
// Opaque pages are drawn without blending where the vertices are opaque too.
//
// NOTE: keyed per renderer rather than stored in Texture::backend, because tests and
// benchmarks run several renderers over the same textures.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/texture_streamer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace zv {

class SdlTextureCache final : public ITextureStreamer {
  public:
    // About 8 ms of copying on Mesa's software rasteriser.
    static constexpr size_t kUploadBytesPerFrame = 4u << 20;
    static constexpr uint64_t kEvictAfterFrames = 300;
    // Decoded pages waiting for their upload, at most: the loader decodes ahead only this
    // far (a page that is waited for goes regardless), so a screen's worth of pages asked for
    // at once never sits in memory twice over.
    static constexpr size_t kDecodedBytesAhead = 2 * kUploadBytesPerFrame;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache() override;
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // ITextureStreamer
    void Prefetch(const std::shared_ptr<Texture>& texture, bool wait, bool keep = false) override;
    size_t pendingCount() const override;
    size_t residentBytes() const override;
    // Bytes of decoded pages waiting for their upload (kDecodedBytesAhead bounds it).
    size_t decodedBytes() const;

    // Once a frame, before drawing: takes finished decodes, uploads the next slices, and
    // now and then releases what was not drawn for a while. `output` is the frame's size
    // in pixels (it picks full or half-size pages).
    void BeginFrame(int outputWidth, int outputHeight);
    // The texture to draw `texture` with, or null when it is not ready (or cannot be read:
    // logged once). `opaqueDraw`: every vertex of the draw is opaque, so an opaque page
    // may skip blending.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture, bool opaqueDraw);
    // Whether drawing a texture that is not ready waits for it (the default: headless runs,
    // tests and tools, whose frames must come out the same every run) or skips it (a window).
    void SetWaitOnUse(bool wait) { waitOnUse_ = wait; }
    // Releases every upload (the renderer is going or being replaced) and draws through
    // `renderer` from now on.
    void Rebind(SDL_Renderer* renderer);
    size_t size() const { return entries_.size(); }
    // Bytes uploaded a frame at most (kUploadBytesPerFrame; tests use less).
    void SetUploadBudget(size_t bytes) { uploadBudget_ = bytes; }
    // Bumped whenever a texture becomes drawable: a frame that skipped it looks different now.
    uint64_t readyGeneration() const { return readyGeneration_; }

  private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Texture* shown = nullptr;     // complete, drawn
        SDL_Texture* building = nullptr;  // being uploaded
        SDL_Surface* decoded = nullptr;   // waiting for (the rest of) its upload
        int rowsUploaded = 0;
        bool loading = false;  // a decode is queued or running
        bool shownHalf = false, buildingHalf = false;
        uint32_t version = 0;  // in-memory textures
        bool failed = false;
        bool keep = false;  // never released while its texture lives
        uint64_t lastWanted = 0;
        uint64_t job = 0;  // the decode this entry waits for
    };
    struct Job {
        uint64_t id;
        const Texture* key;
        std::string path;
        bool half;
        bool urgent = false;  // waited for: decoded even past kDecodedBytesAhead
    };
    struct Done {
        uint64_t id;
        const Texture* key;
        SDL_Surface* surface;  // RGBA32 (RGB24 for an opaque image at full size), or null
        std::string error;
    };

    Entry& entryFor(const std::shared_ptr<Texture>& texture);
    void request(Entry& e, const Texture& texture);
    void takeDone(bool block, uint64_t job);
    void upload(Entry& e, const Texture& texture, size_t& budget);
    void uploadMemory(Entry& e, const Texture& texture);
    void finishLoad(Entry& e, const Texture& texture);
    void waitFor(Entry& e, const Texture& texture);
    void release(Entry& e);
    void evict();
    void worker();
    // Frees a decoded surface the loader made and lets the loader decode further.
    void dropDecoded(SDL_Surface* surface);
    bool wantHalf(const Texture& texture) const { return half_ && texture.width >= 2 && texture.height >= 2; }

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<const Texture*> uploading_;  // in request order
    uint64_t frame_ = 0;
    uint64_t readyGeneration_ = 0;
    bool half_ = false;
    bool waitOnUse_ = true;
    size_t uploadBudget_ = kUploadBytesPerFrame;
    uint64_t nextJob_ = 1;

    // The loader thread: jobs in, decoded surfaces out.
    mutable std::mutex mutex_;
    std::condition_variable wake_, doneCv_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    size_t decodedBytes_ = 0;  // decoded surfaces not yet uploaded (in done_ or an entry)
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace zv
