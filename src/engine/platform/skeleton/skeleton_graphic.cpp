#include "platform/skeleton/skeleton_graphic.h"

#include "platform/engine.h"

namespace zv {

SkeletonGraphic::SkeletonGraphic() : SkeletonGraphic(nullptr) {}

SkeletonGraphic::SkeletonGraphic(std::shared_ptr<SkeletonData> data) {
    // Skeletons are pictures, not buttons: taps go to what lies behind.
    raycastTarget = false;
    SetData(std::move(data));
}

void SkeletonGraphic::SetData(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    // The old state may be delivering callbacks right now; its re-entry guard notices.
    state_ = std::make_unique<AnimationState>(data_);
    skeleton_ = std::make_unique<Skeleton>(data_);
    posed_ = {};
    quadsFrom_ = {};
}

SkeletonGraphic::Basis SkeletonGraphic::BasisNow() const {
    const Skeleton& s = *skeleton_;
    return {true, s.edits(), s.x, s.y, s.scaleX, s.scaleY, s.color};
}

bool SkeletonGraphic::Same(const Basis& a, const Basis& b) {
    return a.valid && b.valid && a.edits == b.edits && a.x == b.x && a.y == b.y && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.color == b.color;
}

void SkeletonGraphic::ApplyNow() {
    const Skeleton* posing = skeleton_.get();
    uint64_t before = skeleton_->edits();
    state_->Apply(*skeleton_);
    // A callback that edited the skeleton (or swapped the data) while the pose was applied
    // gets the pose applied again next frame, as every frame did before poses were kept.
    bool editedMeanwhile = skeleton_.get() != posing || skeleton_->edits() != before;
    skeleton_->UpdateWorldTransform();
    posed_ = BasisNow();
    posed_.valid = !editedMeanwhile;
}

void SkeletonGraphic::Advance(float dt) {
    if (!freeze) state_->Update(dt);
    if (state_->AppliedAsIs() && Same(posed_, BasisNow())) return;
    ApplyNow();
}

void SkeletonGraphic::Update() {
    Engine* engine = Engine::currentPtr();
    float dt = !engine ? 0.f : unscaledTime ? engine->time().unscaledDeltaTime() : engine->time().deltaTime();
    Advance(dt);
}

void SkeletonGraphic::Populate(DrawList& out, const GraphicContext& ctx) {
    Basis now = BasisNow();
    if (!Same(quadsFrom_, now)) {
        ComputeSkeletonQuads(*skeleton_, quads_);
        quadsFrom_ = now;
    }
    Affine2 toCanvas = ctx.localToCanvas * Affine2::scale({scale, scale});
    for (const SkeletonQuad& q : quads_) {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = toCanvas.apply(q.corners[i]);
        Color c{q.color.r * color.r, q.color.g * color.g, q.color.b * color.b,
                q.color.a * color.a * ctx.alpha};
        out.AddQuad(q.texture, corners, q.uvs, c);
    }
}

}  // namespace zv
