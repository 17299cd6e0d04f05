// The one-line notice of the game ("Not Enough Money!", "No Internet!", ...): opens, stays
// 1 s of real time from the moment it starts opening, then closes.
#pragma once

#include <string>

#include "platform/routine/routine.h"
#include "widgets/popup.h"

namespace zv {
class Text;
}

namespace zevora {

class NotEnoughMoneyPopup : public Popup {
  public:
    zv::Text* text = nullptr;
    zv::RoutineHandle cor;

    // An open notice only changes its text; its timer is not restarted.
    void SetText(const std::string& _text);

  protected:
    void OnEnable() override;

  private:
    zv::Routine AutoClose();
};

}  // namespace zevora
