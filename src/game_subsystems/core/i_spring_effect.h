// A springy pulse on demand, asked for by the subsystems below the screen flow (the idle
// income pulses the coin display); SpringEffectHandle implements it.
#pragma once

namespace zevora {

class ISpringEffect {
  public:
    virtual ~ISpringEffect() = default;
    virtual void SpringNow() = 0;
};

}  // namespace zevora
