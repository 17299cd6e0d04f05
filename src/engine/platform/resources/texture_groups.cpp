/*
 * Turns group names or sprite names into atlas pages and asks the texture streamer to load them.
 * Groups come from the map that atlas loading fills, so a group asked for before its atlases are
 * registered is passed over silently. The calls that take no streamer find it through the current
 * engine, do nothing when either is absent, and never wait for the loading.
 */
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
        // Pages to skip are matched by address, so the caller must pass the same texture objects
        // the group holds.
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

// Lists each page once, in order of first use: sprites on pages A, B and A give A, B. Unknown
// names and sprites without a texture are left out, so the result may be empty.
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
