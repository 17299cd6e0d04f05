// The veil over the screen while a rewarded video is fetched. Every show also starts a
// safety routine that lifts the veil 1.5 s (real time) later, whatever happens meanwhile.
#pragma once

#include "core/global_field_utils.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
}

namespace zevora {

class PlsWaitPanel : public zv::Component, public IPlsWaitPanel {
  public:
    zv::Image* _blackImage = nullptr;
    // The veil; when unset, the image on the panel's own object (kept).
    zv::Image* blackImage();

    void ActiveWaitPanel(bool _active) override;

  private:
    static zv::Routine SafetyHide(zv::Weak<PlsWaitPanel> self);
    void fadeOutAndHide(float duration);
};

}  // namespace zevora
