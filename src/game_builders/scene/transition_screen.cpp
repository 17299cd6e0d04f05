// The curtain: an opaque backdrop and the logo that crosses it.
#include "flow/transition_panel.h"
#include "platform/ui/image.h"
#include "scene/event_parts.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {

zv::SceneObject* BuildTransition(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    zv::SceneObject* screen = ui::Panel(canvasRoot, "Transition");
    screen->SetActive(false);
    zv::Image* bg = ui::CoverBackdrop(screen, "BG", "ui/curtain_bg");
    bg->raycastTarget = true;  // the covered screen takes no taps
    bg->color.a = 0;
    AddChangeBGNoel(bg, "ui/curtain_bg_noel");
    zv::Image* logo = ui::Img(screen, "Logo", "ui/curtain_logo", zv::AnchorPreset::MiddleCenter, {0, 0});
    logo->raycastTarget = false;

    auto* panel = screen->AddComponent<TransitionPanel>();
    panel->bg = bg;
    panel->rectLogo = &logo->object();
    float offset = ctx.tuning ? ctx.tuning->Float("transition.offset", 1150) : 1150;
    // A tablet's canvas is wider: the logo starts and ends just as far outside it.
    zv::Weak<TransitionPanel> weak(panel);
    FollowShape(ctx, [weak, offset](bool tablet) {
        if (TransitionPanel* p = weak.get()) p->offset = offset + (tablet ? 180 : 0);
    });
    panel->veloRotate = ctx.tuning ? ctx.tuning->Float("transition.veloRotate", 14) : 14;
    logo->object().rect().anchoredPosition.x = -panel->offset;
    auto spring = std::make_shared<SO_DataSpringFeel>();
    if (ctx.tuning) {
        spring->frequency = ctx.tuning->Float("transition.spring.frequency", 10);
        spring->dampingRatio = ctx.tuning->Float("transition.spring.dampingRatio", 0.35f);
    }
    panel->so_DataSpringFeel = spring;
    return screen;
}

}  // namespace zevora
