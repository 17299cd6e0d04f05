// How many pixels a redraw shades, to choose between redrawing a frame's damaged rectangles
// one by one and drawing it whole: every item a rectangle touches is drawn into the part of
// the rectangle its bounds reach, so on a screen where much moves (two dozen dancers) the
// backgrounds under several rectangles cost more than one whole frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/frame_damage.h"

namespace zv {

struct ItemExtent {
    PixelRect bounds;   // output pixels, y down
    PixelRect visible;  // clipped to this when w > 0 (platform/render/occlusion.h)
    bool drawn = true;  // false: hidden or not drawable
};

// Pixels shaded by drawing the items into each of `rects` (clipped to it).
long long ShadedPixels(const std::vector<ItemExtent>& items, const std::vector<PixelRect>& rects);

}  // namespace zv
