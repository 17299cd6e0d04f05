// Rectangles cut into pieces that do not overlap and cover the same pixels. A renderer that
// redraws damaged rectangles one after the other draws an overlap only once that way, and
// can put a stored picture back under all of them before it draws anything over it.
#pragma once

#include <vector>

#include "platform/render/frame_damage.h"

namespace zv {

// The pieces of `rects` (empty ones left out), in their order: each rectangle less what the
// ones before it already cover.
std::vector<PixelRect> DisjointPieces(const std::vector<PixelRect>& rects);

}  // namespace zv
