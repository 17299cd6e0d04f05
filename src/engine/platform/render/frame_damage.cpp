#include "platform/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace zv {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = mix(h, w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    return mix(h, tail ^ size);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Two rectangles are drawn as one when their union adds at most this many pixels to what
// both cover: a pass of its own costs about as much as drawing a small gap, not more.
constexpr long long kMergeWaste = 32 * 32;

long long overlap(const PixelRect& a, const PixelRect& b) {
    long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool worthMerging(const PixelRect& a, const PixelRect& b) {
    return unite(a, b).area() <= a.area() + b.area() - overlap(a, b) + kMergeWaste;
}

}  // namespace

void FrameDamage::signaturesOf(const DrawList& list, Vec2 canvas, Vec2 output, const DrawState* state,
                               std::vector<Signature>& out) const {
    out.clear();
    out.reserve(list.items.size());
    float sx = output.x / canvas.x, sy = output.y / canvas.y;
    const bool keyed = state && state->commandKeys.size() == list.commands.size();
    const bool hiding = state && state->hiddenItems.size() == list.items.size();
    for (size_t n = 0; n < list.items.size(); ++n) {
        const DrawItem& item = list.items[n];
        Signature s;
        if (hiding && state->hiddenItems[n]) {
            // Never drawn: matches any other hidden item and damages nothing (empty bounds).
            s.hash = 0x68696464656eull;
            out.push_back(s);
            continue;
        }
        const std::shared_ptr<Texture>& tex = list.commands[item.command].texture;
        uint64_t h = mix(reinterpret_cast<uintptr_t>(tex.get()), tex ? tex->version : 0);
        if (keyed) h = mix(h, state->commandKeys[item.command]);
        h = hashBytes(h, list.vertices.data() + item.firstVertex, item.vertexCount * sizeof(Vertex));
        for (uint32_t i = 0; i < item.indexCount; ++i)
            h = mix(h, list.indices[item.firstIndex + i] - item.firstVertex);
        s.hash = h;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            Vec2 p = list.vertices[item.firstVertex + i].position;
            float px = p.x * sx, py = output.y - p.y * sy;
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
        if (item.vertexCount > 0 && std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) &&
            std::isfinite(y1)) {
            // A pixel of margin: edges are sampled at pixel centres and filtered linearly.
            auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f)) - 1; };
            auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f)) + 1; };
            s.bounds = {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
        }
        out.push_back(s);
    }
}

void FrameDamage::add(PixelRect r) {
    int w = static_cast<int>(lastOutput_.x), h = static_cast<int>(lastOutput_.y);
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 <= x0 || y1 <= y0) return;
    r = {x0, y0, x1 - x0, y1 - y0};
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            if (worthMerging(rects_[i], r)) {
                r = unite(rects_[i], r);
                rects_.erase(rects_.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        if (!merged) break;
    }
    rects_.push_back(r);
    if (rects_.size() <= kMaxRects) return;
    // Too many passes: join the two whose union wastes the least.
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            long long waste = unite(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
            if (best < 0 || waste < best) best = waste, bi = i, bj = j;
        }
    PixelRect u = unite(rects_[bi], rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<long>(bj));
    rects_.erase(rects_.begin() + static_cast<long>(bi));
    add(u);
}

const std::vector<PixelRect>& FrameDamage::Compare(const DrawList& list, Vec2 canvas, Vec2 output,
                                                   const DrawState* state) {
    rects_.clear();
    damagedShare_ = 0;
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) {
        valid_ = false;
        last_.clear();
        return rects_;
    }
    signaturesOf(list, canvas, output, state, next_);
    bool whole = !valid_ || canvas != lastCanvas_ || output != lastOutput_;
    lastCanvas_ = canvas;
    lastOutput_ = output;
    valid_ = true;
    if (whole) {
        rects_.push_back({0, 0, static_cast<int>(output.x), static_cast<int>(output.y)});
    } else {
        size_t n0 = last_.size(), n1 = next_.size(), pre = 0, suf = 0;
        while (pre < n0 && pre < n1 && last_[pre].hash == next_[pre].hash) ++pre;
        while (suf < n0 - pre && suf < n1 - pre && last_[n0 - 1 - suf].hash == next_[n1 - 1 - suf].hash)
            ++suf;
        // In between, match in order: each new item takes the first unused old one with its
        // signature after the last match.
        struct Seen {
            std::vector<size_t> at;
            size_t next = 0;
        };
        std::unordered_map<uint64_t, Seen> old;
        for (size_t i = pre; i < n0 - suf; ++i) old[last_[i].hash].at.push_back(i);
        std::vector<bool> oldMatched(n0, false);
        size_t after = pre;  // old items before this index can no longer match
        for (size_t j = pre; j < n1 - suf; ++j) {
            auto it = old.find(next_[j].hash);
            bool matched = false;
            if (it != old.end()) {
                Seen& s = it->second;
                while (s.next < s.at.size() && s.at[s.next] < after) ++s.next;
                if (s.next < s.at.size()) {
                    oldMatched[s.at[s.next]] = true;
                    after = s.at[s.next] + 1;
                    ++s.next;
                    matched = true;
                }
            }
            if (!matched) add(next_[j].bounds);
        }
        for (size_t i = pre; i < n0 - suf; ++i)
            if (!oldMatched[i]) add(last_[i].bounds);
    }
    std::swap(last_, next_);
    lastTextures_.clear();
    for (const DrawCommand& c : list.commands) lastTextures_.push_back(c.texture);
    long long total = 0;
    for (const PixelRect& r : rects_) total += r.area();
    long long all = static_cast<long long>(output.x) * static_cast<long long>(output.y);
    // Most of the screen changed: one pass over all of it is cheaper than several.
    if (rects_.size() > 1 && total * 10 > all * 6) {
        rects_.assign(1, {0, 0, static_cast<int>(output.x), static_cast<int>(output.y)});
        total = all;
    }
    damagedShare_ = all > 0 ? static_cast<float>(std::min(total, all)) / static_cast<float>(all) : 0;
    return rects_;
}

}  // namespace zv
