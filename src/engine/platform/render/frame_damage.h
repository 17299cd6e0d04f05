// Which parts of the output a new frame changes, from its draw list and the last one's:
// every AddTriangles call (an item) is reduced to a signature (texture, texture version,
// vertices, indices) and its bounds. Items of the two frames are matched in order (common
// start, common end, then in-order matches in between); an item without a match damages
// its bounds, in the frame it belongs to. Pixels covered only by matched items see the
// same items in the same order in both frames, so redrawing the damaged rectangles alone
// (clipped, over what the last frame left) gives the whole new frame.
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
    struct Signature {
        uint64_t hash = 0;
        PixelRect bounds;  // unclipped
    };
    void signaturesOf(const DrawList& list, Vec2 canvasSize, Vec2 output, const DrawState* state,
                      std::vector<Signature>& out) const;
    void add(PixelRect r);

    std::vector<Signature> last_, next_;
    // The last frame's textures stay alive until the next comparison, so that no new texture
    // can take the address (and so the signature) of one the last frame drew.
    std::vector<std::shared_ptr<Texture>> lastTextures_;
    std::vector<PixelRect> rects_;
    Vec2 lastCanvas_{-1, -1}, lastOutput_{-1, -1};
    bool valid_ = false;
    float damagedShare_ = 0;
};

}  // namespace zv
