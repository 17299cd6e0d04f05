// A clickable control: it clicks when the pointer is released over the same button it was
// pressed on, while it is interactable (own flag and every enclosing canvas group). It is
// hit through a raycast-target graphic on its object or below. Pressing squashes it
// slightly (pressScale; 1 turns the effect off).
#pragma once

#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_events.h"

namespace zv {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    bool interactable = true;
    float pressScale = 0.95f;
    Channel<> onClick;

    // Own flag, active and enabled, and no enclosing group that forbids interaction.
    bool IsInteractable() const;
    // Fires onClick as a real click would (the automation script uses taps instead).
    void Click() { onClick.Raise(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    bool pressed() const { return pressed_; }

  protected:
    void OnDisable() override;

  private:
    void release();

    bool pressed_ = false;
    Vec3 baseScale_{1, 1, 1};
    TweenHandle pressTween_;
};

}  // namespace zv
