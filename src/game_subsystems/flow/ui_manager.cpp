/*
 * Finds the panels below the manager on demand and turns requests from the rest of the program
 * into calls on them. Each lookup goes through one weak cache per panel type, and a missing panel
 * turns its step into a no-op or a fallback. Moving to the play or stage screen first requests the
 * textures, then hands the actual hiding and showing to the curtain as a callback. The first entry
 * to the stage screen skips the curtain. Start-up also routes the wallet's notices to the notice
 * popup.
 */
#include "flow/ui_manager.h"

#include "audio/audio_manager.h"
#include "core/money_data.h"
#include "event/noel_event_popup.h"
#include "flow/gameplay_panel.h"
#include "flow/loading_panel.h"
#include "flow/not_enough_money_popup.h"
#include "flow/transition_panel.h"
#include "idle/buy_slot_panel.h"
#include "idle/claim_money_popup.h"
#include "idle/idle_panel.h"
#include "idle/orlu_manager.h"
#include "monetization/ads_manager.h"
#include "monetization/gift_coin_panel.h"
#include "monetization/purchase_manager.h"
#include "platform/log/log.h"
#include "platform/resources/texture_groups.h"
#include "platform/scene/scene_object.h"
#include "result/rate_popup.h"
#include "result/result_panel.h"
#include "result/reward_popup.h"
#include "services/ab_test_manager.h"

namespace zevora {

// A hit is remembered, a miss is not: while a panel is absent, each call walks the children again
// and logs the warning again. The weak cache reads as null once its panel is destroyed, which
// leads to a new search instead of a dangling pointer.
template <class T>
T* UIManager::find(zv::Weak<T>& cache) {
    if (T* t = cache.get()) return t;
    T* t = object().GetInChildren<T>(true);
    if (!t) {
        zv::Log::Warning("UIManager: no " + ShortTypeName(typeid(T).name()) + " below the screen manager");
        return nullptr;
    }
    cache = zv::Weak<T>(t);
    return t;
}

zevora::ResultPanel* UIManager::ResultPanel() {
    return find(_ResultPanel);
}
zevora::GameplayPanel* UIManager::GameplayPanel() {
    return find(_GameplayPanel);
}
zevora::IdlePanel* UIManager::IdlePanel() {
    return find(_IdlePanel);
}
zevora::LoadingPanel* UIManager::LoadingPanel() {
    return find(_LoadingPanel);
}
zevora::GiftCoinPanel* UIManager::GiftCoinPanel() {
    return find(_GiftCoinPanel);
}
zevora::BuySlotPanel* UIManager::BuySlotPanel() {
    return find(_BuySlotPanel);
}
zevora::ClaimMoneyPopup* UIManager::ClaimMoneyPopup() {
    return find(_ClaimMoneyPopup);
}
zevora::RewardPopup* UIManager::RewardPopup() {
    return find(_RewardPopup);
}
zevora::TransitionPanel* UIManager::TransitionPanel() {
    return find(_TransitionPanel);
}
zevora::NotEnoughMoneyPopup* UIManager::NotEnoughMoneyPopup() {
    return find(_NotEnoughMoneyPopup);
}
zevora::RatePopup* UIManager::RatePopup() {
    return find(_RatePopup);
}
zevora::NoelEventPopup* UIManager::NoelEventPopup() {
    return find(_NoelEventPopup);
}

namespace {
// Accepts null, so a lookup result can be passed straight in even when the panel is absent.
void Hide(zv::Component* panel) {
    if (panel) panel->object().SetActive(false);
}
}  // namespace

void UIManager::ActiveNotEnoughMoneyPopup(const std::string& _text) {
    if (auto* p = NotEnoughMoneyPopup()) p->SetText(_text);
}

// The callback is moved only in the branch that has a curtain, so the fallback still holds it
// intact. The fallback tests it first because calling an empty std::function throws.
void UIManager::ActiveTransition(std::function<void()> _onTransitionDone) {
    if (auto* t = TransitionPanel())
        t->ActiveTransition(std::move(_onTransitionDone));
    else if (_onTransitionDone)
        _onTransitionDone();  // no curtain: switch at once rather than never
}

void UIManager::LoadResultPages() {
    if (auto* r = ResultPanel())
        r->LoadPages();
    else
        zv::PrefetchTextureGroups({"result"});
}

// The advert count is handed to the result screen before it is cleared, so counting for the next
// result starts from zero. Reversing the two would show 0 each time. Without an OrluManager the
// screen gets 0.
void UIManager::ShowResult(const DataCharacter& _data) {
    OrluManager* orlu = OrluManager::Instance();
    int adsCount = orlu ? orlu->adsCount : 0;
    if (auto* r = ResultPanel()) r->ShowResult(_data, adsCount);
    if (orlu) orlu->adsCount = 0;
    Hide(GameplayPanel());
}

void UIManager::BackToGameplay() {
    // Loaded behind the curtain.
    zv::PrefetchTextureGroups({"play", "backdrop", "character"});
    // The callback runs later, when the manager may already be gone, so it holds a weak reference
    // instead of `this`.
    zv::Weak<UIManager> self(this);
    ActiveTransition([self] {
        if (UIManager* ui = self.get()) ui->BackToGamePlayFromLoading();
    });
}

// Switches at once, with no curtain of its own; BackToGameplay runs it as the curtain callback. It
// hides the result, stage and loading screens alike, so it need not know which one was up.
void UIManager::BackToGamePlayFromLoading() {
    Hide(ResultPanel());
    if (auto* g = GameplayPanel()) g->StartGame();
    Hide(IdlePanel());
    Hide(LoadingPanel());
}

void UIManager::ShowIdle() {
    zv::PrefetchTextureGroups({"idle", "backdrop", "character"});
    zv::Weak<UIManager> self(this);
    // The panels are looked up inside the callback, not captured beforehand, so one destroyed
    // while the curtain closes is not touched.
    ActiveTransition([self] {
        UIManager* ui = self.get();
        if (!ui) return;
        Hide(ui->ResultPanel());
        Hide(ui->GameplayPanel());
        if (auto* idle = ui->IdlePanel()) idle->ActiveIdlePanel();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicMain();
    });
}

// The loading screen is hidden only after the stage screen and a possible offline claim have been
// opened.
void UIManager::ShowIdlefirstTime() {
    Hide(ResultPanel());
    Hide(GameplayPanel());
    if (auto* idle = IdlePanel()) idle->ActiveIdlePanel();
    if (OrluManager* orlu = OrluManager::Instance()) {
        int32_t money = orlu->GetMoneyOffLine();
        // With nothing earned the popup stays closed, and its SaveLastTimePlay call is skipped
        // with it.
        if (money > 0)
            if (auto* claim = ClaimMoneyPopup()) claim->ActiveWithMoney(money, true);
    }
    Hide(LoadingPanel());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusicMain();
}

void UIManager::ActiveNoelEventPopup() {
    if (auto* p = NoelEventPopup()) p->object().SetActive(true);
}

bool UIManager::ScreenChanging() {
    // The qualified type is needed here: inside the class, plain TransitionPanel names the lookup
    // method.
    zevora::TransitionPanel* curtain = TransitionPanel();
    return curtain && curtain->object().activeSelf();
}

void UIManager::ActiveRewardPopup(int _id, const std::vector<Kind>& _kinds, std::function<void()> _callBack) {
    if (auto* p = RewardPopup()) p->ActiveWithReward(_kinds, _id, std::move(_callBack));
}

void UIManager::ShowGiftCoinPanel() {
    if (PurchaseManager::SpecialOffer()) return;
    if (auto* p = GiftCoinPanel()) p->object().SetActive(true);
}

void UIManager::ActiveBuySlot(int _indexStage) {
    if (auto* p = BuySlotPanel()) p->ActiveWithDataStageIndex(_indexStage);
}

void UIManager::ActiveClaimMoney(int _money) {
    if (auto* p = ClaimMoneyPopup()) p->ActiveWithMoney(_money, false);
}

void UIManager::ShowRatePopup() {
    // When the switch is off, the advert flag stays untouched too.
    if (!ABTestManager::RATING_POPUP()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->wasPauseAppByAds = true;
    if (auto* p = RatePopup()) p->object().SetActive(true);
}

void UIManager::Awake() {
    // The sink captures nothing and asks for the instance at each notice, so it stays valid after
    // this manager is destroyed; a notice is then dropped.
    MoneyData::NoticeSink() = [](const char* text) {
        if (UIManager* ui = UIManager::Instance()) ui->ActiveNotEnoughMoneyPopup(text);
    };
}

// Takes a snapshot: a later change of the canvas size shows up in SizeCanVas only after another
// call.
void UIManager::CaculateSizeCanVas() {
    SizeCanVas = object().rect().size();
}

}  // namespace zevora
