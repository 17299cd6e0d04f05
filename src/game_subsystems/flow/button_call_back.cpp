#include "flow/button_call_back.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

void ButtonCallBack::Awake() {
    button = object().Get<zv::Button>();
    if (!button) return;
    button->onClick.Subscribe([this] { OnClick(); }, this);
    bound_ = zv::Weak<zv::Button>(button);
}

void ButtonCallBack::OnDestroy() {
    if (zv::Button* b = bound_.get()) b->onClick.Unsubscribe(this);
}

}  // namespace zevora
