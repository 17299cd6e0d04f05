// Placement of a scene object on the canvas, with the semantics of a UI toolkit's
// rectangle transform: anchors relative to the parent's rectangle, a pivot, an anchored
// position, a size delta, local scale and a rotation about the screen axis.
// Canvas space: reference units, origin at the lower-left corner, y up.
#pragma once

#include "platform/math/vec.h"

namespace zv {

class SceneObject;

enum class AnchorPreset {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    Stretch,  // fills the parent
};

class RectTransform {
  public:
    explicit RectTransform(SceneObject& owner) : owner_(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees, counter-clockwise about the screen axis

    void SetAnchors(AnchorPreset preset);
    // Anchors at one point with a fixed size (the common case in the scene builder).
    void Place(AnchorPreset preset, Vec2 position, Vec2 size);
    void Stretch(float inset = 0);

    // Size of this rectangle in its own (unscaled) units.
    Vec2 size() const;
    // The rectangle relative to the pivot, in local units (as the toolkit reports it).
    Rect rect() const;
    // The parent's rectangle size (the canvas size for roots).
    Vec2 parentSize() const;

    // Local-to-canvas transform (includes every ancestor's scale and rotation).
    Affine2 localToCanvas() const;
    // The pivot's position in canvas space ("world position" of the UI object).
    Vec2 position() const;
    void SetPosition(Vec2 canvasPosition);
    // The four corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    void corners(Vec2 out[4]) const;
    // Axis-aligned bounds of the corners in canvas space.
    Rect canvasBounds() const;
    // True when a canvas point is inside the (possibly rotated) rectangle.
    bool containsCanvasPoint(Vec2 p) const;
    // Own rotation plus every ancestor's, in degrees.
    float canvasRotation() const;
    // The product of the ancestors' and own scale per axis (the "lossy scale").
    Vec2 lossyScale() const;

  private:
    // Transform from this object's local space (pivot at origin) to the parent's local
    // space (parent pivot at origin).
    Affine2 localToParent() const;

    SceneObject& owner_;
};

}  // namespace zv
