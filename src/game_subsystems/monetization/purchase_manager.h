// The game's side of the store: the two one-time products and their owned flags,
// remove-ads ("REMOVE_ADS") and the special offer ("SpecialOffer1"), both presence flags,
// and the purchase requests of the buying screens.
#pragma once

#include <functional>
#include <string>

#include "core/singleton_dont_destroy.h"

namespace zevora {

class PurchaseManager : public SingletonDontDestroy<PurchaseManager> {
  public:
    static constexpr const char* REMOVE_ADS = "REMOVE_ADS";
    static constexpr const char* productRemoveAds = "Remove_Ads";
    static constexpr const char* productSpecialOffer = "Special_Offer";

    static bool RemoveAdsPack();
    // true hides the banner first; both ways save the store at once.
    static void SetRemoveAdsPack(bool value);
    static bool RemoveAds() { return RemoveAdsPack(); }
    static bool SpecialOffer();
    static void SetSpecialOffer(bool value);

    // The store's localized price text; "" while the store is not ready.
    static std::string GetPrice(const std::string& product);

    // Through the store adapter; `_isShop` has no effect. The callback runs on delivery only.
    void PurchaseRemoveAds(std::function<void(bool)> callback, bool _isShop);
    void PurchaseSpecialOffer(std::function<void(bool)> callback, bool _isShop);

    // The fixed product callbacks: they grant what was bought, for every delivery.
    static void OnRemoveAdsDelivered(bool success);
    static void OnSpecialOfferDelivered(bool success);

  protected:
    void Start() override;
};

}  // namespace zevora
