// Playback of animations on tracks, snapping from one animation to the next (no mixing).
//
// Time: SetAnimation returns an entry whose track time starts at 0 (SetTrackTime starts it
// partway). Animation time is track time modulo the duration when looping, else the track
// time itself, so a finished entry holds its last frame.
// Callbacks: events are the keys in (last time, now] of the animation time, so an entry
// started partway fires every key up to its start on its first apply. A non-looping entry
// completes once, on the first apply at or past its end; a looping one at each completed
// cycle. Everything is queued while the pose is applied and delivered afterwards, the
// entry's listener first, then the state's, behind a re-entry guard: a handler may set
// the next animation (or apply again) without disturbing what is being delivered.
//
// A missing animation name logs one error and returns null, leaving the track as it was.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/skeleton/animation.h"
#include "platform/skeleton/skeleton_data.h"

namespace zv {

class Skeleton;
class TrackEntry;

enum class TrackEventType { Start, End, Complete, Event };

// Listener slots, as found on an entry and on the state.
struct TrackListeners {
    std::function<void(TrackEntry&)> start;     // the entry became current
    std::function<void(TrackEntry&)> end;       // the entry was replaced or cleared
    std::function<void(TrackEntry&)> complete;  // end reached (once) or a cycle completed
    std::function<void(TrackEntry&, const Event&)> event;
};

class TrackEntry {
  public:
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    float trackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t; }
    // Track time mapped into the animation (looped, or held at the end).
    float animationTime() const;
    // True once a non-looping entry has reached its end and fired its completion.
    bool isComplete() const { return completed_; }

    // Multiplies the state's delta for this entry.
    float timeScale = 1;
    // For queued entries: the current entry's track time at which this one starts
    // (<= 0: that many seconds before the end of the current entry's animation).
    float delay = 0;

    TrackListeners listener;

  private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    // Animations this entry replaced before it was ever applied: their keyed bones return
    // to the setup pose on its first apply, so nothing of them lingers.
    std::vector<const Animation*> resets_;
    int track_ = 0;
    bool loop_ = false;
    bool completed_ = false;
    bool ended_ = false;
    float trackTime_ = 0;
    float lastTrackTime_ = -1;  // < 0: never applied
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Replaces the track's entry (and drops any queued ones). The entry stays valid while
    // it is on its track and until its end callback has been delivered.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the track's current one (see TrackEntry::delay); on an
    // empty track it starts at once.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by dt × timeScale (entries' own scales too).
    void Update(float dt);
    // Poses the skeleton from every track in order, then delivers the queued callbacks.
    void Apply(Skeleton& skeleton);
    // True when Apply would pose the skeleton just as the last Apply did and deliver
    // nothing: the same entries at the same times on every track, nothing to reset,
    // nothing queued. (Whether the skeleton was changed since is the caller's to know.)
    bool AppliedAsIs() const;

    float timeScale = 1;
    TrackListeners listener;

  private:
    struct Queued {
        TrackEventType type;
        std::shared_ptr<TrackEntry> entry;
        const Event* event;
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> next;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
    void MakeCurrent(Track& t, std::shared_ptr<TrackEntry> entry);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void QueueTimeline(const std::shared_ptr<TrackEntry>& entry, float now);
    void Push(TrackEventType type, const std::shared_ptr<TrackEntry>& entry, const Event* event = nullptr);
    void Drain();
    Track& TrackAt(int track);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Queued> queue_;
    std::vector<const Event*> scratch_;
    // What the last Apply posed: each track's entry and its animation time, in order.
    std::vector<std::pair<const TrackEntry*, float>> applied_, applying_;
    bool draining_ = false;
    // Cleared by the destructor, so a handler that destroys the state stops delivery.
    std::shared_ptr<bool> alive_;
};

}  // namespace zv
