/*
 * Finds the graphics under a canvas point by walking the scene in the order it is drawn, parents
 * before children, and reversing the hits at the end. Each object's frame is built from its
 * parent's, and the point is brought into local space to test it against the rectangle.
 */
#include "platform/ui/raycaster.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace zv {

namespace {

struct Caster {
    Vec2 point;
    std::vector<RaycastResult>& out;
    int index = 0;

    void visit(const SceneObject& o, const detail::UiFrame& parent) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        detail::UiFrame frame = detail::ChildFrame(parent, o.rect());
        bool testedInside = false, inside = false;
        // Groups are checked before any graphic, so their place in the component list does not
        // matter. Returning here drops the children as well.
        for (auto& c : o.components()) {
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
                if (g->enabled() && !g->blocksRaycasts) return;
            }
        }
        for (auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !g->enabled()) continue;
            // The inverse transform is computed at most once per object, and only if it has an
            // enabled raycast target.
            if (!testedInside) {
                testedInside = true;
                const Affine2& m = frame.toCanvas;
                // A rectangle squashed to nothing (scale 0 while it pops in) covers no point.
                if (m.a * m.d - m.b * m.c != 0) inside = frame.localRect().contains(m.inverse().apply(point));
            }
            if (inside) out.push_back({g, const_cast<SceneObject*>(&o), o.layer(), index});
        }
        // Counts visited objects, not graphics, so two graphics on one object share an index.
        ++index;
        // Children are visited even when the point misses the parent, since they may extend beyond
        // its rectangle.
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), frame);
    }
};

}  // namespace

std::vector<RaycastResult> RaycastAll(const Scene& scene, Vec2 canvasPoint) {
    std::vector<RaycastResult> hits;
    Caster caster{canvasPoint, hits};
    detail::UiFrame canvas = detail::CanvasFrame(scene.canvasSize());
    for (size_t i = 0; i < scene.rootCount(); ++i) caster.visit(*scene.root(i), canvas);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

SceneObject* RaycastTop(const Scene& scene, Vec2 canvasPoint) {
    auto hits = RaycastAll(scene, canvasPoint);
    return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace zv
