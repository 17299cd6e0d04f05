// The flying icon: a copy of the picked icon flies from the card to the slot of its kind,
// shrinking to half, and raises option-landed only when it arrives.
#pragma once

#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "level/i_option.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace zv {
class Image;
class ParticleBurst;
}  // namespace zv

namespace zevora {

class ItemPickAnimationUI : public zv::Component, public IItemPickAnim {
  public:
    float timeMove = 0.55f;  // seconds of flight
    zv::Ease ease = zv::Ease::InOutQuad;
    std::vector<zv::Weak<zv::SceneObject>> listTarget;
    std::shared_ptr<SO_Event_Kind_Chanel> so_chanel_selectOptionDone;
    std::shared_ptr<SO_EventChanel> so_chanel_leaveLevel;  // drops a flight in the air
    Kind kind = Kind::hair;
    int id = 0;
    zv::Weak<zv::ParticleBurst> effect;

    void SetSprite(Kind _kind, int _id, std::shared_ptr<zv::Sprite> _item, zv::Vec2 _startPos,
                   float _scale) override;
    void SetListTarget(std::vector<zv::Weak<zv::SceneObject>> _listTarget) override {
        listTarget = std::move(_listTarget);
    }

    zv::Image* sprite();

    // The icon in the air vanishes without landing.
    void CancelFlight();

  protected:
    void Awake() override;

  private:
    void OnArrived();

    zv::Weak<zv::Image> _sprite;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
