// Offers one more slot on a stage; the screen manager opens it for a stage index.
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
