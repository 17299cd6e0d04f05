// Base of everything the UI pass draws (images, texts, raw images, particles, skeletons).
// The UI pass walks the scene in draw order (parents before children, siblings in order),
// multiplies canvas-group alphas down the tree, and asks each active Graphic to append its
// triangles to the frame's draw list.
#pragma once

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"
#include "platform/scene/component.h"

namespace zv {

struct GraphicContext {
    Affine2 localToCanvas;  // the object's rectangle space (pivot at origin) to canvas units
    Rect localRect;         // the object's rectangle in that space
    float alpha = 1;        // product of enclosing canvas-group alphas
    // Output pixels per canvas unit (texts rasterise at this density to stay sharp).
    float pixelsPerUnit = 1;
};

class Graphic : public Component {
  public:
    Color color = Color::white();
    // Whether raycasts (and so pointer events and clicks) can hit this graphic.
    bool raycastTarget = true;

    // Appends this graphic's triangles. Called once per frame while active and enabled.
    virtual void Populate(DrawList& out, const GraphicContext& ctx) = 0;

  protected:
    Graphic() : Component(Role::Graphic) {}
    // The colour a vertex gets: own colour with the groups' alpha folded in.
    Color vertexColor(const GraphicContext& ctx) const { return color.withAlpha(color.a * ctx.alpha); }
};

}  // namespace zv
