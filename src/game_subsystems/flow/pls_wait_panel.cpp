#include "flow/pls_wait_panel.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace zevora {

zv::Image* PlsWaitPanel::blackImage() {
    if (!_blackImage) _blackImage = object().Get<zv::Image>();
    return _blackImage;
}

void PlsWaitPanel::fadeOutAndHide(float duration) {
    zv::Weak<PlsWaitPanel> self(this);
    auto hide = [self] {
        if (PlsWaitPanel* p = self.get()) p->object().SetActive(false);
    };
    if (zv::Image* img = blackImage())
        zv::DOFade(img, 0.0f, duration).SetUpdate(true).OnComplete(hide);
    else
        hide();
}

void PlsWaitPanel::ActiveWaitPanel(bool _active) {
    if (!_active) {
        fadeOutAndHide(0.5f);
        return;
    }
    // Real time: the veil covers popups that hold the world still, their close buttons
    // included, so it must clear with the time scale at 0.
    if (zv::Image* img = blackImage()) zv::DOFade(img, 0.2f, 0.5f).SetUpdate(true);
    object().SetActive(true);
    // Not hosted on the panel: hiding the veil must not cancel a pending safety lift.
    zv::Routines::Start(nullptr, SafetyHide(zv::Weak<PlsWaitPanel>(this)));
}

zv::Routine PlsWaitPanel::SafetyHide(zv::Weak<PlsWaitPanel> self) {
    co_await zv::WaitForSecondsRealtime(1.5);
    if (PlsWaitPanel* p = self.get()) p->fadeOutAndHide(0.1f);
}

}  // namespace zevora
