/*
 * Builds the list piece by piece: each rectangle is cut by every piece kept so far, and what is
 * left of it joins the list, so no two pieces share a pixel.
 */
#include "platform/render/disjoint_rects.h"

#include <algorithm>

namespace zv {

namespace {
// Appends what of `a` lies outside `b`: up to four bands.
void subtract(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    const int ax1 = a.x + a.w, ay1 = a.y + a.h, bx1 = b.x + b.w, by1 = b.y + b.h;
    if (b.x >= ax1 || bx1 <= a.x || b.y >= ay1 || by1 <= a.y) {
        out.push_back(a);
        return;
    }
    // Full-width bands above and below, then the sides between top and bottom: {0,0,10,10} less
    // {4,4,2,2} leaves areas 40, 40, 8 and 8, which is 100 - 4.
    const int top = std::max(a.y, b.y), bottom = std::min(ay1, by1);
    if (b.y > a.y) out.push_back({a.x, a.y, a.w, b.y - a.y});
    if (by1 < ay1) out.push_back({a.x, by1, a.w, ay1 - by1});
    if (b.x > a.x) out.push_back({a.x, top, b.x - a.x, bottom - top});
    if (bx1 < ax1) out.push_back({bx1, top, ax1 - bx1, bottom - top});
}
}  // namespace

std::vector<PixelRect> DisjointPieces(const std::vector<PixelRect>& rects) {
    std::vector<PixelRect> out, pending, next;
    for (const PixelRect& r : rects) {
        if (r.w <= 0 || r.h <= 0) continue;
        pending.assign(1, r);
        // Stops early once nothing is left, as for a repeated rectangle.
        for (size_t i = 0, kept = out.size(); i < kept && !pending.empty(); ++i) {
            next.clear();
            for (const PixelRect& p : pending) subtract(p, out[i], next);
            pending.swap(next);
        }
        out.insert(out.end(), pending.begin(), pending.end());
    }
    return out;
}

}  // namespace zv
