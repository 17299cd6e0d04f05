#include "idle/idle_panel.h"

#include <string>

#include "core/money_data.h"
#include "core/number_extensions.h"
#include "content/run_statics.h"
#include "core/screen_navigator.h"
#include "core/wiring.h"
#include "idle/orlu_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zevora {

int32_t IdlePanel::currentIndexStage = 0;

namespace {
const ResetEachRun resetCurrentIndexStage(IdlePanel::currentIndexStage, 0);
}

void IdlePanel::Awake() {
    CheckWired(btnNext != nullptr, "IdlePanel", "btnNext");
    CheckWired(so_Change_MoneyPerSecond != nullptr, "IdlePanel", "so_Change_MoneyPerSecond");
    CheckWired(so_changeMoney != nullptr, "IdlePanel", "so_changeMoney");
    CheckWired(textMoneyPerSecond != nullptr, "IdlePanel", "textMoneyPerSecond");
    CheckWired(screens, "IdlePanel", "screens");
    if (btnNext)
        _connections += btnNext->onClick.Subscribe(
            [this] {
                if (screens) screens->BackToGameplay();
            },
            this);
    if (so_Change_MoneyPerSecond)
        _connections += so_Change_MoneyPerSecond->Subscribe(
            [this](int value) {
                if (textMoneyPerSecond) textMoneyPerSecond->SetText(std::string("$").append(std::to_string(value)).append("/s"));
            },
            this);
    if (so_changeMoney) _connections += so_changeMoney->Subscribe([this] { refreshMoney(); }, this);
}

void IdlePanel::OnEnable() {
    OrluManager* orlu = OrluManager::Instance();
    int perSecond = orlu ? orlu->MoneyPerSecond : 0;
    if (so_Change_MoneyPerSecond)
        so_Change_MoneyPerSecond->Raise(perSecond);
    else if (textMoneyPerSecond)
        textMoneyPerSecond->SetText(std::string("$").append(std::to_string(perSecond)).append("/s"));
    refreshMoney();
}

void IdlePanel::refreshMoney() {
    if (textTotalMoney) textTotalMoney->SetText(std::string("$").append(NumberExtensions::numberFormat(MoneyData::Money())));
}

// Placed dancers are spawned here once the stage can hold them; until the stage lets a
// look be placed, no roster entry is shown, so there is nothing to spawn yet.
void IdlePanel::LoadIdleCharacter() { loaded_ = true; }

void IdlePanel::ActiveIdlePanel() { object().SetActive(true); }

}  // namespace zevora
