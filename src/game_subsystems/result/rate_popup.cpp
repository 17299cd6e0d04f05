/*
 * Wires the stars and the two buttons, and lets the chosen star count decide whether "like" opens
 * the store page or just closes the popup. The count starts at 5, so pressing "like" without
 * touching a star is treated as five stars.
 */
#include "result/rate_popup.h"

#include "core/wiring.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/analytic_handle.h"

namespace zevora {

void RatePopup::Awake() {
    CheckWired(btnLike != nullptr, "RatePopup", "btnLike");
    CheckWired(buttonNoThanks != nullptr, "RatePopup", "buttonNoThanks");
    zv::Button* stars[] = {btnStars1, btnStars2, btnStars3, btnStars4, btnStars5};
    // The index is captured by value, so each star keeps its own number; index 0 reports 1 star.
    for (int i = 0; i < 5; ++i)
        if (stars[i]) _connections += stars[i]->onClick.Subscribe([this, i] { ClickStar(i + 1); }, this);
    if (buttonNoThanks) _connections += buttonNoThanks->onClick.Subscribe([this] { OnExit(); }, this);
    if (btnLike) _connections += btnLike->onClick.Subscribe([this] { OnLike(); }, this);
}

void RatePopup::ClickStar(int _star) {
    currentStar = _star;
    // Images up to the chosen star light up and the rest go dark: for 3 stars, indices 0 to 2 are
    // enabled, 3 and 4 disabled.
    for (size_t i = 0; i < starImage.size(); ++i)
        if (starImage[i]) starImage[i]->SetEnabled(_star >= static_cast<int>(i) + 1);
}

void RatePopup::OnLike() {
    // Only a full five passes; 4 stars takes the other branch and never opens the page.
    if (currentStar > 4) {
        OnExit();
        auto* services = zv::engine().service<zv::Services>();
        if (services && services->urlOpener)
            services->urlOpener->OpenUrl(storePageUrl);
        else
            zv::Log::Warning("RATE: no page opener on this device - the store page stays closed");
        SendAnalyticsEvent("Rate_5_Star");
    } else {
        SendAnalyticsEvent("Rate_1_4_Star");
        OnExit();
    }
}

void RatePopup::OnExitDone() {
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = false;
}

}  // namespace zevora
