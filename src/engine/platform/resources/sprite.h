// Textures and sprites as the game sees them: a texture names an image file of the
// shipped content and its pixel size; the renderer backend loads it ahead of need
// (platform/render/texture_streamer.h) or on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace zv {

struct Texture {
    std::string file;  // PNG or JPEG file path, or empty for an in-memory texture
    int width = 0;
    int height = 0;
    // Atlas pages: the use group the page belongs to, and whether every pixel is opaque
    // (drawn without blending).
    std::string group;
    bool opaque = false;
    // In-memory RGBA pixels (screen captures, generated textures); empty for files.
    std::vector<uint8_t> pixels;
    // Bumped when `pixels` change, so the backend re-uploads.
    uint32_t version = 0;
    // Backend's handle, owned by the backend.
    mutable void* backend = nullptr;
    mutable uint32_t backendVersion = 0;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect region;  // pixels in the texture, origin top-left, y down
    Vec2 pivot{0.5f, 0.5f};
    float width() const { return region.w; }
    float height() const { return region.h; }
};

}  // namespace zv
