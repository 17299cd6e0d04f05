#include "flow/detect_device_ipad.h"

#include "flow/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_scaler.h"

namespace zevora {

void DetectDeviceIpad::Awake() {
    zv::Camera* cam = zv::engine().service<zv::Camera>();
    isTablet = cam && IsTabletAspect(cam->aspect());
    if (!scaler) scaler = zv::engine().service<zv::CanvasScaler>();
    if (scaler) scaler->SetMatchWidthOrHeight(isTablet ? 1.0f : 0.0f);
    StartRoutine(WaitEndOfFrame());
}

zv::Routine DetectDeviceIpad::WaitEndOfFrame() {
    co_await zv::EndOfFrame();
    if (UIManager* ui = UIManager::Instance()) ui->CaculateSizeCanVas();
}

}  // namespace zevora
