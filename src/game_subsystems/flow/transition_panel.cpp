#include "flow/transition_panel.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace zevora {

void TransitionPanel::ActiveTransition(std::function<void()> callback) {
    onTransitionDone = std::move(callback);
    // Asked again while the last run fades out (which would hide the panel in the middle
    // of this switch): the fade-out is dropped and the cover starts over.
    if (fadingOut_ && bg) zv::Tweens::KillTarget(bg);
    fadingOut_ = false;
    object().SetActive(true);
    if (bg) zv::DOFade(bg, 1.0f, 0.3f).SetEase(zv::Ease::OutQuad).SetUpdate(true);
    zv::Weak<TransitionPanel> self(this);
    if (!rectLogo) {
        covered();
        return;
    }
    rectLogo->rect().anchoredPosition.x = -offset;
    zv::DOAnchorPosX(rectLogo, 0.0f, 0.3f).SetEase(zv::Ease::OutQuad).SetUpdate(true).OnComplete([self] {
        if (TransitionPanel* p = self.get()) p->moveOut();
    });
}

void TransitionPanel::moveOut() {
    zv::Weak<TransitionPanel> self(this);
    zv::DOAnchorPosX(rectLogo, offset, 0.3f).SetDelay(1.0f).OnComplete([self] {
        if (TransitionPanel* p = self.get()) p->covered();
    });
}

void TransitionPanel::covered() {
    // Taken out before the call, so a switch that asks for the curtain again keeps its
    // new callback.
    std::function<void()> done = std::move(onTransitionDone);
    onTransitionDone = nullptr;
    if (done) done();
    zv::Weak<TransitionPanel> self(this);
    auto hide = [self] {
        TransitionPanel* p = self.get();
        if (!p) return;
        p->fadingOut_ = false;
        p->object().SetActive(false);
    };
    // A switch that asked for the curtain again from its callback is covering already.
    if (object().activeSelf() && onTransitionDone) return;
    fadingOut_ = true;
    if (bg)
        zv::DOFade(bg, 0.0f, 0.3f).SetUpdate(true).OnComplete(hide);
    else
        hide();
}

void TransitionPanel::Update() {
    if (!rectLogo) return;
    if (so_DataSpringFeel) {
        SpringFeel::CalcDampedSpringMotionParams(springPram, zv::time().deltaTime(),
                                                 so_DataSpringFeel->frequency,
                                                 so_DataSpringFeel->dampingRatio);
        SpringFeel::UpdateDampedSpringMotion(currentScale, velScale, currentTarget, springPram);
        rectLogo->rect().localRotation = currentScale;
    }
    float x = rectLogo->rect().anchoredPosition.x;
    currentTarget = x > cacheVelo ? veloRotate : 0.0f;
    cacheVelo = x;
}

}  // namespace zevora
