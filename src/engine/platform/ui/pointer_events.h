// Pointer events the event system sends to components: positions and deltas in canvas
// units (origin lower-left), plus the layer of the object that was hit.
#pragma once

#include "platform/math/vec.h"

namespace zv {

class SceneObject;

struct PointerEventData {
    Vec2 position;                     // canvas units, now
    Vec2 delta;                        // canvas units since the previous frame
    Vec2 pressPosition;                // canvas units, where the press began
    Vec2 screenPosition;               // output pixels, origin lower-left
    int layer = 0;                     // layer of the topmost object hit at the press
    SceneObject* hitObject = nullptr;  // topmost raycast target at the press (may be gone later)
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

// A press and release over the same handler.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace zv
