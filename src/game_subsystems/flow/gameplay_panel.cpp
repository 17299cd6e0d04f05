/*
 * Starts and abandons levels by raising two shared channels, and runs the home and remove-ads
 * buttons. StartGame activates the object first, takes the level order, raises the level start and
 * only then advances the saved counter. Home raises the abandon before the idle stage is shown.
 * The remove-ads button sets the ads manager's pause flag before the purchase begins.
 */
#include "flow/gameplay_panel.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/global_field_utils.h"
#include "core/wiring.h"
#include "flow/ui_manager.h"
#include "idle/orlu_manager.h"
#include "monetization/ads_manager.h"
#include "monetization/purchase_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/services.h"
#include "platform/ui/button.h"
#include "services/ab_test_manager.h"
#include "services/analytic_handle.h"

namespace zevora {

namespace {
// Offline only when the system says so; a build without a reachability service tries.
bool NoNetwork() {
    auto* services = zv::engine().service<zv::Services>();
    return services && services->reachability &&
           services->reachability->Reachability() == zv::NetworkReachability::NotReachable;
}

zv::Routine ClearPauseFlagLater() {
    co_await zv::WaitForSeconds(2.0);
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = false;
}
}  // namespace

void GameplayPanel::Awake() {
    CheckWired(btnHome != nullptr, "GameplayPanel", "btnHome");
    CheckWired(btnRemoveAds != nullptr, "GameplayPanel", "btnRemoveAds");
    if (btnHome)
        _connections += btnHome->onClick.Subscribe(
            [this] {
                LeaveLevel();
                if (UIManager* ui = UIManager::Instance()) ui->ShowIdle();
            },
            this);
    if (btnRemoveAds) _connections += btnRemoveAds->onClick.Subscribe([this] { OnClickRemoveAds(); }, this);
}

void GameplayPanel::OnClickRemoveAds() {
    if (NoNetwork())
        if (UIManager* ui = UIManager::Instance()) ui->ActiveNotEnoughMoneyPopup("No Internet!");
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = true;
    StartRoutine(ClearPauseFlagLater());
    // The purchase may answer after this panel is destroyed, so the callback holds a weak
    // reference and checks the button again.
    zv::Weak<GameplayPanel> self(this);
    if (PurchaseManager* pm = PurchaseManager::Instance())
        pm->PurchaseRemoveAds(
            [self](bool) {
                if (GameplayPanel* p = self.get())
                    if (p->btnRemoveAds) p->btnRemoveAds->object().SetActive(false);
            },
            false);
}

void GameplayPanel::OnEnable() {
    // Ownership is read again at each enabling, so the button stays hidden for a player who
    // already holds the pack.
    if (btnRemoveAds) btnRemoveAds->object().SetActive(!PurchaseManager::RemoveAdsPack());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicGamePlay();
}

void GameplayPanel::LeaveLevel() {
    if (so_chanel_leaveLevel) so_chanel_leaveLevel->Raise();
}

void GameplayPanel::StartGame() {
    // First, so the components created at the first activation hear the level start.
    object().SetActive(true);
    if (btnHome) {
        OrluManager* orlu = OrluManager::Instance();
        // Home appears only once the idle stage earns something; with no manager or an income of 0
        // it is hidden.
        btnHome->object().SetActive(orlu && orlu->MoneyPerSecond > 0);
    }
    ABTestManager::TakeLevelOrder();
    if (so_chanel_startgame) so_chanel_startgame->Raise();
    // Counts starts, not distinct levels: each StartGame call adds one. From 99 it saves 100 and
    // sends start_level_100; from 100 it saves 101 and sends nothing. Listeners called during the
    // raise above still read the old count.
    int32_t level = GlobalFieldUtils::TIME_START_GAME_LEVEL() + 1;
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(level);
    if (level <= 100) SendAnalyticsEvent("start_level_" + std::to_string(level));
}

}  // namespace zevora
