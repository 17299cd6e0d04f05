// What the advertising and store side asks of the screen flow: the one-line notice and the
// special offer panel. UIManager (the screen flow, above monetization) implements it; the
// scene builder hands it to AdsManager, the special offer panel and its button.
#pragma once

#include <string>

namespace zevora {

class IMonetizationScreens {
  public:
    virtual ~IMonetizationScreens() = default;
    // "No Internet!", "Purchase Success!", ...
    virtual void ActiveNotEnoughMoneyPopup(const std::string& _text) = 0;
    // Unless the special offer is owned.
    virtual void ShowGiftCoinPanel() = 0;
};

}  // namespace zevora
