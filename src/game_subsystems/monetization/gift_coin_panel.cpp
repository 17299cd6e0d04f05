#include "monetization/gift_coin_panel.h"

#include "monetization/ads_manager.h"
#include "monetization/network_state.h"
#include "monetization/purchase_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytic_handle.h"

namespace zevora {

namespace {
// Hosted on the panel: it stands still while the popup holds the world and ends when the
// panel closes first.
zv::Routine ClearPauseFlagLater() {
    co_await zv::WaitForSeconds(2.0);
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = false;
}
}  // namespace

void GiftCoinPanel::Awake() {
    CheckWired(buttonPurchase != nullptr, "GiftCoinPanel", "buttonPurchase");
    CheckWired(buttonAd != nullptr, "GiftCoinPanel", "buttonAd");
    CheckWired(textPriceOffer != nullptr, "GiftCoinPanel", "textPriceOffer");
    CheckWired(static_cast<bool>(screens), "GiftCoinPanel", "screens");
    CheckWired(static_cast<bool>(unlockOfferSets), "GiftCoinPanel", "unlockOfferSets");
    if (buttonPurchase)
        _connections += buttonPurchase->onClick.Subscribe([this] { OnClickPurchase(); }, this);
    if (buttonAd) _connections += buttonAd->onClick.Subscribe([this] { OnClickAd(); }, this);
    if (buttonX) _connections += buttonX->onClick.Subscribe([this] { OnExit(); }, this);
}

void GiftCoinPanel::OnEnable() {
    SendAnalyticsEvent("Open_popup_special");
    Popup::OnEnable();
    bool canBuy = !PurchaseManager::RemoveAdsPack();
    if (buttonPurchase) buttonPurchase->object().SetActive(canBuy);
    if (bonusRemoveAds) bonusRemoveAds->SetActive(canBuy);
    if (textPriceOffer)
        textPriceOffer->SetText(PurchaseManager::GetPrice(PurchaseManager::productSpecialOffer));
}

void GiftCoinPanel::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = true;
}

void GiftCoinPanel::OnClickPurchase() {
    if (NoNetwork()) notice("No Internet!");
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = true;
    StartRoutine(ClearPauseFlagLater());
    zv::Weak<GiftCoinPanel> self(this);
    if (PurchaseManager* pm = PurchaseManager::Instance())
        pm->PurchaseSpecialOffer(
            [self](bool) {
                // Also for a later delivery while this request is still the latest.
                if (GiftCoinPanel* p = self.get()) p->onBought();
            },
            false);
}

void GiftCoinPanel::onBought() {
    SendAnalyticsEvent("Purchase_Special_Offer");
    OnExit();
    dealOfferSets();
    notice("Purchase Success!");
    if (refreshItem) refreshItem->Raise();
}

void GiftCoinPanel::OnClickAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    zv::Weak<GiftCoinPanel> self(this);
    ads->ShowVideo(
        [self] {
            if (GiftCoinPanel* p = self.get()) p->onWatched();
        },
        RewardFor::SpecialOffer);
}

void GiftCoinPanel::onWatched() {
    SendAnalyticsEvent("Watch_Ad_Claim_Special");
    PurchaseManager::SetSpecialOffer(true);
    dealOfferSets();
    notice("You Claim Special Offer!");
    if (refreshItem) refreshItem->Raise();
    OnExit();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void GiftCoinPanel::notice(const std::string& text) {
    if (IMonetizationScreens* ui = screens.get()) ui->ActiveNotEnoughMoneyPopup(text);
}

void GiftCoinPanel::dealOfferSets() {
    if (unlockOfferSets) unlockOfferSets();
}

}  // namespace zevora
