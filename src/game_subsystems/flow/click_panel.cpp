#include "flow/click_panel.h"

#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/camera.h"

namespace zevora {

void ClickPanel::Update() {
    if (!clickEffect || !zv::input().pointerDown()) return;
    zv::Camera* cam = zv::engine().service<zv::Camera>();
    if (!cam) return;
    zv::Vec2 world = cam->ScreenToWorld(zv::input().screenPosition());
    // The burst lives on the canvas, so the world point is placed back in canvas units.
    clickEffect->object().rect().SetPosition(cam->WorldToCanvas(world));
    clickEffect->Stop();
    clickEffect->Clear();
    clickEffect->Play();
}

}  // namespace zevora
