// Timed routines as C++20 coroutines, hosted on a component:
//
//   Routine Blink(Image* img) {
//       co_await WaitForSeconds(0.5f);          // scaled game time; never ends at time scale 0
//       co_await WaitForSecondsRealtime(1.0f);  // real time; deadline taken when reached
//       co_await NextFrame();
//       co_await EndOfFrame();                  // after drawing (screen capture happens here)
//   }
//   RoutineHandle h = component->StartRoutine(Blink(img));
//
// A routine runs synchronously up to its first wait. Disabling or destroying the host
// stops it for good (re-enabling does not resume it); a host whose object is inactive
// cannot start one. Stop() through the handle works from anywhere, also from inside the
// routine itself (it then ends at its next wait). A routine without a host (nullptr) runs
// until it finishes or is stopped.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/object.h"

namespace zv {

class Component;
class Time;

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> until;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    Handle handle_ = nullptr;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
        h.promise().until = std::move(until);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitKind::Scaled, seconds, {}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    // True while the routine has neither finished nor been stopped.
    bool running() const;
    void Stop();
    explicit operator bool() const { return running(); }
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

// The scheduler. One per engine; reached through the static helpers.
class Routines {
  public:
    explicit Routines(Time& time);
    ~Routines();

    static RoutineHandle Start(Component* host, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component* host);

    RoutineHandle start(Component* host, Routine routine);
    void stop(uint64_t id);
    void stopAll(const Component* host);
    bool running(uint64_t id) const;

    // Frame phases: timed and next-frame waits after the updates; end-of-frame after drawing.
    void RunTimed();
    void RunEndOfFrame();

    size_t count() const { return entries_.size(); }

  private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Weak<Component> host;
        const Component* hostRaw;
        WaitKind wait = WaitKind::None;
        double target = 0;
        long frame = 0;
        uint64_t endPass = 0;
        bool running = false;
        bool dead = false;
    };
    void resume(Entry& e);
    void sweep();
    bool ready(const Entry& e) const;

    Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t endPass_ = 0;
    int depth_ = 0;  // >0 while a phase iterates; sweeping waits until it ends
};

}  // namespace zv
