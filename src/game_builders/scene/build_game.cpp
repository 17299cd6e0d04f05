// The whole game scene: managers and services, then the canvas with every screen in draw
// order, all built under inactive roots and woken at the end.
#include "audio/audio_manager.h"
#include "audio/play_click_audio.h"
#include "flow/click_panel.h"
#include "flow/detect_device_ipad.h"
#include "flow/ui_manager.h"
#include "idle/orlu_manager.h"
#include "idle/so_stage_state.h"
#include "monetization/ads_manager.h"
#include "monetization/app_open_ad_controller.h"
#include "monetization/consent_manager.h"
#include "monetization/mediation_utils.h"
#include "monetization/purchase_manager.h"
#include "monetization/purchaser.h"
#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/sdk/services.h"
#include "platform/ui/button.h"
#include "scene/screens.h"
#include "services/analytic_handle.h"
#include "services/crash_report_handle.h"
#include "services/mobile_notification_manager.h"
#include "services/notification_settings.h"
#include "services/remote_config_handle.h"
#include "services/services_manager.h"
#include "widgets/ui_factory.h"

namespace zevora {

void BuildManagers(BuildContext& ctx) {
    zv::Scene& scene = ctx.engine.scene();
    zv::SceneObject* managers = scene.CreateObject("Managers");
    managers->SetActive(false);
    auto* orlu = scene.CreateObject("OrluManager", managers)->AddComponent<OrluManager>();
    orlu->so_changeData = ctx.channels.changeMoneyPerSecond;
    // After the roster: a stage record that cannot be read is rebuilt from the placed looks.
    scene.CreateObject("SO_StageState", managers)->AddComponent<SO_StageState>();
    scene.CreateObject("MediationUtils", managers)->AddComponent<MediationUtils>();
    scene.CreateObject("AdsManager", managers)->AddComponent<AdsManager>();
    scene.CreateObject("PurchaseManager", managers)->AddComponent<PurchaseManager>();
    scene.CreateObject("Purchaser", managers)->AddComponent<Purchaser>();
    scene.CreateObject("AudioManager", managers)->AddComponent<AudioManager>();
    scene.CreateObject("AppOpenAdController", managers)->AddComponent<AppOpenAdController>();
    // The consent step starts the advertising side once it allows it.
    scene.CreateObject("ConsentManager", managers)->AddComponent<ConsentManager>();
    auto* reminders =
        scene.CreateObject("MobileNotificationManager", managers)->AddComponent<MobileNotificationManager>();
    ApplyNotificationSettings(
        *reminders, LoadNotificationSettings(ctx.engine.resources().Load<DataTable>("Notifications").get()));
    if (auto* services = ctx.engine.service<zv::Services>()) reminders->_manager = services->notifications;

    zv::SceneObject* services = scene.CreateObject("Services");
    services->SetActive(false);
    services->AddComponent<ServicesManager>();
    scene.CreateObject("AnalyticHandle", services)->AddComponent<AnalyticHandle>();
    scene.CreateObject("CrashReportHandle", services)->AddComponent<CrashReportHandle>();
    scene.CreateObject("RemoteConfigHandle", services)->AddComponent<RemoteConfigHandle>();

    managers->SetActive(true);
    services->SetActive(true);
}

zv::SceneObject* BuildCanvasRoot(BuildContext& ctx) {
    zv::SceneObject* canvas = ctx.engine.scene().CreateObject("Canvas");
    canvas->SetActive(false);
    canvas->rect().Stretch();
    auto* uiManager = canvas->AddComponent<UIManager>();
    ctx.screens = uiManager;
    ctx.eventScreens = uiManager;
    ctx.device = canvas->AddComponent<DetectDeviceIpad>();
    return canvas;
}

namespace {
void AddClickSounds(zv::SceneObject* root) {
    if (root->Get<zv::Button>() && !root->Get<PlayClickAudio>()) root->AddComponent<PlayClickAudio>();
    for (size_t i = 0; i < root->childCount(); ++i) AddClickSounds(root->child(i));
}
}  // namespace

zv::SceneObject* BuildGame(BuildContext& ctx) {
    BuildManagers(ctx);
    zv::SceneObject* canvas = BuildCanvasRoot(ctx);
    // The ad facade's notice ("No Video Available!") goes through the screen flow.
    if (AdsManager* ads = AdsManager::Instance()) ads->screens = canvas->Get<UIManager>();
    BuildLoadingScreen(canvas, ctx);
    BuildPlayScreen(canvas, ctx);
    BuildResultScreen(canvas, ctx);
    BuildIdleScreen(canvas, ctx);
    BuildPopups(canvas, ctx);
    BuildTransition(canvas, ctx);
    BuildSaveNoticeStrip(canvas);

    // The tap sparkle draws over everything.
    zv::SceneObject* fx = ui::Node(canvas, "ClickEffect", zv::AnchorPreset::LowerLeft, {0, 0}, {0, 0});
    auto* burst = fx->AddComponent<zv::ParticleBurst>();
    burst->sprite = ui::SpriteNamed("ui/fx_sparkle");
    burst->burstCount = 8;
    burst->speed = {150, 420};
    burst->lifetime = {0.3f, 0.6f};
    burst->startSize = {24, 48};
    burst->endSizeFactor = 0.3f;
    burst->gravity = {0, -300};
    burst->useUnscaledTime = true;  // taps sparkle also while a popup holds the world
    canvas->AddComponent<ClickPanel>()->clickEffect = burst;

    // Every button of every screen answers with the common click.
    AddClickSounds(canvas);
    canvas->SetActive(true);
    return canvas;
}

}  // namespace zevora
