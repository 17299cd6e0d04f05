#include "monetization/purchase_manager.h"

#include "core/saved_prefs.h"
#include "monetization/ads_manager.h"
#include "monetization/purchaser.h"
#include "platform/engine.h"

namespace zevora {

bool PurchaseManager::RemoveAdsPack() { return zv::prefs().HasKey(REMOVE_ADS); }

void PurchaseManager::SetRemoveAdsPack(bool value) {
    // The banner goes away first, then the pack is recorded.
    if (value && AdsManager::adsMediation) AdsManager::adsMediation->HideBanner();
    saved::SetFlag(REMOVE_ADS, value);
}

bool PurchaseManager::SpecialOffer() { return saved::Flag("SpecialOffer1"); }

void PurchaseManager::SetSpecialOffer(bool value) {
    saved::SetFlag("SpecialOffer1", value);
}

void PurchaseManager::PurchaseRemoveAds(std::function<void(bool)> callback, bool _isShop) {
    (void)_isShop;
    if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(productRemoveAds, std::move(callback));
}

}  // namespace zevora
