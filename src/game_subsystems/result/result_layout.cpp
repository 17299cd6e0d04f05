/*
 * Recomputes positions and scale from the banner's current room when enabled and on every frame,
 * so the layout follows a banner that appears or goes while the screen is open.
 */
#include "result/result_layout.h"

#include <algorithm>

#include "monetization/mediation_utils.h"
#include "platform/scene/scene_object.h"

namespace zevora {

void ResultLayout::Apply() {
    const float room = MediationUtils::BannerRoom();
    const float bottom = lastAreaY + room;
    if (lastArea) lastArea->rect().anchoredPosition.y = bottom;
    if (!photo || photoBelow + photoAbove <= 0) return;
    const float height = object().rect().size().y;
    const float from = bottom + lastAreaHeight + gap;
    const float to = height - topLimit;
    const float reach = photoBelow + photoAbove;
    // With the default sizes, no banner and a height of 1920, the photo has 362 to 1510, or 1148
    // units. A reach of 1400 gives scale 0.82; a reach of 1000 stays at 1, leaving 148 of slack.
    const float scale = std::clamp((to - from) / reach, 0.1f, 1.0f);
    // The photo's extent is centred in the room it has.
    const float slack = std::max(0.0f, (to - from) - reach * scale);
    zv::RectTransform& r = photo->rect();
    r.anchoredPosition.y = from + slack / 2 + photoBelow * scale;
    r.localScale = {scale, scale, 1};
}

void ResultLayout::OnEnable() {
    Apply();
}

void ResultLayout::LateUpdate() {
    Apply();
}

}  // namespace zevora
