// The boost button: Double income for 60 seconds of real time.
#pragma once

#include "idle/button_boost.h"

namespace zevora {

class ButtonX2Money : public ButtonBoost {
  public:
    void FuncBoost() override;

  protected:
    int boostDuration() const override { return 60; }
};

}  // namespace zevora
