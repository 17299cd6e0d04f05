// Items of a draw list nobody can see: those whose every pixel a later opaque rectangle
// paints over (the backdrop gradient under a screen's opaque background, a screen left
// under a full-screen one). Skipping them gives the same pixels: an opaque pixel drawn
// over another replaces it whatever it was.
//
// A cover is an item of four vertices forming an axis-aligned rectangle, drawn as two
// triangles on one of its diagonals, with every vertex colour fully opaque and a command
// the caller vouches for (a solid colour, or a texture that is opaque and drawable now).
// An item is hidden when the covers after it paint over all of it that the output shows
// (one cover alone or several side by side). A cover's edge that lies on a row or column
// of pixel centres is taken a pixel inwards: whether those centres are filled is up to the
// rasteriser's fill rule.
//
// A large item the covers hide mostly but not wholly (a screen's backdrop showing only in a
// strip above the next one's) gets the box of what is left of it, in whole pixels: drawn
// clipped to that box it gives the same pixels, since everything outside is painted over.
//
// A list that draws what the last one did (the same items, vertices and indices, the same
// commands vouched for) keeps the last findings without a new search.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/frame_damage.h"

namespace zv {

class Occlusion {
  public:
    // Finds the hidden items of `list` (canvas units mapped onto `output` pixels).
    // `opaqueCommand(i)`: command i draws opaque pixels wherever its vertex colours are
    // opaque.
    void Find(const DrawList& list, Vec2 canvasSize, Vec2 output,
              const std::function<bool(size_t command)>& opaqueCommand);
    // One flag per item of the list given to the last Find (1: hidden).
    const std::vector<uint8_t>& hidden() const { return hidden_; }
    // Per item of the last Find: the part of the output (pixels, origin top-left, y down)
    // outside which the covers paint it over; an empty rectangle (w == 0): no such part, the
    // item is drawn as it is.
    const std::vector<PixelRect>& visibleBoxes() const { return visible_; }
    // Whether the covers left visible paint every pixel of the rectangle (output pixels,
    // origin top-left, y down): nothing drawn there before them shows.
    bool Paints(int x, int y, int w, int h) const;

  private:
    struct Box {
        float x0, y0, x1, y1;  // output pixels, y up
    };
    struct Cover {
        size_t item;
        Box box;  // edges on pixel centres already taken inwards
        float area;
    };
    static void subtract(const Box& a, const Box& cover, std::vector<Box>& out);
    // Whether `list` draws what the last Find's did, at the same size and with the same
    // commands vouched for (then its findings stand).
    bool sameAsLast(const DrawList& list, Vec2 canvas, Vec2 output) const;
    void keep(const DrawList& list, Vec2 canvas, Vec2 output);

    std::vector<uint8_t> hidden_;
    std::vector<PixelRect> visible_;
    std::vector<Cover> covers_;  // the largest few
    float outputHeight_ = 0;
    mutable std::vector<Box> left_, next_;
    // What the last Find looked at: a frame that changed nothing is not searched again.
    std::vector<uint8_t> opaque_, lastOpaque_;  // per command, 1: vouched for
    std::vector<DrawItem> lastItems_;
    std::vector<uint32_t> lastIndices_;
    std::vector<Vertex> lastVertices_;
    Vec2 lastCanvas_, lastOutput_;
    bool kept_ = false;
};

}  // namespace zv
