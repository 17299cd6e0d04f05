// Shared by the UI pass and the raycaster: canvas placement of each object computed once
// per visit from its parent's (RectTransform::localToCanvas walks every ancestor, which
// adds up over a deep tree drawn every frame). Same maths as RectTransform.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/rect_transform.h"

namespace zv::detail {

struct UiFrame {
    Affine2 toCanvas;  // the object's local space (pivot at origin) to canvas units
    Vec2 size;         // its rectangle size in local units
    Vec2 pivot;
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

// The frame of the roots' parent: the canvas rectangle, lower-left at the origin.
inline UiFrame CanvasFrame(Vec2 canvasSize) {
    return {Affine2{}, canvasSize, {0, 0}};
}

inline UiFrame ChildFrame(const UiFrame& parent, const RectTransform& rt) {
    Vec2 ps = parent.size;
    Vec2 size{ps.x * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x,
              ps.y * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y};
    Vec2 parentMin{-parent.pivot.x * ps.x, -parent.pivot.y * ps.y};
    Vec2 anchorRef{lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x),
                   lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
    Vec2 origin = parentMin + Vec2{anchorRef.x * ps.x, anchorRef.y * ps.y} + rt.anchoredPosition;
    Affine2 local = Affine2::translate(origin);
    if (rt.localRotation != 0) local = local * Affine2::rotateDegrees(rt.localRotation);
    if (rt.localScale.x != 1 || rt.localScale.y != 1)
        local = local * Affine2::scale({rt.localScale.x, rt.localScale.y});
    return {parent.toCanvas * local, size, rt.pivot};
}

}  // namespace zv::detail
