/*
 * Runs the loading bar and decides what comes after it. Start prefetches textures for the first
 * screen, chosen by the same coin test that ActionDone repeats at the end, and Loading registers
 * the app-open ad callback before it starts the bar. A full bar reaches LoadingDone, which either
 * shows the ad and leaves ActionDone to that callback, or calls ActionDone itself. The callbacks
 * hold the panel weakly, so a late one does nothing once it is gone.
 */
#include "flow/loading_panel.h"

#include "core/global_field_utils.h"
#include "core/money_data.h"
#include "event/change_bg_noel.h"
#include "flow/ui_manager.h"
#include "idle/idle_panel.h"
#include "monetization/ads_manager.h"
#include "monetization/purchase_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/resources/texture_groups.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "services/ab_test_manager.h"

namespace zevora {

bool LoadingPanel::FIRST_OPEN_NEW() {
    return IsFirstOpenNew();
}

void LoadingPanel::Start() {
    // What follows the loading bar loads while it fills: a level (with its Christmas
    // backdrop while that event runs), or the stage for a player with coins (its dancers
    // wear the character's base; the Christmas pictures wait for the curtain into a level).
    if (MoneyData::Money() <= 0) {
        zv::PrefetchTextureGroups({"play", "backdrop", "character"});
        ChangeBGNoel::PrefetchWhileEventRuns();
    } else {
        zv::PrefetchTextureGroups({"idle", "backdrop", "character"});
    }
    Loading();
    if (UIManager* ui = UIManager::Instance())
        if (zevora::IdlePanel* idle = ui->IdlePanel()) idle->LoadIdleCharacter();
}

void LoadingPanel::Loading() {
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = true;
    zv::Weak<LoadingPanel> self(this);
    // Registered before the bar check below, because without a bar LoadingDone runs at once and
    // may show the ad, after which this callback is the way to ActionDone.
    if (IOpenAdsHandle* openAds = GlobalFieldUtils::OpenAdsHandle())
        openAds->OnCloseOrLoadFalseOpenAds([self] {
            if (LoadingPanel* p = self.get()) p->ActionDone();
        });
    if (!imageLine) {
        zv::Log::Error("LoadingPanel: no bar image; loading ends at once");
        LoadingDone();
        return;
    }
    imageLine->SetFillAmount(0);
    // Scaled time: the bar stands still while the consent form holds the world.
    zv::DOFillAmount(imageLine, 1.0f, timeLoading)
        .OnUpdate([self] {
            if (LoadingPanel* p = self.get()) p->OnBarUpdate();
        })
        .OnComplete([self] {
            if (LoadingPanel* p = self.get()) p->LoadingDone();
        });
}

void LoadingPanel::OnBarUpdate() {
    // Counts bar updates from 0 to 89 and wraps, so each number of dots lasts 30 updates; the pace
    // follows the updates, not the clock.
    indexTextLoading = indexTextLoading == 89 ? 0 : indexTextLoading + 1;
    if (text) {
        if (indexTextLoading < 30)
            text->SetText("加载中.");
        else if (indexTextLoading < 60)
            text->SetText("加载中..");
        else
            text->SetText("加载中...");
    }
    // The tip travels from -153 at an empty bar through 66 at half to 285 when full.
    if (rectSon && imageLine) rectSon->rect().anchoredPosition.x = imageLine->fillAmount * 438.0f - 153.0f;
}

void LoadingPanel::LoadingDone() {
    if (ABTestManager::SHOW_OPEN_ADS() && !PurchaseManager::RemoveAds()) {
        if (ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN() || !FIRST_OPEN_NEW()) {
            if (IOpenAdsHandle* openAds = GlobalFieldUtils::OpenAdsHandle()) {
                openAds->ShowAppOpenAd();
                return;
            }
        } else {
            // Reached on a first open when the ad is held back for it; writing the key makes
            // FIRST_OPEN_NEW false from then on, so the next start may show the ad.
            zv::prefs().SetString(KEY_FIRST_OPEN_NEW, "first_open");
        }
    }
    ActionDone();
}

void LoadingPanel::ActionDone() {
    if (UIManager* ui = UIManager::Instance()) {
        if (MoneyData::Money() <= 0)
            ui->BackToGamePlayFromLoading();
        else
            ui->ShowIdlefirstTime();
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->WaitAndCanShowAdsResume();
}

}  // namespace zevora
