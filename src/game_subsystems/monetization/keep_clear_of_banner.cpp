#include "monetization/keep_clear_of_banner.h"

#include "monetization/mediation_utils.h"
#include "platform/scene/scene_object.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace zevora {

void KeepClearOfBanner::Apply() {
    const float room = MediationUtils::BannerRoom();
    if (room == applied_) return;
    // The panel stretches over its parent: lift its bottom edge and keep its top.
    zv::RectTransform& r = object().rect();
    r.sizeDelta.y += applied_ - room;
    r.anchoredPosition.y += (room - applied_) / 2;
    applied_ = room;
    if (keepTopOf && keepTopReach > room) {
        if (figureScale_ == 0) figureScale_ = keepTopOf->scale;
        keepTopOf->scale = figureScale_ * (keepTopReach - room) / keepTopReach;
    }
}

void KeepClearOfBanner::OnEnable() {
    Apply();
}

void KeepClearOfBanner::Update() {
    Apply();
}

// Also after every Update, so a banner hidden during this frame gives the room back before
// the frame is drawn.
void KeepClearOfBanner::LateUpdate() {
    Apply();
}

}  // namespace zevora
