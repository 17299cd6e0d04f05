#include "platform/web/web_texture_cache.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/web/web_content.h"
#include "platform/web/web_gl_program.h"
#include "platform/web/web_image.h"

namespace zv {

namespace {

// The half-size copies serve outputs up to this size (a 9:16 phone's default), as on the desktop.
constexpr int kHalfMaxWidth = 540, kHalfMaxHeight = 960;
constexpr uint64_t kEvictCheckFrames = 60;
// A headless frame waits at most this long for one page (a file the page never gets fails
// sooner: the page gives up on it and the read fails as for any missing file).
constexpr double kWaitLimitMs = 120000;

// One triangle over the whole target, from the vertex number alone: the pass needs no
// vertex buffer, so the draw list's buffers and attributes stay as they are.
const char* kHalveVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
})";

// The desktop's halving in whole numbers: the mean of each 2 x 2 block (the last row and
// column repeated on odd sizes), colour weighted by alpha so transparent pixels never bleed
// into an edge, plain where all four are opaque or all four transparent.
const char* kHalveFragment = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D uFull;
out vec4 outColor;
void main() {
    ivec2 last = textureSize(uFull, 0) - 1;
    ivec2 o = ivec2(gl_FragCoord.xy) * 2;
    ivec4 p[4];
    p[0] = ivec4(round(texelFetch(uFull, min(o, last), 0) * 255.0));
    p[1] = ivec4(round(texelFetch(uFull, min(o + ivec2(1, 0), last), 0) * 255.0));
    p[2] = ivec4(round(texelFetch(uFull, min(o + ivec2(0, 1), last), 0) * 255.0));
    p[3] = ivec4(round(texelFetch(uFull, min(o + ivec2(1, 1), last), 0) * 255.0));
    ivec3 plain = p[0].rgb + p[1].rgb + p[2].rgb + p[3].rgb;
    int a = p[0].a + p[1].a + p[2].a + p[3].a;
    ivec4 q;
    if (a == 4 * 255) {
        q = ivec4((plain + 2) / 4, 255);
    } else {
        ivec3 c = p[0].rgb * p[0].a + p[1].rgb * p[1].a + p[2].rgb * p[2].a + p[3].rgb * p[3].a;
        q = ivec4(a > 0 ? (c + a / 2) / a : (plain + 2) / 4, (a + 2) / 4);
    }
    outColor = vec4(q) / 255.0;
})";

GLuint newTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

WebTextureCache::WebTextureCache() {
    halveProgram_ = BuildGlProgram(kHalveVertex, kHalveFragment, "page-halving");
    if (!halveProgram_) Log::Error("RENDER: pages stay full size");
    glGenFramebuffers(1, &framebuffer_);
}

WebTextureCache::~WebTextureCache() {
    for (auto& [key, e] : entries_) release(e);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (halveProgram_) glDeleteProgram(halveProgram_);
}

WebTextureCache::Entry& WebTextureCache::entryFor(const std::shared_ptr<Texture>& texture) {
    auto it = entries_.find(texture.get());
    // An entry whose texture died may have left its address to a new one.
    if (it != entries_.end() && it->second.owner.lock() != texture) {
        release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.owner = texture;
        e.file = texture->file;
        it = entries_.emplace(texture.get(), std::move(e)).first;
    }
    return it->second;
}

void WebTextureCache::request(Entry& e, const Texture& texture) {
    if (e.failed || e.arriving) return;
    bool half = wantHalf(texture);
    if (e.decode && e.decodeHalf == half) return;
    e.decodeHalf = half;
    if (ContentArriving(e.file)) {
        e.decode.reset();
        e.arriving = true;
        return;
    }
    e.decode = std::make_unique<ImageDecode>(e.file);
}

bool WebTextureCache::advance(Entry& e, bool mayUpload) {
    if (e.arriving) {
        if (ContentArriving(e.file)) return false;
        e.arriving = false;
        e.decode = std::make_unique<ImageDecode>(e.file);
    }
    if (!e.decode) return false;
    switch (e.decode->state()) {
        case ImageDecode::State::Pending:
            return false;
        case ImageDecode::State::Failed:
            // Logged once; the sprite is skipped from now on instead of retried each frame.
            Log::Error("RENDER: failed to load texture \"" + e.file + "\": " + e.decode->error());
            e.decode.reset();
            e.failed = true;
            return true;
        case ImageDecode::State::Ready:
            if (!mayUpload) return false;
            finish(e);
            return true;
    }
    return false;
}

void WebTextureCache::finish(Entry& e) {
    int w = e.decode->width(), h = e.decode->height();
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    GLuint full = newTexture();
    e.decode->UploadToBoundTexture();
    e.decode.reset();
    GLuint made = full;
    if (e.decodeHalf && w >= 2 && h >= 2) {
        if (GLuint half = halve(full, w, h)) {
            glDeleteTextures(1, &full);
            made = half;
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    if (e.shown) glDeleteTextures(1, &e.shown);
    e.shown = made;
    // As asked, even where halving could not be done (a page of one row, no halving pass):
    // the full page draws the same, and asking again would only decode it again.
    e.shownHalf = e.decodeHalf;
    e.shownWidth = w;
    e.shownHeight = h;
}

GLuint WebTextureCache::halve(GLuint full, int width, int height) {
    if (!halveProgram_) return 0;
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    GLint program = 0, viewport[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLboolean blend = glIsEnabled(GL_BLEND);

    GLuint half = newTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, half, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        glViewport(0, 0, w, h);
        glDisable(GL_BLEND);
        glUseProgram(halveProgram_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, full);
        glUniform1i(glGetUniformLocation(halveProgram_, "uFull"), 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(static_cast<GLuint>(program));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (blend) glEnable(GL_BLEND);
    if (!ok) {
        Log::Warning("RENDER: cannot draw into a half-size page; pages stay full size");
        glDeleteTextures(1, &half);
        glDeleteProgram(halveProgram_);
        halveProgram_ = 0;
        return 0;
    }
    return half;
}

void WebTextureCache::waitFor(Entry& e, const Texture& texture) {
    double started = emscripten_get_now();
    bool logged = false;
    while (!e.failed && !current(e, texture)) {
        request(e, texture);
        if (advance(e, true)) continue;
        if (!e.decode && !e.arriving) break;  // nothing under way (cannot happen; never spin)
        if (e.arriving) {
            WantContentNow(e.file);
            if (!logged) Log::Message("RENDER: waiting for \"" + e.file + "\" to arrive");
            logged = true;
        }
        if (emscripten_get_now() - started > kWaitLimitMs) {
            Log::Error("RENDER: gave up waiting for \"" + e.file + "\"");
            e.failed = true;
            break;
        }
        // The browser decodes and fetches only while the page has its turn.
        emscripten_sleep(e.arriving ? 10 : 1);
    }
}

void WebTextureCache::Prefetch(const std::shared_ptr<Texture>& texture, bool wait, bool keep) {
    if (!texture || texture->file.empty()) return;
    Entry& e = entryFor(texture);
    e.keep = e.keep || keep;
    e.lastWanted = frame_;
    if (!current(e, *texture)) request(e, *texture);
    if (wait && waitOnUse_) waitFor(e, *texture);
}

size_t WebTextureCache::pendingCount() const {
    size_t n = 0;
    for (const auto& [key, e] : entries_)
        if (!e.failed && (e.decode || e.arriving)) ++n;
    return n;
}

size_t WebTextureCache::decodingCount() const {
    size_t n = 0;
    for (const auto& [key, e] : entries_)
        if (!e.failed && e.decode) ++n;
    return n;
}

size_t WebTextureCache::residentBytes() const {
    size_t bytes = 0;
    for (const auto& [key, e] : entries_)
        if (e.shown) bytes += static_cast<size_t>(e.shownWidth) * static_cast<size_t>(e.shownHeight) * 4;
    return bytes;
}

void WebTextureCache::Poll() {
    // One page up a frame: a screen's pages asked for at once spread over its frames.
    bool uploaded = false;
    for (auto& [key, e] : entries_) {
        GLuint before = e.shown;
        if (advance(e, !uploaded) && e.shown != before) uploaded = true;
    }
}

void WebTextureCache::BeginFrame(int outputWidth, int outputHeight) {
    ++frame_;
    half_ =
        outputWidth > 0 && outputHeight > 0 && outputWidth <= kHalfMaxWidth && outputHeight <= kHalfMaxHeight;
    Poll();
    if (frame_ % kEvictCheckFrames == 0) evict();
}

GLuint WebTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    Entry& e = entryFor(texture);
    e.lastWanted = frame_;
    if (e.failed) return 0;
    if (!current(e, *texture)) {
        request(e, *texture);
        if (waitOnUse_) waitFor(e, *texture);
    }
    return e.shown;
}

void WebTextureCache::release(Entry& e) {
    if (e.shown) glDeleteTextures(1, &e.shown);
    e.shown = 0;
    e.decode.reset();
    e.arriving = false;
}

void WebTextureCache::evict() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        bool alive = !e.owner.expired();
        if (!alive || (!e.keep && frame_ - e.lastWanted > kEvictAfterFrames)) {
            release(e);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zv
