#include "flow/not_enough_money_popup.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace zevora {

void NotEnoughMoneyPopup::SetText(const std::string& _text) {
    if (text) text->SetText(_text);
    object().SetActive(true);
}

void NotEnoughMoneyPopup::OnEnable() {
    Popup::OnEnable();
    if (cor.running()) cor.Stop();
    cor = {};
    cor = StartRoutine(AutoClose());
}

zv::Routine NotEnoughMoneyPopup::AutoClose() {
    // Real time: the opening freezes the world after half a second.
    co_await zv::WaitForSecondsRealtime(1.0);
    OnExit();
    cor = {};
}

}  // namespace zevora
