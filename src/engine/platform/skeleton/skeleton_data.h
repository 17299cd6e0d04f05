// Shared, stateless skeleton data loaded once from a .skel.json (see the content formats
// document): bones in a hierarchy, slots in draw order, skins of region attachments and
// animations. Characters hold a Skeleton (pose) and an AnimationState built on this.
//
// Loading validates every reference and fails with a message naming the missing piece
// ("parent bone not found: arm_L", "slot not found: hair_front", "bone not found: head").
// A missing sprite is only a warning ("sprite not found: character/x"): that attachment
// draws nothing. Failures log one "SKELETON:" line and return null.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/skeleton/animation.h"
#include "platform/skeleton/skin.h"

namespace zv {

class Resources;

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // parents come before children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::string attachment;  // setup-pose attachment name; empty for none
    Color color = Color::white();
};

class SkeletonData {
  public:
    std::string name;
    float width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<Skin>> skins;  // "default" first when present
    std::vector<Animation> animations;

    // `source` is either JSON text (it starts with '{') or the path of a .skel.json file.
    // Sprites are looked up by name in `sprites` (may be null: every attachment is then
    // empty, which tests of pure animation use). On failure returns null and, when given,
    // sets `error` to the message.
    static std::shared_ptr<SkeletonData> Load(const std::string& source, Resources* sprites,
                                              std::string* error = nullptr);
    static std::shared_ptr<SkeletonData> LoadJson(const std::string& jsonText, Resources* sprites,
                                                  std::string* error = nullptr);
    static std::shared_ptr<SkeletonData> LoadFile(const std::string& path, Resources* sprites,
                                                  std::string* error = nullptr);

    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    // Null when there is no skin of that name (part skins are looked up by the game).
    Skin* FindSkin(std::string_view name) const;
    Skin* defaultSkin() const { return defaultSkin_; }
    const Animation* FindAnimation(std::string_view name) const;

  private:
    friend class SkeletonDataLoader;
    Skin* defaultSkin_ = nullptr;
};

}  // namespace zv
