/*
 * Walks from an object up to its root and refuses interaction at the first enabled group that has
 * it switched off; disabled groups have no say.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/scene_object.h"

namespace zv {

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
                if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace zv
