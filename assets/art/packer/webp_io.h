// Lossless WebP writing for atlas pages (libwebp): for the game's flat vector art it is
// usually a good deal smaller than the best PNG, and SDL2_image reads it.
#pragma once

#include <cairo.h>
#include <webp/encode.h>

#include <cstdint>
#include <vector>

#include "png_io.h"

namespace zvart {

// Empty on failure. The pixels are the same straight, edge-bled RGBA the PNG writer stores.
inline std::vector<uint8_t> EncodeWebpLossless(cairo_surface_t* surface) {
    std::vector<uint8_t> img = StraightRgba(surface);
    if (img.empty()) return {};
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 6)) return {};
    config.exact = 1;  // keep the colour of transparent pixels: linear filtering reads it
    WebPPicture pic;
    if (!WebPPictureInit(&pic)) return {};
    pic.use_argb = 1;
    pic.width = cairo_image_surface_get_width(surface);
    pic.height = cairo_image_surface_get_height(surface);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    bool ok = WebPPictureImportRGBA(&pic, img.data(), pic.width * 4) && WebPEncode(&config, &pic);
    std::vector<uint8_t> out;
    if (ok) out.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&pic);
    WebPMemoryWriterClear(&writer);
    return out;
}

}  // namespace zvart
