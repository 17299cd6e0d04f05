/*
 * Assembles the event's interface in code and hands each component the nodes it will drive. The
 * popup is built around one scrolled content node: a vertical bar rises from a fixed foot, and
 * segments, reached markers and reward cards are all placed at the foot plus the reward's
 * threshold, so they stay level with one another. The result strip and the event button start
 * transparent and deaf to taps, through a canvas group. Cards, strip and button navigate through
 * the context's event screens, and the cards share its unlock channel with the rest of the game.
 */
#include "scene/event_parts.h"

#include "content/event_calendar.h"
#include "event/btn_noel_event.h"
#include "event/change_bg_noel.h"
#include "event/noel_event_popup.h"
#include "event/noel_progress.h"
#include "event/reward_ui_noel.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/screen_parts.h"

namespace zevora {

namespace {
using zv::AnchorPreset;
const zv::Color kInk = zv::Color::rgb(0x5b3a6e);
const zv::Color kXmasRed = zv::Color::rgb(0xe8475c);

// The bar's foot in the scrolled content; the content slides 26 units down per point, so
// the foot sits high enough that the last card stays on the board at 0 points and the foot
// stays on it at 26.
constexpr float kBarFoot = -730;
// The track, the fill, the segments and the reached markers share this x and so stay stacked. The
// 80-wide markers span -420 to -340, and the cards, 760 wide around x 90, begin at -290, which
// leaves a gap of 50.
constexpr float kBarX = -380;

zv::TweenAnimation* Shake(zv::SceneObject* target) {
    zv::TweenAnimationData d;
    d.property = zv::TweenProperty::Rotation;
    d.to = {6, 0, 0, 0};
    d.duration = 0.08f;
    d.loops = 6;
    d.loopType = zv::LoopType::Yoyo;
    return target->AddComponent<zv::TweenAnimation>(d);
}

// Builds one reward card for the zero-based reward r. The caller passes centreY, already worked
// out from the reward's threshold, and the reached marker reuses it. The row hangs under the
// content, so it scrolls with the bar.
RewardUINoel* BuildCard(zv::SceneObject* content, BuildContext& ctx, int r, float centreY) {
    zv::Image* row = ui::Img(content, "Reward" + std::to_string(r + 1), "ui/noel_bar_frame",
                             AnchorPreset::MiddleCenter, {90, centreY}, {760, 104});
    row->color = zv::Color{1.0f, 0.86f, 0.88f, 1};
    auto* card = row->object().AddComponent<RewardUINoel>();
    card->boardImage = row;
    card->spriteBoardActive = ui::SpriteNamed(RewardUINoel::kClaimedBoardSprite);
    // The set id counts on from kFirstEventRewardSet while the index shown to players starts at 1:
    // r = 2 gives kFirstEventRewardSet + 2 and index 3.
    card->id = kFirstEventRewardSet + r;
    card->index = r + 1;
    card->screens = ctx.eventScreens;
    card->so_Unlock_NoelSkin = ctx.channels.unlockNoelSkin;
    card->textRewardIndex =
        ui::Label(&row->object(), "TextIndex", "", 48, AnchorPreset::MiddleLeft, {50, 0}, {70, 80}, kXmasRed);
    card->textRewardIndex->bold = true;
    // The addresses of the card's image fields, in slot order from left to right. The loop below
    // stores each new icon through them, so reordering this list changes which piece appears in
    // which slot.
    zv::Image** icons[] = {&card->hair,  &card->face, &card->skirt,
                           &card->shirt, &card->shoe, &card->accessory};
    for (int i = 0; i < 6; ++i) {
        // Slots step by 72 units and are 70 wide, which leaves 2 between neighbours; the offsets
        // run from 115 for the first to 475 for the sixth.
        zv::SceneObject* slot = ui::Node(&row->object(), "Icon" + std::to_string(i), AnchorPreset::MiddleLeft,
                                         {115 + i * 72.0f, 0}, {70, 70});
        zv::Image* icon = ui::Img(slot, "Item", "", AnchorPreset::MiddleCenter, {0, 0}, {70, 70});
        icon->color = zv::Color::white();  // FillById gives it the set's icon
        icon->raycastTarget = false;
        *icons[i] = icon;
    }
    // The grey button, the green one and the tick share the spot at -90, so the card has to show
    // one state at a time. As built, the grey one is visible, the green one is inactive and the
    // tick is disabled.
    zv::Image* gray = ui::Img(&row->object(), "BtnClaimGray", "ui/button_grey", AnchorPreset::MiddleRight,
                              {-90, 0}, {150, 70});
    ui::Label(&gray->object(), "Text", "Claim", 38, AnchorPreset::MiddleCenter, {0, 4}, {160, 60},
              zv::Color::white());
    card->buttonClaimGray = &gray->object();
    card->buttonClaim = ui::Btn(&row->object(), "BtnClaim", "ui/button_green", AnchorPreset::MiddleRight,
                                {-90, 0}, {150, 70});
    ui::Caption(card->buttonClaim, "Claim", 38);
    card->buttonClaim->object().SetActive(false);
    card->shake = Shake(&card->buttonClaim->object());
    card->tick =
        ui::Img(&row->object(), "Tick", "ui/slot_tick", AnchorPreset::MiddleRight, {-90, 0}, {80, 80});
    card->tick->SetEnabled(false);
    // The reached marker sits on the bar, level with the card.
    card->activeGift = ui::Img(content, "Reached" + std::to_string(r + 1), "ui/noel_segment_on",
                               AnchorPreset::MiddleCenter, {kBarX, centreY}, {80, 80});
    card->activeGift->SetEnabled(false);
    return card;
}
}  // namespace

void BuildNoelEventPopup(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "NoelEventPopup", "ui/noel_popup_board");
    f.board->rect().sizeDelta = {980, 1700};
    auto* p = f.root->AddComponent<NoelEventPopup>();
    WirePopup(p, f, ctx);
    // The heights must be set before the first CardThreshold call below: the track length, the
    // segments and the cards are all computed from them.
    p->heights = EventHeights();

    // The content starts at the popup's own size value, and the popup receives the node as rect so
    // that it can move the bar and the cards together.
    zv::SceneObject* content =
        ui::Node(f.board, "Content", AnchorPreset::MiddleCenter, {0, p->size}, {900, 10});
    p->rect = content;
    // The threshold of the last reward is the full bar length, so the track ends at the centre of
    // the last segment.
    float full = NoelEventPopup::CardThreshold(p->heights, kEventRewards - 1);
    zv::Image* track =
        ui::Img(content, "BarTrack", "", AnchorPreset::MiddleCenter, {kBarX, kBarFoot}, {44, full});
    track->color = zv::Color::rgb(0xdfe9f7);
    // With the pivot at the bottom, kBarFoot places the foot of the track and not its middle.
    // Thresholds are measured from that same foot.
    track->object().rect().pivot = {0.5f, 0};
    track->raycastTarget = false;
    zv::Image* bar =
        ui::Img(content, "BarProgress", "", AnchorPreset::MiddleCenter, {kBarX, kBarFoot}, {44, 70});
    bar->color = kXmasRed;
    // The same bottom pivot as the track, so a change of height extends the fill upwards and
    // leaves its foot in place.
    bar->object().rect().pivot = {0.5f, 0};
    bar->raycastTarget = false;
    p->rectBarProgress = &bar->object();
    for (int r = 0; r < kEventRewards; ++r)
        ui::Img(content, "Segment" + std::to_string(r + 1), "ui/noel_segment_off", AnchorPreset::MiddleCenter,
                {kBarX, kBarFoot + NoelEventPopup::CardThreshold(p->heights, r)}, {80, 80})
            ->raycastTarget = false;
    // Cards are pushed in reward order, so position r in rewardUINoel belongs to threshold r. They
    // are built after the segments, which puts each reached marker later than the segment it
    // covers.
    for (int r = 0; r < kEventRewards; ++r)
        p->rewardUINoel.push_back(
            BuildCard(content, ctx, r, kBarFoot + NoelEventPopup::CardThreshold(p->heights, r)));

    p->textTimeleft =
        ui::Label(f.board, "TextTimeLeft", "", 52, AnchorPreset::UpperCenter, {0, -150}, {760, 80}, kInk);
    p->textTimeleft->bold = true;
    p->buttonX = ui::Btn(f.board, "BtnClose", "ui/button_close", AnchorPreset::UpperRight, {-30, -30});
}

// At the top of the result screen, where the view counter stood during the tapping: the
// strip shows once the counter has gone, above the view bar and clear of the photo and
// the leave buttons (which share the lower part with the ad banner).
void BuildNoelProgress(zv::SceneObject* resultScreen, BuildContext& ctx) {
    zv::SceneObject* strip =
        ui::Node(resultScreen, "NoelProgress", AnchorPreset::UpperCenter, {0, -30}, {900, 150});
    // The strip is hidden through its group and not deactivated. Turning off interaction and
    // raycasts as well keeps the invisible gift button from taking taps.
    auto* group = strip->AddComponent<zv::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* p = strip->AddComponent<NoelProgress>();
    p->screens = ctx.eventScreens;
    ui::Img(strip, "Frame", "ui/noel_bar_frame", AnchorPreset::MiddleCenter, {-20, 0}, {600, 104})
        ->raycastTarget = false;
    zv::Image* fill =
        ui::Img(strip, "Bar", "ui/noel_bar_fill", AnchorPreset::MiddleCenter, {-20, 0}, {540, 38});
    // A filled image reveals part of the sprite by fillAmount, from 0 to 1, so progress does not
    // stretch the art or change the rectangle.
    fill->type = zv::Image::Type::Filled;
    fill->fillMethod = zv::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    p->imageBar = fill;
    zv::Image* pill =
        ui::Img(strip, "ProgressBack", "ui/notice_bar", AnchorPreset::MiddleCenter, {345, 0}, {160, 70});
    pill->raycastTarget = false;
    p->textProgress = ui::Label(&pill->object(), "TextProgress", "", 44, AnchorPreset::MiddleCenter, {0, 2},
                                {150, 64}, zv::Color::white());
    p->textProgress->bold = true;
    p->gift =
        ui::Btn(strip, "BtnGift", "ui/noel_event_button", AnchorPreset::MiddleLeft, {60, 0}, {140, 146});
    p->textIndexReward = ui::Label(&p->gift->object(), "TextIndex", "", 44, AnchorPreset::LowerRight,
                                   {-10, 14}, {60, 60}, zv::Color::white());
    p->textIndexReward->bold = true;
    p->iconActive =
        ui::Img(strip, "IconActive", "ui/noel_segment_on", AnchorPreset::MiddleRight, {30, 0}, {100, 100});
    p->iconActive->raycastTarget = false;
    p->iconActive->SetEnabled(false);
    // The pulse sits on the strip itself, so the bar, the gift and the number grow together. It
    // runs on unscaled time and does not depend on the game's time scale.
    zv::TweenAnimationData pulse;
    pulse.property = zv::TweenProperty::UniformScale;
    pulse.to = {1.15f, 0, 0, 0};
    pulse.duration = 0.15f;
    pulse.loops = 2;
    pulse.loopType = zv::LoopType::Yoyo;
    pulse.unscaled = true;
    p->stripAnimation = strip->AddComponent<zv::TweenAnimation>(pulse);
}

void BuildNoelEventButton(zv::SceneObject* parent, BuildContext& ctx, zv::AnchorPreset anchor, zv::Vec2 pos) {
    zv::Button* b = ui::Btn(parent, "BtnNoelEvent", "ui/noel_event_button", anchor, pos);
    // The button is built invisible and untappable, and the group's alpha also hides the time
    // pill, which is its child. Anchor and position come from the caller, so different screens can
    // place the same button.
    auto* group = b->object().AddComponent<zv::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* event = b->object().AddComponent<BtnNoelEvent>();
    event->screens = ctx.eventScreens;
    // The time left on a dark pill, readable on any backdrop.
    zv::Image* pill =
        ui::Img(&b->object(), "TimeBack", "ui/notice_bar", AnchorPreset::LowerCenter, {0, -20}, {230, 58});
    pill->raycastTarget = false;
    event->textTime = ui::Label(&pill->object(), "TextTime", "", 34, AnchorPreset::MiddleCenter, {0, 2},
                                {220, 50}, zv::Color::white());
    event->textTime->bold = true;
}

// Puts the component on the image's own object and looks the Christmas sprite up now. The image's
// present sprite is left untouched here.
void AddChangeBGNoel(zv::Image* image, const std::string& noelSprite) {
    auto* change = image->object().AddComponent<ChangeBGNoel>();
    change->imageChange = image;
    change->noel = ui::SpriteNamed(noelSprite);
}

}  // namespace zevora
