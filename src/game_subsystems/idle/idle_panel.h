// The idle stage screen: the coin and income texts, the next-level button, and the
// start-up call that loads the placed dancers.
#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zevora {

class IScreenNavigator;

class IdlePanel : public zv::Component {
public:
    IScreenNavigator* screens = nullptr;  // the screen flow (UIManager)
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
