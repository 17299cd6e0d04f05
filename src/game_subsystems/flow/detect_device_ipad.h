// Phone or tablet: a screen wider than 0.59 of its height is a tablet, whose canvas
// matches height; a phone's matches width. The canvas size is read once the scaler applied.
#pragma once

#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class CanvasScaler;
}

namespace zevora {

class DetectDeviceIpad : public zv::Component {
public:
    static constexpr float kTabletAspect = 0.59f;

    bool isTablet = false;
    zv::CanvasScaler* scaler = nullptr;  // the engine's when unset

    // Width over height above 0.59; exactly 0.59 is a phone.
    static bool IsTabletAspect(float aspect) { return aspect > kTabletAspect; }

protected:
    void Awake() override;

private:
    zv::Routine WaitEndOfFrame();
};

}  // namespace zevora
