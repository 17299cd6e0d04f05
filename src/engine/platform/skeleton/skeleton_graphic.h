// A skeleton drawn in the UI: owns one Skeleton and AnimationState for its data, advances
// the state each Update (scaled time unless `unscaledTime`), applies it and updates the
// world transforms, and draws every slot's region in draw order. Skeleton units map into
// the object's rectangle space with the skeleton origin at the rectangle's pivot, times
// `scale`. Colour: slot colour × graphic colour × enclosing group alpha.
//
// A pose that cannot have changed is not computed again: when the state would apply the
// same entries at the same times (a frozen world, a held last frame) and nothing edited
// the skeleton or moved its placement, Update leaves the pose as it is, and the quads
// drawn are reused until the skeleton or its colour changes.
#pragma once

#include <memory>
#include <vector>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/ui/graphic.h"

namespace zv {

class SkeletonGraphic : public Graphic {
  public:
    SkeletonGraphic();
    explicit SkeletonGraphic(std::shared_ptr<SkeletonData> data);

    // New skeleton (setup pose, default skin) and an empty animation state. Entries of
    // the old state are gone.
    void SetData(std::shared_ptr<SkeletonData> data);
    const std::shared_ptr<SkeletonData>& data() const { return data_; }

    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }

    // Applies the current state once and updates world transforms, so a skin or pose
    // change shows in this very frame.
    void ApplyNow();
    // Advances by dt, then applies (what Update does with the frame's delta).
    void Advance(float dt);

    void Populate(DrawList& out, const GraphicContext& ctx) override;

    float scale = 1;
    bool unscaledTime = false;
    // Stops advancing time; the pose stays.
    bool freeze = false;

  protected:
    void Update() override;

  private:
    // What a pose or the quads were computed from.
    struct Basis {
        bool valid = false;
        uint64_t edits = 0;
        float x = 0, y = 0, scaleX = 1, scaleY = 1;
        Color color;
    };
    Basis BasisNow() const;
    static bool Same(const Basis& a, const Basis& b);

    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<SkeletonQuad> quads_;
    Basis posed_, quadsFrom_;
};

}  // namespace zv
