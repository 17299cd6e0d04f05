// Offers one more slot on a stage. The price and slot texts arrive with the stage work;
// the screen manager opens it for a stage index.
#pragma once

#include "flow/popup.h"
#include "platform/event/channel.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zevora {

class BuySlotPanel : public Popup {
public:
    int indexStage = 0;
    zv::Text* textMoney = nullptr;
    zv::Text* textSlotMore1 = nullptr;
    zv::Text* textSlotMore2 = nullptr;
    zv::Button* btnClose = nullptr;

    void ActiveWithDataStageIndex(int _index);

protected:
    void Awake() override;

private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
