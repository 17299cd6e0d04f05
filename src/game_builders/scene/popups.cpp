// Every popup of the game (inactive at rest) and the wait veil.
#include "flow/not_enough_money_popup.h"
#include "flow/pls_wait_panel.h"
#include "flow/ui_manager.h"
#include "idle/buy_slot_panel.h"
#include "idle/claim_money_popup.h"
#include "idle/orlu_manager.h"
#include "monetization/gift_coin_panel.h"
#include "monetization/keep_clear_of_banner.h"
#include "platform/particles/particle_burst.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "result/rate_popup.h"
#include "result/reward_popup.h"
#include "scene/event_parts.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {

namespace {
using zv::AnchorPreset;
// Text colour for what is written straight on a board; ribbons, the coin price and the notice bar
// use white instead.
const zv::Color kInk = zv::Color::rgb(0x5b3a6e);

// The title is a child of the ribbon picture, so the two move together. The text is returned for a
// popup that needs to keep hold of its title, as the claim-money one does; the others ignore it.
zv::Text* Ribbon(zv::SceneObject* board, const std::string& title) {
    zv::Image* ribbon = ui::Img(board, "Ribbon", "ui/popup_ribbon", AnchorPreset::UpperCenter, {0, 10});
    zv::Text* t = ui::Label(&ribbon->object(), "Title", title, 64, AnchorPreset::MiddleCenter, {0, 8},
                            {700, 110}, zv::Color::white());
    t->bold = true;
    return t;
}

zv::Button* CloseButton(zv::SceneObject* board) {
    return ui::Btn(board, "BtnClose", "ui/button_close", AnchorPreset::UpperRight, {-30, -30});
}

// Offers the slots for coins (left button) or for an advert (right button), placed evenly at 230
// either side of the centre. The texts set here are starting values, and the panel keeps pointers
// to the ones it may need to change.
void BuildBuySlot(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "BuySlotPanel", "ui/popup_board");
    Ribbon(f.board, "More Slots");
    auto* p = f.root->AddComponent<BuySlotPanel>();
    WirePopup(p, f, ctx);
    ui::Img(f.board, "Slot", "ui/slot_idle", AnchorPreset::MiddleCenter, {0, 200}, {220, 220});
    p->textSlotMore1 =
        ui::Label(f.board, "TextSlotMore1", "+1", 90, AnchorPreset::MiddleCenter, {0, 200}, {300, 120});
    p->textSlotMore1->bold = true;
    p->textSlotMore2 =
        ui::Label(f.board, "TextSlotMore2", "+1", 56, AnchorPreset::MiddleCenter, {-60, 20}, {200, 90}, kInk);
    p->textSlotMore2->bold = true;
    ui::Label(f.board, "TextSlots", "slots", 56, AnchorPreset::MiddleCenter, {90, 20}, {220, 90}, kInk);
    p->buttonPay = ui::Btn(f.board, "BtnBuy", "ui/button_green", AnchorPreset::LowerCenter, {-230, 170});
    // The coin is a child drawn over the button, so it must not take the tap meant for the button
    // beneath. The price next to it is shifted 30 to the right to leave it room.
    ui::Img(&p->buttonPay->object(), "Coin", "ui/coin", AnchorPreset::MiddleLeft, {60, 0}, {80, 82})
        ->raycastTarget = false;
    p->textMoney = ui::Label(&p->buttonPay->object(), "TextMoney", "100K", 60, AnchorPreset::MiddleCenter,
                             {30, 0}, {260, 120}, zv::Color::white());
    p->textMoney->bold = true;
    p->buttonAds = ui::Btn(f.board, "BtnAds", "ui/button_green_ad", AnchorPreset::LowerCenter, {230, 170});
    ui::Caption(p->buttonAds, "Free", 56);
    p->buttonX = CloseButton(f.board);
}

void BuildClaimMoney(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "ClaimMoneyPopup", "ui/popup_board");
    auto* p = f.root->AddComponent<ClaimMoneyPopup>();
    WirePopup(p, f, ctx);
    p->textTile = Ribbon(f.board, "Offline Money");
    // Made before the coin so that the rays lie behind it; the alpha softens them without touching
    // the shared picture.
    ui::Img(f.board, "Rays", "ui/rays", AnchorPreset::MiddleCenter, {0, 80}, {640, 640})->color.a = 0.6f;
    ui::Img(f.board, "Coin", "ui/coin", AnchorPreset::MiddleCenter, {0, 110}, {220, 225});
    p->text =
        ui::Label(f.board, "TextMoney", "$0", 110, AnchorPreset::MiddleCenter, {0, -170}, {800, 150}, kInk);
    p->text->bold = true;
    p->btnX = CloseButton(f.board);
}

void BuildGiftCoin(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "GiftCoinPanel", "ui/popup_board");
    auto* p = f.root->AddComponent<GiftCoinPanel>();
    WirePopup(p, f, ctx);
    p->refreshItem = ctx.channels.refreshItem;
    // This panel needs the concrete UIManager, not the navigator interface that the reward popup
    // is content with. The cast gives null if the context holds another kind of navigator.
    p->screens = dynamic_cast<UIManager*>(ctx.screens);
    // The offer's sets come up once each in the next levels: 23, then 22, then 21.
    p->unlockOfferSets = [] {
        // Each setter is given its own set's number. The lambda captures nothing, so it can run
        // long after this builder and its context are gone.
        OrluManager::SetSET_21(21);
        OrluManager::SetSET_22(22);
        OrluManager::SetSET_23(23);
    };
    Ribbon(f.board, "Special Offer");
    ui::Img(f.board, "Gift", "ui/gift_glam", AnchorPreset::MiddleCenter, {0, 150});
    ui::Label(f.board, "Sets", "3 glam outfit sets", 54, AnchorPreset::MiddleCenter, {0, -110}, {820, 80},
              kInk)
        ->bold = true;
    // The purchase's bonus: remove-ads comes with it.
    zv::SceneObject* bonus =
        ui::Node(f.board, "BonusRemoveAds", AnchorPreset::MiddleCenter, {290, 300}, {220, 260});
    ui::Img(bonus, "Badge", "ui/offer_badge", AnchorPreset::MiddleCenter, {0, 30}, {170, 170});
    ui::Label(bonus, "Text", "+ NO ADS", 40, AnchorPreset::MiddleCenter, {0, -85}, {240, 60},
              zv::Color::rgb(0xd6336c))
        ->bold = true;
    // The panel gets the parent node rather than the badge or the text, so switching that one
    // object shows or hides both.
    p->bonusRemoveAds = bonus;
    p->buttonPurchase = ui::Btn(f.board, "BtnBuy", "ui/button_green", AnchorPreset::LowerCenter, {-230, 160});
    // The panel keeps the caption's text object, so the price can be written after the popup is
    // built.
    p->textPriceOffer = ui::Caption(p->buttonPurchase, "", 56);
    p->buttonAd = ui::Btn(f.board, "BtnAds", "ui/button_green_ad", AnchorPreset::LowerCenter, {230, 160});
    ui::Caption(p->buttonAd, "Free", 56);
    p->buttonX = CloseButton(f.board);
}

void BuildReward(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "RewardPopup", "ui/popup_board");
    auto* p = f.root->AddComponent<RewardPopup>();
    p->screens = ctx.screens;
    WirePopup(p, f, ctx);
    Ribbon(f.board, "New Items!");
    ui::Img(f.board, "Rays", "ui/rays", AnchorPreset::MiddleCenter, {0, 60}, {700, 700})->color.a = 0.5f;
    // A node of no size, used as a parent: whatever is put under it is placed relative to a point
    // 100 above the board's centre.
    p->parrent = ui::Node(f.board, "Rewards", AnchorPreset::MiddleCenter, {0, 100}, {0, 0});
    p->btnOK = ui::Btn(f.board, "BtnOK", "ui/button_green", AnchorPreset::LowerCenter, {0, 160});
    ui::Caption(p->btnOK, "OK", 64);
    // Hangs from the popup's root, not from the board, and is added after the board's contents so
    // that the confetti falls in front of them.
    zv::SceneObject* fx = ui::Node(f.root, "Effect", AnchorPreset::MiddleCenter, {0, 300}, {0, 0});
    auto* burst = fx->AddComponent<zv::ParticleBurst>();
    burst->sprite = ui::SpriteNamed("ui/fx_confetti_1");
    burst->burstCount = 60;
    burst->useUnscaledTime = true;  // the popup freezes the world while it shows
    p->effect = burst;
}

void BuildRate(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "RatePopup", "ui/popup_board");
    auto* p = f.root->AddComponent<RatePopup>();
    WirePopup(p, f, ctx);
    // Without tuning the popup keeps the address it was constructed with; with tuning, the default
    // constant is the fallback for a missing entry.
    if (ctx.tuning) p->storePageUrl = ctx.tuning->String("store.pageUrl", RatePopup::kDefaultStorePageUrl);
    Ribbon(f.board, "Rate Us");
    ui::Label(f.board, "Question", "Do you enjoy Zevora?", 56, AnchorPreset::MiddleCenter, {0, 220},
              {820, 100}, kInk);
    // Pointers to the five fields, so that the loop can fill them by index. The order matters:
    // entry 0 must be the leftmost star, because starImage is filled in the same order.
    zv::Button** stars[] = {&p->btnStars1, &p->btnStars2, &p->btnStars3, &p->btnStars4, &p->btnStars5};
    for (int i = 0; i < 5; ++i) {
        // Stars stand 150 apart around the middle one: i = 0 gives (0 - 2) * 150 = -300, i = 2
        // gives 0 and i = 4 gives 300. A different number of stars would need a different middle
        // index.
        zv::Button* b = ui::Btn(f.board, "BtnStar" + std::to_string(i + 1), "ui/star_empty",
                                AnchorPreset::MiddleCenter, {(i - 2) * 150.0f, 40});
        *stars[i] = b;
        // The full star lies over the empty one, which remains the button's own picture, so
        // showing or hiding this child changes the look of the star without swapping sprites. It
        // ignores taps so that they reach the button.
        zv::Image* full = ui::Img(&b->object(), "Full", "ui/star_full", AnchorPreset::MiddleCenter, {0, 0});
        full->raycastTarget = false;
        p->starImage.push_back(full);
    }
    p->btnLike = ui::Btn(f.board, "BtnLike", "ui/button_green", AnchorPreset::LowerCenter, {0, 230});
    ui::Caption(p->btnLike, "Rate", 64);
    p->buttonNoThanks = ui::Btn(f.board, "BtnNoThanks", "", AnchorPreset::LowerCenter, {0, 100}, {400, 90});
    // Makes the button's own picture fully transparent, leaving just the caption to see. This
    // relies on ui::Btn having put an Image on the object, as the result is not checked.
    p->buttonNoThanks->object().Get<zv::Image>()->color = zv::Color{1, 1, 1, 0};
    ui::Caption(p->buttonNoThanks, "No, thanks", 44, kInk);
}

void BuildNotice(zv::SceneObject* parent, BuildContext& ctx) {
    PopupFrame f = BuildPopupFrame(parent, "NotEnoughMoneyPopup", "ui/notice_bar", {0, 120});
    auto* p = f.root->AddComponent<NotEnoughMoneyPopup>();
    WirePopup(p, f, ctx);
    p->text = ui::Label(f.board, "Text", "Not Enough Money!", 60, AnchorPreset::Stretch, {0, 0}, {0, 0},
                        zv::Color::white());
    // Has to follow the Label call, whose own stretch placement it replaces with one that uses 20.
    p->text->object().rect().Stretch(20);
    p->text->bold = true;
}

// Unlike the popups, the veil has no frame or board and is not passed to WirePopup: it is a single
// filled picture that starts black with zero alpha. It is switched off before the component is
// added, so _blackImage is already set when the object is first activated.
void BuildWaitVeil(zv::SceneObject* parent) {
    zv::Image* veil = ui::Fill(parent, "PlsWaitPanel", zv::Color{0, 0, 0, 0});
    veil->object().SetActive(false);
    auto* p = veil->object().AddComponent<PlsWaitPanel>();
    p->_blackImage = veil;
}
}  // namespace

// Puts every popup under one panel, so a single KeepClearOfBanner serves them all. Later children
// are drawn in front of earlier ones, which is why the wait veil comes last: built sooner, it
// would lie behind the popups that follow it. Add new popups before it.
void BuildPopups(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    zv::SceneObject* popups = ui::Panel(canvasRoot, "Popups");
    popups->AddComponent<KeepClearOfBanner>();
    BuildBuySlot(popups, ctx);
    BuildClaimMoney(popups, ctx);
    BuildGiftCoin(popups, ctx);
    BuildNoelEventPopup(popups, ctx);
    BuildReward(popups, ctx);
    BuildRate(popups, ctx);
    BuildNotice(popups, ctx);
    BuildWaitVeil(popups);
}

}  // namespace zevora
