/*
 * Credits a money boost before signalling the change and reporting the amount.
 */
#include "idle/button_money.h"

#include "core/money_data.h"
#include "flow/ui_manager.h"
#include "idle/orlu_manager.h"

namespace zevora {

void ButtonMoney::FuncBoost() {
    ButtonBoost::FuncBoost();
    OrluManager* orlu = OrluManager::Instance();
    // An income of 5 gives 5000; without a manager the amount is 0.
    const int32_t amount = orlu ? orlu->MoneyPerSecond * 1000 : 0;
    MoneyData::AddMoney(amount);
    if (orlu && orlu->so_changeMoney) orlu->so_changeMoney->Raise();
    if (UIManager* ui = UIManager::Instance()) ui->ActiveClaimMoney(amount);
}

}  // namespace zevora
