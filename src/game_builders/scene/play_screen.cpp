// The play screen of a level. Back to front: backdrop, the top bar (home, remove ads), the
// end-of-level sparkle backdrop and finale banner, the presenter, the character (with its
// landing puff), the two cards with their bubbles, the refresh button, the kind list row, the
// tutorial hand, the finale confetti and the flying icon.
//
// The canvas is 1080 wide on a phone and about 1440 on a tablet (it then matches height),
// always 1920 tall: everything is laid out from the bottom and the centre, and the cards
// move apart on the wider canvas so the character between them stays in view. The
// presenter stands above the left card, beside the character's head: the character with
// its tallest hair or hat reaches up to the top bar, so nothing may stand above it. The
// shape-dependent places follow the window when it changes shape.
#include <string>

#include "content/data_item.h"
#include "content/so_order_item.h"
#include "core/spring_feel.h"
#include "flow/animation_transition.h"
#include "flow/end_of_level.h"
#include "flow/finale_confetti.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "level/button_refresh_item.h"
#include "level/character.h"
#include "level/item_pick_animation_ui.h"
#include "level/kind_make_up_ui.h"
#include "level/list_kind_make_up.h"
#include "level/option.h"
#include "level/piece_poof.h"
#include "level/spring_effect_option.h"
#include "level/tutorial.h"
#include "level/zevora_controller.h"
#include "monetization/btn_remove_ads.h"
#include "monetization/keep_clear_of_banner.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/particles/particle_burst.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/event_parts.h"
#include "scene/level_parts.h"
#include "scene/monetization_buttons.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {
namespace {

using zv::AnchorPreset;

constexpr int kPlayLayer = 5;
constexpr float kCardW = 360, kCardH = 425;
constexpr float kCardY = 560;  // bottom edge of the cards
constexpr float kCharacterFeet = 330;
constexpr float kCharacterReach = 1330;                 // feet to the top of the tallest hair or hat
constexpr float kListY = 60;                            // bottom edge of the kind row
constexpr float kCardXPhone = 340, kCardXTablet = 470;  // card centres from the middle
constexpr float kSheepY = 1010;                         // the presenter's feet
constexpr float kSheepXPhone = -395, kSheepXTablet = -480;
constexpr float kSheepScalePhone = 0.85f, kSheepScaleTablet = 0.95f;  // clear of the widest hair

void SetLayerRecursively(zv::SceneObject* o, int layer) {
    o->SetLayer(layer);
    for (size_t i = 0; i < o->childCount(); ++i) SetLayerRecursively(o->child(i), layer);
}

std::shared_ptr<zv::SkeletonData> LoadSkeleton(const std::string& file) {
    std::string error;
    auto data = zv::SkeletonData::Load(zv::resources().contentDir + "/art/" + file, &zv::resources(), &error);
    if (!data) zv::Log::Warning("SCENE: skeleton " + file + " unusable (" + error + ") - it is not drawn");
    return data;
}

std::shared_ptr<SO_DataSpringFeel> SpringFrom(const BuildContext& ctx, const std::string& path) {
    if (!ctx.tuning || !ctx.tuning->Find(path)) return nullptr;
    auto feel = std::make_shared<SO_DataSpringFeel>();
    feel->frequency = ctx.tuning->Float(path + ".frequency", feel->frequency);
    feel->dampingRatio = ctx.tuning->Float(path + ".dampingRatio", feel->dampingRatio);
    feel->offsetSpringFeel = ctx.tuning->Float(path + ".offsetSpringFeel", feel->offsetSpringFeel);
    return feel;
}

zv::ParticleBurst* Burst(zv::SceneObject* parent, const std::string& name, const std::string& sprite,
                         zv::Vec2 pos) {
    zv::SceneObject* o = ui::Node(parent, name, AnchorPreset::LowerCenter, pos, {0, 0});
    auto* fx = o->AddComponent<zv::ParticleBurst>();
    fx->sprite = ui::SpriteNamed(sprite);
    return fx;
}

// A card and its bubbles (the bubbles stay outside the card: they burst as it hides).
Option* BuildCard(zv::SceneObject* screen, BuildContext& ctx, bool right) {
    const char* name = right ? "RightOption" : "LeftOption";
    const float side = right ? 1.f : -1.f;
    const float x = side * kCardXPhone;
    zv::Image* cardImg =
        ui::Img(screen, name, "ui/option_card", AnchorPreset::LowerCenter, {x, kCardY}, {kCardW, kCardH});
    zv::SceneObject* card = &cardImg->object();
    card->SetTag(name);
    auto* button = card->AddComponent<zv::Button>();
    button->pressScale = 1;  // the card's own squash spring answers the tap
    auto* wobble = card->AddComponent<SpringEffectOption>();
    if (ctx.tuning) {
        wobble->frequency = ctx.tuning->Float("optionWobble.frequency", wobble->frequency);
        wobble->dampingRatio = ctx.tuning->Float("optionWobble.dampingRatio", wobble->dampingRatio);
    }
    auto* option = card->AddComponent<Option>();
    option->ButtonOption = button;
    option->rightOption = right;
    option->so_DataSpringFeel = SpringFrom(ctx, "springs.optionCard");

    zv::SceneObject* icon = ui::Node(card, "Icon", AnchorPreset::MiddleCenter, {0, 10}, {220, 220});
    auto* iconImg = icon->AddComponent<zv::Image>();
    iconImg->raycastTarget = false;
    option->iconItem = iconImg;
    zv::Image* badge = ui::Img(card, "AdBadge", "ui/option_ad_badge", AnchorPreset::UpperRight, {-40, -20});
    badge->raycastTarget = false;
    badge->object().rect().localScale = {0.8f, 0.8f, 1};
    option->adsIcon = &badge->object();
    badge->object().SetActive(false);

    zv::ParticleBurst* bubbles =
        Burst(screen, std::string(name) + "Bubbles", "ui/fx_bubble", {x, kCardY + kCardH / 2});
    bubbles->burstCount = 16;
    bubbles->speed = {250, 650};
    bubbles->gravity = {0, -300};
    bubbles->lifetime = {0.35f, 0.7f};
    bubbles->startSize = {30, 64};
    bubbles->endSizeFactor = 1.4f;
    bubbles->emitBox = {kCardW * 0.6f, kCardH * 0.6f};
    option->bubbleEffect = bubbles;
    PlaceByShape(ctx, card, {x, kCardY}, {side * kCardXTablet, kCardY});
    PlaceByShape(ctx, &bubbles->object(), {x, kCardY + kCardH / 2},
                 {side * kCardXTablet, kCardY + kCardH / 2});
    return option;
}

// A puff and a sparkle where each landed piece appears on the model (children of the model's
// object, so they follow it as it grows at the end of the level).
void BuildPiecePoof(zv::SceneObject* charObj, BuildContext& ctx, zv::SkeletonGraphic* model) {
    auto* poof = charObj->AddComponent<PiecePoof>();
    poof->so_chanel_selectOptionDone = ctx.channels.selectOptionDone;
    poof->skeletonCharacter = model;
    zv::ParticleBurst* puff = Burst(charObj, "Poof", "ui/fx_poof", {0, 0});
    puff->burstCount = 8;
    puff->speed = {60, 220};
    puff->gravity = {0, 60};
    puff->lifetime = {0.35f, 0.6f};
    puff->startSize = {40, 80};
    puff->endSizeFactor = 1.6f;
    puff->emitBox = {120, 80};
    // decorative: their draws must not change which sets the level deals next
    auto draws = std::make_shared<zv::Random>(0x9005);
    puff->ownRandom = draws;
    poof->poof = puff;
    zv::ParticleBurst* sparkle = Burst(charObj, "PoofSparkle", "ui/fx_sparkle", {0, 0});
    sparkle->burstCount = 12;
    sparkle->speed = {120, 380};
    sparkle->gravity = {0, -200};
    sparkle->lifetime = {0.3f, 0.6f};
    sparkle->startSize = {20, 44};
    sparkle->endSizeFactor = 0.2f;
    sparkle->emitBox = {80, 80};
    sparkle->spin = {-180, 180};
    sparkle->ownRandom = draws;
    poof->sparkle = sparkle;
}

// The finale of a level: a ribbon banner high over the rays and behind the character (so a tall
// hat or hairdo stays in view), at scale 0 until the end-of-level data grows it
// ("Finale/Banner"); the confetti that rains while it shows comes in front (BuildConfetti).
FinaleConfetti* BuildFinaleBanner(zv::SceneObject* screen) {
    zv::SceneObject* finale = ui::Node(screen, "Finale", AnchorPreset::LowerCenter, {0, 0}, {0, 0});
    zv::Image* banner = ui::Img(finale, "Banner", "ui/finale_banner", AnchorPreset::LowerCenter, {0, 1770});
    banner->raycastTarget = false;
    banner->object().rect().pivot = {0.5f, 0.5f};
    banner->object().rect().localScale = {0, 0, 1};
    return banner->object().AddComponent<FinaleConfetti>();
}

void BuildConfetti(zv::SceneObject* screen, FinaleConfetti* finale) {
    zv::SceneObject* rain = ui::Node(screen, "Confetti", AnchorPreset::LowerCenter, {0, 0}, {0, 0});
    auto draws = std::make_shared<zv::Random>(0xc0f3);  // decorative, as the landing puff's
    for (int i = 1; i <= 5; ++i) {
        std::string n = std::to_string(i);
        zv::ParticleBurst* c = Burst(rain, "Confetti" + n, "ui/fx_confetti_" + n, {0, 1980});
        c->burstCount = 26;
        c->direction = -90;
        c->spreadAngle = 60;
        c->speed = {120, 420};
        c->gravity = {0, -260};
        c->lifetime = {2.2f, 3.2f};
        c->startSize = {26, 46};
        c->endSizeFactor = 0.8f;
        c->emitBox = {1500, 60};
        c->spin = {-400, 400};
        c->ownRandom = draws;
        finale->bursts.push_back(c);
    }
}

KindMakeUpUI* BuildSlot(zv::SceneObject* list, BuildContext& ctx, int index, float x) {
    zv::SceneObject* slotObj =
        ui::Node(list, "Slot" + std::to_string(index), AnchorPreset::MiddleCenter, {x, 20}, {150, 150});
    auto* slot = slotObj->AddComponent<KindMakeUpUI>();
    slot->so_DataSpringFeel = SpringFrom(ctx, "springs.kindSlot");
    ui::Img(slotObj, "Base", "ui/slot_idle", AnchorPreset::MiddleCenter, {0, 0});
    slot->frameWait = ui::Img(slotObj, "Wait", "ui/slot_wait", AnchorPreset::MiddleCenter, {0, 0});
    slot->frameDone = ui::Img(slotObj, "Done", "ui/slot_done", AnchorPreset::MiddleCenter, {0, 0});
    const char* pictos[] = {"hair", "shirt", "pant", "accessory", "shoe", "face"};
    zv::Weak<zv::Image>* fields[] = {&slot->hair,      &slot->shirt, &slot->pant,
                                     &slot->accessory, &slot->shoe,  &slot->face};
    for (int i = 0; i < 6; ++i) {
        zv::Image* p = ui::Img(slotObj, std::string("Kind_") + pictos[i], std::string("ui/kind_") + pictos[i],
                               AnchorPreset::MiddleCenter, {0, 0}, {96, 96});
        p->raycastTarget = false;
        *fields[i] = p;
    }
    slot->tickDone = ui::Img(slotObj, "Tick", "ui/slot_tick", AnchorPreset::UpperRight, {-8, -8}, {64, 64});
    zv::Text* label = ui::Label(slotObj, "Label", "", 34, AnchorPreset::LowerCenter, {0, -56}, {170, 48});
    label->bold = true;
    slot->textKind = label;
    for (auto* child : {slot->frameWait.get(), slot->frameDone.get(), slot->tickDone.get()})
        child->object().SetActive(false);
    return slot;
}

}  // namespace

zv::SceneObject* BuildPlayScreen(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    zv::SceneObject* screen = ui::Panel(canvasRoot, "Gameplay");
    auto* bannerRoom = screen->AddComponent<KeepClearOfBanner>();
    screen->SetActive(false);

    zv::Image* bg = ui::CoverBackdrop(screen, "BG", "ui/play_bg");
    bg->raycastTarget = false;
    AddChangeBGNoel(bg, "ui/play_bg_noel");

    // Top bar: home (shown once dancers earn) and remove ads.
    zv::SceneObject* top = zv::scene().CreateObject("Top", screen);
    top->rect().anchorMin = {0, 1};
    top->rect().anchorMax = {1, 1};
    top->rect().pivot = {0.5f, 1};
    top->rect().anchoredPosition = {0, 0};
    top->rect().sizeDelta = {0, 220};
    zv::Button* btnHome = ui::Btn(top, "BtnHome", "ui/button_home", AnchorPreset::MiddleLeft, {40, 0});
    zv::Button* btnRemoveAds =
        ui::Btn(top, "BtnRemoveAds", "ui/button_remove_ads", AnchorPreset::MiddleRight, {-40, 0});
    btnRemoveAds->object().AddComponent<BtnRemoveAds>();
    BuildOfferAndPrivacyButtons(top, dynamic_cast<UIManager*>(ctx.screens));
    BuildNoelEventButton(screen, ctx, AnchorPreset::UpperLeft, {40, -250});

    // The end-of-level glow behind the character, transparent at rest.
    zv::Image* transitionBG = ui::Img(screen, "TransitionBG", "ui/rays", AnchorPreset::LowerCenter,
                                      {0, kCharacterFeet - 80}, {1300, 1300});
    transitionBG->raycastTarget = false;
    transitionBG->color.a = 0;
    FinaleConfetti* finale = BuildFinaleBanner(screen);

    // The presenter, above the left card beside the character's head.
    zv::SceneObject* sheepObj =
        ui::Node(screen, "Sheep", AnchorPreset::LowerCenter, {kSheepXPhone, kSheepY}, {330, 380});
    PlaceByShape(ctx, sheepObj, {kSheepXPhone, kSheepY}, {kSheepXTablet, kSheepY});
    auto* sheep = sheepObj->AddComponent<zv::SkeletonGraphic>(LoadSkeleton("sheep.skel.json"));
    sheep->raycastTarget = false;
    zv::Weak<zv::SkeletonGraphic> weakSheep(sheep);
    FollowShape(ctx, [weakSheep](bool tablet) {
        if (zv::SkeletonGraphic* s = weakSheep.get())
            s->scale = tablet ? kSheepScaleTablet : kSheepScalePhone;
    });
    if (sheep->data()) sheep->state().SetAnimation(0, "idle", true);

    // The character, feet above the kind list, between and behind the cards.
    zv::SceneObject* charObj =
        ui::Node(screen, "Character", AnchorPreset::LowerCenter, {0, kCharacterFeet}, {600, 1100});
    charObj->SetTag("Character");
    auto* model = charObj->AddComponent<zv::SkeletonGraphic>(LoadSkeleton("character.skel.json"));
    model->raycastTarget = false;
    if (model->data()) model->state().SetAnimation(0, "idle", true);
    auto* character = charObj->AddComponent<Character>();
    character->screens = ctx.screens;
    character->skeletonCharacter = model;
    BuildPiecePoof(charObj, ctx, model);
    bannerRoom->keepTopOf = model;
    bannerRoom->keepTopReach = kCharacterReach;

    Option* leftCard = BuildCard(screen, ctx, false);
    Option* rightCard = BuildCard(screen, ctx, true);

    // Refresh: a new pair for a rewarded video, beside the right card's foot.
    zv::Button* refresh = ui::Btn(screen, "BtnRefresh", "ui/button_refresh", AnchorPreset::LowerCenter,
                                  {kCardXPhone + 90, kCardY - 190});
    PlaceByShape(ctx, &refresh->object(), {kCardXPhone + 90, kCardY - 190},
                 {kCardXTablet + 90, kCardY - 190});
    auto* refreshItem = refresh->object().AddComponent<ButtonRefreshItem>();
    refreshItem->so_click_btn_refresh_item = ctx.channels.refreshItem;

    // The kind list along the bottom.
    zv::SceneObject* listObj =
        ui::Node(screen, "ListKind", AnchorPreset::LowerCenter, {0, kListY}, {1060, 240});
    auto* list = listObj->AddComponent<ListKindMakeUp>();
    for (int i = 0; i < 6; ++i) BuildSlot(listObj, ctx, i, -425.f + 170.f * static_cast<float>(i));

    // Tutorial: a hand tapping the left card while the refresh button waits.
    zv::SceneObject* tutObj =
        ui::Node(screen, "Tutorial", AnchorPreset::LowerCenter, {-kCardXPhone + 70, kCardY + 110}, {0, 0});
    PlaceByShape(ctx, tutObj, {-kCardXPhone + 70, kCardY + 110}, {-kCardXTablet + 70, kCardY + 110});
    zv::Image* hand = ui::Img(tutObj, "Hand", "ui/tutorial_hand", AnchorPreset::MiddleCenter, {0, 0});
    hand->raycastTarget = false;
    zv::TweenAnimationData pulse;
    pulse.property = zv::TweenProperty::UniformScale;
    pulse.to = {0.85f, 0, 0, 0};
    pulse.duration = 0.45f;
    pulse.ease = zv::Ease::InOutSine;
    pulse.loops = -1;
    pulse.loopType = zv::LoopType::Yoyo;
    pulse.autoPlay = true;
    hand->object().AddComponent<zv::TweenAnimation>(pulse);
    auto* tutorial = tutObj->AddComponent<Tutorial>();
    tutorial->so_ClickOption = ctx.channels.clickPick;
    tutorial->refreshItem = &refresh->object();
    tutorial->unActiveObj = {&refresh->object()};
    tutorial->ActiveObj = {&hand->object()};

    BuildConfetti(screen, finale);

    // The flying icon, above everything, with its landing sparkle.
    zv::SceneObject* pickObj = ui::Node(screen, "ItemPick", AnchorPreset::MiddleCenter, {0, 0}, {200, 200});
    pickObj->SetTag("ItemPick");
    auto* pickImg = pickObj->AddComponent<zv::Image>();
    pickImg->raycastTarget = false;
    pickImg->SetEnabled(false);
    auto* flight = pickObj->AddComponent<ItemPickAnimationUI>();
    if (ctx.tuning) {
        flight->timeMove = ctx.tuning->Float("itemPick.timeMove", flight->timeMove);
        std::string ease = ctx.tuning->String("itemPick.ease", "InOutQuad");
        if (auto e = zv::EaseFromName(ease)) {
            flight->ease = *e;
        } else {
            zv::Log::Warning("SCENE: unknown flight ease \"" + ease + "\" - InOutQuad instead");
        }
    }
    zv::ParticleBurst* sparkle = Burst(pickObj, "Sparkle", "ui/fx_sparkle", {0, 0});
    sparkle->object().rect().SetAnchors(AnchorPreset::MiddleCenter);
    sparkle->burstCount = 14;
    sparkle->speed = {150, 420};
    sparkle->gravity = {0, -150};
    sparkle->lifetime = {0.3f, 0.6f};
    sparkle->startSize = {24, 48};
    sparkle->endSizeFactor = 0.3f;
    flight->effect = sparkle;

    // The level controller.
    zv::SceneObject* controllerObj = zv::scene().CreateObject("ZevoraController", screen);
    auto* controller = controllerObj->AddComponent<ZevoraController>();
    controller->dataItem = zv::resources().Load<DataItem>("DataItem");
    controller->sO_DataFirstPlaySet = zv::resources().Load<SO_DataFirstPlaySet>("FirstPlaySet");
    controller->screens = ctx.screens;

    WireLevel({controller, leftCard, rightCard, character, list, flight, sheep}, ctx.channels);

    auto* panel = screen->AddComponent<GameplayPanel>();
    panel->so_chanel_startgame = ctx.channels.startGame;
    panel->so_chanel_leaveLevel = ctx.channels.leaveLevel;
    panel->btnHome = btnHome;
    panel->btnRemoveAds = btnRemoveAds;

    // The end of the level: the data's tweens, the last of which takes the look to the result.
    auto* transition = screen->AddComponent<AnimationTransition>();
    transition->so_PickOptionDone = ctx.channels.selectOptionDone;
    transition->so_chanel_startgame = ctx.channels.startGame;
    transition->so_chanel_leaveLevel = ctx.channels.leaveLevel;
    transition->transitionBG = transitionBG;
    zv::Weak<Character> weakCharacter(character);
    transition->listAnim = AddEndOfLevelAnimations(
        screen, LoadEndOfLevelData(zv::resources().contentDir + "/data"), [weakCharacter] {
            if (Character* c = weakCharacter.get()) c->ShowResult();
        });

    SetLayerRecursively(screen, kPlayLayer);
    return screen;
}

}  // namespace zevora
