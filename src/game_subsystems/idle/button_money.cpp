/*
 * Pays before raising the change event and opening the popup, so listeners find the new balance;
 * an income of 25 per second pays 25000.
 */
#include "idle/button_money.h"

#include "core/money_data.h"
#include "core/screen_navigator.h"
#include "idle/orlu_manager.h"

namespace zevora {

void ButtonMoney::FuncBoost() {
    ButtonBoost::FuncBoost();
    OrluManager* orlu = OrluManager::Instance();
    const int32_t amount = orlu ? orlu->MoneyPerSecond * 1000 : 0;
    MoneyData::AddMoney(amount);
    if (orlu && orlu->so_changeMoney) orlu->so_changeMoney->Raise();
    if (screens) screens->ActiveClaimMoney(amount);
}

}  // namespace zevora
