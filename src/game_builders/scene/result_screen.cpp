// The result screen: the finished look on a random backdrop with the tap hint beside it, the
// view counter and the view bar with its milestones at the top, the photo that replaces the
// model after the tapping phase, and the two leave buttons in their group. Also the
// screen's pooled templates: the rising sparkles and the reward popup's item icon.
#include <cmath>

#include "idle/text_number_idle_unactive.h"
#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "result/character_result.h"
#include "result/mile_stone_reward.h"
#include "result/result_layout.h"
#include "result/result_panel.h"
#include "result/reward_in_reward_popup.h"
#include "result/shake_effect_result.h"
#include "result/take_photo.h"
#include "result/top_view_line.h"
#include "result/tutorial_result_panel.h"
#include "result/view_result.h"
#include "result/view_reward.h"
#include "scene/event_parts.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {

namespace {

using zv::AnchorPreset;
const zv::Color kInk = zv::Color::rgb(0x5b3a6e);
const zv::Color kOutline = zv::Color::rgb(0x3a1f4d);

// The gifts and the best-count marker are laid out from this width too: in the bar's centred
// coordinates they run from -450 to 450.
constexpr float kBarWidth = 900;
constexpr float kBarY = -300;  // from the top

// Builds an endless back-and-forth tween: it eases to `to` and returns, so there is no jump
// between rounds. With `autoPlay` false the tween is only prepared, and whoever holds its pointer
// has to start it.
zv::TweenAnimationData Loop(zv::TweenProperty property, zv::TweenValue to, float duration, bool autoPlay) {
    zv::TweenAnimationData d;
    d.property = property;
    d.to = to;
    d.duration = duration;
    d.ease = zv::Ease::InOutSine;
    d.loops = -1;
    d.loopType = zv::LoopType::Yoyo;
    d.autoPlay = autoPlay;
    return d;
}

// A rising twinkle: a few sparkles around a bright core, fading as they go.
void RegisterSparkle(zv::Scene& scene, const std::string& name, const std::string& sprite, zv::Color tint) {
    // The template is run long after this function has returned, so the sprite name and tint are
    // captured by value; references to the parameters would dangle by then.
    scene.RegisterTemplate(name, [sprite, tint](zv::Scene& s, zv::SceneObject* parent) {
        zv::SceneObject* o = s.CreateObject("Sparkle", parent);
        o->rect().Place(AnchorPreset::MiddleCenter, {0, 0}, {0, 0});
        auto* burst = o->AddComponent<zv::ParticleBurst>();
        burst->sprite = ui::SpriteNamed(sprite);
        burst->color = tint;
        burst->burstCount = 4;
        burst->emissionRate = 9;
        burst->duration = 3;
        burst->speed = {20, 90};
        burst->gravity = {0, 0};
        burst->lifetime = {0.5f, 1.0f};
        burst->startSize = {34, 70};
        burst->endSizeFactor = 0.2f;
        burst->emitBox = {40, 40};
        burst->spin = {-120, 120};
        burst->playOnEnable = true;
        return o;
    });
}

// The image gets no sprite here. RewardInRewardPopup holds the pointer through which the picture
// can be set on each pooled copy.
void RegisterRewardIcon(zv::Scene& scene) {
    scene.RegisterTemplate("RewardIcon", [](zv::Scene& s, zv::SceneObject* parent) {
        zv::SceneObject* o = s.CreateObject("RewardIcon", parent);
        o->rect().Place(AnchorPreset::MiddleCenter, {0, 0}, {220, 220});
        auto* image = o->AddComponent<zv::Image>();
        image->raycastTarget = false;
        o->AddComponent<RewardInRewardPopup>()->imageIcon = image;
        return o;
    });
}

// The eye and the heart counters of the tapping phase.
ViewResult* BuildViewCounter(zv::SceneObject* feature) {
    auto* counter = feature->AddComponent<ViewResult>();
    zv::SceneObject* views = ui::Node(feature, "Views", AnchorPreset::UpperCenter, {0, -110}, {760, 150});
    // The group sits on `Views` and not on the feature object, so fading the counters leaves the
    // view bar, another child of the feature, untouched. Alpha 0 hides them while the object
    // itself stays active.
    counter->canvasGroup = views->AddComponent<zv::CanvasGroup>();
    counter->canvasGroup->alpha = 0;
    counter->canvasGroup->interactable = false;
    counter->canvasGroup->blocksRaycasts = false;
    struct Half {
        const char* name;
        const char* icon;
        float x;
        // Address of the ViewResult field that the loop fills with the label it makes for this
        // half.
        zv::Text** text;
    };
    // The pills are 360 wide and centred at -190 and 190, so they cover -370 to -10 and 10 to 370:
    // a gap of 20 between them, within the 760 of `Views`.
    for (Half h : {Half{"ViewCount", "ui/icon_eye", -190, &counter->textView},
                   Half{"HeartCount", "ui/heart_big", 190, &counter->textHeart}}) {
        zv::Image* pill =
            ui::Img(views, h.name, "ui/view_panel", AnchorPreset::MiddleCenter, {h.x, 0}, {360, 120});
        pill->raycastTarget = false;
        zv::Image* icon =
            ui::Img(&pill->object(), "Icon", h.icon, AnchorPreset::MiddleLeft, {30, 0}, {84, 76});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        // Shifted 40 to the right of the pill's centre to leave room for the icon at the left end.
        zv::Text* t = ui::Label(&pill->object(), "Text", "0", 62, AnchorPreset::MiddleCenter, {40, 0},
                                {230, 100}, zv::Color::white());
        t->bold = true;
        t->outlineWidth = 4;
        t->outlineColor = kOutline;
        *h.text = t;
    }
    return counter;
}

// The view bar: fill, six milestone gifts at their fractions, and the best-count marker.
void BuildViewBar(zv::SceneObject* screen, IScreenNavigator* screens) {
    // Children are drawn in the order they are made: frame, fill, gifts, then the marker on top of
    // them all.
    zv::SceneObject* bar =
        ui::Node(screen, "ViewBar", AnchorPreset::UpperCenter, {0, kBarY}, {kBarWidth, 64});
    auto* reward = bar->AddComponent<ViewReward>();
    reward->screens = screens;
    zv::Image* frame = ui::Img(bar, "Frame", "ui/loading_bar_frame", AnchorPreset::Stretch, {0, 0});
    // The negative inset lets the frame stand out 14 beyond the bar on every side, while the fill
    // below is inset by 4. The fill is drawn over the frame, so the frame shows only where it is
    // larger.
    frame->object().rect().Stretch(-14);
    frame->raycastTarget = false;
    zv::Image* fill = ui::Img(bar, "Fill", "ui/loading_bar_fill", AnchorPreset::Stretch, {0, 0});
    fill->object().rect().Stretch(4);
    // A filled image is revealed by `fillAmount` instead of being resized, so the sprite is not
    // squashed at low values. It starts empty.
    fill->type = zv::Image::Type::Filled;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    reward->viewBar = fill;

    const char* gifts[] = {"ui/milestone_1", "ui/milestone_1", "ui/milestone_2",
                           "ui/milestone_2", "ui/milestone_3", "ui/milestone_4"};
    // The fractions are the defaults ViewReward comes with. The second bound guards `gifts`, which
    // has six entries: a seventh fraction would get no gift, and a shorter list simply leaves the
    // last sprites unused.
    for (size_t i = 0; i < reward->milestones.size() && i < 6; ++i) {
        // Turns a fraction into a position from the bar's centre: 0 gives -450, 0.5 gives 0 and 1
        // gives 450. The last gift is then pulled 10 to the left, so a fraction of 1 puts it at
        // 440.
        const float x = -kBarWidth / 2 + kBarWidth * reward->milestones[i];
        const float size = i < 2 ? 74.f : i < 5 ? 88.f : 104.f;
        zv::SceneObject* m = ui::Node(bar, "MileStone" + std::to_string(i), AnchorPreset::MiddleCenter,
                                      {i == 5 ? x - 10 : x, 6}, {size, size});
        auto* ms = m->AddComponent<MileStoneReward>();
        // Both images show the same sprite in the same place. The dimmed one lies below, so
        // enabling the other is enough to make the gift look lit.
        ms->imageUnActive = ui::Img(m, "Off", gifts[i], AnchorPreset::Stretch, {0, 0});
        ms->imageUnActive->color = zv::Color{0.55f, 0.5f, 0.6f, 0.85f};
        ms->imageActive = ui::Img(m, "On", gifts[i], AnchorPreset::Stretch, {0, 0});
        ms->iconHeartActive =
            ui::Img(m, "Heart", "ui/heart_small", AnchorPreset::UpperRight, {10, 10}, {44, 40});
        for (zv::Image* img : {ms->imageUnActive, ms->imageActive, ms->iconHeartActive})
            img->raycastTarget = false;
        // Only the image components are switched off. Their objects stay active, and with them the
        // pop tween added to the `On` object below.
        ms->imageActive->SetEnabled(false);
        ms->iconHeartActive->SetEnabled(false);
        // The light-up: a springy pop of the gift.
        zv::TweenAnimationData pop;
        pop.property = zv::TweenProperty::UniformScale;
        pop.to = {1.25f, 0, 0, 0};
        pop.duration = 0.18f;
        pop.ease = zv::Ease::OutQuad;
        // Two yoyo loops are one trip out to 1.25 and one back, so the gift ends at its normal
        // size; an odd count would leave it enlarged.
        pop.loops = 2;
        pop.loopType = zv::LoopType::Yoyo;
        ms->imageActive->object().AddComponent<zv::TweenAnimation>(pop);
    }

    // The marker is a point that starts at the left end, the same -450 as `minPosX`. Tick and
    // label are its children, so moving this one object carries both.
    zv::SceneObject* lineObj =
        ui::Node(bar, "TopViewLine", AnchorPreset::MiddleCenter, {-kBarWidth / 2, 0}, {0, 0});
    auto* line = lineObj->AddComponent<TopViewLine>();
    line->minPosX = -kBarWidth / 2;
    line->maxPosX = kBarWidth / 2;
    line->rect = lineObj;
    // At 84 high against the bar's 64, the tick sticks out 10 above and 10 below.
    zv::Image* tick = ui::Img(lineObj, "Tick", "ui/white", AnchorPreset::MiddleCenter, {0, 0}, {8, 84});
    tick->color = kOutline;
    tick->raycastTarget = false;
    line->textTopView = ui::Label(lineObj, "Text", "", 40, AnchorPreset::MiddleCenter, {0, -74}, {260, 56},
                                  zv::Color::white());
    line->textTopView->bold = true;
    line->textTopView->outlineWidth = 3;
    line->textTopView->outlineColor = kOutline;
}

constexpr float kPhotoTilt = -4;  // degrees

// The photo: framed, slightly tilted, with its save button and the final count. Its panel
// is a point at the frame's centre, which the result layout places and scales.
TakePhoto* BuildPhoto(zv::SceneObject* screen, ViewResult* counter, bool tablet, ResultLayout* layout) {
    zv::SceneObject* root = ui::Node(screen, "Photo", AnchorPreset::LowerCenter, {0, 0}, {0, 0});
    // A centred pivot on a point of no size makes scaling the root grow the photo evenly about the
    // frame's centre, which the reach computed below relies on.
    root->rect().pivot = {0.5f, 0.5f};
    auto* photo = root->AddComponent<TakePhoto>();
    photo->canvasGroup = root->AddComponent<zv::CanvasGroup>();
    photo->canvasGroup->alpha = 0;
    photo->canvasGroup->interactable = false;
    photo->canvasGroup->blocksRaycasts = false;

    // 3:4 on a tablet and 9:16 on a phone, picked once while building. The paper, the caption row,
    // the save button and the reach are all derived from this size.
    const zv::Vec2 picture = tablet ? zv::Vec2{630, 840} : zv::Vec2{540, 960};
    zv::SceneObject* frameObj = ui::Node(root, "Frame", AnchorPreset::MiddleCenter, {0, 0}, {0, 0});
    photo->rect = frameObj;
    // The paper leaves a margin of 30 at the top and sides and 120 at the bottom for the count and
    // the save button. On a phone it runs from -585 to 525 and the picture, centred at 15, from
    // -465 to 495.
    zv::Image* frame = ui::Img(frameObj, "Paper", "ui/white", AnchorPreset::MiddleCenter, {0, -30},
                               {picture.x + 60, picture.y + 150});
    frame->raycastTarget = false;
    zv::Image* shadow = ui::Img(&frame->object(), "Shadow", "ui/white", AnchorPreset::Stretch, {0, 0});
    shadow->object().rect().Stretch(-10);
    shadow->object().rect().anchoredPosition = {14, -14};
    shadow->color = zv::Color{0.1f, 0.05f, 0.15f, 0.25f};
    shadow->raycastTarget = false;
    shadow->object().SetSiblingIndex(0);
    zv::SceneObject* picObj = ui::Node(frameObj, "Picture", AnchorPreset::MiddleCenter, {0, 15}, picture);
    photo->image = picObj->AddComponent<zv::RawImage>();
    photo->image->raycastTarget = false;
    // Scales the picture alone, not the paper. At 1.03 a 540 by 960 picture gains about 8 at each
    // side and 14 at top and bottom, still inside the margin of 30. It does not play by itself;
    // TakePhoto holds it.
    photo->zoomChill = picObj->AddComponent<zv::TweenAnimation>(
        Loop(zv::TweenProperty::UniformScale, {1.03f, 0, 0, 0}, 3.5f, false));
    // The entrance: the photo drops in and settles at a tilt.
    zv::TweenAnimationData tilt;
    tilt.property = zv::TweenProperty::Rotation;
    tilt.to = {kPhotoTilt, 0, 0, 0};
    tilt.duration = 0.6f;
    tilt.ease = zv::Ease::OutBack;
    // The tilt turns the frame and not the root, so it stays independent of the place and scale
    // the layout gives the root.
    frameObj->AddComponent<zv::TweenAnimation>(tilt);

    // The label's left edge falls 90 in from the picture's left edge, just past the eye icon,
    // which ends at 75. Left alignment keeps the number beside the eye whatever its length.
    zv::Text* record = ui::Label(frameObj, "TextNewRecord", "", 54, AnchorPreset::MiddleCenter,
                                 {-picture.x / 2 + 270, -picture.y / 2 - 55}, {360, 70}, kInk);
    record->bold = true;
    record->alignH = zv::TextAlignH::Left;
    counter->textNewRecord = record;
    ui::Img(frameObj, "Eye", "ui/icon_eye", AnchorPreset::MiddleCenter,
            {-picture.x / 2 + 40, -picture.y / 2 - 55}, {70, 44})
        ->raycastTarget = false;

    photo->buttonSaveImage =
        ui::Btn(frameObj, "ButtonSaveImage", "ui/button_save_photo", AnchorPreset::MiddleCenter,
                {picture.x / 2 - 40, -picture.y / 2 - 50}, {150, 150});
    photo->buttonSaveImage->object().SetActive(false);

    // Its reach from the frame's centre: the paper on top, the save button below, and what
    // the tilt adds at the corners.
    const float paperHalfWidth = (picture.x + 60) / 2;
    // Turning the paper lifts one corner by half its width times the sine of the tilt. On a phone
    // that is 300 * sin(4°), about 21, plus 4 to spare, so about 25.
    const float tiltReach = paperHalfWidth * std::sin(std::abs(kPhotoTilt) * 3.14159265f / 180) + 4;
    layout->photo = root;
    // Phone: -30 + 555 + 25, about 550 above the centre. The -30 and 150 repeat the paper's offset
    // and extra height, so change them together.
    layout->photoAbove = -30 + (picture.y + 150) / 2 + tiltReach;
    // The save button is centred 50 below the picture's half height and is 150 tall, so it reaches
    // lower than the paper. Phone: 480 + 50 + 75 + 25, about 630.
    layout->photoBelow = picture.y / 2 + 50 + 75 + tiltReach;

    // The camera flash: one bright square that fades at once.
    zv::SceneObject* flashObj = ui::Node(root, "Flash", AnchorPreset::MiddleCenter, {0, 0}, {0, 0});
    // Zero speed and gravity keep the single particle in place, and equal lifetime bounds make
    // each flash last the same 0.45. At 5000 across it is far larger than the 1440 by 1920
    // backdrops.
    auto* flash = flashObj->AddComponent<zv::ParticleBurst>();
    flash->burstCount = 1;
    flash->speed = {0, 0};
    flash->gravity = {0, 0};
    flash->lifetime = {0.45f, 0.45f};
    flash->startSize = {5000, 5000};
    flash->color = zv::Color{1, 1, 1, 0.9f};
    flashObj->SetActive(false);
    photo->plash = flash;
    return photo;
}

}  // namespace

// Creation order is draw order here, from the backdrops up to the leave buttons, so moving a block
// also changes what covers what. `ctx.tuning` may be null, in which case the components keep their
// own defaults.
zv::SceneObject* BuildResultScreen(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    RegisterSparkle(ctx.engine.scene(), "ResultSparkle", "ui/fx_sparkle", zv::Color::white());
    RegisterSparkle(ctx.engine.scene(), "ResultHeart", "ui/fx_heart", zv::Color::rgb(0xffd6ec));
    RegisterRewardIcon(ctx.engine.scene());

    zv::SceneObject* screen = ui::Panel(canvasRoot, "Result");
    screen->SetActive(false);
    auto* panel = screen->AddComponent<ResultPanel>();
    panel->screens = ctx.screens;
    // These names have to match the templates registered at the top of this function, since
    // templates are known by name only.
    panel->effects = {"ResultSparkle", "ResultHeart"};
    panel->bgBack = ui::CoverBackdrop(screen, "BGBack", "ui/result_bg_runway");
    panel->bgFront = ui::CoverBackdrop(screen, "BGFront", "ui/result_bg_garden");
    // A sprite that cannot be found is left out, so `backs` may hold fewer than four entries, or
    // none.
    for (const char* s :
         {"ui/result_bg_beach", "ui/result_bg_city", "ui/result_bg_garden", "ui/result_bg_runway"})
        if (auto sprite = ui::SpriteNamed(s)) panel->backs.push_back(sprite);

    // Behind the model: rays that pulse and a glow that flashes with each tap.
    auto* shake = screen->AddComponent<ShakeEffectResult>();
    zv::Image* rays = ui::Img(screen, "Rays", "ui/rays", AnchorPreset::LowerCenter, {0, 500}, {1000, 1000});
    rays->color.a = 0.45f;
    rays->raycastTarget = false;
    rays->object().AddComponent<zv::TweenAnimation>(
        Loop(zv::TweenProperty::Rotation, {12, 0, 0, 0}, 4, true));
    zv::Image* glow =
        ui::Img(screen, "Glow", "ui/spotlight", AnchorPreset::LowerCenter, {0, 250}, {900, 1300});
    // Invisible at rest; ShakeEffectResult gets this image below and brings the flash.
    glow->color.a = 0;
    glow->raycastTarget = false;
    if (ctx.tuning) {
        // The component's current value is passed as the fallback, so a key absent from the tuning
        // leaves its default in force.
        shake->frequency = ctx.tuning->Float("springs.resultDecoration.frequency", shake->frequency);
        shake->dampingRatio = ctx.tuning->Float("springs.resultDecoration.dampingRatio", shake->dampingRatio);
        shake->offset = ctx.tuning->Float("springs.resultDecoration.offsetSpringFeel", shake->offset);
    }
    shake->shakes = {&rays->object()};
    shake->images = {glow};

    zv::SceneObject* model =
        ui::Node(screen, "CharacterResult", AnchorPreset::LowerCenter, {0, 300}, {700, 1300});
    // The pivot is at the feet, so scaling the model keeps it standing on the same spot.
    model->rect().pivot = {0.5f, 0};
    model->SetTag("Character");
    model->AddComponent<zv::CanvasGroup>();
    auto* skeleton =
        model->AddComponent<zv::SkeletonGraphic>(zv::resources().Load<zv::SkeletonData>("character"));
    skeleton->raycastTarget = false;
    // Without loaded skeleton data there is no animation to set, so the idle loop is started only
    // when the data is there.
    if (skeleton->data()) skeleton->state().SetAnimation(0, "idle", true);
    model->AddComponent<CharacterResult>()->skeleton = skeleton;
    shake->character = model;

    // Made after the model, so the sparkles appear in front of it, but still under the tap hint
    // and the counters.
    zv::SceneObject* sparkles = ui::Panel(screen, "Sparkles");
    panel->effectLayer = sparkles;

    // The tap hint sits beside the model's knees, outlined, pulsing gently.
    const float hintX = ctx.tablet ? -470.f : -360.f;
    zv::SceneObject* hint =
        ui::Node(screen, "TextTaptap", AnchorPreset::LowerCenter, {hintX, 800}, {250, 240});
    hint->rect().localRotation = 8;
    zv::Text* tap =
        ui::Label(hint, "Text", "Tap\nTap!", 86, AnchorPreset::Stretch, {0, 0}, {0, 0}, zv::Color::white());
    tap->bold = true;
    tap->outlineWidth = 7;
    tap->outlineColor = zv::Color::rgb(0xd6336c);
    hint->AddComponent<zv::TweenAnimation>(
        Loop(zv::TweenProperty::UniformScale, {1.1f, 0, 0, 0}, 0.55f, true));
    // As a child of the hint the hand is shown and hidden with it, and its own pulse is multiplied
    // by the hint's.
    zv::SceneObject* tutorial =
        ui::Node(hint, "TutorialResultPanel", AnchorPreset::MiddleCenter, {110, -215}, {0, 0});
    zv::Image* hand = ui::Img(tutorial, "Hand", "ui/tutorial_hand", AnchorPreset::MiddleCenter, {0, 0});
    hand->raycastTarget = false;
    hand->object().AddComponent<zv::TweenAnimation>(
        Loop(zv::TweenProperty::UniformScale, {0.85f, 0, 0, 0}, 0.45f, true));
    tutorial->AddComponent<TutorialResultPanel>()->hand = hand;
    hint->SetActive(false);
    panel->textTaptap = hint;

    // The counter finds its bar among its children.
    zv::SceneObject* feature = ui::Panel(screen, "ViewFeature");
    // The counter is complete only after BuildPhoto, which makes the final count's label on the
    // photo and stores it in `textNewRecord`. That is why the counter is built first and passed
    // on.
    ViewResult* counter = BuildViewCounter(feature);
    BuildViewBar(feature, ctx.screens);
    auto* layout = screen->AddComponent<ResultLayout>();
    BuildPhoto(screen, counter, ctx.tablet, layout);

    BuildNoelProgress(screen, ctx);

    // Position and height come from ResultLayout's own fields, so the area starts where the layout
    // expects it and the numbers live in one place.
    zv::SceneObject* last = ui::Node(screen, "LastArea", AnchorPreset::LowerCenter, {0, layout->lastAreaY},
                                     {1000, layout->lastAreaHeight});
    layout->lastArea = last;
    auto* group = last->AddComponent<zv::CanvasGroup>();
    // The leave buttons can be neither seen nor pressed until the group is opened; ResultPanel
    // receives it for that.
    group->alpha = 0;
    group->interactable = false;
    panel->lastArea = group;
    panel->buttonNext = ui::Btn(last, "ButtonNext", "ui/button_next", AnchorPreset::MiddleCenter, {250, 0});
    ui::Caption(panel->buttonNext, "Next", 64);
    panel->buttonIdle =
        ui::Btn(last, "ButtonIdle", "ui/button_to_stage", AnchorPreset::MiddleCenter, {-250, 0});
    ui::Caption(panel->buttonIdle, "Stage", 64);
    // On the stage button: the newest waiting look peeking out, and how many wait.
    zv::SceneObject* previewObj = ui::Node(&panel->buttonIdle->object(), "NewCharacter",
                                           AnchorPreset::UpperLeft, {80, -20}, {150, 280});
    // With the pivot at the feet, 20 below the button's top edge, the 280 high figure rises about
    // 260 above the button.
    previewObj->rect().pivot = {0.5f, 0};
    auto* preview =
        previewObj->AddComponent<zv::SkeletonGraphic>(zv::resources().Load<zv::SkeletonData>("character"));
    preview->raycastTarget = false;
    preview->scale = 0.2f;
    if (preview->data()) preview->state().SetAnimation(0, "idle", true);
    panel->skeletonNew = preview;
    zv::Image* badge = ui::Img(&panel->buttonIdle->object(), "Badge", "ui/white", AnchorPreset::UpperRight,
                               {10, 20}, {84, 84});
    badge->color = zv::Color::rgb(0xd6336c);
    badge->raycastTarget = false;
    zv::Text* count = ui::Label(&badge->object(), "Count", "0", 52, AnchorPreset::Stretch, {0, 0}, {0, 0},
                                zv::Color::white());
    count->bold = true;
    panel->text = count->object().AddComponent<TextNumberIdleUnActive>();
    panel->text->text = count;

    // Here a missing key falls back to the literals, while a missing tuning leaves the panel's own
    // defaults.
    if (ctx.tuning) {
        panel->timeProgess = ctx.tuning->Float("result.tappingTime", 6.0f);
        panel->offsetTimeShowEffect = ctx.tuning->Float("result.sparkleInterval", 0.35f);
    }
    return screen;
}

}  // namespace zevora
