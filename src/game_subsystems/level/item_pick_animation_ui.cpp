/*
 * Flies one reusable image to the slot matching the kind's place in the level order. Setting the
 * sprite also stores kind and id and starts a scale and a move tween together. The end of the move
 * hides the image and raises the landed event with the stored pair; leaving the level cancels the
 * flight instead.
 */
#include "level/item_pick_animation_ui.h"

#include "content/so_order_item.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/particles/particle_burst.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
#include "services/ab_test_manager.h"
#include "widgets/placeholder.h"

namespace zevora {

void ItemPickAnimationUI::Awake() {
    if (so_chanel_leaveLevel)
        _connections += so_chanel_leaveLevel->Subscribe([this] { CancelFlight(); }, this);
}

void ItemPickAnimationUI::CancelFlight() {
    zv::Tweens::KillTarget(&object());
    if (zv::Image* img = sprite()) img->SetEnabled(false);
    // A cancelled flight stops at some in-between scale, so it is reset here as on arrival.
    object().rect().localScale = {1, 1, 1};
}

zv::Image* ItemPickAnimationUI::sprite() {
    if (!_sprite.get()) _sprite = object().Get<zv::Image>();
    return _sprite.get();
}

void ItemPickAnimationUI::SetSprite(Kind _kind, int _id, std::shared_ptr<zv::Sprite> _item,
                                    zv::Vec2 _startPos, float _scale) {
    zv::Image* img = sprite();
    if (img) {
        img->SetSprite(_item);
        if (_item) {
            img->color = zv::Color::white();
            img->SetNativeSize();
        } else {
            // The card showed a placeholder for a missing icon; the same one flies.
            ui::ShowPlaceholder(*img, object().rect(), ui::kPlaceholderIconSize);
        }
    }
    kind = _kind;
    id = _id;

    object().rect().SetPosition(_startPos);
    object().rect().localScale = {_scale, _scale, _scale};
    if (img) img->SetEnabled(true);

    auto order = ABTestManager::so_OrderItemLevel();
    // Without an order the first slot is used. A negative index turns huge in the cast and fails
    // the range check below.
    size_t index = static_cast<size_t>(order ? order->GetIndexByKind(_kind) : 0);
    // Starting from the card's own position means that, without a slot, the move still runs its
    // full time and the pick still lands.
    zv::Vec2 target = _startPos;
    if (index < listTarget.size() && listTarget[index].get()) {
        target = listTarget[index]->rect().position();
    } else {
        zv::Log::Warning("LEVEL: no kind slot " + std::to_string(index) +
                         " to fly to - the piece lands where it is");
    }

    zv::DOScale(&object(), _scale * 0.5f, timeMove).SetEase(zv::Ease::Linear);
    zv::Weak<ItemPickAnimationUI> self(this);
    zv::DOMove(&object(), target, timeMove).SetEase(ease).OnComplete([self] {
        if (ItemPickAnimationUI* me = self.get()) me->OnArrived();
    });
}

void ItemPickAnimationUI::OnArrived() {
    if (zv::Image* img = sprite()) img->SetEnabled(false);
    if (zv::ParticleBurst* fx = effect.get()) fx->Play();
    object().rect().localScale = {1, 1, 1};
    // Raised last, so a listener that starts another flight does not have its image hidden or its
    // scale reset by the lines above.
    if (so_chanel_selectOptionDone) so_chanel_selectOptionDone->Raise(kind, id);
}

}  // namespace zevora
