// The pointing hand of the very first result: shown once per installation, then gone.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class Image;
}

namespace zevora {

class TutorialResultPanel : public zv::Component {
  public:
    static constexpr const char* KEY_TUT_RESULT_PANEL = "KEY_TUT_RESULT_PANEL";
    zv::Image* hand = nullptr;

  protected:
    void OnEnable() override;
};

}  // namespace zevora
