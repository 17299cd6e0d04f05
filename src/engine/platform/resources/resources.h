// Resources loaded by path: the catalogue of what ships. Loaders are registered by path
// (content indexes register their sprites, clips and configuration assets); Load returns
// the one shared instance, or nothing for a path that does not exist (the next Load tries
// again).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/resources/sprite.h"

namespace zv {

class Resources {
  public:
    template <class T>
    void Register(const std::string& path, std::function<std::shared_ptr<T>()> loader) {
        entries_.insert_or_assign(
            path, Entry{typeid(T), [l = std::move(loader)]() -> std::shared_ptr<void> { return l(); }, {}});
    }
    // Registers an already loaded instance.
    template <class T>
    void Add(const std::string& path, std::shared_ptr<T> value) {
        entries_.insert_or_assign(path, Entry{typeid(T), nullptr, value});
    }

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto it = entries_.find(path);
        if (it == entries_.end() || it->second.type != typeid(T)) return nullptr;
        Entry& e = it->second;
        if (!e.value && e.loader) e.value = e.loader();
        return std::static_pointer_cast<T>(e.value);
    }

    std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return Load<Sprite>(path); }

    bool Has(const std::string& path) const { return entries_.count(path) != 0; }
    // Drops the loaded instance; the next Load builds a new one.
    void Unload(const std::string& path) {
        if (auto it = entries_.find(path); it != entries_.end() && it->second.loader)
            it->second.value.reset();
    }
    void Remove(const std::string& path) { entries_.erase(path); }
    // Paths under a prefix ("itemicon/"), in sorted order.
    std::vector<std::string> List(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.rfind(prefix, 0) == 0;
             ++it)
            out.push_back(it->first);
        return out;
    }

    // Folder of the shipped content (art, sound, data).
    std::string contentDir;
    // The atlas pages of each use group (platform/resources/texture_groups.h).
    std::map<std::string, std::vector<std::shared_ptr<Texture>>> textureGroups;

  private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> loader;
        std::shared_ptr<void> value;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace zv
