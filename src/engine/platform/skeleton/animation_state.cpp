/*
 * Plays animations on independent tracks and reports their progress through callbacks. Update
 * advances track times and promotes queued entries; Apply poses the skeleton track by track, so a
 * later track overwrites bones an earlier one also keys. Both only queue notifications while they
 * walk the tracks, and Drain delivers them in order afterwards. SetAnimation, the clear calls and
 * AddAnimation on an empty track drain at once, while what Update queues waits for the next
 * delivery. Queue records share ownership of their entries, so a replaced entry lives until its
 * End is delivered.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/skeleton/skeleton.h"

namespace zv {

namespace {
constexpr int kMaxTracks = 32;
}

float TrackEntry::animationTime() const {
    float d = animation_->duration;
    // With a duration of 2, track time 5 maps to 1 and exactly 2 wraps to 0. Negative times count
    // as 0 when looping.
    if (loop_ && d > 0) return std::fmod(std::max(trackTime_, 0.f), d);
    return std::min(trackTime_, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), alive_(std::make_shared<bool>(true)) {}

AnimationState::~AnimationState() {
    *alive_ = false;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    // Growing may move the tracks, so a Track reference from before the call can dangle. Callers
    // pass an index that NewEntry has already checked.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("SKELETON: bad track index " + std::to_string(track) + " for animation " +
                   std::string(name));
        return nullptr;
    }
    const Animation* animation = data_ ? data_->FindAnimation(name) : nullptr;
    if (!animation) {
        Log::Error("SKELETON: animation not found: " + std::string(name));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = animation;
    entry->track_ = track;
    entry->loop_ = loop;
    return entry;
}

void AnimationState::Push(TrackEventType type, const std::shared_ptr<TrackEntry>& entry, const Event* event) {
    queue_.push_back({type, entry, event});
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    // The flag keeps End to one delivery per entry.
    if (!entry || entry->ended_) return;
    entry->ended_ = true;
    Push(TrackEventType::End, entry);
}

// If B replaces an applied A and C replaces B before the next Apply, C inherits A from B's list
// and adds B, so its first apply resets the bones of both. End of the old entry is queued ahead of
// Start of the new one.
void AnimationState::MakeCurrent(Track& t, std::shared_ptr<TrackEntry> entry) {
    if (t.current) {
        // An entry replaced before its first apply passes on what it would have reset.
        if (t.current->lastTrackTime_ < 0) entry->resets_ = t.current->resets_;
        entry->resets_.push_back(t.current->animation_);
        EndEntry(t.current);
    }
    t.current = std::move(entry);
    Push(TrackEventType::Start, t.current);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    // Queued entries never started, so they go without an End.
    t.next.clear();
    MakeCurrent(t, entry);
    // A start handler may replace this entry or grow tracks_, so t must not be used after this
    // call; the local shared pointer keeps the entry alive until the return.
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    if (!t.current) {
        MakeCurrent(t, entry);
        Drain();
        return entry.get();
    }
    // Delays are stored as the predecessor's track time at which this entry starts.
    const TrackEntry& before = t.next.empty() ? *t.current : *t.next.back();
    // After a 2 second animation, delay 0 becomes 2 and -0.5 becomes 1.5; the result never drops
    // below 0. For a looping predecessor this is the end of its first cycle.
    if (delay <= 0) delay = std::max(0.f, before.animation_->duration + delay);
    entry->delay = delay;
    t.next.push_back(entry);
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    t.next.clear();
    if (t.current) EndEntry(t.current);
    t.current.reset();
    Drain();
}

void AnimationState::ClearTracks() {
    for (Track& t : tracks_) {
        t.next.clear();
        if (t.current) EndEntry(t.current);
        t.current.reset();
    }
    Drain();
}

void AnimationState::Update(float dt) {
    for (Track& t : tracks_) {
        if (!t.current) continue;
        t.current->trackTime_ += dt * timeScale * t.current->timeScale;
        // A loop, because one long step can pass through several queued entries.
        while (t.current && !t.next.empty() && t.current->trackTime_ >= t.next.front()->delay) {
            std::shared_ptr<TrackEntry> next = t.next.front();
            t.next.pop_front();
            // The outgoing entry's last keys and completion still count.
            QueueTimeline(t.current, t.current->trackTime_);
            // Carries the overshoot over: at track time 2.3 with delay 2, the next entry starts at
            // 0.3, times its own scale.
            next->trackTime_ = (t.current->trackTime_ - next->delay) * next->timeScale;
            MakeCurrent(t, next);
        }
    }
}

void AnimationState::QueueTimeline(const std::shared_ptr<TrackEntry>& e, float now) {
    const Animation& anim = *e->animation_;
    float d = anim.duration;
    float last = e->lastTrackTime_;
    if (last >= 0 && now < last) {
        // Rewound by hand: play the keys and the completion again.
        last = -1;
        e->completed_ = false;
    }
    // CollectEvents appends, so leftovers from an earlier call would be queued again.
    scratch_.clear();
    if (!e->loop_ || d <= 0) {
        // The lower bound is exclusive; -1 lets keys at time 0 fire on the first apply.
        anim.CollectEvents(last < 0 ? -1.f : last, now, scratch_);
        for (const Event* ev : scratch_) Push(TrackEventType::Event, e, ev);
        if (!e->completed_ && now >= d) {
            e->completed_ = true;
            Push(TrackEventType::Complete, e);
        }
    } else if (last < 0) {
        // First apply: every key up to where the entry starts in the animation.
        float cycle = std::floor(now / d);
        anim.CollectEvents(-1, now - cycle * d, scratch_);
        for (const Event* ev : scratch_) Push(TrackEventType::Event, e, ev);
        if (cycle > 0) Push(TrackEventType::Complete, e);
    } else {
        // With a duration of 1, going from 0.8 to 1.3 queues the keys in (0.8, 1], Complete, then
        // the keys up to 0.3.
        float lastCycle = std::floor(last / d), nowCycle = std::floor(now / d);
        float lastAnim = last - lastCycle * d, nowAnim = now - nowCycle * d;
        if (nowCycle == lastCycle) {
            anim.CollectEvents(lastAnim, nowAnim, scratch_);
            for (const Event* ev : scratch_) Push(TrackEventType::Event, e, ev);
        } else {
            // Rest of the finished cycle, its completion, then the new cycle so far. Cycles
            // skipped whole by a long frame are not replayed.
            anim.CollectEvents(lastAnim, d, scratch_);
            for (const Event* ev : scratch_) Push(TrackEventType::Event, e, ev);
            Push(TrackEventType::Complete, e);
            scratch_.clear();
            anim.CollectEvents(-1, nowAnim, scratch_);
            for (const Event* ev : scratch_) Push(TrackEventType::Event, e, ev);
        }
    }
    e->lastTrackTime_ = now;
}

void AnimationState::Apply(Skeleton& skeleton) {
    applying_.clear();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> e = tracks_[i].current;
        if (!e) continue;
        // Resets come before this entry's own pose; afterwards they would wipe the bones both
        // animations key.
        for (const Animation* old : e->resets_) old->ResetBones(skeleton);
        e->resets_.clear();
        float time = e->animationTime();
        e->animation_->Apply(skeleton, time);
        // The raw pointer is only compared later, never dereferenced, so it may outlive the entry.
        applying_.emplace_back(e.get(), time);
        QueueTimeline(e, e->trackTime_);
    }
    // Recorded before delivery: a handler that applies again records its own pose.
    applied_.swap(applying_);
    Drain();
}

bool AnimationState::AppliedAsIs() const {
    if (!queue_.empty()) return false;
    size_t n = 0;
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e) continue;
        // Never applied, moved on since (keys or a completion may be due), or bones to reset.
        if (e->lastTrackTime_ < 0 || e->lastTrackTime_ != e->trackTime_ || !e->resets_.empty()) return false;
        // Comparing animation times also catches a changed loop flag, which moves the pose while
        // the track time stays put.
        if (n >= applied_.size() || applied_[n].first != e || applied_[n].second != e->animationTime())
            return false;
        ++n;
    }
    // A track cleared since the last Apply leaves more records than entries counted here.
    return n == applied_.size();
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer delivery picks up whatever was queued meanwhile
    draining_ = true;
    // A local copy, because a handler may destroy this object and its alive_ member with it.
    std::shared_ptr<bool> alive = alive_;
    // The size is read again on each pass, so whatever handlers queue is delivered in this same
    // run.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copies: a handler may queue more (growing the queue) or replace the listeners.
        Queued q = queue_[i];
        TrackEntry& entry = *q.entry;
        for (int who = 0; who < 2; ++who) {
            const TrackListeners& l = who == 0 ? entry.listener : listener;
            switch (q.type) {
                case TrackEventType::Start:
                    // Calls a copy of the function, so a handler that replaces its own listener
                    // does not destroy the code it is running in.
                    if (auto fn = l.start) fn(entry);
                    break;
                case TrackEventType::End:
                    if (auto fn = l.end) fn(entry);
                    break;
                case TrackEventType::Complete:
                    if (auto fn = l.complete) fn(entry);
                    break;
                case TrackEventType::Event:
                    if (auto fn = l.event) fn(entry, *q.event);
                    break;
            }
            // The object is gone, so no member may be touched, not even draining_.
            if (!*alive) return;
        }
    }
    queue_.clear();
    draining_ = false;
}

}  // namespace zv
