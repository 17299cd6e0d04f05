// Lossy WebP for atlas pages and backgrounds, and the measure that decides whether it is
// used: the packer keeps a lossy page only when it stays visually equal to the lossless one.
#pragma once

#include <cairo.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "png_io.h"

namespace zvart {

// `quality` 0..100 for the colour; the alpha channel stays lossless, so sprite outlines and
// the bled edge colours keep their exact coverage. `opaque`: written without alpha. Empty on
// failure.
inline std::vector<uint8_t> EncodeWebpLossy(cairo_surface_t* surface, float quality, bool opaque) {
    std::vector<uint8_t> img = StraightRgba(surface);
    if (img.empty()) return {};
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DRAWING, quality)) return {};
    config.method = 6;
    config.alpha_quality = 100;
    config.alpha_compression = 1;
    config.use_sharp_yuv = 1;  // crisp colour edges of the flat art despite 4:2:0 chroma
    config.exact = 1;          // keep the colour of transparent pixels: linear filtering reads it
    config.thread_level = 0;   // same input, same bytes
    WebPPicture pic;
    if (!WebPPictureInit(&pic)) return {};
    pic.width = cairo_image_surface_get_width(surface);
    pic.height = cairo_image_surface_get_height(surface);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    bool ok = false;
    if (opaque) {
        std::vector<uint8_t> rgb(size_t(pic.width) * size_t(pic.height) * 3);
        for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
            for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = img[i * 4 + c];
        ok = WebPPictureImportRGB(&pic, rgb.data(), pic.width * 3) != 0;
    } else {
        ok = WebPPictureImportRGBA(&pic, img.data(), pic.width * 4) != 0;
    }
    ok = ok && WebPEncode(&config, &pic);
    std::vector<uint8_t> out;
    if (ok) out.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&pic);
    WebPMemoryWriterClear(&writer);
    return out;
}

// Peak signal-to-noise ratio (dB) of an encoded WebP against the page it was made from, over
// what a player sees: colour times coverage, and the coverage, of every pixel that is not
// transparent in either. Below 0 when the file cannot be decoded.
inline double WebpPsnr(const std::vector<uint8_t>& webp, cairo_surface_t* surface) {
    std::vector<uint8_t> ref = StraightRgba(surface);
    int w = 0, h = 0;
    uint8_t* dec = WebPDecodeRGBA(webp.data(), webp.size(), &w, &h);
    if (!dec) return -1;
    if (w != cairo_image_surface_get_width(surface) || h != cairo_image_surface_get_height(surface)) {
        WebPFree(dec);
        return -1;
    }
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        const uint8_t* a = &ref[i * 4];
        const uint8_t* b = &dec[i * 4];
        if (a[3] == 0 && b[3] == 0) continue;
        for (int c = 0; c < 3; ++c) {
            double d = (a[c] * a[3] - b[c] * b[3]) / 255.0;
            sum += d * d;
        }
        double d = double(a[3]) - double(b[3]);
        sum += d * d;
        count += 4;
    }
    WebPFree(dec);
    if (count == 0 || sum == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 * double(count) / sum);
}

}  // namespace zvart
