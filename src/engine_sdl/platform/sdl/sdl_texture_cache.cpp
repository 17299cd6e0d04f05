/*
 * Loads textures for an SDL renderer without stalling its frames. A request queues a job, the
 * loader thread decodes it, and BeginFrame collects the surface and uploads it in slices until the
 * finished texture replaces the one being drawn. Entries belong to the thread that calls the
 * public methods and have no lock; mutex_ guards only what both threads touch: the job queue, the
 * finished decodes, the decoded byte count and the stop flag. BeginFrame has to run every frame,
 * since it also advances the frame count that eviction relies on.
 */
#include "platform/sdl/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/sdl/sdl_driver_allocations.h"
#include "platform/sdl/sdl_halve.h"
#include "platform/sdl/sdl_webp_halved.h"

namespace zv {

namespace {
// The half-size copies serve outputs up to this size (a 9:16 phone window's default).
constexpr int kHalfMaxWidth = 540, kHalfMaxHeight = 960;
constexpr uint64_t kEvictCheckFrames = 60;

// The decodes the loader keeps as they come: RGBA, or RGB for opaque images (a quarter less
// memory, and no converted copy of a whole page next to the decode).
bool Rgb(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_RGB24;
}

// Row `y` of an RGB24 surface as RGBA32 into `out` (w * 4 bytes).
void RowAsRgba(const SDL_Surface* s, int y, uint8_t* out) {
    // Rows are found by pitch, not w * 3, because SDL may pad them.
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
        out[x * 4] = row[x * 3];
        out[x * 4 + 1] = row[x * 3 + 1];
        out[x * 4 + 2] = row[x * 3 + 2];
        out[x * 4 + 3] = 255;
    }
}

// Pages for small windows that libwebp decodes straight to half size, a band at a time.
bool Webp(const std::string& path) {
    // The test is case-sensitive; a name that misses it is simply decoded by SDL_image.
    return path.size() > 5 && path.compare(path.size() - 5, 5, ".webp") == 0;
}

// SDL_image's decode as RGBA32 (or RGB24, kept), halved when asked; null with `error` set.
SDL_Surface* LoadWhole(const std::string& path, bool half, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = IMG_GetError();
        return nullptr;
    }
    // The source is freed whether or not the conversion works; a failed one leaves null and is
    // reported through SDL_GetError below.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 && !Rgb(s)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = converted;
    }
    if (s && half) s = Halve(s);
    if (!s) error = SDL_GetError();
    return s;
}

// Without a renderer, or when its size cannot be read, pages load at full size.
bool halfFor(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
    return w > 0 && h > 0 && w <= kHalfMaxWidth && h <= kHalfMaxHeight;
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer), half_(halfFor(renderer)) {
    // On this thread, before the loader's first decode.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    // Started in the body, once every member the loader uses has been initialised.
    thread_ = std::thread([this] { worker(); });
}

SdlTextureCache::~SdlTextureCache() {
    {
        // stop_ is set under the mutex so the loader cannot check it, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The loader finishes the decode it is in and leaves queued jobs undone. Only after the join
    // can done_ be read without the lock.
    thread_.join();
    for (Done& d : done_)
        if (d.surface) SDL_FreeSurface(d.surface);
    Rebind(nullptr);
}

// Only the front job is considered. It waits while kDecodedBytesAhead (8 MiB) or more is decoded
// and not yet uploaded, unless it is urgent. The limit is checked before decoding, so one page may
// overshoot it: a 2048 x 2048 RGBA page is 16 MiB, yet it starts when 5 MiB are waiting, and then
// holds back the next job until it is dropped.
void SdlTextureCache::worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] {
                return stop_ ||
                       (!jobs_.empty() && (jobs_.front().urgent || decodedBytes_ < kDecodedBytesAhead));
            });
            if (stop_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The decode runs without the lock so the drawing thread can go on queueing. The key is
        // only passed along and never dereferenced here, as its texture may be gone by now.
        Done d{job.id, job.key, nullptr, {}};
        std::string notBanded;  // anything DecodeWebpHalved refuses loads the usual way
        if (job.half && Webp(job.path)) d.surface = DecodeWebpHalved(job.path, &notBanded);
        if (!d.surface) d.surface = LoadWhole(job.path, job.half, d.error);
        {
            // The byte count and the list change under one lock, so a surface is counted before
            // anyone can take and drop it.
            std::lock_guard<std::mutex> lock(mutex_);
            if (d.surface)
                decodedBytes_ += static_cast<size_t>(d.surface->pitch) * static_cast<size_t>(d.surface->h);
            done_.push_back(std::move(d));
        }
        doneCv_.notify_all();
    }
    // SDL keeps this thread's error text (a failed decode) until told it is done with it.
    SDL_TLSCleanup();
}

// Takes mutex_ itself, so callers must not hold it. The size is read before the surface is freed,
// and the loader is woken because the lower count may let its next job start.
void SdlTextureCache::dropDecoded(SDL_Surface* surface) {
    if (!surface) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        decodedBytes_ -=
            std::min(decodedBytes_, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
    }
    SDL_FreeSurface(surface);
    wake_.notify_one();
}

SdlTextureCache::Entry& SdlTextureCache::entryFor(const std::shared_ptr<Texture>& texture) {
    auto it = entries_.find(texture.get());
    // An entry whose texture died may have left its address to a new one.
    if (it != entries_.end() && it->second.owner.lock() != texture) {
        // An Entry has no destructor for its raw SDL pointers, so release must come before erase.
        release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.owner = texture;
        e.version = texture->version;
        it = entries_.emplace(texture.get(), std::move(e)).first;
    }
    return it->second;
}

// At most one load per entry is under way. If the wanted size changes meanwhile, this returns
// early, and a later Get or Prefetch asks again once the current load is complete.
void SdlTextureCache::request(Entry& e, const Texture& texture) {
    if (e.failed || e.loading || e.decoded || e.building) return;
    e.buildingHalf = wantHalf(texture);
    e.loading = true;
    // The job number lets takeDone tell this decode from an older one made for the same address.
    e.job = nextJob_++;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The file name is copied into the job, so the texture may die while the loader works.
        jobs_.push_back({e.job, &texture, texture.file, e.buildingHalf});
    }
    wake_.notify_one();
}

// With `block`, sleeps until that job is in done_, so the job must be queued or running and not
// yet collected. Either way every finished decode is taken, not just the one waited for.
void SdlTextureCache::takeDone(bool block, uint64_t job) {
    std::vector<Done> done;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (block)
            doneCv_.wait(lock, [&] {
                return std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return d.id == job; });
            });
        // Swapping the list out keeps the lock short, and the loop below needs it released because
        // dropDecoded locks the same mutex.
        done.swap(done_);
    }
    for (Done& d : done) {
        auto it = entries_.find(d.key);
        if (it == entries_.end() || it->second.job != d.id || !it->second.loading) {
            // Released or replaced while it was decoded.
            dropDecoded(d.surface);
            continue;
        }
        Entry& e = it->second;
        e.loading = false;
        auto owner = e.owner.lock();
        if (!d.surface) {
            Log::Error("RENDER: failed to load texture \"" + (owner ? owner->file : std::string("?")) +
                       "\": " + d.error);
            // Logged once; skipped from now on instead of retried each frame (a drawable
            // copy at the other size keeps drawing).
            if (!e.shown) e.failed = true;
            continue;
        }
        // The entry owns the surface from here; finishLoad, release or a failed upload drops it.
        e.decoded = d.surface;
        e.rowsUploaded = 0;
        uploading_.push_back(d.key);
    }
}

// Sends one slice of rows and charges it to `budget`, which the frame's uploads share. The SDL
// texture is created with the first slice and stays in `building`, undrawn, until the last.
void SdlTextureCache::upload(Entry& e, const Texture& texture, size_t& budget) {
    SDL_Surface* s = e.decoded;
    if (!s) return;
    if (!e.building) {
        e.building =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (!e.building) {
            Log::Error("RENDER: cannot create a texture for \"" + texture.file + "\": " + SDL_GetError());
            dropDecoded(s);
            e.decoded = nullptr;
            if (!e.shown) e.failed = true;
            return;
        }
    }
    const size_t pitch = static_cast<size_t>(s->pitch);
    // The budget counts the bytes the driver copies: four a pixel either way.
    const size_t rowCost = Rgb(s) ? static_cast<size_t>(s->w) * 4 : pitch;
    const int left = s->h - e.rowsUploaded;
    // At least one row goes up even if the budget is smaller than a row, so an upload always
    // advances. With 4 MiB and a page 2048 wide, a row costs 8192 bytes and 512 rows go up, so a
    // height of 2048 takes four frames.
    const int rows = static_cast<int>(std::clamp<size_t>(budget / std::max<size_t>(rowCost, 1), 1, left));
    SDL_Rect rect{0, e.rowsUploaded, s->w, rows};
    if (Rgb(s)) {
        // The slice as the texture's RGBA, just for this upload.
        const size_t rgbaPitch = static_cast<size_t>(s->w) * 4;
        std::vector<uint8_t> slice(rgbaPitch * static_cast<size_t>(rows));
        for (int y = 0; y < rows; ++y) RowAsRgba(s, e.rowsUploaded + y, slice.data() + rgbaPitch * y);
        SDL_UpdateTexture(e.building, &rect, slice.data(), static_cast<int>(rgbaPitch));
    } else {
        SDL_UpdateTexture(e.building, &rect, static_cast<const uint8_t*>(s->pixels) + pitch * e.rowsUploaded,
                          s->pitch);
    }
    e.rowsUploaded += rows;
    // The forced single row can cost more than what is left, so the subtraction stops at 0 instead
    // of wrapping round.
    budget -= std::min(budget, rowCost * static_cast<size_t>(rows));
    if (e.rowsUploaded >= s->h) finishLoad(e, texture);
}

void SdlTextureCache::finishLoad(Entry& e, const Texture&) {
    dropDecoded(e.decoded);
    e.decoded = nullptr;
    // The previous copy is destroyed only now that its replacement is complete, so a change of
    // size leaves no frame without the page.
    if (e.shown) SDL_DestroyTexture(e.shown);
    e.shown = e.building;
    e.shownHalf = e.buildingHalf;
    e.building = nullptr;
    SDL_SetTextureScaleMode(e.shown, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(e.shown, SDL_BLENDMODE_BLEND);
    ++readyGeneration_;
}

// Brings a file texture to the drawable state before returning, unless it fails. request does
// nothing if the load is already under way, so this also picks up an earlier prefetch.
void SdlTextureCache::waitFor(Entry& e, const Texture& texture) {
    request(e, texture);
    if (e.loading) {
        // Needed now: ahead of whatever was asked for in advance.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.id == e.job; });
            // The job is missing from the queue when the loader has already started it or finished
            // it; then only the wait remains.
            if (it != jobs_.end()) {
                Job job = std::move(*it);
                job.urgent = true;
                jobs_.erase(it);
                // The loader looks only at the front, so being urgent would not help a job further
                // back.
                jobs_.push_front(std::move(job));
            }
        }
        wake_.notify_one();
        takeDone(true, e.job);
    }
    // With this budget one call sends all remaining rows, or clears `decoded` when no texture can
    // be created, so the loop ends. A failed decode never enters it.
    size_t unlimited = std::numeric_limits<size_t>::max();
    while (e.decoded) upload(e, texture, unlimited);
}

// In-memory textures skip the loader and the budget. Pixels must hold at least width * height * 4
// bytes: 10 x 10 needs 400.
void SdlTextureCache::uploadMemory(Entry& e, const Texture& texture) {
    const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
    if (e.shown) {
        if (e.version != texture.version) {
            if (texture.pixels.size() >= bytes)
                SDL_UpdateTexture(e.shown, nullptr, texture.pixels.data(), texture.width * 4);
            e.version = texture.version;
        }
        return;
    }
    if (e.failed) return;
    if (texture.width > 0 && texture.height > 0 && texture.pixels.size() >= bytes) {
        e.shown = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    texture.width, texture.height);
        if (e.shown) {
            SDL_UpdateTexture(e.shown, nullptr, texture.pixels.data(), texture.width * 4);
            SDL_SetTextureBlendMode(e.shown, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.shown, SDL_ScaleModeLinear);
        }
        e.version = texture.version;
    } else {
        Log::Error("RENDER: texture without pixels (" + std::to_string(texture.width) + "x" +
                   std::to_string(texture.height) + ")");
    }
    // Covers both missing pixels and a failed creation; the entry is then skipped without logging
    // again.
    if (!e.shown) e.failed = true;
}

void SdlTextureCache::Prefetch(const std::shared_ptr<Texture>& texture, bool wait, bool keep) {
    if (!texture || texture->file.empty() || !renderer_) return;
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    Entry& e = entryFor(texture);
    e.lastWanted = frame_;
    // Once set, `keep` stays set, whatever later calls pass.
    e.keep = e.keep || keep;
    if (!e.shown || e.shownHalf != wantHalf(*texture)) request(e, *texture);
    // A copy at the other size counts as ready, so only a texture with nothing to draw is waited
    // for.
    if (wait && !e.shown) waitFor(e, *texture);
}

// `texture` must not be null, unlike in Prefetch. While a reload at the other size is pending, the
// existing copy is returned.
SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture, bool opaqueDraw) {
    if (!renderer_) return nullptr;
    Entry& e = entryFor(texture);
    if (texture->file.empty()) {
        uploadMemory(e, *texture);
        return e.shown;
    }
    e.lastWanted = frame_;
    if (e.failed) return nullptr;
    if (!e.shown || e.shownHalf != wantHalf(*texture)) request(e, *texture);
    if (!e.shown && waitOnUse_) waitFor(e, *texture);
    // Set on each call because one page can serve opaque and translucent draws in the same frame.
    // Pages not marked opaque keep the blending finishLoad gave them.
    if (e.shown && texture->opaque)
        SDL_SetTextureBlendMode(e.shown, opaqueDraw ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return e.shown;
}

void SdlTextureCache::BeginFrame(int outputWidth, int outputHeight) {
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    ++frame_;
    // Both sides must fit: 540 x 960 picks halves, 541 x 960 full size. Get and Prefetch notice
    // the change through wantHalf and request the reload.
    half_ =
        outputWidth > 0 && outputHeight > 0 && outputWidth <= kHalfMaxWidth && outputHeight <= kHalfMaxHeight;
    takeDone(false, 0);
    size_t budget = uploadBudget_;
    size_t kept = 0;
    // Uploads go in list order until the budget is spent. Unfinished ones are moved to the front
    // of the same list, keeping their order; `kept` never passes `i`, so no unread key is
    // overwritten.
    for (size_t i = 0; i < uploading_.size(); ++i) {
        auto it = entries_.find(uploading_[i]);
        if (it == entries_.end() || !it->second.decoded) continue;
        auto owner = it->second.owner.lock();
        if (owner && budget > 0) upload(it->second, *owner, budget);
        if (it->second.decoded) uploading_[kept++] = uploading_[i];
    }
    uploading_.resize(kept);
    if (frame_ % kEvictCheckFrames == 0) evict();
}

// Leaves the loading state alone, since callers discard the entry right after. A decode still
// running for it is dropped by takeDone.
void SdlTextureCache::release(Entry& e) {
    if (e.shown) SDL_DestroyTexture(e.shown);
    if (e.building) SDL_DestroyTexture(e.building);
    dropDecoded(e.decoded);
    e.shown = e.building = nullptr;
    e.decoded = nullptr;
}

void SdlTextureCache::evict() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto owner = it->second.owner.lock();
        // In-memory textures and kept ones go only when their owner dies. Because evict runs every
        // 60 frames, a page last wanted in frame 10 survives frame 300 (290 frames idle) and goes
        // in frame 360 (350 idle).
        bool unused = owner && !owner->file.empty() && !it->second.keep &&
                      frame_ - it->second.lastWanted > kEvictAfterFrames;
        if (!owner || unused) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Must be called while the old renderer still exists, because its textures are destroyed here.
// Null is accepted: Get and Prefetch then return at once.
void SdlTextureCache::Rebind(SDL_Renderer* renderer) {
    [[maybe_unused]] detail::DriverAllocations driverAllocations;
    for (auto& [key, e] : entries_) release(e);
    entries_.clear();
    uploading_.clear();
    renderer_ = renderer;
    half_ = halfFor(renderer);
}

size_t SdlTextureCache::pendingCount() const {
    size_t n = 0;
    // Counts entries from request to last row, including reloads of pages that are already
    // drawable.
    for (auto& [key, e] : entries_)
        if (e.loading || e.decoded) ++n;
    return n;
}

size_t SdlTextureCache::decodedBytes() const {
    // The loader thread changes this count, so even reading it takes the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    return decodedBytes_;
}

// Counts only finished file textures whose owner is alive, at four bytes a pixel: 1024 x 1024 adds
// 4 MiB. Uploads still being built and in-memory textures are left out.
size_t SdlTextureCache::residentBytes() const {
    size_t bytes = 0;
    for (auto& [key, e] : entries_) {
        int w = 0, h = 0;
        if (e.shown && !e.owner.expired() && !e.owner.lock()->file.empty() &&
            SDL_QueryTexture(e.shown, nullptr, nullptr, &w, &h) == 0)
            bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    return bytes;
}

}  // namespace zv
