#include "platform/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zv {

namespace {

// Only this many covers, the largest, are looked at: a screen has a few.
constexpr size_t kMaxCovers = 4;
// Smaller rectangles hide too little to pay for the test.
constexpr float kMinCoverShare = 0.05f;
// An item partly hidden is clipped to what is left of it when that saves at least this
// share of the output (smaller savings do not pay for a draw call of its own).
constexpr float kMinClipSaving = 0.05f;

bool opaqueColour(const Color& c) {
    // The backend draws with 8-bit colours: what rounds to 255 is opaque.
    return c.a * 255.f + 0.5f >= 255.f;
}

// The rectangle a four-vertex item fills, when it is one.
bool coverBox(const DrawList& list, const DrawItem& item, float box[4]) {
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
    box[0] = xs[0], box[1] = ys[0], box[2] = xs[1], box[3] = ys[1];
    return true;
}

// A cover's edge in pixels, moved a pixel inwards (`in`: +1 or -1) when it lies on a row or
// column of pixel centres: whether such a centre is filled depends on the rasteriser's
// fill rule, so it is not counted as covered. Other edges cover their pixels for sure.
float inward(float edge, float in) {
    float frac = edge - std::floor(edge);
    return std::fabs(frac - 0.5f) < 1.f / 64 ? edge + in : edge;
}

}  // namespace

// Appends the parts of `a` outside `cover` (up to four boxes; empty ones left out).
void Occlusion::subtract(const Box& a, const Box& cover, std::vector<Box>& out) {
    auto add = [&](Box b) {
        if (b.x0 < b.x1 && b.y0 < b.y1) out.push_back(b);
    };
    if (cover.x0 >= a.x1 || cover.x1 <= a.x0 || cover.y0 >= a.y1 || cover.y1 <= a.y0) {
        out.push_back(a);
        return;
    }
    add({a.x0, a.y0, a.x1, std::max(a.y0, cover.y0)});  // below
    add({a.x0, std::min(a.y1, cover.y1), a.x1, a.y1});  // above
    const float y0 = std::max(a.y0, cover.y0), y1 = std::min(a.y1, cover.y1);
    add({a.x0, y0, std::max(a.x0, cover.x0), y1});  // left
    add({std::min(a.x1, cover.x1), y0, a.x1, y1});  // right
}

void Occlusion::Find(const DrawList& list, Vec2 canvas, Vec2 output,
                     const std::function<bool(size_t command)>& opaqueCommand) {
    opaque_.resize(list.commands.size());
    for (size_t c = 0; c < opaque_.size(); ++c) opaque_[c] = opaqueCommand(c) ? 1 : 0;
    if (sameAsLast(list, canvas, output)) return;  // the same covers hide the same items
    hidden_.assign(list.items.size(), 0);
    visible_.assign(list.items.size(), PixelRect{});
    covers_.clear();
    outputHeight_ = output.y;
    keep(list, canvas, output);
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) return;
    const float sx = output.x / canvas.x, sy = output.y / canvas.y;
    const float minArea = kMinCoverShare * output.x * output.y;

    std::vector<Cover>& covers = covers_;
    for (size_t i = 0; i < list.items.size(); ++i) {
        float c[4];
        if (!coverBox(list, list.items[i], c)) continue;
        Box b{inward(c[0] * sx, 1), inward(c[1] * sy, 1), inward(c[2] * sx, -1), inward(c[3] * sy, -1)};
        float w = std::min(b.x1, output.x) - std::max(b.x0, 0.f);
        float h = std::min(b.y1, output.y) - std::max(b.y0, 0.f);
        if (w <= 0 || h <= 0 || w * h < minArea) continue;
        if (!opaque_[list.items[i].command]) continue;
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

    std::vector<Box>& left = left_;
    std::vector<Box>& next = next_;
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
        // What the output shows of it, less what each later cover paints over: a
        // background and the banner under it hide the backdrop together.
        left.assign(1, {std::max(b.x0, 0.f), std::max(b.y0, 0.f), std::min(b.x1, output.x),
                        std::min(b.y1, output.y)});
        for (const Cover& c : covers) {
            if (c.item <= i) continue;
            next.clear();
            for (const Box& p : left) subtract(p, c.box, next);
            left.swap(next);
            if (left.empty()) break;
        }
        if (left.empty()) {
            hidden_[i] = 1;
            continue;
        }
        // What is left, as one box grown to whole pixels: a pixel outside it has its centre
        // under a cover.
        Box keep = left.front();
        for (const Box& p : left)
            keep = {std::min(keep.x0, p.x0), std::min(keep.y0, p.y0), std::max(keep.x1, p.x1),
                    std::max(keep.y1, p.y1)};
        const float whole = (std::min(b.x1, output.x) - std::max(b.x0, 0.f)) *
                            (std::min(b.y1, output.y) - std::max(b.y0, 0.f));
        if (whole - (keep.x1 - keep.x0) * (keep.y1 - keep.y0) < kMinClipSaving * output.x * output.y)
            continue;
        const int x0 = static_cast<int>(std::floor(keep.x0)), x1 = static_cast<int>(std::ceil(keep.x1));
        const int top = static_cast<int>(std::floor(output.y - keep.y1));
        const int bottom = static_cast<int>(std::ceil(output.y - keep.y0));
        visible_[i] = {x0, top, x1 - x0, bottom - top};
    }
}

bool Occlusion::sameAsLast(const DrawList& list, Vec2 canvas, Vec2 output) const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return kept_ && canvas == lastCanvas_ && output == lastOutput_ && opaque_ == lastOpaque_ &&
           same(list.items, lastItems_) && same(list.indices, lastIndices_) &&
           same(list.vertices, lastVertices_);
}

void Occlusion::keep(const DrawList& list, Vec2 canvas, Vec2 output) {
    kept_ = true;
    lastCanvas_ = canvas;
    lastOutput_ = output;
    lastOpaque_ = opaque_;
    lastItems_.assign(list.items.begin(), list.items.end());
    lastIndices_.assign(list.indices.begin(), list.indices.end());
    lastVertices_.assign(list.vertices.begin(), list.vertices.end());
}

bool Occlusion::Paints(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return true;
    const float top = outputHeight_ - static_cast<float>(y);
    left_.assign(1, {static_cast<float>(x), top - static_cast<float>(h), static_cast<float>(x + w), top});
    for (const Cover& c : covers_) {
        // A cover that is hidden itself is never drawn: the one over it paints instead.
        if (hidden_[c.item]) continue;
        next_.clear();
        for (const Box& p : left_) subtract(p, c.box, next_);
        left_.swap(next_);
        if (left_.empty()) return true;
    }
    return false;
}

}  // namespace zv
