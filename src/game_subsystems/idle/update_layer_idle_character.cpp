#include "idle/update_layer_idle_character.h"

#include <algorithm>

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
    // Highest first; equal heights keep their places. A stable sort: the swap-every-pair
    // order it replaces gives distinct heights the same order, but turned a row of dancers
    // at one height round every frame (they flickered where they overlap, and the whole
    // stage was drawn again each frame).
    std::stable_sort(characters.begin(), characters.end(),
                     [&](const auto& a, const auto& b) { return height(a) > height(b); });
    for (size_t i = 0; i < characters.size(); ++i) {
        zv::SceneObject* o = characters[i].get();
        // A dancer that has left this layer keeps its own order where it is now.
        if (o->parent() == &object()) o->SetSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace zevora
