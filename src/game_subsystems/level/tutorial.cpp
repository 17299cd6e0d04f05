/*
 * Sets up either first-time guidance or the normal layout when the component is enabled. For a
 * first user it waits for one card tap, which ends the subscription, pops the refresh object in
 * and hides the guidance. Otherwise it restores the normal layout and destroys its own object.
 */
#include "level/tutorial.h"

#include "core/global_field_utils.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_tweens.h"

namespace zevora {
namespace {
void SetAll(const std::vector<zv::Weak<zv::SceneObject>>& list, bool active) {
    for (auto& w : list)
        if (zv::SceneObject* o = w.get()) o->SetActive(active);
}
}  // namespace

void Tutorial::OnEnable() {
    if (GlobalFieldUtils::FIRST_USER()) {
        // The connected() test keeps a second enable before the tap from subscribing twice.
        if (so_ClickOption && !_clickOption.connected())
            _clickOption = so_ClickOption->Subscribe([this](int side) { callBack(side); }, this);
        GlobalFieldUtils::SetFIRST_USER(true);
        SetAll(unActiveObj, false);
        SetAll(ActiveObj, true);
    } else {
        if (zv::SceneObject* r = refreshItem.get()) r->rect().localScale = {1, 1, 1};
        SetAll(unActiveObj, true);
        SetAll(ActiveObj, false);
        zv::scene().Destroy(&object());
    }
}

void Tutorial::callBack(int) {
    _clickOption.Disconnect();
    if (zv::SceneObject* r = refreshItem.get()) {
        r->SetActive(true);
        // Zero scale gives the half-second tween its starting point.
        r->rect().localScale = {0, 0, 1};
        zv::DOScale(r, 1, 0.5f);
    }
    SetAll(ActiveObj, false);
}

}  // namespace zevora
