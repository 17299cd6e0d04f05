// Animations of the skeleton data: keyframed bone rotate / translate / scale and named
// events. A key's curve eases from that key to the next ("linear", "stepped", or any ease
// name of the tween module). The duration is the last key time, events included.
#pragma once

#include <string>
#include <vector>

#include "platform/tween/ease.h"

namespace zv {

class Skeleton;

struct Event {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class CurveType { Linear, Stepped, Eased };

struct Curve {
    CurveType type = CurveType::Linear;
    Ease ease = Ease::Linear;
    // Fraction of the way to the next key for t in 0..1 (eases may overshoot).
    float Apply(float t) const;
};

// One key of a two-value timeline (rotate uses only `a`).
struct TimelineKey {
    float time = 0;
    float a = 0, b = 0;
    Curve curve;
};

struct BoneTimeline {
    int bone = -1;
    std::vector<TimelineKey> rotate;     // angle added to the setup rotation
    std::vector<TimelineKey> translate;  // added to the setup position
    std::vector<TimelineKey> scale;      // multiplied with the setup scale
};

// Value of a timeline at `time`: held at the first key before it and at the last after it.
void SampleTimeline(const std::vector<TimelineKey>& keys, float time, float& a, float& b);

class Animation {
  public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<Event> events;  // sorted by time

    // Poses the keyed bones at `time` (setup pose plus the timelines' values).
    void Apply(Skeleton& skeleton, float time) const;
    // Returns the keyed bones of this animation to their setup pose.
    void ResetBones(Skeleton& skeleton) const;
    // Appends the events with last < time <= now.
    void CollectEvents(float last, float now, std::vector<const Event*>& out) const;
};

}  // namespace zv
