// Items of a draw list nobody can see: those whose every pixel a later opaque rectangle
// paints over (the backdrop gradient under a screen's opaque background, a screen left
// under a full-screen one). Skipping them gives the same pixels: an opaque pixel drawn
// over another replaces it whatever it was.
//
// A cover is an item of four vertices forming an axis-aligned rectangle, drawn as two
// triangles on one of its diagonals, with every vertex colour fully opaque and a command
// the caller vouches for (a solid colour, or a texture that is opaque and drawable now).
// Its edges are taken a pixel inwards, except where it reaches past the output's edge, so
// a pixel centre lying exactly on an edge never counts as covered.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/draw_list.h"

namespace zv {

// Fills `hidden` with one flag per item of `list` (canvas units mapped onto `output`
// pixels). `opaqueCommand(i)`: command i draws opaque pixels wherever its vertex colours
// are opaque.
void FindHiddenItems(const DrawList& list, Vec2 canvasSize, Vec2 output,
                     const std::function<bool(size_t command)>& opaqueCommand, std::vector<uint8_t>& hidden);

}  // namespace zv
