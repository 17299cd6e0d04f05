// The button that opens the special offer. Hidden for a player who never started a level,
// and for good once the offer is owned.
#pragma once

#include "core/monetization_screens.h"
#include "core/wiring.h"
#include "platform/event/channel.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class CanvasGroup;
}  // namespace zv

namespace zevora {

class BtnSpecialOffer : public zv::Component {
  public:
    zv::Button* btn = nullptr;
    zv::CanvasGroup* canvas = nullptr;
    InterfaceRef<IMonetizationScreens> screens;  // opens the panel (handed over by the builder)

    void ActiveBtn(bool _active);
    void OnClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
