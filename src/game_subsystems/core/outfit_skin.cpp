/*
 * Builds one skin out of the part skins a look names and puts it on the skeleton. Each kind and id
 * becomes a skin name that is looked up in the skeleton's data and merged in, and a shared set
 * remembers which missing names were already reported. The pose is applied last, once the skin and
 * the slots agree.
 */
#include "core/outfit_skin.h"

#include <memory>
#include <set>
#include <string>

#include "content/run_statics.h"
#include "platform/log/log.h"
#include "platform/resources/texture_groups.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace zevora {
namespace {

std::set<std::string>& warnedSkins() {
    static RunStatic<std::set<std::string>> warned;
    return warned.value;
}

const char* SkinFolder(Kind kind) {
    switch (kind) {
        case Kind::hair:
            return "Hair/";
        case Kind::face:
            return "Face/";
        case Kind::shoe:
            return "Shoe/";
        case Kind::accessory:
            return "Accessories/";
        case Kind::skirt:
            return "Pant/";
        case Kind::shirt:
            return "Shirt/";
    }
    // Reached only by a value outside the listed kinds; the skin name is then the bare id.
    return "";
}

}  // namespace

std::string PartSkinName(Kind kind, int id) {
    return SkinFolder(kind) + std::to_string(id);
}

void DressSkeleton(zv::SkeletonGraphic& graphic, const DataCharacter& data) {
    if (!graphic.data()) {
        zv::Log::Warning("LEVEL: a character has no skeleton data - nothing to dress");
        return;
    }
    // A fresh skin for each call, so no part of the previous look can linger in it.
    auto skin = std::make_shared<zv::Skin>("new-skin");
    const zv::SkeletonData& skeletonData = *graphic.data();
    const std::pair<Kind, int> parts[] = {{Kind::hair, data.idHair},   {Kind::face, data.idFace},
                                          {Kind::shoe, data.idShoe},   {Kind::accessory, data.idAccessory},
                                          {Kind::skirt, data.idSkirt}, {Kind::shirt, data.idShirt}};
    for (auto [kind, id] : parts) {
        if (id == 0) continue;  // not picked yet: the base body shows
        // The set's parts, loading while this frame still draws.
        zv::PrefetchTextureGroups({"set_" + std::to_string(id)});
        std::string name = PartSkinName(kind, id);
        if (const zv::Skin* part = skeletonData.FindSkin(name)) {
            skin->AddSkin(*part);
        } else if (warnedSkins().insert(name).second) {
            // insert() reports true only for a name not seen before, which keeps repeated dressing
            // from filling the log.
            zv::Log::Warning("LEVEL: skin not found: " + name + " (the base body shows instead)");
        }
    }
    zv::Skeleton& skeleton = graphic.skeleton();
    skeleton.SetSkin(skin);
    // Must follow SetSkin: the setup attachments are resolved through the skin now set, and slots
    // still showing the old look are replaced.
    skeleton.SetSlotsToSetupPose();
    graphic.ApplyNow();
}

}  // namespace zevora
