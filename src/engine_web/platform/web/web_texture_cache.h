// The browser's file textures (atlas pages, background images), loaded ahead of need as the
// desktop's texture cache loads them: a page asked for (Prefetch, or a first draw) is
// decoded by the browser off the frame (ImageDecode) and becomes drawable a frame later; a
// page not written yet (content still arriving after the start) waits for its file first.
// At most one finished page a frame goes up to the GPU, besides pages a frame waits for.
//
// Pages come at full size, or halved while the output is at most 540 x 960 pixels (the art
// is drawn for the 1080 x 1920 canvas), with the desktop's 2 x 2 box filter weighted by
// alpha, run on the GPU in whole numbers so the halved page is the desktop's byte for byte.
// A change of size loads them again while the old upload keeps drawing.
//
// Drawing a page that is not ready draws nothing that frame, except in headless (script)
// runs, whose frames must come out the same every run: there the frame waits, handing the
// browser its turn (emscripten_sleep) until the decode or the file is in. A file texture no
// frame drew (nor Prefetch named) for kEvictAfterFrames is released, unless kept.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/texture_streamer.h"

namespace zv {

class ImageDecode;

class WebTextureCache final : public ITextureStreamer {
  public:
    static constexpr uint64_t kEvictAfterFrames = 300;

    WebTextureCache();
    ~WebTextureCache() override;
    WebTextureCache(const WebTextureCache&) = delete;
    WebTextureCache& operator=(const WebTextureCache&) = delete;

    // ITextureStreamer
    void Prefetch(const std::shared_ptr<Texture>& texture, bool wait, bool keep = false) override;
    size_t pendingCount() const override;
    size_t residentBytes() const override;
    // Pages being decoded now (not those whose file is still arriving).
    size_t decodingCount() const;

    // Once a frame, before drawing: takes finished decodes and files that arrived, and now and
    // then releases what was not drawn for a while. `output`: the frame's pixels (full or
    // half-size pages).
    void BeginFrame(int outputWidth, int outputHeight);
    // Takes finished decodes and arrived files only (between frames, e.g. before the first).
    void Poll();
    // The texture to draw `texture` with, or 0 when it is not ready (or cannot be read:
    // logged once).
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // Whether drawing a texture that is not ready waits for it (headless runs) or skips it.
    void SetWaitOnUse(bool wait) { waitOnUse_ = wait; }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        std::string file;
        GLuint shown = 0;  // drawn
        bool shownHalf = false;
        int shownWidth = 0, shownHeight = 0;
        std::unique_ptr<ImageDecode> decode;  // the load under way
        bool decodeHalf = false;
        bool arriving = false;  // waiting for the file itself
        bool failed = false;
        bool keep = false;
        uint64_t lastWanted = 0;
    };

    Entry& entryFor(const std::shared_ptr<Texture>& texture);
    bool wantHalf(const Texture& texture) const { return half_ && texture.width >= 2 && texture.height >= 2; }
    bool current(const Entry& e, const Texture& texture) const {
        return e.shown && e.shownHalf == wantHalf(texture);
    }
    void request(Entry& e, const Texture& texture);
    // Moves `e` on: a file that arrived starts its decode, a finished decode goes up (when
    // `mayUpload`). True when it changed.
    bool advance(Entry& e, bool mayUpload);
    void finish(Entry& e);
    void waitFor(Entry& e, const Texture& texture);
    void release(Entry& e);
    void evict();
    GLuint halve(GLuint full, int width, int height);

    std::unordered_map<const Texture*, Entry> entries_;
    uint64_t frame_ = 0;
    bool half_ = false;
    bool waitOnUse_ = true;
    GLuint halveProgram_ = 0, framebuffer_ = 0;
};

}  // namespace zv
