// Turns the primary pointer into pointer events and clicks, once a frame, right after the
// input has been read. A press goes to the topmost raycast target's nearest handler (the
// object itself or an ancestor); the release goes back to the pressed handlers, and a
// click fires when the pointer is released over the same click handler it pressed.
#pragma once

#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_events.h"

namespace zv {

class Scene;
class SceneObject;
class Component;

class EventSystem {
  public:
    void Process(Scene& scene, const Input& input);
    // Forgets the current press without sending anything (a scene being rebuilt).
    void Reset();

    bool pressing() const { return pressing_; }
    // The topmost raycast target of the current press (null when none, or destroyed).
    SceneObject* pressedObject() const { return pressHit_.get(); }

  private:
    PointerEventData eventData(const Input& input) const;

    bool pressing_ = false;
    Weak<SceneObject> pressHit_;
    Weak<Component> down_, up_, click_, drag_;
    Vec2 pressPos_, lastPos_;
    int layer_ = 0;
};

}  // namespace zv
