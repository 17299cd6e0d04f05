#include "platform/resources/texture_groups.h"

#include <algorithm>

#include "platform/engine.h"

namespace zv {

namespace {

void Prefetch(const Resources& resources, ITextureStreamer& streamer,
              std::initializer_list<std::string> groups, bool wait, bool keep,
              const std::vector<const Texture*>& skip) {
    for (const std::string& group : groups) {
        auto it = resources.textureGroups.find(group);
        if (it == resources.textureGroups.end()) continue;
        for (const auto& texture : it->second)
            if (std::find(skip.begin(), skip.end(), texture.get()) == skip.end())
                streamer.Prefetch(texture, wait, keep);
    }
}

void PrefetchOnEngine(std::initializer_list<std::string> groups, bool keep,
                      const std::vector<const Texture*>& skip) {
    Engine* e = Engine::currentPtr();
    if (!e) return;
    if (auto* streamer = e->service<ITextureStreamer>())
        Prefetch(e->resources(), *streamer, groups, false, keep, skip);
}

}  // namespace

void PrefetchTextureGroups(const Resources& resources, ITextureStreamer& streamer,
                           std::initializer_list<std::string> groups, bool wait, bool keep) {
    Prefetch(resources, streamer, groups, wait, keep, {});
}

void PrefetchTextureGroups(std::initializer_list<std::string> groups, bool keep) {
    PrefetchOnEngine(groups, keep, {});
}

void PrefetchTextureGroups(std::initializer_list<std::string> groups,
                           const std::vector<const Texture*>& skip) {
    PrefetchOnEngine(groups, false, skip);
}

}  // namespace zv
