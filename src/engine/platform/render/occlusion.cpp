#include "platform/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Only this many covers, the largest, are looked at: a screen has one or two.
constexpr size_t kMaxCovers = 4;
// Smaller rectangles hide too little to pay for the test.
constexpr float kMinCoverShare = 0.05f;

bool opaqueColour(const Color& c) {
    // The backend draws with 8-bit colours: what rounds to 255 is opaque.
    return c.a * 255.f + 0.5f >= 255.f;
}

// The rectangle a four-vertex item fills, when it is one.
bool coverBox(const DrawList& list, const DrawItem& item, Box& box) {
    if (item.vertexCount != 4 || item.indexCount != 6) return false;
    const Vertex* v = list.vertices.data() + item.firstVertex;
    float xs[2] = {v[0].position.x, v[0].position.x}, ys[2] = {v[0].position.y, v[0].position.y};
    for (int i = 0; i < 4; ++i) {
        if (!opaqueColour(v[i].color)) return false;
        xs[0] = std::min(xs[0], v[i].position.x), xs[1] = std::max(xs[1], v[i].position.x);
        ys[0] = std::min(ys[0], v[i].position.y), ys[1] = std::max(ys[1], v[i].position.y);
    }
    if (!(xs[0] < xs[1]) || !(ys[0] < ys[1]) || !std::isfinite(xs[0] + xs[1] + ys[0] + ys[1])) return false;
    // Each vertex on its own corner (bit 0: right, bit 1: top).
    int corner[4], seen = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = v[i].position;
        bool left = p.x == xs[0], right = p.x == xs[1], bottom = p.y == ys[0], top = p.y == ys[1];
        if (!(left || right) || !(bottom || top)) return false;
        corner[i] = (right ? 1 : 0) | (top ? 2 : 0);
        seen |= 1 << corner[i];
    }
    if (seen != 0xF) return false;
    // Two triangles of three corners each cover the rectangle when the corners they leave
    // out are opposite ones (they share the other diagonal).
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            uint32_t idx = list.indices[item.firstIndex + t * 3 + k];
            if (idx < item.firstVertex || idx >= item.firstVertex + 4) return false;
            used |= 1 << corner[idx - item.firstVertex];
        }
        if (__builtin_popcount(static_cast<unsigned>(used)) != 3) return false;
        missing[t] = __builtin_ctz(static_cast<unsigned>(~used & 0xF));
    }
    if ((missing[0] ^ missing[1]) != 3) return false;
    box = {xs[0], ys[0], xs[1], ys[1]};
    return true;
}

}  // namespace

void FindHiddenItems(const DrawList& list, Vec2 canvas, Vec2 output,
                     const std::function<bool(size_t command)>& opaqueCommand, std::vector<uint8_t>& hidden) {
    hidden.assign(list.items.size(), 0);
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) return;
    const float sx = output.x / canvas.x, sy = output.y / canvas.y;
    const float minArea = kMinCoverShare * output.x * output.y;

    // Covers in output pixels (y up, as the canvas), edges a pixel inwards unless past the output.
    struct Cover {
        size_t item;
        Box box;
        float area;
    };
    std::vector<Cover> covers;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Box b;
        if (!coverBox(list, list.items[i], b)) continue;
        b = {b.x0 * sx, b.y0 * sy, b.x1 * sx, b.y1 * sy};
        b.x0 = b.x0 <= 0 ? -INFINITY : b.x0 + 1;
        b.y0 = b.y0 <= 0 ? -INFINITY : b.y0 + 1;
        b.x1 = b.x1 >= output.x ? INFINITY : b.x1 - 1;
        b.y1 = b.y1 >= output.y ? INFINITY : b.y1 - 1;
        float w = std::min(b.x1, output.x) - std::max(b.x0, 0.f);
        float h = std::min(b.y1, output.y) - std::max(b.y0, 0.f);
        if (w <= 0 || h <= 0 || w * h < minArea) continue;
        if (!opaqueCommand(list.items[i].command)) continue;
        covers.push_back({i, b, w * h});
    }
    if (covers.empty()) return;
    if (covers.size() > kMaxCovers) {
        std::partial_sort(covers.begin(), covers.begin() + kMaxCovers, covers.end(),
                          [](const Cover& a, const Cover& b) { return a.area > b.area; });
        covers.resize(kMaxCovers);
    }
    size_t lastCover = 0;
    for (const Cover& c : covers) lastCover = std::max(lastCover, c.item);

    for (size_t i = 0; i < lastCover; ++i) {
        const DrawItem& item = list.items[i];
        if (item.vertexCount == 0) continue;
        Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (uint32_t k = 0; k < item.vertexCount; ++k) {
            Vec2 p = list.vertices[item.firstVertex + k].position;
            b.x0 = std::min(b.x0, p.x * sx), b.x1 = std::max(b.x1, p.x * sx);
            b.y0 = std::min(b.y0, p.y * sy), b.y1 = std::max(b.y1, p.y * sy);
        }
        if (!std::isfinite(b.x0 + b.x1 + b.y0 + b.y1)) continue;
        // What the output shows of it.
        b = {std::max(b.x0, 0.f), std::max(b.y0, 0.f), std::min(b.x1, output.x), std::min(b.y1, output.y)};
        for (const Cover& c : covers) {
            if (c.item <= i) continue;
            if (c.box.x0 <= b.x0 && c.box.y0 <= b.y0 && c.box.x1 >= b.x1 && c.box.y1 >= b.y1) {
                hidden[i] = 1;
                break;
            }
        }
    }
}

}  // namespace zv
