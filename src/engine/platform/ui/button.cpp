/*
 * Squashes the button while it is held and raises onClick for clicks that arrive while it is
 * interactable. An accepted press sets pressed_ and saves the scale; the release tweens back to
 * that scale, whereas disabling restores it at once.
 */
#include "platform/ui/button.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace zv {

namespace {
constexpr float kPressSeconds = 0.06f;
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(object());
}

void Button::OnPointerDown(const PointerEventData&) {
    // A second press before the release would save the squashed scale as the base, so it is
    // ignored.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    if (pressScale == 1) return;
    RectTransform* r = &rect();
    baseScale_ = r->localScale;
    pressTween_.Kill();
    // Unscaled: buttons in popups squash while the game's time stands still.
    pressTween_ = Tweens::To([r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; },
                             baseScale_ * pressScale, kPressSeconds)
                      .SetUpdate(true)
                      .SetTarget(&object());
}

void Button::OnPointerUp(const PointerEventData&) {
    release();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Tested again because the button may have been switched off since the press.
    if (IsInteractable()) onClick.Raise();
}

void Button::OnDisable() {
    if (pressed_ && pressScale != 1) {
        // Killed first, or the tween could write over the scale restored below.
        pressTween_.Kill();
        rect().localScale = baseScale_;
    }
    pressed_ = false;
}

void Button::release() {
    // OnDisable may already have ended the press, which leaves nothing to undo.
    if (!pressed_) return;
    pressed_ = false;
    if (pressScale == 1) return;
    RectTransform* r = &rect();
    pressTween_.Kill();
    pressTween_ = Tweens::To([r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; }, baseScale_,
                             kPressSeconds)
                      .SetUpdate(true)
                      .SetTarget(&object());
}

}  // namespace zv
