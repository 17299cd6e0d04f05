/*
 * Finds the output rectangles a new draw list changes by matching its items with a kept copy of
 * the last list. Compare() first looks for an identical frame, then matches items from both ends,
 * and hashes only the unmatched middle. Items left without a partner go to add(), which clips and
 * merges their bounds into a short list. The new entries and copies of the list's data then
 * replace the old ones, so each call depends on the state left by the one before.
 */
#include "platform/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace zv {

namespace {

// The running hash is part of the sum, so the order in which words are folded in matters, as it
// does for draw data.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Reads through memcpy, so the data needs no alignment: 20 bytes give two full words and a tail of
// 4 bytes.
uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = mix(h, w);
    }
    // The last 0 to 7 bytes are padded with zeros; the size is mixed in so that data differing
    // only in trailing zero bytes does not look the same.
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

// Shared pixels, or 0 when the two are apart or only touch.
long long overlap(const PixelRect& a, const PixelRect& b) {
    long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// For two 10x10 rectangles in one row, at x 0 and 100, the union is 1100 pixels against 200 +
// 1024, so they merge; at x 0 and 150 it is 1600 and they stay apart.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
    return unite(a, b).area() <= a.area() + b.area() - overlap(a, b) + kMergeWaste;
}

// What identifies an item's drawing for the matches in between: the same data sameAsLast
// compares, with indices relative to the item's first vertex.
uint64_t signatureOf(const Texture* texture, uint32_t version, uint64_t key, const Vertex* vertices,
                     uint32_t vertexCount, const uint32_t* indices, uint32_t indexCount, uint32_t base) {
    uint64_t h = mix(reinterpret_cast<uintptr_t>(texture), version);
    h = mix(h, key);
    h = hashBytes(h, vertices, vertexCount * sizeof(Vertex));
    for (uint32_t i = 0; i < indexCount; ++i) h = mix(h, indices[i] - base);
    return h;
}

// Never drawn: matches any other hidden item and damages nothing (empty bounds).
constexpr uint64_t kHiddenSignature = 0x68696464656eull;

}  // namespace

void FrameDamage::entriesOf(const DrawList& list, const DrawState* state) {
    // Keys and hidden flags count only when there is exactly one per command or item; with another
    // size they are ignored.
    const bool keyed = state && state->commandKeys.size() == list.commands.size();
    const bool hiding = state && state->hiddenItems.size() == list.items.size();
    next_.resize(list.items.size());
    for (size_t n = 0; n < list.items.size(); ++n) {
        const DrawItem& item = list.items[n];
        Entry& e = next_[n];
        // next_ is reused from an earlier frame, so its old hash, hashed flag and bounds must be
        // wiped here.
        e = Entry{};
        e.hidden = hiding && state->hiddenItems[n];
        if (e.hidden) {
            e.hash = kHiddenSignature;
            e.hashed = true;
            continue;
        }
        const Texture* tex = list.commands[item.command].texture.get();
        e.texture = tex;
        e.version = tex ? tex->version : 0;
        e.key = keyed ? state->commandKeys[item.command] : 0;
        e.firstVertex = item.firstVertex;
        e.vertexCount = item.vertexCount;
        e.firstIndex = item.firstIndex;
        e.indexCount = item.indexCount;
    }
}

// Compares raw bytes, cheaper parts first; the empty check keeps memcmp from being handed a null
// pointer.
bool FrameDamage::sameListAsLast(const DrawList& list, const std::vector<uint8_t>& hidden) const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return nextCommands_ == lastCommands_ && hidden == lastHidden_ && same(list.items, lastItems_) &&
           same(list.indices, lastIndices_) && same(list.vertices, lastVertices_);
}

bool FrameDamage::sameAsLast(const DrawList& list, size_t item, size_t lastItem) const {
    const Entry& a = next_[item];
    const Entry& b = last_[lastItem];
    // Two hidden items match whatever their data is, while an item that became hidden or visible
    // never matches.
    if (a.hidden || b.hidden) return a.hidden == b.hidden;
    if (a.texture != b.texture || a.version != b.version || a.key != b.key ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.vertexCount > 0 &&
        std::memcmp(list.vertices.data() + a.firstVertex, lastVertices_.data() + b.firstVertex,
                    a.vertexCount * sizeof(Vertex)) != 0)
        return false;
    const uint32_t* x = list.indices.data() + a.firstIndex;
    const uint32_t* y = lastIndices_.data() + b.firstIndex;
    if (a.firstVertex == b.firstVertex)
        return a.indexCount == 0 || std::memcmp(x, y, a.indexCount * sizeof(uint32_t)) == 0;
    // The items sit at different places in their vertex arrays, so offsets are compared: index 14
    // with first vertex 12 equals index 6 with first vertex 4.
    for (uint32_t i = 0; i < a.indexCount; ++i)
        if (x[i] - a.firstVertex != y[i] - b.firstVertex) return false;
    return true;
}

// Scales to pixels and flips y. On a 100x100 canvas shown at 200x200, a square from (10,80) to
// (20,90) covers pixels 20 to 40 both ways and gives {19,19,22,22} with the margin.
PixelRect FrameDamage::boundsOf(const Vertex* vertices, uint32_t count, Vec2 canvas, Vec2 output) const {
    const float sx = output.x / canvas.x, sy = output.y / canvas.y;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (uint32_t i = 0; i < count; ++i) {
        Vec2 p = vertices[i].position;
        float px = p.x * sx, py = output.y - p.y * sy;
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
    }
    if (count == 0 || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return {};
    // A pixel of margin: edges are sampled at pixel centres and filtered linearly.
    auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f)) - 1; };
    // The clamp keeps the conversion to int in range, and the widest span, about 2e8, still fits
    // an int.
    auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f)) + 1; };
    return {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
}

void FrameDamage::add(PixelRect r) {
    // Compare() stores the new output size before the first add(), so the clipping uses this
    // frame's size.
    int w = static_cast<int>(lastOutput_.x), h = static_cast<int>(lastOutput_.y);
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 <= x0 || y1 <= y0) return;
    r = {x0, y0, x1 - x0, y1 - y0};
    // A grown rectangle may now be worth merging with one already passed over, so the search
    // restarts after each merge. Each merge removes an entry, so it ends.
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
    // bj is the larger index, so erasing it first leaves bi pointing at the right entry.
    rects_.erase(rects_.begin() + static_cast<long>(bj));
    rects_.erase(rects_.begin() + static_cast<long>(bi));
    // The union may now merge with others, so it goes through add() again; two entries were
    // removed, so the list ends within kMaxRects.
    add(u);
}

// The returned reference is to rects_, which the next call overwrites.
const std::vector<PixelRect>& FrameDamage::Compare(const DrawList& list, Vec2 canvas, Vec2 output,
                                                   const DrawState* state) {
    rects_.clear();
    damagedShare_ = 0;
    // Without a usable size nothing is damaged and the last frame is forgotten, so the next usable
    // call damages the whole output.
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) {
        valid_ = false;
        last_.clear();
        return rects_;
    }
    const bool keyed = state && state->commandKeys.size() == list.commands.size();
    const bool hiding = state && state->hiddenItems.size() == list.items.size();
    nextCommands_.resize(list.commands.size());
    for (size_t c = 0; c < list.commands.size(); ++c) {
        const Texture* tex = list.commands[c].texture.get();
        // The version is copied because a texture can change its content while its address stays
        // the same.
        nextCommands_[c] = {tex, tex ? tex->version : 0, keyed ? state->commandKeys[c] : 0};
    }
    static const std::vector<uint8_t> noneHidden;
    const std::vector<uint8_t>& hidden = hiding ? state->hiddenItems : noneHidden;
    // A frame that changed nothing (a popup over a frozen screen) costs three compares.
    if (valid_ && canvas == lastCanvas_ && output == lastOutput_ && sameListAsLast(list, hidden))
        return rects_;
    entriesOf(list, state);
    // Must be worked out before the next lines overwrite the values it compares.
    bool whole = !valid_ || canvas != lastCanvas_ || output != lastOutput_;
    lastCanvas_ = canvas;
    lastOutput_ = output;
    valid_ = true;
    auto newBounds = [&](Entry& e) {
        if (!e.hidden)
            e.bounds = boundsOf(list.vertices.data() + e.firstVertex, e.vertexCount, canvas, output);
    };
    if (whole) {
        rects_.push_back({0, 0, static_cast<int>(output.x), static_cast<int>(output.y)});
        // Bounds are needed even when all is redrawn: itemBounds() reads them, and the next frame
        // damages them for items that disappear. Hashes wait until a comparison needs them.
        for (Entry& e : next_) newBounds(e);
    } else {
        // The common start and end keep what the last frame worked out (same data, same
        // mapping onto the output).
        auto keep = [&](size_t j, size_t i) {
            next_[j].bounds = last_[i].bounds;
            next_[j].hash = last_[i].hash;
            next_[j].hashed = last_[i].hashed;
        };
        // The suffix stops where the prefix ended, so no item is matched twice. With one new item
        // inserted after the second of five, pre is 2 and suf 3, leaving just that item in
        // between.
        size_t n0 = last_.size(), n1 = next_.size(), pre = 0, suf = 0;
        while (pre < n0 && pre < n1 && sameAsLast(list, pre, pre)) keep(pre, pre), ++pre;
        while (suf < n0 - pre && suf < n1 - pre && sameAsLast(list, n1 - 1 - suf, n0 - 1 - suf))
            keep(n1 - 1 - suf, n0 - 1 - suf), ++suf;
        // Old items get their signatures from the kept copies, which must therefore still hold the
        // last frame here.
        for (size_t i = pre; i < n0 - suf; ++i) {
            Entry& e = last_[i];
            if (e.hashed) continue;
            e.hash =
                signatureOf(e.texture, e.version, e.key, lastVertices_.data() + e.firstVertex, e.vertexCount,
                            lastIndices_.data() + e.firstIndex, e.indexCount, e.firstVertex);
            e.hashed = true;
        }
        for (size_t j = pre; j < n1 - suf; ++j) {
            Entry& e = next_[j];
            newBounds(e);
            if (e.hashed) continue;
            e.hash =
                signatureOf(e.texture, e.version, e.key, list.vertices.data() + e.firstVertex, e.vertexCount,
                            list.indices.data() + e.firstIndex, e.indexCount, e.firstVertex);
            e.hashed = true;
        }
        // In between, match in order: each new item takes the first unused old one with its
        // signature after the last match.
        struct Seen {
            std::vector<size_t> at;
            size_t next = 0;
        };
        std::unordered_map<uint64_t, Seen> old;
        for (size_t i = pre; i < n0 - suf; ++i) old[last_[i].hash].at.push_back(i);
        std::vector<bool> oldMatched(n0, false);
        // Matches may not cross, since a changed draw order can change overlapping pixels. From A
        // B C to C A B, C matches and moves this past the end, so A and B count as changed.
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
        // An old item without a partner damages the place it was drawn, so what lies beneath shows
        // again; an item that moved thus damages both places.
        for (size_t i = pre; i < n0 - suf; ++i)
            if (!oldMatched[i]) add(last_[i].bounds);
    }
    // From here the new frame becomes the last one. This has to follow the matching, which reads
    // the old entries and copies.
    std::swap(last_, next_);
    lastVertices_.assign(list.vertices.begin(), list.vertices.end());
    lastIndices_.assign(list.indices.begin(), list.indices.end());
    lastItems_.assign(list.items.begin(), list.items.end());
    std::swap(lastCommands_, nextCommands_);
    lastHidden_ = hidden;
    lastTextures_.clear();
    for (const DrawCommand& c : list.commands) lastTextures_.push_back(c.texture);
    long long total = 0;
    for (const PixelRect& r : rects_) total += r.area();
    // Rectangles may overlap, so total can count a pixel twice. On a 100x100 output, two of 3500
    // pixels pass the 60 percent limit and become one full pass; two of 3000 do not.
    long long all = static_cast<long long>(output.x) * static_cast<long long>(output.y);
    // Most of the screen changed: one pass over all of it is cheaper than several.
    if (rects_.size() > 1 && total * 10 > all * 6) {
        rects_.assign(1, {0, 0, static_cast<int>(output.x), static_cast<int>(output.y)});
        total = all;
    }
    // An output smaller than one pixel rounds down to an area of 0, which would otherwise be
    // divided by.
    damagedShare_ = all > 0 ? static_cast<float>(std::min(total, all)) / static_cast<float>(all) : 0;
    return rects_;
}

}  // namespace zv
