// The half-size copies of pages for small windows: a 2 x 2 box filter into RGBA32, averaged
// with alpha weights so the colour of transparent pixels never bleeds into an edge.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace zv {

// `srcRows` rows of RGBA32 (kBytes 4) or RGB24 (kBytes 3) pixels, `srcWidth` a row, into
// srcRows / 2 rows of srcWidth / 2 RGBA32 pixels (at least one of each; an odd last row or
// column is dropped).
template <int kBytes>
void HalveRows(const uint8_t* src, size_t srcPitch, int srcWidth, int srcRows, uint8_t* dst, size_t dstPitch);

// A half-size RGBA32 copy of an RGBA32 or RGB24 surface; frees `full`. Null when the copy
// cannot be made (SDL_GetError says why).
SDL_Surface* Halve(SDL_Surface* full);

}  // namespace zv
