/*
 * Tests whether a dropped dancer lies over the bin and shows the bin while a dancer is held. Awake
 * hands this object to the shared logic, and a drop is refused while no bin object is alive.
 */
#include "idle/recycle_bin.h"

#include "core/money_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace zevora {

bool SO_RecycleBinLogic::CheckCanRemove(zv::Vec2 _pos) const {
    if (MoneyData::Money() <= 0) return false;
    const zv::SceneObject* bin = rectArea.get();
    if (!bin) return false;
    zv::Vec2 b = bin->rect().anchoredPosition, s = bin->rect().size();
    // A bin centred at x 100 with width 80 takes 60 < x < 140, so exactly 60 misses.
    return b.x - s.x / 2 < _pos.x && _pos.x < b.x + s.x / 2 && b.y - s.y / 2 < _pos.y &&
           _pos.y < b.y + s.y / 2;
}

void RecycleBin::Awake() {
    if (sO_RecycleBinLogic) sO_RecycleBinLogic->rectArea = zv::Weak<zv::SceneObject>(&object());
    if (SO_Event_Bool_Chanel)
        _connections += SO_Event_Bool_Chanel->Subscribe(
            [this](bool selected) {
                if (canvasGroup) canvasGroup->alpha = selected ? 1.0f : 0.0f;
            },
            this);
}

}  // namespace zevora
