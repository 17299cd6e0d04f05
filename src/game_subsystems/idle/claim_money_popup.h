// Announces coins just paid (offline earnings at start-up, the coin boost).
#pragma once

#include "platform/event/channel.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zevora {

class ClaimMoneyPopup : public Popup {
  public:
    zv::Text* text = nullptr;
    zv::Button* btnX = nullptr;
    zv::Text* textTile = nullptr;

    // The coins were paid by the caller; the popup only shows them.
    void ActiveWithMoney(int _money, bool _offlineMoney);

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
