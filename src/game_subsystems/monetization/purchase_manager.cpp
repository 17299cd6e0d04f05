#include "monetization/purchase_manager.h"

#include "monetization/ads_manager.h"
#include "monetization/purchaser.h"
#include "platform/engine.h"

namespace zevora {

bool PurchaseManager::RemoveAdsPack() { return zv::prefs().HasKey(REMOVE_ADS); }

void PurchaseManager::SetRemoveAdsPack(bool value) {
    if (value) {
        // The banner goes away first, then the pack is recorded.
        if (AdsManager::adsMediation) AdsManager::adsMediation->HideBanner();
        zv::prefs().SetInt(REMOVE_ADS, 1);
    } else {
        zv::prefs().DeleteKey(REMOVE_ADS);
    }
    zv::prefs().Save();
}

bool PurchaseManager::SpecialOffer() { return zv::prefs().HasKey("SpecialOffer1"); }

void PurchaseManager::SetSpecialOffer(bool value) {
    if (value) {
        zv::prefs().SetInt("SpecialOffer1", 1);
    } else {
        zv::prefs().DeleteKey("SpecialOffer1");
    }
    zv::prefs().Save();
}

void PurchaseManager::PurchaseRemoveAds(std::function<void(bool)> callback, bool _isShop) {
    (void)_isShop;
    if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(productRemoveAds, std::move(callback));
}

}  // namespace zevora
