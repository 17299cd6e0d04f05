/*
 * Walks the scene depth first and lets each enabled graphic append to the draw list. Placement and
 * alpha are passed down by value, so a group affects its own object and descendants but not its
 * siblings.
 */
#include "platform/ui/ui_renderer.h"

#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace zv {

namespace {

struct Walker {
    DrawList& out;
    float ppu;
    int drawn = 0;

    void visit(const SceneObject& o, const detail::UiFrame& parent, float alpha) {
        if (!o.activeInHierarchy()) return;
        detail::UiFrame frame = detail::ChildFrame(parent, o.rect());
        const auto& comps = o.components();
        // Group alpha is settled before any graphic populates, whatever the component order.
        // Nested groups at 0.5 and 0.5 draw at 0.25. The static casts rely on role() matching the
        // component's real type.
        for (auto& c : comps)
            if (c->role() == Component::Role::CanvasGroup)
                if (auto* g = static_cast<const CanvasGroup*>(c.get()); g->enabled())
                    alpha *= g->alpha < 0 ? 0 : g->alpha;
        // A faded-out subtree costs nothing.
        if (alpha <= 0) return;
        if (!comps.empty()) {
            GraphicContext ctx{frame.toCanvas, frame.localRect(), alpha, ppu};
            for (auto& c : comps)
                if (c->role() == Component::Role::Graphic)
                    if (auto* g = static_cast<Graphic*>(c.get()); g->enabled() && !o.destroyPending()) {
                        g->Populate(out, ctx);
                        // Counts Populate calls, including those that append nothing.
                        ++drawn;
                    }
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), frame, alpha);
    }
};

}  // namespace

void UiRenderer::Build(const Scene& scene, DrawList& out) {
    Walker w{out, pixelsPerUnit};
    detail::UiFrame canvas = detail::CanvasFrame(scene.canvasSize());
    for (size_t i = 0; i < scene.rootCount(); ++i) w.visit(*scene.root(i), canvas, 1);
    drawn_ = w.drawn;
}

}  // namespace zv
