// Sells the next slot step of one stage, for coins or a rewarded video. The stage and the
// price are fixed when it opens; the purchase applies to that stage whatever is shown.
#pragma once

#include "platform/event/channel.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zevora {

class BuySlotPanel : public Popup {
  public:
    zv::Button* buttonX = nullptr;
    zv::Button* buttonPay = nullptr;
    zv::Button* buttonAds = nullptr;
    int indexStage = 0;
    zv::Text* textMoney = nullptr;
    zv::Text* textSlotMore1 = nullptr;
    zv::Text* textSlotMore2 = nullptr;
    int32_t money = 0;

    void ActiveWithDataStageIndex(int _index);
    void BuySuccess();

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
