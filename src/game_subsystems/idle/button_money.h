// The boost button: a thousand seconds of the base income at once (double income does not
// count), announced by the claim popup ("You Claim").
#pragma once

#include "idle/button_boost.h"

namespace zevora {

class ButtonMoney : public ButtonBoost {
  public:
    void FuncBoost() override;
};

}  // namespace zevora
