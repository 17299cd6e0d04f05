/*
 * Clicks on the object's own Button are passed to OnClick; without a Button nothing is subscribed.
 */
#include "flow/button_call_back.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

void ButtonCallBack::Awake() {
    button = object().Get<zv::Button>();
    if (!button) return;
    _connections += button->onClick.Subscribe([this] { OnClick(); }, this);
}

}  // namespace zevora
