// A springy squash on demand: SpringNow squashes the object to 1 − strenghScale at once
// and lets it spring back to full size (the coin display when income is paid).
#pragma once

#include "core/i_spring_effect.h"
#include "core/spring_feel.h"
#include "platform/scene/component.h"

namespace zevora {

class SpringEffectHandle : public zv::Component, public ISpringEffect {
  public:
    SpringFeel::tDampedSpringMotionParams param;
    float frequency = 15;
    float dampingRatio = 0.5f;
    float currentScale = 0;
    float velScale = 0;
    float strenghScale = 0.25f;

    void SpringNow() override;

  protected:
    void Update() override;
};

}  // namespace zevora
