// Textured triangles for SDL's software renderer (the one a machine without any GL driver
// gets). SDL 2.26 draws a textured triangle that is not half of an evenly coloured, upright
// rectangle with 32-bit fixed-point sums: it multiplies a texel coordinate by the triangle's
// area (in eighths of a pixel) in an int, which overflows once a picture of about 1000 px
// covers a 540 x 960 window (a 260 px one a 1080 x 1920 window). The texel it then reads
// lies far outside the texture: wrong colours, or SIGSEGV in SDL_RenderPresent, where the
// software renderer runs its queue.
//
// Such draws are cut into smaller triangles first: every triangle of the draw is quartered
// (at its edges' midpoints) as often as its worst triangle needs, so an edge two triangles
// shared is still shared by their pieces and no seam opens between them. What SDL draws as
// a rectangle instead (an upright, evenly coloured quad whose corners come in the order SDL
// looks for; not the draw list's order) is left as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::detail {

// One draw's geometry in SDL_RenderGeometryRaw's layout: xy pairs in pixels, uv pairs,
// RGBA bytes per vertex, 32-bit indices.
struct SoftwareGeometry {
    std::vector<float> xy, uv;
    std::vector<uint8_t> colors;
    std::vector<uint32_t> indices;
};

// How many times the triangles SDL would draw as triangles (`indices` into the vertex arrays)
// must be quartered before its software renderer can draw them with a texW x texH texture:
// 0 when the draw can go as it is, -1 when even kMaxSoftwareSplits quarterings would not do (a
// triangle far bigger than any window). Pairs SDL draws as one rectangle do not count.
constexpr int kMaxSoftwareSplits = 6;
int SoftwareSplitsNeeded(const float* xy, const float* uv, const uint8_t* colors, const uint32_t* indices,
                         size_t indexCount, int texW, int texH);

// The draw with those triangles quartered `splits` times and its rectangles as they were, in
// its order, into `out`.
void SplitTriangles(const float* xy, const float* uv, const uint8_t* colors, const uint32_t* indices,
                    size_t indexCount, int splits, SoftwareGeometry& out);

}  // namespace zv::detail
