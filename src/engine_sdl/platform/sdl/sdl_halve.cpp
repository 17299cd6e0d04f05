/*
 * Shrinks a picture by averaging 2 x 2 blocks of source pixels into one RGBA32 pixel. Halve makes
 * the destination surface, picks the row loop by pixel format and consumes its input; HalveRows
 * works on bare memory, so it can also be run on a band of rows. Blocks of four opaque pixels take
 * a short path, the rest are weighted by alpha.
 */
#include "platform/sdl/sdl_halve.h"

#include <algorithm>

namespace zv {

template <int kBytes>
void HalveRows(const uint8_t* src, size_t srcPitch, int srcWidth, int srcRows, uint8_t* dst,
               size_t dstPitch) {
    const int w = std::max(1, srcWidth / 2), h = std::max(1, srcRows / 2);
    for (int y = 0; y < h; ++y) {
        // The clamps matter when a side is a single pixel: with srcRows 1, both r0 and r1 are row
        // 0. With 5 rows, h is 2 and rows 0 to 3 are read.
        const uint8_t* r0 = src + static_cast<size_t>(std::min(2 * y, srcRows - 1)) * srcPitch;
        const uint8_t* r1 = src + static_cast<size_t>(std::min(2 * y + 1, srcRows - 1)) * srcPitch;
        uint8_t* out = dst + static_cast<size_t>(y) * dstPitch;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, srcWidth - 1) * kBytes,
                      x1 = std::min(2 * x + 1, srcWidth - 1) * kBytes;
            const uint8_t* p[4] = {r0 + x0, r0 + x1, r1 + x0, r1 + x1};
            // The kBytes test must come first: an RGB24 pixel has no fourth byte, and p[i][3]
            // would read its neighbour.
            if (kBytes == 3 || (p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
                // All four opaque (most of a page): the weighted mean is the plain one.
                for (int k = 0; k < 3; ++k)
                    out[x * 4 + k] = static_cast<uint8_t>((p[0][k] + p[1][k] + p[2][k] + p[3][k] + 2) / 4);
                out[x * 4 + 3] = 255;
                continue;
            }
            // One pixel of red 200 and alpha 255 beside three clear black ones gives a = 255 and
            // c[0] = 51000, so red stays 200 where a plain mean gives 50; the alpha becomes 64.
            unsigned a = 0, c[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
            for (const uint8_t* q : p) {
                a += q[kBytes - 1];
                for (int k = 0; k < 3; ++k) {
                    c[k] += q[k] * q[kBytes - 1];
                    plain[k] += q[k];
                }
            }
            for (int k = 0; k < 3; ++k)
                // Fully transparent: keep the bled colour the art gave those pixels.
                out[x * 4 + k] = static_cast<uint8_t>(a ? (c[k] + a / 2) / a : (plain[k] + 2) / 4);
            out[x * 4 + 3] = static_cast<uint8_t>((a + 2) / 4);
        }
    }
}

// The template's body is visible here alone, so other sources link to these two instances.
template void HalveRows<3>(const uint8_t*, size_t, int, int, uint8_t*, size_t);
template void HalveRows<4>(const uint8_t*, size_t, int, int, uint8_t*, size_t);

SDL_Surface* Halve(SDL_Surface* full) {
    const int w = std::max(1, full->w / 2), h = std::max(1, full->h / 2);
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (half) {
        const auto* src = static_cast<const uint8_t*>(full->pixels);
        auto* dst = static_cast<uint8_t*>(half->pixels);
        // Any format but RGB24 is read as four bytes a pixel with alpha last, so convert other
        // surfaces first.
        if (full->format->format == SDL_PIXELFORMAT_RGB24)
            HalveRows<3>(src, full->pitch, full->w, full->h, dst, half->pitch);
        else
            HalveRows<4>(src, full->pitch, full->w, full->h, dst, half->pitch);
    }
    // Freed even when no copy could be made: the caller must not touch `full` afterwards.
    SDL_FreeSurface(full);
    return half;
}

}  // namespace zv
