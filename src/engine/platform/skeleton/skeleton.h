// A skeleton instance: one character's pose, skin and slots over shared SkeletonData.
// Bones keep a local transform (set by animations) and a world transform computed by
// UpdateWorldTransform: world = root placement × parent × T(x, y) × R(rotation) × S(scale).
//
// Skins: SetSkin of the skin already set does nothing; otherwise only slots showing an
// attachment of the old skin switch to the new skin's attachment of the same name (with
// no old skin, slots take their setup attachment from the new skin). The game follows a
// skin change with SetSlotsToSetupPose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/skeleton/skeleton_data.h"

namespace zv {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2 world;

    void SetToSetupPose();
    Affine2 localTransform() const;
    Vec2 worldPosition() const { return {world.tx, world.ty}; }
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color = Color::white();
    // Shared, so a slot keeps its piece even after the skin that gave it is dropped.
    std::shared_ptr<Attachment> attachment;  // null: shows nothing
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;
    Skeleton(Skeleton&&) = default;
    Skeleton& operator=(Skeleton&&) = default;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Every way to change bones, slots or the draw order (the non-const accessors
    // included) counts as an edit: see edits().
    std::vector<Bone>& bones() {
        ++edits_;
        return bones_;
    }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() {
        ++edits_;
        return slots_;
    }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() {
        ++edits_;
        return drawOrder_;
    }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Skin by pointer: the skin must outlive its use (skins of the data do). The shared
    // form keeps a composed skin alive while it is set.
    void SetSkin(Skin* skin);
    void SetSkin(std::shared_ptr<Skin> skin);
    // A skin of the data by name; logs and returns false when there is none.
    bool SetSkin(std::string_view name);
    Skin* skin() const { return skin_; }

    // Attachment by name for a slot: the current skin first, then the default skin.
    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // Shows the named attachment in a slot (empty name: nothing); false if not found.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Draw order, colours and every slot's setup attachment (skin, then default skin).
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Grows whenever bones, slots, the draw order or the skin may have changed (world
    // transforms included), so a drawer can keep what it computed while it stays the same.
    uint64_t edits() const { return edits_; }

    // Placement of the whole skeleton in its parent space (skeleton units).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    Color color = Color::white();

  private:
    // Animations pose the bones without counting an edit: the drawer keeps track of the
    // poses it applies itself (see SkeletonGraphic).
    friend class Animation;
    std::vector<Bone>& posedBones() { return bones_; }

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    Skin* skin_ = nullptr;
    std::shared_ptr<Skin> ownedSkin_;
    uint64_t edits_ = 0;
};

// One slot's region attachment as drawn: corners in skeleton world space (lower-left,
// upper-left, upper-right, lower-right) and texture coordinates from the sprite region.
struct SkeletonQuad {
    int slot = 0;
    std::shared_ptr<Texture> texture;
    Vec2 corners[4];
    Vec2 uvs[4];
    Color color;  // skeleton colour × slot colour
};

// The quads a skeleton draws, in draw order, after UpdateWorldTransform. Slots without an
// attachment, or whose sprite is missing, draw nothing.
std::vector<SkeletonQuad> ComputeSkeletonQuads(const Skeleton& skeleton);
void ComputeSkeletonQuads(const Skeleton& skeleton, std::vector<SkeletonQuad>& out);

}  // namespace zv
