#include "widgets/popup.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace zevora {

void Popup::OnEnable() {
    closing_ = false;
    // No start values: the popup opens from the scale and alpha it was left with.
    if (blackBG) zv::DOFade(blackBG, 0.7f, timeTransition).SetUpdate(true);
    if (!board) {
        if (unScaleTime) zv::time().SetTimeScale(0);
        return;
    }
    zv::Weak<Popup> self(this);
    zv::DOScale(board, 1.0f, timeTransition).SetEase(zv::Ease::OutBack).SetUpdate(true).OnComplete([self] {
        Popup* p = self.get();
        if (p && p->unScaleTime) zv::time().SetTimeScale(0);
    });
}

void Popup::OnExit() {
    // A double tap on a close button: one close, one OnExitDone.
    if (closing_) return;
    closing_ = true;
    if (blackBG) zv::DOFade(blackBG, 0.0f, timeTransition).SetUpdate(true);
    zv::Weak<Popup> self(this);
    auto done = [self] {
        Popup* p = self.get();
        if (!p) return;
        p->OnExitDone();
        p->object().SetActive(false);
        if (p->unScaleTime) zv::time().SetTimeScale(1);
    };
    if (!board) {
        done();
        return;
    }
    zv::DOScale(board, 0.0f, timeTransition).SetEase(zv::Ease::InBack).SetUpdate(true).OnComplete(done);
}

}  // namespace zevora
