/*
 * Runs value animations and timers: the factories create a tween in the current engine's manager,
 * and each Update advances the playing ones, writes their values and runs their callbacks. The
 * manager owns the tweens, while a handle keeps just an id and looks it up on each call, so a
 * handle to a removed tween does nothing. Callbacks may create, kill or restart tweens, so killing
 * only sets a flag, and memory is freed in the sweep that ends Update. For the same reason a Tween
 * reference suits the setup chain, and a handle is what to keep for later.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/time/time.h"

namespace zv {

namespace {
// Null when there is no current engine, which turns the handle calls into no-ops.
Tweens* manager() {
    Engine* e = Engine::currentPtr();
    return e ? &e->tweens() : nullptr;
}
Tween* findTween(uint64_t id) {
    Tweens* m = manager();
    return (m && id) ? m->find(id) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- handle

bool TweenHandle::active() const {
    return findTween(id_) != nullptr;
}
bool TweenHandle::playing() const {
    Tween* t = findTween(id_);
    return t && t->isPlaying();
}
void TweenHandle::Kill(bool complete) {
    if (Tweens* m = manager()) m->kill(id_, complete);
}
void TweenHandle::Play() {
    if (Tween* t = findTween(id_)) t->Play();
}
void TweenHandle::Pause() {
    if (Tween* t = findTween(id_)) t->Pause();
}
void TweenHandle::Restart() {
    if (Tweens* m = manager()) m->restart(id_);
}

// ---------------------------------------------------------------- tween

Tween& Tween::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    // The id is kept instead of the pointer, so Update can ask whether the object still exists
    // without touching freed memory.
    target_ = target ? target->objectId() : ObjectId{};
    return *this;
}

void Tween::rewind() {
    // The counter tells update that a callback restarted the tween. started_, from_ and end_ stay
    // as they are, so the next run uses the same ends.
    ++rewinds_;
    elapsed_ = 0;
    loopsDone_ = 0;
    complete_ = false;
}

// Runs once in a tween's life, at the first update past the delay or on an early completing kill.
// A relative tween from 2 with a to_ of 3 ends at 5.
void Tween::begin() {
    started_ = true;
    if (!hasFrom_ && get_) from_ = get_();
    end_ = to_;
    if (relative_)
        for (int i = 0; i < dims_; ++i) end_[i] = from_[i] + to_[i];
}

void Tween::apply(float elapsedInLoop) {
    float t = duration_ > 0 ? elapsedInLoop / duration_ : 1.f;
    bool backwards = loopType_ == LoopType::Yoyo && (loopsDone_ % 2 == 1);
    // Flipping t before easing plays the same curve in reverse. In a yoyo's second loop, 0.1 s
    // into 0.5 s gives t = 0.8; out-quad makes that 0.96, so a tween from 0 to 10 is at 9.6 on its
    // way back.
    if (backwards) t = 1 - t;
    float k = Evaluate(ease_, t, overshoot_);
    TweenValue v = from_;
    for (int i = 0; i < dims_; ++i) v[i] = from_[i] + (end_[i] - from_[i]) * k;
    if (set_) set_(v);
}

void Tween::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ < delay_) return;
    if (!started_) begin();
    double inTween = elapsed_ - delay_;
    // Whole loops that ended during this step.
    while (duration_ > 0 && inTween >= duration_ && (loops_ < 0 || loopsDone_ + 1 < loops_)) {
        inTween -= duration_;
        // elapsed_ shrinks too, so the next update starts inside the current loop. With a duration
        // of 0.5, three loops and 1.2 s past the delay, two loops come off and 0.2 s remains. The
        // last loop of a finite count is never taken off, which lets the finish test below see it.
        elapsed_ -= duration_;
        ++loopsDone_;
    }
    // A zero duration finishes at once, even with endless loops. A loop count of 0 behaves like 1.
    bool finished = duration_ <= 0 || (inTween >= duration_ && loops_ >= 0);
    apply(finished ? duration_ : static_cast<float>(inTween));
    uint32_t rewinds = rewinds_;
    if (onUpdate_) onUpdate_();
    // On-update may have killed, completed or restarted this tween.
    if (killed_ || complete_ || rewinds != rewinds_) return;
    if (finished) {
        // Set before the callback, so that a completing kill from inside it does not run it again,
        // and a restart from inside it can clear the flag.
        complete_ = true;
        if (onComplete_) onComplete_();
    }
}

// ---------------------------------------------------------------- manager

Tweens::Tweens(Time& time) : time_(time) {}
Tweens::~Tweens() = default;

Tween& Tweens::create() {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    Tween& ref = *t;
    // The map and callers hold raw pointers and references; they survive growth of the vector
    // because each tween has its own allocation. Ids start at 1, as 0 marks an empty handle.
    byId_[ref.id_] = &ref;
    tweens_.push_back(std::move(t));
    return ref;
}

Tween* Tweens::find(uint64_t id) {
    auto it = byId_.find(id);
    // A killed tween stays in the map until the sweep, but counts as gone from here on.
    if (it == byId_.end() || it->second->killed_) return nullptr;
    return it->second;
}

void Tweens::kill(uint64_t id, bool complete) {
    Tween* t = find(id);
    if (!t) return;
    if (complete && !t->complete_) {
        if (!t->started_) t->begin();
        // Jump to where the last loop ends (a yoyo with an even count ends at the start).
        if (t->loops_ > 0) t->loopsDone_ = t->loops_ - 1;
        t->apply(t->duration_);
        // Marked before the callbacks, so a nested completing kill does not run them twice. As
        // killed_ is set after them, a restart from a callback does not save the tween.
        t->complete_ = true;
        if (t->onUpdate_) t->onUpdate_();
        if (t->onComplete_) t->onComplete_();
    }
    t->killed_ = true;
}

void Tweens::restart(uint64_t id) {
    Tween* t = find(id);
    if (!t) return;
    t->rewind();
    t->playing_ = true;
    // With a duration above 0, a started tween jumps back to its start value now. One that has not
    // started has not worked out its ends yet, so nothing is written.
    if (t->started_) t->apply(0);
}

Tween& Tweens::ToValues(Tween::Getter get, Tween::Setter set, const TweenValue& end, int dims,
                        float duration) {
    Tween& t = Engine::current().tweens().create();
    t.get_ = std::move(get);
    t.set_ = std::move(set);
    t.to_ = end;
    t.dims_ = dims;
    t.duration_ = duration;
    return t;
}

Tween& Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return ToValues(
        [g = std::move(get)] {
            return TweenValue{g(), 0, 0, 0};
        },
        [s = std::move(set)](const TweenValue& v) { s(v[0]); }, {end, 0, 0, 0}, 1, duration);
}

Tween& Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return ToValues(
        [g = std::move(get)] {
            Vec2 v = g();
            return TweenValue{v.x, v.y, 0, 0};
        },
        [s = std::move(set)](const TweenValue& v) {
            s({v[0], v[1]});
        },
        {end.x, end.y, 0, 0}, 2, duration);
}

Tween& Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return ToValues(
        [g = std::move(get)] {
            Vec3 v = g();
            return TweenValue{v.x, v.y, v.z, 0};
        },
        [s = std::move(set)](const TweenValue& v) {
            s({v[0], v[1], v[2]});
        },
        {end.x, end.y, end.z, 0}, 3, duration);
}

Tween& Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return ToValues(
        [g = std::move(get)] {
            Color c = g();
            return TweenValue{c.r, c.g, c.b, c.a};
        },
        [s = std::move(set)](const TweenValue& v) {
            s({v[0], v[1], v[2], v[3]});
        },
        {end.r, end.g, end.b, end.a}, 4, duration);
}

Tween& Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // With no getter, setter or dimensions, begin and apply have nothing to read or write, and
    // only the elapsed time counts.
    Tween& t = ToValues(nullptr, nullptr, {}, 0, seconds);
    t.SetEase(Ease::Linear).SetUpdate(unscaled).OnComplete(std::move(fn));
    return t;
}

int Tweens::KillTarget(const Object* target, bool complete) {
    Engine* e = Engine::currentPtr();
    if (!e || !target) return 0;
    Tweens& m = e->tweens();
    int n = 0;
    ObjectId id = target->objectId();
    // Indexes and the live size are used because completion callbacks can add tweens and move the
    // vector's storage.
    for (size_t i = 0; i < m.tweens_.size(); ++i) {
        Tween& t = *m.tweens_[i];
        if (!t.killed_ && t.hasTarget_ && t.target_ == id) {
            m.kill(t.id_, complete);
            ++n;
        }
    }
    return n;
}

void Tweens::Update() {
    // The count is fixed up front, so tweens created by callbacks in this pass first advance in
    // the next one.
    size_t n = tweens_.size();
    float scaled = time_.deltaTime();
    float unscaled = time_.unscaledDeltaTime();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_) continue;
        if (t.hasTarget_ && !Object::find(t.target_)) {
            t.killed_ = true;
            continue;
        }
        if (t.complete_ || !t.playing_) continue;
        float dt = t.unscaled_ ? unscaled : scaled;
        // A step of 0 would still start a tween without delay and finish one of zero duration, so
        // scaled tweens are skipped altogether.
        if (!t.unscaled_ && time_.timeScale() == 0) continue;
        t.update(dt);
        // Tested after the callbacks, so a tween restarted by its own on-complete lives on.
        // Without auto-kill a finished tween stays listed and can be restarted through its handle.
        if (t.complete_ && t.autoKill_) t.killed_ = true;
    }
    // Sweep: removed tweens free their callbacks (and whatever those captured).
    // (remove_if leaves moved-from pointers behind, so the ids are dropped first.)
    for (auto& t : tweens_)
        if (t->killed_) byId_.erase(t->id_);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->killed_; }),
                  tweens_.end());
}

}  // namespace zv
