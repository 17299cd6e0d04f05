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
}

void SkeletonGraphic::ApplyNow() {
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Advance(float dt) {
    if (!freeze) state_->Update(dt);
    ApplyNow();
}

void SkeletonGraphic::Update() {
    Engine* engine = Engine::currentPtr();
    float dt = !engine ? 0.f : unscaledTime ? engine->time().unscaledDeltaTime() : engine->time().deltaTime();
    Advance(dt);
}

void SkeletonGraphic::Populate(DrawList& out, const GraphicContext& ctx) {
    ComputeSkeletonQuads(*skeleton_, quads_);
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
