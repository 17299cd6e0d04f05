/*
 * Registers the two non-consumable products with Purchaser at start and turns their deliveries
 * into saved flags. Start adds both products before Init, because Purchaser hands its catalogue to
 * the store once, at that point. Purchase requests only pass the screen's callback on; Purchaser
 * runs it after the fixed callbacks here, so the flags are already written when a buying screen
 * hears of the delivery.
 */
#include "monetization/purchase_manager.h"

#include "content/build_settings.h"
#include "core/saved_prefs.h"
#include "monetization/ads_manager.h"
#include "monetization/purchaser.h"
#include "platform/engine.h"

namespace zevora {

void PurchaseManager::Start() {
    Purchaser* p = Purchaser::Instance();
    if (!p) return;
    BuildSettings settings = BuildSettings::Load();
    p->AddProductNonConsume(productRemoveAds, settings.storeIdRemoveAds, settings.storeIdRemoveAds,
                            &OnRemoveAdsDelivered);
    p->AddProductNonConsume(productSpecialOffer, settings.storeIdSpecialOffer, settings.storeIdSpecialOffer,
                            &OnSpecialOfferDelivered);
    p->Init();
}

void PurchaseManager::OnRemoveAdsDelivered(bool success) {
    // The store may deliver an owned product again, so a flag that is already set ends the call
    // and a repeat changes nothing.
    if (!success || RemoveAdsPack()) return;
    SetRemoveAdsPack(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void PurchaseManager::OnSpecialOfferDelivered(bool success) {
    // Only the offer's own flag is tested here: a player who already owns remove-ads must still
    // get SpecialOffer1 recorded, and writing the remove-ads flag again is harmless.
    if (!success || SpecialOffer()) return;
    SetRemoveAdsPack(true);
    SetSpecialOffer(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

bool PurchaseManager::RemoveAdsPack() {
    return zv::prefs().HasKey(REMOVE_ADS);
}

void PurchaseManager::SetRemoveAdsPack(bool value) {
    // The banner goes away first, then the pack is recorded.
    if (value)
        if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    saved::SetFlag(REMOVE_ADS, value);
}

bool PurchaseManager::SpecialOffer() {
    return saved::Flag("SpecialOffer1");
}

void PurchaseManager::SetSpecialOffer(bool value) {
    saved::SetFlag("SpecialOffer1", value);
}

std::string PurchaseManager::GetPrice(const std::string& product) {
    Purchaser* p = Purchaser::Instance();
    return p ? p->GetLocalizedPriceString(product) : std::string();
}

void PurchaseManager::PurchaseRemoveAds(std::function<void(bool)> callback, bool _isShop) {
    (void)_isShop;
    if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(productRemoveAds, std::move(callback));
}

void PurchaseManager::PurchaseSpecialOffer(std::function<void(bool)> callback, bool _isShop) {
    (void)_isShop;
    if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(productSpecialOffer, std::move(callback));
}

}  // namespace zevora
