// The purchase facade's owned flags: remove-ads ("REMOVE_ADS") and the special offer
// ("SpecialOffer1"), both presence flags. Buying goes through the store with the purchases
// work.
#pragma once

#include <functional>

#include "core/singleton_dont_destroy.h"

namespace zevora {

class PurchaseManager : public SingletonDontDestroy<PurchaseManager> {
public:
    static constexpr const char* REMOVE_ADS = "REMOVE_ADS";
    static constexpr const char* productRemoveAds = "Remove_Ads";
    static constexpr const char* productSpecialOffer = "Special_Offer";

    static bool RemoveAdsPack();
    static void SetRemoveAdsPack(bool value);
    static bool RemoveAds() { return RemoveAdsPack(); }
    static bool SpecialOffer();
    static void SetSpecialOffer(bool value);

    // Through the store adapter; `_isShop` has no effect. The callback runs on delivery only.
    void PurchaseRemoveAds(std::function<void(bool)> callback, bool _isShop);
};

}  // namespace zevora
