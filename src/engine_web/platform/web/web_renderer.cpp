/*
 * Draws the frame's draw list with WebGL 2 and reads frames back as textures or PNG files. Create
 * sets up the program, buffers and blending once; each Submit then packs the vertices, uploads
 * them with the indices and issues one draw call per command that has something to draw.
 * textureFor supplies the texture: pages_ serves those that come from files, cache_ those made
 * from pixels, keyed by the Texture's address. The GL calls act on the current context, so the one
 * given to Create has to stay current.
 */
#include "platform/web/web_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/image/png_encoder.h"
#include "platform/log/log.h"
#include "platform/web/web_gl_program.h"

namespace zv {

namespace {

// Counted in Submit calls: at one per frame and 60 frames a second, dead textures are freed about
// every two seconds. A longer interval costs memory, not correctness, since textureFor checks the
// owner itself.
constexpr int kSweepInterval = 120;

// The #version line has to be the very first text of the source, so nothing may come between the
// opening parenthesis and it. With a canvas 900 units wide uScale.x is 2/900: x = 0 lands at -1,
// 450 at 0 and 900 at 1.
const char* kVertexShader = R"(#version 300 es
in vec2 aPos;
in vec4 aColor;
in vec2 aUv;
uniform vec2 uScale;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
})";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
})";

// Leaves the new texture bound. The min filter must be set, because GL's default expects mipmaps,
// and a texture without them would sample as black.
GLuint upload(int width, int height, const uint8_t* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

}  // namespace

std::unique_ptr<WebRenderer> WebRenderer::Create(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    std::unique_ptr<WebRenderer> r(new WebRenderer());
    // Stored before anything can fail, because the destructor destroys the context it finds here.
    r->context_ = context;
    // The order of the names fixes locations 0, 1 and 2, which Submit uses as plain numbers.
    r->program_ = BuildGlProgram(kVertexShader, kFragmentShader, "drawing", {"aPos", "aColor", "aUv"});
    if (!r->program_) return nullptr;
    // glUniform1i writes to the program in use, so this has to come before it.
    glUseProgram(r->program_);
    r->scaleLoc_ = glGetUniformLocation(r->program_, "uScale");
    glUniform1i(glGetUniformLocation(r->program_, "uTexture"), 0);
    glGenBuffers(1, &r->vbo_);
    glGenBuffers(1, &r->ibo_);
    // Commands without a texture sample this one pixel, so the same shader gives them their plain
    // vertex colour.
    const uint8_t white[4] = {255, 255, 255, 255};
    r->white_ = upload(1, 1, white);
    // Straight alpha as the desktop renderer blends: colour by source alpha, alpha over.
    glEnable(GL_BLEND);
    // Alpha has its own factors: 0.5 drawn over an opaque 1 gives 0.5 + 1 * 0.5 = 1. With the
    // colour factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    r->pages_ = std::make_unique<WebTextureCache>();
    return r;
}

WebRenderer::~WebRenderer() {
    // Released by hand, because members are destroyed after this body, when the context that owns
    // the GL objects is already gone.
    pages_.reset();
    for (auto& [key, c] : cache_)
        if (c.texture) glDeleteTextures(1, &c.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Asks the context each time, so a canvas resized by the platform counts from the next call on.
Vec2 WebRenderer::outputSize() const {
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(context_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WebRenderer::Clear(Color c) {
    Vec2 out = outputSize();
    glViewport(0, 0, static_cast<GLsizei>(out.x), static_cast<GLsizei>(out.y));
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Returns 0 when there is nothing to draw with, and Submit then skips the command. The result may
// be a fresh upload, which changes the bound texture.
GLuint WebRenderer::textureFor(const std::shared_ptr<Texture>& tex) {
    if (!tex->file.empty()) return pages_->Get(tex);
    auto it = cache_.find(tex.get());
    // An entry whose texture died may have left its address to a new one.
    if (it != cache_.end() && it->second.owner.lock() != tex) {
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        cache_.erase(it);
        it = cache_.end();
    }
    const bool hasPixels = tex->width > 0 && tex->height > 0 &&
                           tex->pixels.size() >= static_cast<size_t>(tex->width) * tex->height * 4;
    if (it != cache_.end()) {
        Cached& c = it->second;
        // A new version does not bring a failed entry back; it stays until its Texture has died.
        if (c.failed) return 0;
        // If the version changed but the pixels are missing, the old picture stays and the version
        // is not recorded, so the upload happens once pixels are there. The whole image is
        // specified again, so its size may change too.
        if (c.version != tex->version && hasPixels) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->pixels.data());
            c.version = tex->version;
        }
        return c.texture;
    }
    Cached c;
    c.owner = tex;
    c.version = tex->version;
    if (hasPixels) {
        c.texture = upload(tex->width, tex->height, tex->pixels.data());
    } else {
        Log::Error("RENDER: texture without pixels (" + std::to_string(tex->width) + "x" +
                   std::to_string(tex->height) + ")");
    }
    // Logged once; the sprite is skipped from now on instead of retried each frame.
    c.failed = c.texture == 0;
    GLuint out = c.texture;
    cache_.emplace(tex.get(), std::move(c));
    return out;
}

// The cache holds weak pointers, so a Texture's death does not free its GL texture; that happens
// here or when its address is reused.
void WebRenderer::sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebRenderer::Submit(const DrawList& list, Vec2 canvasSize) {
    // Also keeps the scale below from dividing by zero.
    if (canvasSize.x <= 0 || canvasSize.y <= 0) return;
    if (++submitsSinceSweep_ >= kSweepInterval) {
        submitsSinceSweep_ = 0;
        sweep();
    }
    Vec2 out = outputSize();
    // Called before the empty-list return, so the page cache hears of frames that draw nothing as
    // well.
    pages_->BeginFrame(static_cast<int>(out.x), static_cast<int>(out.y));
    if (list.vertices.empty()) return;
    glViewport(0, 0, static_cast<GLsizei>(out.x), static_cast<GLsizei>(out.y));
    // Set on each Submit, since the page cache's halving pass has a program of its own.
    glUseProgram(program_);
    // Canvas units (origin lower-left, y up) are GL's own orientation: only a scale.
    glUniform2f(scaleLoc_, 2.f / canvasSize.x, 2.f / canvasSize.y);
    size_t n = list.vertices.size();
    // Eight floats per vertex: x, y, r, g, b, a, u, v. Vertex 3 starts at float 24, or byte 96.
    // The buffer is a member so that its memory is reused between frames.
    packed_.resize(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = list.vertices[i];
        float* p = &packed_[i * 8];
        p[0] = v.position.x;
        p[1] = v.position.y;
        // GL does not clamp float attributes; a value of 1.5 would brighten the texture in the
        // shader.
        p[2] = std::clamp(v.color.r, 0.f, 1.f);
        p[3] = std::clamp(v.color.g, 0.f, 1.f);
        p[4] = std::clamp(v.color.b, 0.f, 1.f);
        p[5] = std::clamp(v.color.a, 0.f, 1.f);
        p[6] = v.uv.x;
        p[7] = v.uv.y;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)), packed_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // With a buffer bound, the last argument is a byte offset: position at 0, colour at 8, uv at
    // 24.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glActiveTexture(GL_TEXTURE0);
    // There is no depth test, so the list's order decides what ends up on top.
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        GLuint t = white_;
        if (cmd.texture) {
            t = textureFor(cmd.texture);
            if (!t) continue;
        }
        // Binding comes after textureFor, which may have bound another texture while uploading.
        glBindTexture(GL_TEXTURE_2D, t);
        // The start is given in bytes: firstIndex 6 becomes offset 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
    }
}

void WebRenderer::Flush() {
    glFlush();
}

// Gives null when the drawing buffer has no pixels.
std::shared_ptr<Texture> WebRenderer::CaptureFrame() {
    Vec2 size = outputSize();
    auto tex = std::make_shared<Texture>();
    tex->width = static_cast<int>(size.x);
    tex->height = static_cast<int>(size.y);
    size_t row = static_cast<size_t>(tex->width) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(tex->height));
    if (flipped.empty()) {
        Log::Error("RENDER: cannot read the frame's pixels: no drawing buffer");
        return nullptr;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, tex->width, tex->height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL reads the bottom row first; a Texture starts at the top.
    tex->pixels.resize(flipped.size());
    // In a frame 100 rows high, row 0 of the texture is copied from row 99 of what GL returned.
    for (int y = 0; y < tex->height; ++y)
        std::memcpy(&tex->pixels[static_cast<size_t>(y) * row],
                    &flipped[static_cast<size_t>(tex->height - 1 - y) * row], row);
    tex->version = 1;
    return tex;
}

bool WebRenderer::SavePng(const Texture& texture, const std::string& path) {
    std::vector<uint8_t> png = EncodePng(texture);
    if (png.empty()) {
        Log::Error("RENDER: nothing to write to \"" + path + "\"");
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may reach the file only at fclose, so its failure counts as a failed write.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) Log::Error("RENDER: cannot write \"" + path + "\"");
    return ok;
}

}  // namespace zv
