#include "idle/update_layer_idle_character.h"

#include <utility>

#include "platform/scene/scene_object.h"

namespace zevora {

void UpdateLayerIdleCharacter::AddCharacter(zv::SceneObject* transform) {
    characters.emplace_back(transform);
}

void UpdateLayerIdleCharacter::RemoveCharacter(zv::SceneObject* transform) {
    for (auto it = characters.begin(); it != characters.end(); ++it)
        if (it->get() == transform) {
            characters.erase(it);
            return;
        }
}

void UpdateLayerIdleCharacter::Update() {
    if (characters.empty()) return;
    // Dancers gone for good (their object destroyed) drop out of the list.
    std::erase_if(characters, [](const zv::Weak<zv::SceneObject>& w) { return !w.get(); });
    auto height = [](const zv::Weak<zv::SceneObject>& w) { return w.get()->rect().position().y; };
    // Highest first; equal heights keep their places.
    for (size_t i = 0; i < characters.size(); ++i)
        for (size_t j = 0; j < characters.size(); ++j)
            if (height(characters[i]) > height(characters[j])) std::swap(characters[i], characters[j]);
    for (size_t i = 0; i < characters.size(); ++i) {
        zv::SceneObject* o = characters[i].get();
        // A dancer that has left this layer keeps its own order where it is now.
        if (o->parent() == &object()) o->SetSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace zevora
