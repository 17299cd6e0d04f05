/*
 * Shows one offered piece and carries a tap through to the icon's flight. A tap counts only while
 * the shared canPick flag is set; it picks at once or, on an ad card, from the video's callback.
 * The pick clears the flag, raises the click event, waits a second, raises the event that hides
 * the cards, then hands icon, position and scale to the flying icon. Meanwhile the late update
 * eases brightness, plays out a shake and runs the pick's spring.
 */
#include "level/option.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/item_icons.h"
#include "content/run_statics.h"
#include "idle/orlu_manager.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/particles/particle_burst.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "widgets/placeholder.h"

namespace zevora {

// Shared by all cards, so a pick on one turns taps on the others into a shake.
bool Option::canPick = false;

namespace {
const ResetEachRun resetCanPick(Option::canPick, false);

// Icon names already reported, so a missing icon is not logged again at each deal.
std::set<std::string>& warnedIcons() {
    static RunStatic<std::set<std::string>> warned;
    return warned.value;
}

// "Not yet": the card's tint and the icon's alpha while it does not take taps, the time
// it takes to brighten, and the shake a tap gives it then.
constexpr float kDimCard = 0.8f, kDimIcon = 0.55f;
constexpr float kBrightenSeconds = 0.2f;
constexpr float kShakeSeconds = 0.3f, kShakeDegrees = 5.f, kShakeRate = 45.f;
}  // namespace

// An icon with a side of 220 or more is fitted so that its longer side becomes 220: 440 by 300
// gives 0.5. An empty size returns 1, since the next branch would make the scale 0.
float OptionIconScale(float w, float h) {
    float m = std::max(w, h);
    if (m <= 0) return 1;
    if (w < 220 && h < 220) return m / 220.f;
    return 220.f / m;
}

void Option::Awake() {
    CheckWired(static_cast<bool>(itemPickAnimRef), "Option", "itemPickAnimRef");
    CheckWired(ButtonOption.get() != nullptr, "Option", "ButtonOption");
    CheckWired(so_ClickPick != nullptr, "Option", "so_ClickPick");
    CheckWired(so_CharacterPick != nullptr, "Option", "so_CharacterPick");
    CheckWired(so_ShowItem != nullptr, "Option", "so_ShowItem");
    if (so_CharacterPick)
        _connections += so_CharacterPick->Subscribe([this] { SetActiveOption(false); }, this);
    if (zv::Button* b = ButtonOption.get())
        _connections += b->onClick.Subscribe([this] { OnClickOption(); }, this);
    if (so_ShowItem) _connections += so_ShowItem->Subscribe([this] { SetActiveOption(true); }, this);
    // Leaving during the one-second wait ends the pick there: no hide event and no flight follow.
    if (so_chanel_leaveLevel)
        _connections += so_chanel_leaveLevel->Subscribe([this] { StopAllRoutines(); }, this);
}

void Option::OnEnable() {
    // A card shows at the brightness its state calls for, without a flash.
    _readiness = canPick ? 1.f : 0.f;
    _shakeTime = 0;
    object().rect().localRotation = 0;
    // A time of 0 moves nothing; it only writes the current brightness to the images at once.
    UpdateReadiness(0);
}

void Option::SetDataOption(Kind _kind, int _id, bool _ads) {
    // A reused card carries a new offer, so it dims and shakes again while picking is off.
    _picked = false;
    kind = _kind;
    id = _id;
    ads = _ads;
    if (zv::SceneObject* badge = adsIcon.get()) badge->SetActive(_ads);

    if (zv::Image* icon = iconItem.get()) {
        std::string name = ItemIconName(_kind, _id);
        auto sprite = zv::resources().LoadSprite(name);
        icon->SetSprite(sprite);
        float scale = 1;
        if (sprite) {
            icon->color = zv::Color::white();
            icon->SetNativeSize();
            scale = OptionIconScale(sprite->width(), sprite->height());
        } else {
            if (warnedIcons().insert(name).second) zv::Log::Warning("LEVEL: icon not found: " + name);
            ui::ShowPlaceholder(*icon, icon->object().rect(), ui::kPlaceholderIconSize);
        }
        icon->object().rect().localScale = {scale, scale, 1};
    }

    if (_ads)
        if (ISpringEffectOption* wobble = SpringEffect()) wobble->MakeEffect();
}

void Option::SetActiveOption(bool _active) {
    object().SetActive(_active);
}

void Option::OnClickOption() {
    if (!canPick) {
        // Still dealing: the card answers with a shake instead of staying silent.
        if (!_picked) _shakeTime = kShakeSeconds;
        return;
    }
    if (!ads) {
        PickOption();
        return;
    }
    AdsManager* adsManager = AdsManager::Instance();
    if (!adsManager) return;
    // The card may be gone when the callback runs; then neither the pick nor the ad count happens.
    zv::Weak<Option> self(this);
    adsManager->ShowVideo(
        [self] {
            Option* card = self.get();
            if (!card) return;
            card->PickOption();
            if (OrluManager* orlu = OrluManager::Instance()) orlu->adsCount += 1;
        },
        RewardFor::PickAdsItem);
}

void Option::PickOption() {
    AdsManager::SetWAS_PICK_ITEM(true);
    // Cleared before the routine starts, so a second tap during its wait cannot begin another
    // pick. The picked mark keeps this card bright, and free of the shake, while the flag is off.
    canPick = false;
    _picked = true;
    StartRoutine(WaitForPick());
}

zv::Routine Option::WaitForPick() {
    if (so_ClickPick) so_ClickPick->Raise(rightOption ? 1 : 0);
    if (so_DataSpringFeel) currentScale = so_DataSpringFeel->offsetSpringFeel;
    co_await zv::WaitForSeconds(1);

    if (auto sound = AssetsUtils::so_DataSound())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(sound->bubbleBreak);
    // Hiding both cards disables this one too; the routine still runs to its end here,
    // since it only stops at its next wait.
    if (so_CharacterPick) so_CharacterPick->Raise();
    if (zv::ParticleBurst* bubbles = bubbleEffect.get()) {
        bubbles->Stop();
        bubbles->Play();
    }
    if (IItemPickAnim* flight = ItemPickAnim()) {
        // Position and scale are read from the icon itself, so the flight starts where the card
        // showed it and at the same size. Without an icon, the card's position and a scale of 1
        // serve.
        zv::Image* icon = iconItem.get();
        std::shared_ptr<zv::Sprite> sprite = icon ? icon->sprite : nullptr;
        zv::Vec2 start = icon ? icon->object().rect().position() : object().rect().position();
        float scale = icon ? icon->object().rect().localScale.x : 1;
        flight->SetSprite(kind, id, sprite, start, scale);
    } else {
        zv::Log::Warning("LEVEL: no flying icon tagged ItemPick - the pick cannot land");
    }
}

void Option::UpdateReadiness(float dt) {
    float target = canPick || _picked ? 1.f : 0.f;
    // A full change takes 0.2 seconds: a frame of 0.05 moves readiness by 0.25, and from 0 that
    // gives a tint of 0.85 and an icon alpha of 0.6625. The clamp below prevents overshoot.
    float step = dt / kBrightenSeconds;
    _readiness =
        _readiness < target ? std::min(target, _readiness + step) : std::max(target, _readiness - step);
    if (!_cardImage.get()) _cardImage = object().Get<zv::Image>();
    if (zv::Image* card = _cardImage.get()) {
        float tint = kDimCard + (1 - kDimCard) * _readiness;
        card->color = {tint, tint, tint, card->color.a};
    }
    if (zv::Image* icon = iconItem.get()) icon->color.a = kDimIcon + (1 - kDimIcon) * _readiness;

    float& rotation = object().rect().localRotation;
    if (_shakeTime > 0) {
        _shakeTime = std::max(0.f, _shakeTime - dt);
        float t = kShakeSeconds - _shakeTime;
        // The swing fades linearly: with 0.15 of 0.3 seconds left it reaches at most 2.5 degrees.
        // The last step sets exactly 0, so the card does not stay tilted.
        rotation =
            _shakeTime > 0 ? kShakeDegrees * std::sin(t * kShakeRate) * (_shakeTime / kShakeSeconds) : 0.f;
    }
}

void Option::LateUpdate() {
    // Comes before the early return, so a card without a running bounce still brightens and
    // shakes.
    UpdateReadiness(zv::time().deltaTime());
    if (!so_DataSpringFeel || currentScale == 0) return;
    SpringFeel::CalcDampedSpringMotionParams(springPram, zv::time().deltaTime(), so_DataSpringFeel->frequency,
                                             so_DataSpringFeel->dampingRatio);
    SpringFeel::UpdateDampedSpringMotion(currentScale, velScale, 0, springPram);
    // Settled: hand the scale back to the wobble (or to rest at 1).
    if (std::fabs(currentScale) < 1e-4f && std::fabs(velScale) < 1e-3f) {
        // Exact zeros make the check above return from the next frame on; this frame still writes
        // a scale of 1 below.
        currentScale = 0;
        velScale = 0;
    }
    zv::Vec3& s = object().rect().localScale;
    s.x = 1 - currentScale;
    s.y = 1 - currentScale;
}

IItemPickAnim* Option::ItemPickAnim() {
    return itemPickAnimRef.get();
}

ISpringEffectOption* Option::SpringEffect() {
    // The search runs once, whether or not it finds anything.
    if (!_springLooked) {
        _springLooked = true;
        // The weak handle stores a component, so the interface is cast to one here and cast back
        // on each call; a destroyed component then gives null.
        if (auto* c = dynamic_cast<zv::Component*>(object().Get<ISpringEffectOption>()))
            _springEffectOption = c;
    }
    return dynamic_cast<ISpringEffectOption*>(_springEffectOption.get());
}

}  // namespace zevora
