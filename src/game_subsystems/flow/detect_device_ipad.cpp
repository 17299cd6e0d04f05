/*
 * Detection runs once on Awake and again at each screen change the scaler reports: the scaler's
 * match is set first, then the layout rules run, and the canvas size is recomputed at the end of
 * that frame.
 */
#include "flow/detect_device_ipad.h"

#include "flow/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_scaler.h"

namespace zevora {

void DetectDeviceIpad::Awake() {
    if (!scaler) scaler = zv::engine().service<zv::CanvasScaler>();
    if (scaler) _screenChanged = scaler->onScreenChanged.Subscribe([this] { Detect(); }, this);
    Detect();
}

void DetectDeviceIpad::Detect() {
    zv::Camera* cam = zv::engine().service<zv::Camera>();
    // No camera counts as a phone; 768 by 1024 gives 0.75, a tablet.
    isTablet = cam && IsTabletAspect(cam->aspect());
    if (scaler) scaler->SetMatchWidthOrHeight(isTablet ? 1.0f : 0.0f);
    for (auto& rule : rules_) rule(isTablet);
    StartRoutine(WaitEndOfFrame());
}

zv::Routine DetectDeviceIpad::WaitEndOfFrame() {
    co_await zv::EndOfFrame();
    if (UIManager* ui = UIManager::Instance()) ui->CaculateSizeCanVas();
}

}  // namespace zevora
