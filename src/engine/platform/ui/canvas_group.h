// Visibility and interaction switch for a subtree: `alpha` multiplies everything drawn
// below, `interactable` false keeps the buttons below from clicking, `blocksRaycasts`
// false lets the pointer pass through the whole subtree.
#pragma once

#include "platform/scene/component.h"
#include "platform/tween/tween_animation.h"

namespace zv {

class SceneObject;

class CanvasGroup : public Component, public IAlphaTweenable {
  public:
    CanvasGroup() : Component(Role::CanvasGroup) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }

    // False when an enabled group on the object or an ancestor is not interactable.
    static bool GroupsAllowInteraction(const SceneObject& object);
};

}  // namespace zv
