// Seeded random ranges with the engine's conventions: integer ranges exclude the upper
// bound (equal bounds give the minimum); float ranges include both ends.
#pragma once

#include <cstdint>
#include <random>

namespace zv {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value() { return Range(0.f, 1.f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace zv
