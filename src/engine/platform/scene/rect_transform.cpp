/*
 * Works out where a rectangle lies from its anchors, pivot, offsets, scale and rotation. Sizes are
 * resolved through the parents up to the canvas, and localToParent transforms are multiplied along
 * the same chain; position, corners, bounds and hit tests build on that product. Nothing is
 * cached, so a changed field or parent shows in the next query, at the cost of walking the
 * ancestors again.
 */
#include "platform/scene/rect_transform.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace zv {

void RectTransform::SetAnchors(AnchorPreset preset) {
    // The pivot moves with the anchors, so a corner preset pins the matching corner: UpperRight
    // with anchoredPosition {-20, -20} puts the upper-right corner 20 units inside the parent's on
    // both axes.
    auto set = [&](float x, float y) { anchorMin = anchorMax = pivot = {x, y}; };
    switch (preset) {
        case AnchorPreset::UpperLeft:
            set(0, 1);
            break;
        case AnchorPreset::UpperCenter:
            set(0.5f, 1);
            break;
        case AnchorPreset::UpperRight:
            set(1, 1);
            break;
        case AnchorPreset::MiddleLeft:
            set(0, 0.5f);
            break;
        case AnchorPreset::MiddleCenter:
            set(0.5f, 0.5f);
            break;
        case AnchorPreset::MiddleRight:
            set(1, 0.5f);
            break;
        case AnchorPreset::LowerLeft:
            set(0, 0);
            break;
        case AnchorPreset::LowerCenter:
            set(0.5f, 0);
            break;
        case AnchorPreset::LowerRight:
            set(1, 0);
            break;
        case AnchorPreset::Stretch:
            anchorMin = {0, 0};
            anchorMax = {1, 1};
            pivot = {0.5f, 0.5f};
            break;
    }
}

void RectTransform::Place(AnchorPreset preset, Vec2 position, Vec2 size) {
    SetAnchors(preset);
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    SetAnchors(AnchorPreset::Stretch);
    anchoredPosition = {0, 0};
    // Twice the inset, as it is taken from both sides: 10 in a 400-wide parent gives 400 - 20 =
    // 380, centred by the middle pivot.
    sizeDelta = {-2 * inset, -2 * inset};
}

Vec2 RectTransform::parentSize() const {
    if (SceneObject* p = owner_.parent()) return p->rect().size();
    return owner_.scene().canvasSize();
}

Vec2 RectTransform::size() const {
    Vec2 ps = parentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2 RectTransform::localToParent() const {
    Vec2 ps = parentSize();
    // Parent's local space has its pivot at the origin; its rectangle starts at -pivot*size.
    Vec2 parentPivot = owner_.parent() ? owner_.parent()->rect().pivot : Vec2{0, 0};
    Vec2 parentMin{-parentPivot.x * ps.x, -parentPivot.y * ps.y};
    // Where the anchors differ, the pivot picks the point between them. With a 400-wide parent of
    // pivot 0.5, both anchors at 1 and an offset of -30, the origin is -200 + 400 - 30 = 170.
    Vec2 anchorRef{lerp(anchorMin.x, anchorMax.x, pivot.x), lerp(anchorMin.y, anchorMax.y, pivot.y)};
    Vec2 origin = parentMin + Vec2{anchorRef.x * ps.x, anchorRef.y * ps.y} + anchoredPosition;
    // Scale acts first, then rotation, then the move, so scaling and turning leave the pivot in
    // place.
    return Affine2::translate(origin) * Affine2::rotateDegrees(localRotation) *
           Affine2::scale({localScale.x, localScale.y});
}

Affine2 RectTransform::localToCanvas() const {
    Affine2 m = localToParent();
    for (SceneObject* p = owner_.parent(); p; p = p->parent()) m = p->rect().localToParent() * m;
    return m;
}

Vec2 RectTransform::position() const {
    return localToCanvas().apply({0, 0});
}

void RectTransform::SetPosition(Vec2 canvasPosition) {
    Vec2 current = position();
    Affine2 parentToCanvas = owner_.parent() ? owner_.parent()->rect().localToCanvas() : Affine2{};
    // The canvas move is converted to the parent's units: under a parent scaled by 2, a move of 10
    // adds 5 to anchoredPosition.
    Vec2 delta = parentToCanvas.inverse().applyVector(canvasPosition - current);
    anchoredPosition = anchoredPosition + delta;
}

void RectTransform::corners(Vec2 out[4]) const {
    Affine2 m = localToCanvas();
    Rect r = rect();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x, r.y + r.h});
    out[2] = m.apply({r.x + r.w, r.y + r.h});
    out[3] = m.apply({r.x + r.w, r.y});
}

Rect RectTransform::canvasBounds() const {
    Vec2 c[4];
    corners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsCanvasPoint(Vec2 p) const {
    Affine2 m = localToCanvas();
    // A rectangle squashed to nothing (scale 0 while it pops in) covers no point.
    if (m.a * m.d - m.b * m.c == 0) return false;
    // Testing in local space follows the rotation, so the empty corners of canvasBounds do not
    // count as inside.
    Vec2 local = m.inverse().apply(p);
    Rect r = rect();
    return r.contains(local);
}

// A plain sum, not wrapped: 350 under a parent at 20 gives 370.
float RectTransform::canvasRotation() const {
    float r = localRotation;
    for (SceneObject* p = owner_.parent(); p; p = p->parent()) r += p->rect().localRotation;
    return r;
}

Vec2 RectTransform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (SceneObject* p = owner_.parent(); p; p = p->parent()) {
        s.x *= p->rect().localScale.x;
        s.y *= p->rect().localScale.y;
    }
    return s;
}

}  // namespace zv
