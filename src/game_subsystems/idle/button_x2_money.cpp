/*
 * Records the use through the base class, then starts double income in OrluManager.
 */
#include "idle/button_x2_money.h"

#include "idle/orlu_manager.h"

namespace zevora {

void ButtonX2Money::FuncBoost() {
    ButtonBoost::FuncBoost();
    if (OrluManager* orlu = OrluManager::Instance()) orlu->UseBoostX2Money();
}

}  // namespace zevora
