/*
 * Adds up, for each rectangle paired with each drawn item, the area the two share, so a pixel
 * under three items or in two rectangles is counted once for each.
 */
#include "platform/render/redraw_cost.h"

#include <algorithm>

namespace zv {

namespace {
long long overlapArea(const PixelRect& a, const PixelRect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both spans must be positive: boxes apart on both axes give two negative spans, and -2 times
    // -3 would count as 6 pixels.
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

long long ShadedPixels(const std::vector<ItemExtent>& items, const std::vector<PixelRect>& rects) {
    long long total = 0;
    for (const PixelRect& r : rects) {
        for (const ItemExtent& item : items) {
            if (!item.drawn) continue;
            PixelRect within = r;
            if (item.visible.w > 0) {
                const int x0 = std::max(r.x, item.visible.x), y0 = std::max(r.y, item.visible.y);
                const int x1 = std::min(r.x + r.w, item.visible.x + item.visible.w);
                const int y1 = std::min(r.y + r.h, item.visible.y + item.visible.h);
                if (x1 <= x0 || y1 <= y0) continue;
                within = {x0, y0, x1 - x0, y1 - y0};
            }
            total += overlapArea(item.bounds, within);
        }
    }
    return total;
}

}  // namespace zv
