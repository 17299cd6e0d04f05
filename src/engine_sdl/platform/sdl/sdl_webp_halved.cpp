/*
 * Reads the whole compressed file, then walks the page top to bottom in bands of up to 512 rows,
 * decoding each into one reused buffer and halving it into its place on the output surface. Any
 * failure sets `why` and returns null, freeing the surface if it was already made; on success the
 * caller owns the surface.
 */
#include "platform/sdl/sdl_webp_halved.h"

#include <webp/decode.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/sdl_halve.h"

namespace zv {

namespace {

constexpr int kBandRows = 512;  // even: each band halves on its own
constexpr int kOverlapRows = 2;

}  // namespace

SDL_Surface* DecodeWebpHalved(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WebPBitstreamFeatures features;
    // A file that could not be read arrives here as an empty vector. A side of 1 is refused
    // because its half rounds down to 0.
    if (bytes.empty() || WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK ||
        features.has_animation || features.width < 2 || features.height < 2) {
        *why = "not a still WebP image";
        return nullptr;
    }
    const int w = features.width, h = features.height, bpp = features.has_alpha ? 4 : 3;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w / 2, h / 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (!half) {
        *why = SDL_GetError();
        return nullptr;
    }
    const size_t pitch = static_cast<size_t>(w) * bpp;
    std::vector<uint8_t> band(pitch * (kBandRows + 2 * kOverlapRows));
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        const int keep = std::min(kBandRows, h - y0);
        // At h = 1280 the band at y0 = 512 decodes rows 510 to 1025, 516 in all, which just fills
        // the buffer; the first band has no rows above it and the last none below. `top` stays
        // even, so libwebp has no odd crop offset to round.
        const int top = std::max(0, y0 - kOverlapRows), bottom = std::min(h, y0 + keep + kOverlapRows);
        WebPDecoderConfig config;
        WebPInitDecoderConfig(&config);
        config.options.use_cropping = 1;
        config.options.crop_left = 0;
        config.options.crop_top = top;
        config.options.crop_width = w;
        config.options.crop_height = bottom - top;
        config.output.colorspace = features.has_alpha ? MODE_RGBA : MODE_RGB;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = band.data();
        config.output.u.RGBA.stride = static_cast<int>(pitch);
        config.output.u.RGBA.size = pitch * static_cast<size_t>(bottom - top);
        const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
        WebPFreeDecBuffer(&config.output);
        if (status != VP8_STATUS_OK) {
            *why =
                "libwebp error " + std::to_string(static_cast<int>(status)) + " at row " + std::to_string(y0);
            SDL_FreeSurface(half);
            return nullptr;
        }
        // Skips the overlap rows above the band: 2 at y0 = 512, none at y0 = 0. The output for y0
        // = 512 starts at row 256.
        const uint8_t* rows = band.data() + pitch * static_cast<size_t>(y0 - top);
        uint8_t* out = static_cast<uint8_t*>(half->pixels) + static_cast<size_t>(y0 / 2) * half->pitch;
        if (keep < 2) break;  // an odd last row: the whole page's halving drops it too
        if (bpp == 4)
            HalveRows<4>(rows, pitch, w, keep, out, half->pitch);
        else
            HalveRows<3>(rows, pitch, w, keep, out, half->pitch);
    }
    return half;
}

}  // namespace zv
