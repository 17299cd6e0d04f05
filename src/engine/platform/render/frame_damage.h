// Which parts of the output a new frame changes, from its draw list and the last one's:
// items (AddTriangles calls) of the two frames are matched in order: the common start and
// the common end compared byte for byte (texture, texture version, vertices, indices) with a
// copy of the last list, then in-order matches in between by a signature of the same. An item
// without a match damages its bounds, in the frame it belongs to. A frame where little
// changed costs a compare of its items, not a hash and bounds of each. Pixels covered only by matched items
// see the same items in the same order in both frames, so redrawing the damaged rectangles alone (clipped,
// over what the last frame left) gives the whole new frame.
//
// The backend may add what the list does not say: a key per command for what it draws the
// command with (a page that became drawable, or was uploaded again, changes its items), and
// the items it leaves out as hidden (platform/render/occlusion.h): those damage nothing.
//
// Rectangles are in output pixels, origin top-left, y down, grown to whole pixels plus a
// pixel of margin, clipped to the output, and merged into a few (kMaxRects).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace zv {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    long long area() const { return static_cast<long long>(w) * h; }
};

// What the backend draws a list with, beside the list itself.
struct DrawState {
    std::vector<uint64_t> commandKeys;  // per command (0: skipped); empty: none
    std::vector<uint8_t> hiddenItems;   // per item, 1: left out; empty: none
};

class FrameDamage {
  public:
    static constexpr size_t kMaxRects = 8;

    // Compares `list` (canvas units mapped onto `output` pixels, canvas y up) with the list
    // of the last call and keeps it for the next. The whole output is damaged on the first
    // call, after Invalidate and when the output or canvas size changes.
    const std::vector<PixelRect>& Compare(const DrawList& list, Vec2 canvasSize, Vec2 output,
                                          const DrawState* state = nullptr);
    // The next Compare damages everything (a lost or resized target).
    void Invalidate() { valid_ = false; }
    // Damaged area of the last Compare, as a share of the output (0..1).
    float damagedShare() const { return damagedShare_; }
    // Pixel bounds (unclipped) of item `i` of the list given to the last Compare.
    const PixelRect& itemBounds(size_t i) const { return last_[i].bounds; }

  private:
    // An item of a compared frame: what it draws with, where its data lies (in the list given,
    // then in the kept copy), and its signature and bounds once worked out.
    struct Entry {
        const Texture* texture = nullptr;
        uint32_t version = 0;
        uint64_t key = 0;
        bool hidden = false;
        bool hashed = false;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        uint64_t hash = 0;
        PixelRect bounds;  // unclipped
    };
    // What a command draws with, as compared.
    struct CommandDraw {
        const Texture* texture = nullptr;
        uint32_t version = 0;
        uint64_t key = 0;
        bool operator==(const CommandDraw&) const = default;
    };
    // Whether `list` is the last list again, byte for byte, drawn with the same (then nothing
    // is damaged and what was worked out for it stands).
    bool sameListAsLast(const DrawList& list, const std::vector<uint8_t>& hidden) const;
    void entriesOf(const DrawList& list, const DrawState* state);
    bool sameAsLast(const DrawList& list, size_t item, size_t lastItem) const;
    PixelRect boundsOf(const Vertex* vertices, uint32_t count, Vec2 canvas, Vec2 output) const;
    void add(PixelRect r);

    std::vector<Entry> last_, next_;
    // The last frame's vertices and indices, to compare the next frame's items with.
    std::vector<Vertex> lastVertices_;
    std::vector<uint32_t> lastIndices_;
    std::vector<DrawItem> lastItems_;
    std::vector<CommandDraw> lastCommands_, nextCommands_;
    std::vector<uint8_t> lastHidden_;  // per item, as the backend said (empty: none hidden)
    // The last frame's textures stay alive until the next comparison, so that no new texture
    // can take the address of one the last frame drew.
    std::vector<std::shared_ptr<Texture>> lastTextures_;
    std::vector<PixelRect> rects_;
    Vec2 lastCanvas_{-1, -1}, lastOutput_{-1, -1};
    bool valid_ = false;
    float damagedShare_ = 0;
};

}  // namespace zv
