#include "platform/resources/texture_groups.h"

#include <algorithm>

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

std::vector<std::shared_ptr<Texture>> SpritePages(Resources& resources,
                                                  const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<Texture>> pages;
    for (const std::string& name : names) {
        auto sprite = resources.LoadSprite(name);
        if (!sprite || !sprite->texture) continue;
        if (std::find(pages.begin(), pages.end(), sprite->texture) == pages.end())
            pages.push_back(sprite->texture);
    }
    return pages;
}

void PrefetchPages(const std::vector<std::shared_ptr<Texture>>& pages, bool keep) {
    Engine* e = Engine::currentPtr();
    if (!e) return;
    if (auto* streamer = e->service<ITextureStreamer>())
        for (const auto& page : pages) streamer->Prefetch(page, false, keep);
}

}  // namespace zv
