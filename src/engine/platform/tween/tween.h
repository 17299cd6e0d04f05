// Tweens of up to four floats (a float, a 2D/3D vector or a colour) on a target.
//
//   Tweens::To(getter, setter, end, 0.5f).SetEase(Ease::OutBack).SetUpdate(true)
//       .OnComplete([] { ... });
//
// Semantics the game relies on:
// - defaults: out-quad, scaled time, one loop, removed when complete;
// - with no explicit From(), the start value is read from the target at the first update
//   after the delay has run out (the time left past the delay is applied in that frame);
//   a restart reuses the start value it read;
// - all tweens advance once per frame from one place; scaled tweens do not advance at time
//   scale 0 (so do not start); unscaled ones follow real time; the target object's active
//   state does not matter, but a destroyed target kills the tween silently;
// - per update: apply the value, then on-update, then on-complete;
// - Kill() stops where it is and does not run on-complete.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/object.h"
#include "platform/tween/ease.h"

namespace zv {

class Time;
using TweenValue = std::array<float, 4>;

enum class LoopType { Restart, Yoyo };

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    // Alive: not yet completed-and-removed and not killed.
    bool active() const;
    bool playing() const;
    void Kill(bool complete = false);
    void Play();
    void Pause();
    // Rewinds (delay included) and plays; does nothing once the tween was removed.
    void Restart();
    uint64_t id() const { return id_; }
    explicit operator bool() const { return active(); }

  private:
    uint64_t id_ = 0;
};

class Tween {
  public:
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetEaseOvershoot(float s) {
        overshoot_ = s;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // true: advances by real time, ignoring the time scale.
    Tween& SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& OnUpdate(std::function<void()> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tween& SetTarget(const Object* target);
    Tween& From(const TweenValue& start) {
        from_ = start;
        hasFrom_ = true;
        return *this;
    }
    Tween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    Tween& SetAutoKill(bool autoKill) {
        autoKill_ = autoKill;
        return *this;
    }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return *this;
    }
    Tween& Pause() {
        playing_ = false;
        return *this;
    }
    Tween& Play() {
        playing_ = true;
        return *this;
    }

    TweenHandle handle() const { return TweenHandle(id_); }
    operator TweenHandle() const { return handle(); }  // NOLINT
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    bool started() const { return started_; }
    bool complete() const { return complete_; }
    bool isPlaying() const { return playing_ && !complete_ && !killed_; }

  private:
    friend class Tweens;
    void update(float dt);
    void apply(float elapsedInLoop);
    void rewind();
    void begin();

    uint64_t id_ = 0;
    Getter get_;
    Setter set_;
    TweenValue to_{};
    TweenValue from_{};
    TweenValue end_{};  // to_, or from_ + to_ when relative
    int dims_ = 1;
    float duration_ = 1;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kBackOvershoot;
    bool unscaled_ = false;
    bool hasFrom_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    int loopsDone_ = 0;
    double elapsed_ = 0;  // includes the delay
    uint32_t rewinds_ = 0;
    bool hasTarget_ = false;
    ObjectId target_{};
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

// The tween manager: one per engine, updated once per frame.
class Tweens {
  public:
    explicit Tweens(Time& time);
    ~Tweens();

    // Generic tween; `dims` is how many of the four floats take part.
    static Tween& ToValues(Tween::Getter get, Tween::Setter set, const TweenValue& end, int dims,
                           float duration);

    static Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween& To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static Tween& To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // A pure timer: nothing is set; on-complete fires after the duration.
    static Tween& DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

    // Kills every tween whose target is this object (without completion).
    static int KillTarget(const Object* target, bool complete = false);

    Tween& create();
    Tween* find(uint64_t id);
    void kill(uint64_t id, bool complete);
    void restart(uint64_t id);
    void Update();
    size_t count() const { return tweens_.size(); }

  private:
    Time& time_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::unordered_map<uint64_t, Tween*> byId_;
    uint64_t nextId_ = 1;
};

}  // namespace zv
