/*
 * Samples keyframes into bone poses and picks out the events of a time window. Apply runs each
 * keyed bone's timelines through SampleTimeline and combines the results with the setup pose, so a
 * pose depends on the time alone and not on the previous pose. Keys and events must be sorted by
 * time.
 */
#include "platform/skeleton/animation.h"

#include <algorithm>

#include "platform/skeleton/skeleton.h"

namespace zv {

float Curve::Apply(float t) const {
    switch (type) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            // Fraction 0 holds this key's value until the next key is reached.
            return 0;
        case CurveType::Eased:
            return Evaluate(ease, t);
    }
    return t;
}

void SampleTimeline(const std::vector<TimelineKey>& keys, float time, float& a, float& b) {
    // Leaves a and b as the caller set them.
    if (keys.empty()) return;
    if (time <= keys.front().time) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    if (time >= keys.back().time) {
        a = keys.back().a;
        b = keys.back().b;
        return;
    }
    // First key later than `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const TimelineKey& k) { return t < k.time; });
    // The early returns above guarantee a key on both sides, so neither iterator leaves the
    // vector.
    const TimelineKey& k1 = *next;
    const TimelineKey& k0 = *(next - 1);
    float span = k1.time - k0.time;
    // Linear keys a = 10 at time 1 and a = 30 at time 3, sampled at 1.5: f = 0.25, a = 15.
    float f = span > 0 ? k0.curve.Apply((time - k0.time) / span) : 1;
    a = k0.a + (k1.a - k0.a) * f;
    b = k0.b + (k1.b - k0.b) * f;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bonesOut = skeleton.posedBones();
    for (const BoneTimeline& tl : bones) {
        // A timeline whose bone index does not fit this skeleton is skipped.
        if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bonesOut.size()) continue;
        Bone& bone = bonesOut[static_cast<size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) {
            float angle = 0, unused = 0;
            SampleTimeline(tl.rotate, time, angle, unused);
            bone.rotation = setup.rotation + angle;
        }
        if (!tl.translate.empty()) {
            float x = 0, y = 0;
            SampleTimeline(tl.translate, time, x, y);
            bone.x = setup.x + x;
            bone.y = setup.y + y;
        }
        if (!tl.scale.empty()) {
            float x = 1, y = 1;
            SampleTimeline(tl.scale, time, x, y);
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
        }
    }
}

void Animation::ResetBones(Skeleton& skeleton) const {
    auto& bonesOut = skeleton.posedBones();
    for (const BoneTimeline& tl : bones)
        if (tl.bone >= 0 && static_cast<size_t>(tl.bone) < bonesOut.size())
            bonesOut[static_cast<size_t>(tl.bone)].SetToSetupPose();
}

void Animation::CollectEvents(float last, float now, std::vector<const Event*>& out) const {
    for (const Event& e : events) {
        // Sorted order lets the scan stop here. The pointers handed out point into this
        // animation's own events.
        if (e.time > now) break;
        if (e.time > last) out.push_back(&e);
    }
}

}  // namespace zv
