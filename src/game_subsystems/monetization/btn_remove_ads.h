// On each remove-ads button: the button goes away as soon as remove-ads is owned.
#pragma once

#include "platform/scene/component.h"

namespace zevora {

class BtnRemoveAds : public zv::Component {
  protected:
    void Update() override;
};

}  // namespace zevora
