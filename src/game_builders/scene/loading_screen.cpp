// The loading screen: backdrop, logo, the bar with its rider and the cycling caption.
#include "flow/loading_panel.h"
#include "monetization/keep_clear_of_banner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {

zv::SceneObject* BuildLoadingScreen(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    using zv::AnchorPreset;
    zv::SceneObject* screen = ui::Panel(canvasRoot, "Loading");
    screen->AddComponent<KeepClearOfBanner>();
    ui::CoverBackdrop(screen, "BG", "ui/loading_bg");
    ui::Img(screen, "Logo", "ui/logo", AnchorPreset::MiddleCenter, {0, 420});

    zv::Image* frame =
        ui::Img(screen, "BarFrame", "ui/loading_bar_frame", AnchorPreset::LowerCenter, {0, 430});
    // The bar is 438 wide, so its tip is at 438 × fill from its left edge; the rider's
    // track starts 66 left of the bar's centre, which puts fill × 438 − 153 on the tip.
    zv::Image* line = ui::Img(&frame->object(), "Line", "ui/loading_bar_fill", AnchorPreset::MiddleCenter,
                              {0, 0}, {438, 40});
    line->type = zv::Image::Type::Filled;
    line->fillMethod = zv::Image::FillMethod::Horizontal;
    line->SetFillAmount(0);
    zv::SceneObject* track =
        ui::Node(&frame->object(), "RiderTrack", AnchorPreset::MiddleCenter, {-66, 0}, {0, 0});
    zv::Image* rider = ui::Img(track, "Rider", "ui/loading_rider", AnchorPreset::MiddleCenter, {-153, 34});

    zv::Text* caption =
        ui::Label(screen, "Caption", "加载中.", 56, AnchorPreset::LowerCenter, {0, 310}, {600, 90});
    caption->bold = true;

    auto* panel = screen->AddComponent<LoadingPanel>();
    panel->timeLoading = ctx.tuning ? ctx.tuning->Float("loading.timeLoading", 3.0f) : 3.0f;
    panel->imageLine = line;
    panel->rectSon = &rider->object();
    panel->text = caption;
    return screen;
}

}  // namespace zevora
