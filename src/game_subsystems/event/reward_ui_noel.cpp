/*
 * Fills one reward card from its set id and carries out the claim. FillById loads the icons and
 * scales them, and the popup calls SetActive once the bar reaches the card. The set's stored
 * claimed flag, not a member of the card, decides between claim button and tick. ClickClaim sets
 * that flag, announces the set on the unlock channel, opens the reward popup and then calls
 * SetActive again to redraw the card from the new flag.
 */
#include "event/reward_ui_noel.h"

#include <algorithm>
#include <string>

#include "core/global_field_utils.h"
#include "core/wiring.h"
#include "event/event_screens.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zevora {

namespace {
// The same ids are spelled out in the switches of Claimed and ClickClaim, so a change to the range
// has to be made in all three places.
bool ChristmasSet(int id) {
    return id >= 24 && id <= 28;
}
}  // namespace

bool RewardUINoel::Claimed(int id) {
    switch (id) {
        case 24:
            return GlobalFieldUtils::SET_24();
        case 25:
            return GlobalFieldUtils::SET_25();
        case 26:
            return GlobalFieldUtils::SET_26();
        case 27:
            return GlobalFieldUtils::SET_27();
        case 28:
            return GlobalFieldUtils::SET_28();
        default:
            return false;
    }
}

void RewardUINoel::Awake() {
    CheckWired(tick != nullptr, "RewardUINoel", "tick");
    CheckWired(screens != nullptr, "RewardUINoel", "screens");
    if (buttonClaim) _connections += buttonClaim->onClick.Subscribe([this] { ClickClaim(); }, this);
}

void RewardUINoel::FillById() {
    if (textRewardIndex) textRewardIndex->SetText(std::to_string(index));
    std::string suffix = "_" + std::to_string(id);
    struct Slot {
        const char* kind;
        zv::Image* image;
    };
    const Slot slots[] = {{"hair", hair},   {"face", face}, {"skirt", skirt},
                          {"shirt", shirt}, {"shoe", shoe}, {"accessory", accessory}};
    for (const Slot& s : slots) {
        if (!s.image) continue;
        // The name joins the kind and the set id: "itemicon/hair_24" for the hair of set 24.
        std::string name = std::string("itemicon/") + s.kind + suffix;
        s.image->sprite = zv::resources().LoadSprite(name);
        if (!s.image->sprite) zv::Log::Warning("RewardUINoel: no icon " + name);
        // The image takes the sprite's own size first, because the scale SetSize works out is
        // relative to that size.
        if (s.image->sprite) s.image->SetNativeSize();
        SetSize(s.image);
    }
}

void RewardUINoel::SetSize(zv::Image* iconItem) {
    if (!iconItem || !iconItem->sprite) return;
    float w = iconItem->sprite->width(), h = iconItem->sprite->height();
    float m = std::max(w, h);
    if (m <= 0) return;
    // A sprite reaching 70 on either side is fitted to 70 on its longer side: 140 x 100 gets 70 /
    // 140 = 0.5. A smaller one shrinks by its own ratio: 35 x 20 gets 35 / 70 = 0.5 and shows 17.5
    // wide.
    float scale = (w < 70 && h < 70) ? m / 70 : 70 / m;
    iconItem->object().rect().localScale = {scale, scale, 1};
}

void RewardUINoel::SetActive(bool _active) {
    if (ChristmasSet(id)) {
        // The argument drives just the highlight; button and tick follow the stored flag, so a
        // claimed card shows its tick whenever it is redrawn.
        bool claimed = Claimed(id);
        if (buttonClaim) buttonClaim->object().SetActive(!claimed);
        if (buttonClaimGray) buttonClaimGray->SetActive(false);
        if (activeGift) activeGift->SetEnabled(_active);
        if (tick) tick->SetEnabled(claimed);
    }
    // A claimed card has just had its button deactivated, so it gets no nudge.
    if (buttonClaim && buttonClaim->object().activeInHierarchy() && buttonClaim->enabled())
        StartRoutine(Nudge());
}

zv::Routine RewardUINoel::Nudge() {
    co_await zv::WaitForSeconds(1);
    if (!shake) co_return;
    // A shake still under way is restarted; otherwise it is built anew before playing.
    if (shake->handle().active())
        shake->Restart();
    else
        shake->RebuildAndPlay();
}

// The flag has to be set before the closing SetActive call, which reads it through Claimed to swap
// the button for the tick.
void RewardUINoel::ClickClaim() {
    switch (id) {
        case 24:
            GlobalFieldUtils::SetSET_24(true);
            break;
        case 25:
            GlobalFieldUtils::SetSET_25(true);
            break;
        case 26:
            GlobalFieldUtils::SetSET_26(true);
            break;
        case 27:
            GlobalFieldUtils::SetSET_27(true);
            break;
        case 28:
            GlobalFieldUtils::SetSET_28(true);
            break;
        default:
            break;
    }
    if (so_Unlock_NoelSkin) so_Unlock_NoelSkin->Raise(id);
    if (boardImage && spriteBoardActive) boardImage->sprite = spriteBoardActive;
    if (screens) screens->ActiveRewardPopup(id, kindAll, nullptr);
    SetActive(true);
}

}  // namespace zevora
