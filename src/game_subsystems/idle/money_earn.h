// A floating coin text ("+50"): pops from nothing to full size while it rises by
// `offsetMove` canvas units in `timeMove` seconds, then goes back to its pool. Tap texts
// are yellow, per-second texts white. Display only: the coins are paid by OrluManager.
#pragma once

#include "platform/scene/component.h"

namespace zv {
class Text;
}

namespace zevora {

class MoneyEarn : public zv::Component {
  public:
    zv::Text* text = nullptr;
    // A darker copy behind the text, so it reads on any backdrop (optional).
    zv::Text* shadow = nullptr;
    float offsetMove = 120;
    float timeMove = 0.9f;

    void SetNumberMoneyEarn(int _money, bool _moneyClick);

  protected:
    void OnEnable() override;
};

}  // namespace zevora
