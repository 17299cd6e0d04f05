// The wobble of a locked card: every three seconds five quick kicks of its spring, which
// stretches the card (1 − p, 1 + p) and lets it settle.
#pragma once

#include "core/spring_feel.h"
#include "level/i_option.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zevora {

class SpringEffectOption : public zv::Component, public ISpringEffectOption {
  public:
    SpringFeel::tDampedSpringMotionParams tDamped;
    zv::RoutineHandle corEffect;
    float frequency = 15;
    float dampingRatio = 0.5f;
    float currentPos = 0;
    float vel = 0;

    // Called while the card is still hidden; runs until the card is hidden again.
    void MakeEffect() override;
    void StopEffect() {}

  protected:
    void Update() override;

  private:
    zv::Routine Effect();
};

}  // namespace zevora
