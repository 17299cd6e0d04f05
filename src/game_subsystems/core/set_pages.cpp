/*
 * Turns a set id into one icon name per kind, and requests the parts' texture group and the icons'
 * pages separately.
 */
#include "core/set_pages.h"

#include "content/item_icons.h"
#include "platform/engine.h"
#include "platform/resources/texture_groups.h"

namespace zevora {

std::vector<std::string> SetIconNames(int id) {
    std::vector<std::string> names;
    for (Kind kind : kAllKinds) names.push_back(ItemIconName(kind, id));
    return names;
}

void PrefetchSetPages(int id) {
    zv::Engine* e = zv::Engine::currentPtr();
    // The icon pages are resolved through the engine's resources.
    if (!e) return;
    zv::PrefetchTextureGroups({"set_" + std::to_string(id)});
    zv::PrefetchPages(zv::SpritePages(e->resources(), SetIconNames(id)));
}

}  // namespace zevora
