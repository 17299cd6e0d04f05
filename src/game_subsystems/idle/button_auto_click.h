// The boost button: Automatic tapping for 30 seconds of real time.
#pragma once

#include "idle/button_boost.h"

namespace zevora {

class ButtonAutoClick : public ButtonBoost {
  public:
    void FuncBoost() override;

  protected:
    int boostDuration() const override { return 30; }
};

}  // namespace zevora
