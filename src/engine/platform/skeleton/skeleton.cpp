/*
 * Holds one character's pose and turns it into textured quads. Local bone transforms and slot
 * attachments are set first; UpdateWorldTransform then combines each bone with its parent, and
 * ComputeSkeletonQuads reads the resulting world transforms, so after a pose change the update
 * must run before the quads are computed. Calls that may change what is drawn raise edits_, which
 * lets a drawer detect stale results.
 */
#include "platform/skeleton/skeleton.h"

#include "platform/log/log.h"

namespace zv {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Affine2 Bone::localTransform() const {
    // Applied right to left: a point is scaled, then rotated, then moved.
    return Affine2::translate({x, y}) * Affine2::rotateDegrees(rotation) * Affine2::scale({scaleX, scaleY});
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // These pointers reach into the shared data, which data_ keeps alive as long as the
        // skeleton. Without data the skeleton stays empty.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    // Counted even before the search, since the caller can change the bone through the returned
    // pointer unnoticed.
    ++edits_;
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    ++edits_;
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

void Skeleton::SetSkin(Skin* skin) {
    if (skin == skin_) return;
    ++edits_;
    // Clearing the skin with null leaves the attachments in the slots as they are.
    if (skin) {
        if (skin_) {
            // Only what the old skin put on shows the new skin's piece of the same name.
            for (size_t i = 0; i < slots_.size(); ++i) {
                Slot& slot = slots_[i];
                if (!slot.attachment) continue;
                int index = static_cast<int>(i);
                // Compares identity, not just the name: a piece that came from elsewhere, such as
                // the default skin, stays on.
                if (skin_->GetAttachment(index, slot.attachment->name) != slot.attachment.get()) continue;
                // If the new skin has no piece of that name, the slot keeps the old one.
                if (auto a = skin->FindAttachment(index, slot.attachment->name))
                    slot.attachment = std::move(a);
            }
        } else {
            for (size_t i = 0; i < slots_.size(); ++i) {
                const std::string& name = slots_[i].data->attachment;
                if (name.empty()) continue;
                if (auto a = skin->FindAttachment(static_cast<int>(i), name))
                    slots_[i].attachment = std::move(a);
            }
        }
    }
    skin_ = skin;
    // Drops a composed skin that is no longer set. Slots still showing its pieces share ownership
    // of them.
    if (ownedSkin_.get() != skin) ownedSkin_.reset();
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
    // Keep the shared skin alive before the switch so a skin set twice is not dropped.
    std::shared_ptr<Skin> keep = std::move(skin);
    SetSkin(keep.get());
    if (skin_ == keep.get()) ownedSkin_ = std::move(keep);
}

bool Skeleton::SetSkin(std::string_view name) {
    Skin* skin = data_ ? data_->FindSkin(name) : nullptr;
    if (!skin) {
        Log::Error("SKELETON: skin not found: " + std::string(name));
        return false;
    }
    SetSkin(skin);
    return true;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (auto a = skin_->FindAttachment(slotIndex, name)) return a;
    // Skips the default skin when it is the current one and has already been searched.
    if (data_ && data_->defaultSkin() && data_->defaultSkin() != skin_)
        return data_->defaultSkin()->FindAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    ++edits_;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].data->name != slotName) continue;
        if (attachmentName.empty()) {
            slots_[i].attachment = nullptr;
            return true;
        }
        auto a = GetAttachment(static_cast<int>(i), attachmentName);
        // An unknown attachment leaves the slot showing what it had.
        if (!a) return false;
        slots_[i].attachment = std::move(a);
        return true;
    }
    return false;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    ++edits_;
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    ++edits_;
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = static_cast<int>(i);
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        // A slot with no setup attachment name gets null here and is emptied. The result depends
        // on the current skin, so set the skin first.
        slot.attachment = GetAttachment(static_cast<int>(i), slot.data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    ++edits_;
    Affine2 root = Affine2::translate({x, y}) * Affine2::scale({scaleX, scaleY});
    // Parents come before children, so one pass in order is enough.
    for (Bone& b : bones_) {
        // A negative parent marks a root bone, which hangs from the skeleton's own placement. A
        // parent stored after its child would supply last update's transform.
        const Affine2& parent = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].world : root;
        b.world = parent * b.localTransform();
    }
}

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ComputeSkeletonQuads(const Skeleton& skeleton, std::vector<SkeletonQuad>& out) {
    out.clear();
    const auto& slots = skeleton.slots();
    const auto& bones = skeleton.bones();
    for (int index : skeleton.drawOrder()) {
        const Slot& slot = slots[static_cast<size_t>(index)];
        const Attachment* a = slot.attachment.get();
        if (!a || !a->sprite || !a->sprite->texture) continue;
        const Texture& tex = *a->sprite->texture;
        // The texture size divides the coordinates below, so it must not be zero.
        if (tex.width <= 0 || tex.height <= 0) continue;
        Affine2 m = bones[static_cast<size_t>(slot.bone)].world * Affine2::translate({a->x, a->y}) *
                    Affine2::rotateDegrees(a->rotation) * Affine2::scale({a->scaleX, a->scaleY});
        // The rectangle is centred: width 10 and height 20 give corners at ±5 and ±10 before the
        // transform.
        float hw = a->width / 2, hh = a->height / 2;
        SkeletonQuad q;
        q.slot = index;
        q.texture = a->sprite->texture;
        q.corners[0] = m.apply({-hw, -hh});
        q.corners[1] = m.apply({-hw, hh});
        q.corners[2] = m.apply({hw, hh});
        q.corners[3] = m.apply({hw, -hh});
        // Sprite regions are in texture pixels with y down: the top edge has the smaller v.
        const Rect& r = a->sprite->region;
        float u0 = r.x / tex.width, u1 = (r.x + r.w) / tex.width;
        float vTop = r.y / tex.height, vBottom = (r.y + r.h) / tex.height;
        // Corner 0 is the lower left in y-up bone space, so it takes the larger v; swapping the
        // two would flip the sprite.
        q.uvs[0] = {u0, vBottom};
        q.uvs[1] = {u0, vTop};
        q.uvs[2] = {u1, vTop};
        q.uvs[3] = {u1, vBottom};
        q.color = Multiply(skeleton.color, slot.color);
        out.push_back(std::move(q));
    }
}

// Returns a fresh vector; the other overload lets a caller reuse one buffer between frames.
std::vector<SkeletonQuad> ComputeSkeletonQuads(const Skeleton& skeleton) {
    std::vector<SkeletonQuad> out;
    ComputeSkeletonQuads(skeleton, out);
    return out;
}

}  // namespace zv
