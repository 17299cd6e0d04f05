// The special offer popup (buy, or claim with a rewarded video): it opens and closes.
#pragma once

#include "platform/event/channel.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zevora {

class GiftCoinPanel : public Popup {
public:
    zv::Button* btnX = nullptr;
    zv::Button* btnBuy = nullptr;
    zv::Button* btnAds = nullptr;
    zv::Text* textPrice = nullptr;

protected:
    void Awake() override;

private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
