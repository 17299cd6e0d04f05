/*
 * Records the use through the base class, then starts the tapping in OrluManager.
 */
#include "idle/button_auto_click.h"

#include "idle/orlu_manager.h"

namespace zevora {

void ButtonAutoClick::FuncBoost() {
    ButtonBoost::FuncBoost();
    if (OrluManager* orlu = OrluManager::Instance()) orlu->BoostAutoClick();
}

}  // namespace zevora
