// The engine context: one per running game. Owns the scene, the time service, the routine
// scheduler, the tween manager, random numbers, resources and input, and holds the
// platform services (preference store, renderer, audio, outside services) by interface.
//
// Frame order (Step): time → input → Start for new components → Update → routines whose
// wait is over → tweens → LateUpdate → draw → end-of-frame routines → deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace zv {

class Engine {
  public:
    explicit Engine(IClock& clock, uint64_t seed = 0x5eed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the most recently constructed one still alive).
    static Engine* currentPtr();
    static Engine& current();

    Time& time() { return time_; }
    Scene& scene() { return *scene_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    Input& input() { return input_; }

    IPrefs& prefs();
    void SetPrefs(IPrefs* prefs) { prefs_ = prefs; }

    // Platform services by interface type (renderer, audio, sdk services, ...).
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void SetService(T* service) {
        services_[typeid(T)] = service;
    }

    // ---- the frame, in phases (the app inserts input and drawing between them)
    void BeginFrame();                  // reads the clock
    void BeginFrame(double realDelta);  // fixed step
    void Update();                      // starts, updates, routines, tweens, late updates
    void Draw();                        // runs the draw hook
    void EndFrame();                    // end-of-frame routines, deferred destruction
    // A whole frame with a fixed real delta (tests).
    void Step(double realDelta);
    // Runs fixed steps of 1/frameRate seconds until `seconds` have passed.
    void Run(double seconds, double frameRate = 60);

    std::function<void()> drawHook;
    // Main-thread queue: work handed over from other threads (SDK continuations).
    void Post(std::function<void()> fn);
    void RunPosted();

  private:
    IClock& clock_;
    Time time_;
    std::unique_ptr<Scene> scene_;
    Routines routines_;
    Tweens tweens_;
    Random random_;
    Resources resources_;
    Input input_;
    IPrefs* prefs_ = nullptr;
    std::unordered_map<std::type_index, void*> services_;
    Engine* previous_ = nullptr;
    struct PostQueue;
    std::unique_ptr<PostQueue> posted_;
};

// Short forms for game code.
inline Engine& engine() {
    return Engine::current();
}
inline Time& time() {
    return Engine::current().time();
}
inline Scene& scene() {
    return Engine::current().scene();
}
inline IPrefs& prefs() {
    return Engine::current().prefs();
}
inline Random& random() {
    return Engine::current().random();
}
inline Resources& resources() {
    return Engine::current().resources();
}
inline Input& input() {
    return Engine::current().input();
}

}  // namespace zv
