// The core services' per-frame and per-text costs: one spring step (coefficients and
// update, as every springy element does each frame) and formatting an amount.
#include <benchmark/benchmark.h>

#include "core/number_extensions.h"
#include "core/spring_feel.h"

namespace {

void BM_SpringStep(benchmark::State& state) {
    zevora::SpringFeel::tDampedSpringMotionParams params;
    float pos = 0.25f, vel = 0;
    float dt = 1.f / 60;
    for (auto _ : state) {
        zevora::SpringFeel::CalcDampedSpringMotionParams(params, dt, 15, 0.5f);
        zevora::SpringFeel::UpdateDampedSpringMotion(pos, vel, 0, params);
        if (pos > -1e-6f && pos < 1e-6f) pos = 0.25f;  // keep it moving
        benchmark::DoNotOptimize(pos);
        benchmark::DoNotOptimize(vel);
    }
}
BENCHMARK(BM_SpringStep);

void BM_NumberFormat(benchmark::State& state) {
    const int64_t amounts[] = {0, 999, 1500, 2500000, 1234567890123, 999999};
    size_t i = 0;
    for (auto _ : state) {
        std::string text = zevora::NumberExtensions::numberFormat(amounts[i++ % 6]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NumberFormat);

}  // namespace
