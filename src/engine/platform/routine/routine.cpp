/*
 * Runs coroutines across frames: a routine is resumed when its wait is over, and its coroutine
 * frame is destroyed once it ends or is stopped. A co_await stores the wait in the promise,
 * resume() copies it into the entry with a deadline and frame stamp, and RunTimed or RunEndOfFrame
 * checks those on later passes. Stopping only marks an entry dead; sweep() frees it once depth_ is
 * back to zero, so a routine may start or stop others, or itself, while it runs.
 */
#include "platform/routine/routine.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace zv {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the error is logged, never swallowed silently.
    try {
        // Rethrown to reach the exception's text. Returning from here leads to the final suspend,
        // where done() is true and resume() marks the entry dead.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("ROUTINE: a routine failed: ") + e.what());
    } catch (...) {
        Log::Error("ROUTINE: a routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::running() const {
    Engine* e = Engine::currentPtr();
    return e && id_ && e->routines().running(id_);
}

void RoutineHandle::Stop() {
    if (Engine* e = Engine::currentPtr(); e && id_) e->routines().stop(id_);
}

Routines::Routines(Time& time) : time_(time) {}

Routines::~Routines() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle Routines::Start(Component* host, Routine routine) {
    return Engine::current().routines().start(host, std::move(routine));
}

void Routines::Stop(RoutineHandle handle) {
    handle.Stop();
}

void Routines::StopAll(Component* host) {
    if (Engine* e = Engine::currentPtr()) e->routines().stopAll(host);
}

RoutineHandle Routines::start(Component* host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // A host that is inactive may still start a routine (a locked card starts its wobble
    // while hidden): it runs, and the host's next disable stops it like any other.
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = h;
    entry->host = host;
    entry->hostRaw = host;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Copied out because the sweep below may free the entry: a routine that never waits has
    // already finished by then.
    uint64_t id = e.id;
    // Runs synchronously up to its first wait. `e` stays valid: entries are heap nodes
    // and are only erased by sweep(), never while a routine runs.
    ++depth_;
    resume(e);
    --depth_;
    if (depth_ == 0) sweep();
    return RoutineHandle(id);
}

void Routines::resume(Entry& e) {
    e.running = true;
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    e.running = false;
    if (e.dead || e.handle.done()) {
        e.dead = true;
        return;
    }
    auto& p = e.handle.promise();
    e.wait = p.wait;
    // The frame stamp keeps a timed wait from ending in the frame it began. WaitForSeconds(0.5)
    // reached at game time 10.0 gets target 10.5; a wait of zero seconds still lasts until a later
    // frame.
    e.frame = time_.frameCount();
    e.endPass = endPass_;
    if (p.wait == WaitKind::Scaled) e.target = time_.time() + p.seconds;
    if (p.wait == WaitKind::Realtime) e.target = time_.realtimeSinceStartup() + p.seconds;
}

void Routines::stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
    if (depth_ == 0) sweep();
}

void Routines::stopAll(const Component* host) {
    // Compares addresses without touching the host; a null host matches the routines started
    // without one.
    for (auto& e : entries_)
        if (e->hostRaw == host) e->dead = true;
    if (depth_ == 0) sweep();
}

bool Routines::running(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->dead;
    return false;
}

bool Routines::ready(const Entry& e) const {
    switch (e.wait) {
        case WaitKind::Scaled:
            return time_.frameCount() > e.frame && time_.time() >= e.target;
        case WaitKind::Realtime:
            return time_.frameCount() > e.frame && time_.realtimeSinceStartup() >= e.target;
        case WaitKind::NextFrame:
            return time_.frameCount() > e.frame;
        case WaitKind::Until:
            return e.handle.promise().until && e.handle.promise().until();
        // Never due here, since RunEndOfFrame picks these waits itself.
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Routines::RunTimed() {
    ++depth_;
    // Routines started during the pass lie beyond n and are first looked at in the next one.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running) continue;
        // A null hostRaw means no host was given; a set one with an empty weak reference means the
        // host is gone.
        if (e.hostRaw && !e.host.get()) {
            e.dead = true;
            continue;
        }
        if (ready(e)) resume(e);
    }
    --depth_;
    if (depth_ == 0) sweep();
}

void Routines::RunEndOfFrame() {
    ++depth_;
    uint64_t pass = ++endPass_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        // A wait begun during pass 7 is stamped 7 and skipped by that pass; pass 8 resumes it.
        if (e.dead || e.running || e.wait != WaitKind::EndOfFrame || e.endPass >= pass) continue;
        if (e.hostRaw && !e.host.get()) {
            e.dead = true;
            continue;
        }
        resume(e);
    }
    --depth_;
    if (depth_ == 0) sweep();
}

void Routines::sweep() {
    // Destroying a frame runs its locals' destructors, which may stop other routines.
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        if (e->dead && !e->running && e->handle) {
            Routine::Handle h = e->handle;
            // Cleared before destroy(), so the frame cannot be destroyed twice. An entry that a
            // destructor marks dead behind the loop keeps its handle and stays for the next sweep.
            e->handle = nullptr;
            h.destroy();
        }
    }
    --depth_;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](auto& e) { return e->dead && !e->running && !e->handle; }),
                   entries_.end());
}

}  // namespace zv
