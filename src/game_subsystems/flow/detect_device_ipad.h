// Phone or tablet: a screen wider than 0.59 of its height is a tablet, whose canvas
// matches height; a phone's matches width. The canvas size is read once the scaler applied.
// The screens' parts whose place depends on the shape register a layout rule here; when
// the window changes size the shape is detected again and every rule runs, so a resize
// lays the screens out as a start at that size would.
#pragma once

#include <functional>
#include <vector>

#include "platform/event/channel.h"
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

    // A rule places its parts for a shape (true: tablet); it runs at every detection.
    void AddLayoutRule(std::function<void(bool tablet)> rule) { rules_.push_back(std::move(rule)); }
    // Reads the shape from the camera, sets the scaler's match and runs the rules.
    void Detect();

  protected:
    void Awake() override;

  private:
    zv::Routine WaitEndOfFrame();
    std::vector<std::function<void(bool)>> rules_;
    zv::Connection _screenChanged;  // released with the component
};

}  // namespace zevora
