// The idle stage: three stages side by side (the shown one on screen, the others one
// screen width to either side), each with its backdrop (the tap area, layer 6), its
// double-income effect and its dancer layer; the lock overlay with the unlock button; the
// coin and income panels; the stage arrows; the bottom bar with the waiting looks, the
// slot counter, the boosts and the play button; the bin, the tutorial hand.
//
// Dancers, placement areas and the bin share one local frame: full-screen nodes with the
// screen's centre as origin. The areas and the bin are laid out where the art puts them and
// moved into that frame by ResetAnchorForAreaDancer once the screen has its size.
#include "flow/spring_effect_handle.h"
#include "idle/bot_area_idle_panel.h"
#include "idle/button_auto_click.h"
#include "idle/button_buy_slot.h"
#include "idle/button_money.h"
#include "idle/button_x2_money.h"
#include "idle/idle_panel.h"
#include "idle/list_idle_character_un_active.h"
#include "idle/orlu_manager.h"
#include "idle/recycle_bin.h"
#include "idle/reset_anchor_for_area_dancer.h"
#include "idle/tutorial_idle_panel.h"
#include "idle/update_layer_idle_character.h"
#include "monetization/keep_clear_of_banner.h"
#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/event_parts.h"
#include "scene/idle_templates.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {

namespace {
using zv::AnchorPreset;
const zv::Color kInk = zv::Color::rgb(0x5b3a6e);

// A full-screen node without graphics: the dancers' common frame.
zv::SceneObject* Frame(zv::SceneObject* parent, const std::string& name) {
    zv::SceneObject* o = ui::Panel(parent, name);
    o->rect().Stretch();
    return o;
}

// Applied to a layout object once the screen has its size: into the dancers' frame.
ResetAnchorForAreaDancer* IntoFrame(zv::SceneObject* o, zv::SceneObject* frame) {
    // Nothing moves at this point: the component only records the target frame and the
    // middle-centre anchor. Both callers push the returned component into panel->list, which is
    // how the panel reaches it later.
    auto* r = o->AddComponent<ResetAnchorForAreaDancer>();
    r->textAnchor = AnchorPreset::MiddleCenter;
    r->parrentNew = frame;
    return r;
}

zv::ParticleBurst* CoinShower(zv::SceneObject* parent, const std::string& name, zv::Vec2 pos) {
    zv::SceneObject* o = ui::Node(parent, name, AnchorPreset::MiddleCenter, pos, {0, 0});
    auto* burst = o->AddComponent<zv::ParticleBurst>();
    burst->sprite = ui::SpriteNamed("ui/fx_coin");
    burst->loop = true;
    // Looping and playing on enable let the shower follow its parent: activating the effect object
    // starts the coins, with no separate play call needed.
    burst->playOnEnable = true;
    burst->burstCount = 3;
    burst->speed = {120, 320};
    burst->lifetime = {0.8f, 1.4f};
    burst->startSize = {40, 60};
    burst->gravity = {0, -420};
    burst->useUnscaledTime = true;
    return burst;
}

// The layout part of a boost button. x is measured from the middle of the boost row, so -220, 0
// and 220 spread three buttons evenly.
struct BoostPlace {
    const char* name;
    const char* sprite;
    float x;
};

// Shared construction for the boost buttons. T has to be a component with the fields screens, id,
// timeBoost, rewardFor, fade, iconAds and textTime, because they are filled in directly. The fade,
// the ad icon and the time label are built inactive, so a new button shows just its own sprite
// until one of them is switched on.
template <class T>
T* BoostButton(zv::SceneObject* parent, const BoostPlace& place, int id, int timeBoost, RewardFor rewardFor,
               IScreenNavigator* screens) {
    zv::Button* b = ui::Btn(parent, place.name, place.sprite, AnchorPreset::MiddleCenter, {place.x, 0});
    auto* boost = b->object().AddComponent<T>();
    boost->screens = screens;
    boost->id = id;
    boost->timeBoost = timeBoost;
    boost->rewardFor = rewardFor;
    zv::Image* fade =
        ui::Img(&b->object(), "Fade", "ui/boost_fade", AnchorPreset::MiddleCenter, {0, 4}, {170, 170});
    fade->raycastTarget = false;
    // A radial fill lets the fade cover a fraction of the circle through fillAmount, the way a
    // clock hand sweeps, without resizing the image. Its raycasts are off so the button underneath
    // still gets the tap.
    fade->type = zv::Image::Type::Filled;
    fade->fillMethod = zv::Image::FillMethod::Radial360;
    fade->fillOrigin = 2;
    fade->object().SetActive(false);
    boost->fade = fade;
    zv::Image* ad = ui::Img(&b->object(), "IconAds", "ui/icon_ad", AnchorPreset::UpperRight, {10, 10});
    ad->raycastTarget = false;
    ad->object().SetActive(false);
    boost->iconAds = ad;
    zv::Text* t = ui::Label(&b->object(), "TextTime", "free 5:0", 40, AnchorPreset::LowerCenter, {0, -36},
                            {240, 60}, kInk);
    t->bold = true;
    t->object().SetActive(false);
    boost->textTime = t;
    return boost;
}
}  // namespace

zv::SceneObject* BuildIdleScreen(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    // The templates are registered before any node is built; the returned assets supply the bin
    // logic that RecycleBin is given near the end.
    IdleAssets assets = RegisterIdleTemplates(ctx);
    // The manager may be null. Each use below is guarded, so the screen is still built in that
    // case, without handing over the effects, the coin spring or the panel.
    OrluManager* orlu = OrluManager::Instance();
    auto selected = ctx.channels.selectIdleCharacter;

    zv::SceneObject* screen = ui::Panel(canvasRoot, "Idle");
    screen->AddComponent<KeepClearOfBanner>();
    // The screen is switched off before the panel and the child nodes are added, and nothing here
    // turns it on again. The caller receives an inactive screen and decides when to show it.
    screen->SetActive(false);
    auto* panel = screen->AddComponent<IdlePanel>();
    panel->screens = ctx.screens;
    panel->so_Change_MoneyPerSecond = ctx.channels.changeMoneyPerSecond;
    panel->so_changeMoney = ctx.channels.changeMoney;

    ui::CoverBackdrop(screen, "BG", "ui/play_bg");

    // ---- the three stages and their dancer layers
    zv::SceneObject* stagesRoot = Frame(screen, "Stages");
    const char* stageSprites[] = {"ui/stage_bg_garden", "ui/stage_bg_club", "ui/stage_bg_disco"};
    // Both pointers are filled in the first pass of the loop below and used after it, by the area
    // list and the tutorial. A change to the loop must keep creating them.
    zv::SceneObject* floorArea = nullptr;
    zv::SceneObject* floorPoint = nullptr;
    // The list belongs to the manager and can outlast one build of this screen. Clearing it first
    // keeps entry i matched to stage i when the pushes below run again.
    if (orlu) orlu->effectX2Money.clear();
    for (int i = 0; i < 3; ++i) {
        zv::SceneObject* stage = Frame(stagesRoot, "Stage" + std::to_string(i));
        // The index i ties together the stage, its double-income effect and the dancer layer built
        // further down, so all three have to keep the same order and count.
        panel->stages[static_cast<size_t>(i)] = stage;
        zv::Image* art =
            ui::Img(stage, "StageArt", stageSprites[i], AnchorPreset::UpperCenter, {0, -60}, {1440, 1200});
        art->object().SetLayer(6);  // the stage's tap area
        ui::Img(&art->object(), "Podium", "ui/podium", AnchorPreset::LowerCenter, {0, 60})->raycastTarget =
            false;
        if (i == 0) {
            // Where dancers may stand: the stage floor in front of the backdrop.
            floorArea =
                ui::Node(&art->object(), "AreaDancer", AnchorPreset::MiddleCenter, {0, -230}, {720, 300});
            // A zero-sized point at the centre of the dancer area. It is a separate node because
            // the area is later moved into another frame, while this one stays on the stage art as
            // the tutorial's target.
            floorPoint =
                ui::Node(&art->object(), "TutorialTarget", AnchorPreset::MiddleCenter, {0, -230}, {0, 0});
        }
        zv::SceneObject* x2 = ui::Node(stage, "EffectX2", AnchorPreset::UpperCenter, {0, -560}, {0, 0});
        zv::Image* rays = ui::Img(x2, "Rays", "ui/rays", AnchorPreset::MiddleCenter, {0, 0}, {900, 900});
        rays->raycastTarget = false;
        rays->color = zv::Color{1, 0.85f, 0.3f, 0.45f};
        CoinShower(x2, "Coins", {0, 300});
        zv::Text* label = ui::Label(x2, "Label", "x2", 140, AnchorPreset::MiddleCenter, {380, 360},
                                    {300, 180}, zv::Color::rgb(0xffb300));
        label->bold = true;
        // Built inactive; the coin shower inside plays on enable, so it begins when the effect is
        // activated.
        x2->SetActive(false);
        if (orlu) orlu->effectX2Money.push_back(x2);
        // Stage 0 is the one shown at first. The dancer layers below and the hidden previous-stage
        // arrow follow the same starting choice, so change them together.
        if (i > 0) stage->SetActive(false);
    }
    // Dancers hang under a root of their own and not under the stage nodes. That keeps them in the
    // full-screen frame shared with the areas and the bin, but it means a stage and its dancer
    // layer have to be switched on and off as a pair.
    zv::SceneObject* dancersRoot = Frame(screen, "Dancers");
    for (int i = 0; i < 3; ++i) {
        zv::SceneObject* layer = Frame(dancersRoot, "DancerLayer" + std::to_string(i));
        layer->AddComponent<UpdateLayerIdleCharacter>();
        if (i > 0) layer->SetActive(false);
        panel->parretCharacterIdle[static_cast<size_t>(i)] = layer;
    }
    zv::SceneObject* areaFrame = Frame(screen, "AreaFrame");
    // One area, built on the first stage's art, is registered here. Its target frame hangs
    // directly under the screen, so once moved there it no longer depends on whether the first
    // stage is active.
    panel->rectAreaIdleCharacterActive = {floorArea};
    panel->list.push_back(IntoFrame(floorArea, areaFrame));

    zv::SceneObject* newDancerFx =
        ui::Node(screen, "EffectNewDancer", AnchorPreset::MiddleCenter, {0, 0}, {0, 0});
    auto* sparkle = newDancerFx->AddComponent<zv::ParticleBurst>();
    sparkle->sprite = ui::SpriteNamed("ui/fx_sparkle");
    sparkle->burstCount = 24;
    sparkle->speed = {200, 520};
    sparkle->lifetime = {0.4f, 0.8f};
    sparkle->startSize = {30, 60};
    sparkle->endSizeFactor = 0.3f;
    if (orlu) orlu->effectNewDancer = sparkle;

    // ---- the lock overlay of a stage not yet bought
    zv::SceneObject* lock = Frame(screen, "StageLock");
    panel->canvasGroupLock = lock->AddComponent<zv::CanvasGroup>();
    // The overlay starts transparent, and with raycasts off it lets taps through to the stage
    // below. The unlock button is also deactivated on its own, so showing the overlay takes both
    // the group and the button.
    panel->canvasGroupLock->alpha = 0;
    panel->canvasGroupLock->blocksRaycasts = false;
    zv::Image* veil = ui::Fill(lock, "Veil", zv::Color{0.2f, 0.1f, 0.3f, 0.45f});
    // Fill is placed again over the same rectangle as the stage art, 1440 by 1200 and 60 below the
    // top edge, so the veil tints the stage and leaves the bottom bar clear. If the art's
    // rectangle changes, this one must follow.
    veil->object().rect().Place(AnchorPreset::UpperCenter, {0, -60}, {1440, 1200});
    zv::Image* board = ui::Img(lock, "Board", "ui/stage_locked_board", AnchorPreset::UpperCenter, {0, -560});
    ui::Label(&board->object(), "Text", "Locked stage", 64, AnchorPreset::MiddleCenter, {0, 10}, {560, 100},
              kInk)
        ->bold = true;
    panel->buttonUnLock =
        ui::Btn(&board->object(), "ButtonUnLock", "ui/button_green", AnchorPreset::LowerCenter, {0, -40});
    ui::Img(&panel->buttonUnLock->object(), "Coin", "ui/coin", AnchorPreset::MiddleLeft, {60, 0}, {80, 82})
        ->raycastTarget = false;
    panel->textPriceStage = ui::Label(&panel->buttonUnLock->object(), "TextPrice", "1M", 64,
                                      AnchorPreset::MiddleCenter, {30, 0}, {300, 120}, zv::Color::white());
    panel->textPriceStage->bold = true;
    panel->buttonUnLock->object().SetActive(false);

    panel->buttonPreviousStage =
        ui::Btn(screen, "ButtonPreviousStage", "ui/arrow_left", AnchorPreset::MiddleLeft, {90, 280});
    // There is no stage before the first, so the left arrow starts hidden while the right one is
    // available.
    panel->buttonPreviousStage->object().SetActive(false);
    panel->buttonNextStage =
        ui::Btn(screen, "ButtonNextStage", "ui/arrow_right", AnchorPreset::MiddleRight, {-90, 280});

    // ---- coins and income; the coin panel springs with every payment
    zv::Image* coins = ui::Img(screen, "CoinPanel", "ui/coin_panel", AnchorPreset::UpperLeft, {40, -60});
    panel->textTotalMoney = ui::Label(&coins->object(), "TextTotalMoney", "$0", 60,
                                      AnchorPreset::MiddleCenter, {40, 0}, {300, 100}, kInk);
    panel->textTotalMoney->bold = true;
    auto* spring = coins->object().AddComponent<SpringEffectHandle>();
    // Tuning is optional: without it the spring keeps the defaults of its own component.
    if (ctx.tuning) {
        spring->frequency = ctx.tuning->Float("springEffectHandle.frequency", 15);
        spring->dampingRatio = ctx.tuning->Float("springEffectHandle.dampingRatio", 0.5f);
        spring->strenghScale = ctx.tuning->Float("springEffectHandle.strenghScale", 0.25f);
    }
    if (orlu) orlu->springEffectHandle = spring;
    zv::Image* income =
        ui::Img(screen, "IncomePanel", "ui/income_panel", AnchorPreset::UpperRight, {-40, -60});
    panel->textMoneyPerSecond = ui::Label(&income->object(), "TextMoneyPerSecond", "$0/s", 56,
                                          AnchorPreset::MiddleCenter, {40, 0}, {300, 100}, kInk);
    panel->textMoneyPerSecond->bold = true;

    // ---- the bottom bar: hidden while a dancer is held
    zv::SceneObject* bottom = ui::Node(screen, "BotArea", AnchorPreset::LowerCenter, {0, 0}, {1440, 640});
    // With the pivot at the foot, offset 0 rests the bar on the lower edge of the screen, and its
    // 640 units of height extend upwards.
    bottom->rect().pivot = {0.5f, 0};
    auto* bar = bottom->AddComponent<BotAreaIdlePanel>();
    // This group covers the whole bar, including the roster, the boosts and the play button. The
    // same selection channel goes to the bar, the waiting list and the bin, so they all react to
    // one signal when a dancer is held or released.
    bar->canvasGroup = bottom->AddComponent<zv::CanvasGroup>();
    bar->so_event_select_idle_character = selected;
    zv::Image* barBg =
        ui::Img(bottom, "BG", "ui/idle_bottom_bg", AnchorPreset::LowerCenter, {0, 0}, {1440, 640});
    barBg->object().rect().pivot = {0.5f, 0};

    // The stage's own controls: off while the shown stage is locked.
    zv::SceneObject* controls =
        ui::Node(bottom, "StageControls", AnchorPreset::MiddleCenter, {0, 0}, {1440, 640});
    // This inner group holds just the roster card and the slot counter. The boosts and the play
    // button hang on the bar itself, so dimming or blocking these controls does not touch them.
    panel->canvasGroupAll = controls->AddComponent<zv::CanvasGroup>();
    zv::Image* card = ui::Img(controls, "Roster", "ui/roster_card", AnchorPreset::MiddleCenter, {-360, 90});
    auto* waiting = card->object().AddComponent<ListIdleCharacterUnActive>();
    waiting->SO_Event_Bool_Chanel = selected;
    // The list takes the panel's dancer layers here, so the loop that fills them has to run
    // earlier. Building the bar before the layers would hand over empty entries.
    waiting->parrentCharacterIdle = panel->parretCharacterIdle;
    zv::SceneObject* preview =
        ui::Node(&card->object(), "Preview", AnchorPreset::LowerCenter, {0, 28}, {200, 250});
    preview->rect().pivot = {0.5f, 0};
    auto* previewSkeleton =
        preview->AddComponent<zv::SkeletonGraphic>(zv::resources().Load<zv::SkeletonData>("character"));
    previewSkeleton->scale = 0.22f;
    previewSkeleton->raycastTarget = false;
    // The animation is started only when skeleton data is present; without it the preview is left
    // with no animation and the rest of the card is still built.
    if (previewSkeleton->data()) previewSkeleton->state().SetAnimation(0, "idle", true);
    waiting->skeleton = previewSkeleton;
    zv::Image* badge =
        ui::Img(&card->object(), "Badge", "ui/button_pink", AnchorPreset::UpperRight, {20, 20}, {120, 80});
    badge->raycastTarget = false;
    waiting->textNumberIdleCharacterUnActive =
        ui::Label(&badge->object(), "TextNumber", "0", 52, AnchorPreset::MiddleCenter, {0, 4}, {120, 80},
                  zv::Color::white());
    waiting->textNumberIdleCharacterUnActive->bold = true;

    zv::Image* slots = ui::Img(controls, "SlotPanel", "ui/button_pink", AnchorPreset::MiddleCenter,
                               {-340, -180}, {380, 110});
    // Raycasts are off for the counter's background alone; the buy button on it has its own
    // graphic and stays tappable.
    slots->raycastTarget = false;
    ui::Img(&slots->object(), "Icon", "ui/slot_idle", AnchorPreset::MiddleLeft, {50, 4}, {66, 66})
        ->raycastTarget = false;
    panel->textNumberIdleCurrent =
        ui::Label(&slots->object(), "TextNumberIdleCurrent", "0/3", 56, AnchorPreset::MiddleCenter, {-14, 0},
                  {150, 90}, zv::Color::white());
    panel->textNumberIdleCurrent->bold = true;
    zv::Button* buy = ui::Btn(&slots->object(), "ButtonBuySlot", "ui/button_green", AnchorPreset::MiddleRight,
                              {-8, 0}, {96, 90});
    ui::Caption(buy, "+", 72);
    buy->object().AddComponent<ButtonBuySlot>()->screens = ctx.screens;

    // The row is centred at x 190 in the bar, so its buttons sit at -30, 190 and 410. The middle
    // one lines up with the play button, which is also at 190.
    zv::SceneObject* boosts = ui::Node(bottom, "Boosts", AnchorPreset::MiddleCenter, {190, 120}, {700, 220});
    // In these calls the first number is the id and the second is timeBoost. For the coin boost
    // both are 3, so take care not to swap or merge them. The returned components are not kept,
    // since each button has what it needs once wired.
    BoostButton<ButtonX2Money>(boosts, {"ButtonX2", "ui/boost_x2", -220}, 1, 60, RewardFor::BoostX2Money,
                               ctx.screens);
    BoostButton<ButtonAutoClick>(boosts, {"ButtonAutoTap", "ui/boost_autotap", 0}, 2, 30,
                                 RewardFor::BoostAutoClick, ctx.screens);
    BoostButton<ButtonMoney>(boosts, {"ButtonCoin", "ui/boost_coin", 220}, 3, 3, RewardFor::BoostMoney,
                             ctx.screens);
    panel->btnNext = ui::Btn(bottom, "BtnNext", "ui/button_play", AnchorPreset::LowerCenter, {190, 110});

    // ---- the bin, drawn over everything while a dancer is held
    zv::SceneObject* binFrame = Frame(screen, "BinFrame");
    // Anchored at the bar's middle, as the frame it moves into is (the move keeps the values).
    zv::Image* binImage =
        ui::Img(bottom, "RecycleBin", "ui/recycle_bin", AnchorPreset::MiddleCenter, {-360, -150}, {180, 226});
    binImage->raycastTarget = false;
    auto* bin = binImage->object().AddComponent<RecycleBin>();
    bin->sO_RecycleBinLogic = assets.bin;
    bin->SO_Event_Bool_Chanel = selected;
    bin->canvasGroup = binImage->object().AddComponent<zv::CanvasGroup>();
    // The bin has its own group and starts transparent without blocking raycasts, so the roster
    // card in the same column stays reachable.
    bin->canvasGroup->alpha = 0;
    bin->canvasGroup->blocksRaycasts = false;
    // The second entry of panel->list, after the dancer area. Leaving it out would keep the bin
    // under the bar.
    panel->list.push_back(IntoFrame(&binImage->object(), binFrame));

    // ---- the first-visit hint: a hand from the waiting looks to the stage floor
    zv::SceneObject* tutorial = Frame(screen, "TutorialIdlePanel");
    zv::Image* hand = ui::Img(tutorial, "Hand", "ui/tutorial_hand", AnchorPreset::MiddleCenter, {0, 0});
    hand->raycastTarget = false;
    auto* tut = tutorial->AddComponent<TutorialIdlePanel>();
    // The hand's path runs from the roster card to the point on the stage floor, so both nodes
    // must exist before this wiring.
    tut->rect = &card->object();
    tut->hand = &hand->object();
    tut->rectStage = floorPoint;

    // The manager receives the panel last, when the stages, layers, labels and buttons it refers
    // to have been assigned.
    if (orlu) {
        orlu->idlePanel = panel;
        orlu->rectCanvas = canvasRoot;
        orlu->so_changeMoney = ctx.channels.changeMoney;
    }
    // Added after the other children of the screen. It starts transparent through its own group,
    // so the corner looks empty until the event component shows it.
    BuildNoelEventButton(screen, ctx, AnchorPreset::UpperLeft, {30, -200});  // over the stage
    return screen;
}

}  // namespace zevora
