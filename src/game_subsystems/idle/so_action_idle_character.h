// The shared idle-character asset: the placement areas of the stage screen, the
// roster-changed action (dancers or slots changed), the tap action (a paid tap on the
// stage) and the floating coin texts. Placement areas, dancers and the bin share one local
// frame: a dancer's anchored position is compared with an area's anchored position.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/so_base.h"
#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class SO_ActionIdleCharacter : public SO_Base {
  public:
    std::vector<zv::Weak<zv::SceneObject>> rectArea;
    zv::Channel<> actionNewIdleCharacterNotPassed;
    zv::Channel<> actionClick;
    // Template name of the floating coin text.
    std::string moneyEarn;

    void SetAreaIdleCharacterAct(std::vector<zv::SceneObject*> areas);

    // The listener keeps the connection; destroying it removes the callback. `key` names
    // the listener for SubAction.
    zv::Connection SetAction(std::function<void()> callback, const void* key = nullptr);
    void SubAction(const void* key);
    void RaiseAction() const { actionNewIdleCharacterNotPassed.Raise(); }
    zv::Connection SetActionClick(std::function<void()> callback, const void* key = nullptr);
    void SubActionClick(const void* key);
    void RaiseActionClick() const { actionClick.Raise(); }

    // A coin text at a canvas position, under the dancer layer of the shown stage.
    void SpawnMoneyEarn(int _money, zv::Vec2 _pos, bool _moneyClick) const;

    // Strictly inside at least one placement area (local positions and sizes).
    bool CheckInAreaIdle(const zv::SceneObject& rect) const;
    // The position clamped into the first placement area (unchanged with no areas).
    zv::Vec2 ClaimPosOld(const zv::SceneObject& rect) const;
};

}  // namespace zevora
