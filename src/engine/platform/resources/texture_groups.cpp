#include "platform/resources/texture_groups.h"

#include "platform/engine.h"

namespace zv {

void PrefetchTextureGroups(const Resources& resources, ITextureStreamer& streamer,
                           std::initializer_list<std::string> groups, bool wait, bool keep) {
    for (const std::string& group : groups) {
        auto it = resources.textureGroups.find(group);
        if (it == resources.textureGroups.end()) continue;
        for (const auto& texture : it->second) streamer.Prefetch(texture, wait, keep);
    }
}

void PrefetchTextureGroups(std::initializer_list<std::string> groups, bool keep) {
    Engine* e = Engine::currentPtr();
    if (!e) return;
    if (auto* streamer = e->service<ITextureStreamer>())
        PrefetchTextureGroups(e->resources(), *streamer, groups, false, keep);
}

}  // namespace zv
