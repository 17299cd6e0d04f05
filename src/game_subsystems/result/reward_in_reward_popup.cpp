/*
 * Turns a kind and a set id into one sized icon; Awake falls back to the Image on its own object
 * when none was wired.
 */
#include "result/reward_in_reward_popup.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace zevora {

void RewardInRewardPopup::Awake() {
    if (!imageIcon) imageIcon = object().Get<zv::Image>();
}

void RewardInRewardPopup::SetData(Kind _kind, int _id) {
    if (!imageIcon) return;
    const std::string name = std::string("itemicon/") + KindName(_kind) + "_" + std::to_string(_id);
    auto sprite = zv::resources().LoadSprite(name);
    if (!sprite) zv::Log::Warning("REWARD: no icon \"" + name + "\"");
    imageIcon->SetSprite(sprite);
    if (!sprite) return;
    imageIcon->SetNativeSize();
    const float w = sprite->width(), h = sprite->height();
    const float m = std::max(w, h);
    // A sprite without any extent would get scale 0 below.
    if (m <= 0) return;
    // As designed: an icon smaller than 220 on both sides is scaled by m / 220 too.
    const float scale = (w < kIconSize && h < kIconSize) ? m / kIconSize : kIconSize / m;
    // An icon of 440 by 300 gets 220 / 440 = 0.5, one of 110 by 80 gets 110 / 220 = 0.5.
    imageIcon->object().rect().localScale = {scale, scale, 1};
}

}  // namespace zevora
