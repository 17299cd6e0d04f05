// The idle stage screen. What exists so far: opening it, the coin and income texts, the
// next-level button, and the start-up call that will load the placed dancers.
#pragma once

#include <memory>

#include "core/event_chanels.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zevora {

class IdlePanel : public zv::Component {
public:
    zv::Button* btnNext = nullptr;
    zv::Text* textTotalMoney = nullptr;
    zv::Text* textMoneyPerSecond = nullptr;
    std::shared_ptr<SO_Event_Int_Chanel> so_Change_MoneyPerSecond;
    std::shared_ptr<SO_EventChanel> so_changeMoney;

    static int32_t currentIndexStage;

    // Once at start-up, shown or not.
    void LoadIdleCharacter();
    void ActiveIdlePanel();
    bool idleCharactersLoaded() const { return loaded_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void refreshMoney();
    bool loaded_ = false;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
