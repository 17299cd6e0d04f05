// The cost of the engine's own frame, before any game rules run.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/log/log.h"

namespace {

class Ticker : public zv::Component {
  public:
    int frames = 0;

  protected:
    void Update() override { ++frames; }
};

// An otherwise empty scene of 1,000 objects, each with a trivial component.
void BM_FrameWithThousandObjects(benchmark::State& state) {
    zv::Log::SetEchoToStderr(false);
    zv::ManualClock clock;
    zv::Engine engine(clock);
    zv::SceneObject* root = engine.scene().CreateObject("root");
    for (int i = 0; i < 1000; ++i) {
        // A few levels deep, as panels are.
        zv::SceneObject* parent = i % 10 == 0 ? root : root->child(root->childCount() - 1);
        engine.scene().CreateObject("o", parent)->AddComponent<Ticker>();
    }
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWithThousandObjects);

// A frame with 500 tweens running (positions, scales and fades of a busy screen).
void BM_FrameWithFiveHundredTweens(benchmark::State& state) {
    zv::Log::SetEchoToStderr(false);
    zv::ManualClock clock;
    zv::Engine engine(clock);
    std::vector<zv::Vec2> values(500);
    for (size_t i = 0; i < values.size(); ++i) {
        zv::Vec2* v = &values[i];
        zv::Tweens::To([v] { return *v; }, [v](zv::Vec2 x) { *v = x; }, zv::Vec2{100, 200}, 1)
            .SetLoops(-1, zv::LoopType::Yoyo)
            .SetEase(i % 2 ? zv::Ease::OutBack : zv::Ease::InOutSine);
    }
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameWithFiveHundredTweens);

}  // namespace
