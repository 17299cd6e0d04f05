/*
 * Drives a game frame by frame. A frame advances time and clears the input's one-frame flags, then
 * Update runs posted work, the scene, routines and tweens, and after drawing EndFrame runs
 * end-of-frame routines and deferred destruction. Live engines form a stack through g_current:
 * constructing one makes it current and destroying it restores the one before, so nested engines
 * must go in reverse order. The queue behind Post is the one part here guarded by a mutex.
 */
#include "platform/engine.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/log/log.h"

namespace zv {

namespace {
Engine* g_current = nullptr;

// Fallback store so that a game without a configured store still runs (and says so).
class NullPrefs final : public IPrefs {
  public:
    int32_t GetInt(const std::string&, int32_t def) const override { return def; }
    float GetFloat(const std::string&, float def) const override { return def; }
    std::string GetString(const std::string&, const std::string& def) const override { return def; }
    void SetInt(const std::string&, int32_t) override {}
    void SetFloat(const std::string&, float) override {}
    void SetString(const std::string&, const std::string&) override {}
    bool HasKey(const std::string&) const override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    bool Save() override { return false; }
    std::map<std::string, PrefValue> Snapshot() const override { return {}; }
};
}  // namespace

struct Engine::PostQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

Engine::Engine(IClock& clock, uint64_t seed)
    : clock_(clock),
      time_(clock),
      scene_(std::make_unique<Scene>()),
      routines_(time_),
      tweens_(time_),
      random_(seed),
      posted_(std::make_unique<PostQueue>()) {
    previous_ = g_current;
    g_current = this;
    // A disabled component's routines stop with it. The callback holds this engine's address, so
    // the scene must not outlive the engine.
    scene_->onComponentDisabled = [this](Component* c) { routines_.stopAll(c); };
}

Engine::~Engine() {
    // Tear the scene down while this engine is still current and its routines, tweens and
    // services are alive: OnDisable and OnDestroy handlers may reach them.
    scene_->Teardown();
    // Reset by hand because members are destroyed in reverse order of declaration: left to that,
    // routines_ and tweens_ would be gone before the scene that uses them.
    scene_.reset();
    g_current = previous_;
}

Engine* Engine::currentPtr() {
    return g_current;
}

// Aborts when there is no engine, since a reference cannot say so; code that may run without one
// asks currentPtr.
Engine& Engine::current() {
    if (!g_current) {
        Log::Error("ENGINE: no engine is running");
        std::abort();
    }
    return *g_current;
}

IPrefs& Engine::prefs() {
    static NullPrefs fallback;
    if (!prefs_) return fallback;
    return *prefs_;
}

void Engine::BeginFrame() {
    time_.BeginFrame();
    input_.BeginFrame();
}

void Engine::BeginFrame(double realDelta) {
    time_.BeginFrame(realDelta);
    input_.BeginFrame();
}

void Engine::Update() {
    // Posted work goes first, so starts and updates of the same frame already see its effects.
    RunPosted();
    scene_->RunStarts();
    scene_->RunUpdates();
    routines_.RunTimed();
    tweens_.Update();
    scene_->RunLateUpdates();
}

void Engine::Draw() {
    if (drawHook) drawHook();
}

void Engine::EndFrame() {
    routines_.RunEndOfFrame();
    scene_->RunDeferredDestruction();
}

void Engine::Step(double realDelta) {
    // On a manual clock, real and wall time move with the fixed step.
    if (auto* manual = dynamic_cast<ManualClock*>(&clock_)) manual->Advance(realDelta);
    BeginFrame(realDelta);
    Update();
    Draw();
    EndFrame();
}

void Engine::Run(double seconds, double frameRate) {
    double step = 1.0 / frameRate;
    // Rounds to the nearest whole frame: 0.33 s at 60 gives 19.8, plus 0.5 is 20.3, so 20 steps.
    long frames = static_cast<long>(seconds * frameRate + 0.5);
    for (long i = 0; i < frames; ++i) Step(step);
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(posted_->mutex);
    posted_->items.push_back(std::move(fn));
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> items;
    {
        std::lock_guard lock(posted_->mutex);
        // Taking the whole queue lets the callbacks run unlocked: one that calls Post does not
        // deadlock, and what it adds waits for the next RunPosted.
        items.swap(posted_->items);
    }
    for (auto& fn : items) fn();
}

}  // namespace zv
