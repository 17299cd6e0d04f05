// The screen manager on the canvas root: every screen and popup is a panel below it, and
// it switches them on and off (loading → play or idle → result → play or idle ...).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/data_character.h"
#include "content/kind.h"
#include "core/monetization_screens.h"
#include "core/screen_navigator.h"
#include "core/singleton_dont_destroy.h"
#include "event/event_screens.h"
#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace zevora {

class ResultPanel;
class GameplayPanel;
class IdlePanel;
class LoadingPanel;
class GiftCoinPanel;
class BuySlotPanel;
class ClaimMoneyPopup;
class RewardPopup;
class TransitionPanel;
class NotEnoughMoneyPopup;
class RatePopup;
class NoelEventPopup;

class UIManager : public SingletonDontDestroy<UIManager>,
                  public IScreenNavigator,
                  public IMonetizationScreens,
                  public IEventScreens {
  public:
    // The canvas rectangle's size, taken once the scaler has applied (DetectDeviceIpad).
    zv::Vec2 SizeCanVas{};

    // Panel lookups: the cache, or the first such component below the manager (inactive
    // ones included) when the cache is empty or its panel was destroyed. Null when absent.
    zevora::ResultPanel* ResultPanel();
    zevora::GameplayPanel* GameplayPanel();
    zevora::IdlePanel* IdlePanel();
    zevora::LoadingPanel* LoadingPanel();
    zevora::GiftCoinPanel* GiftCoinPanel();
    zevora::BuySlotPanel* BuySlotPanel();
    zevora::ClaimMoneyPopup* ClaimMoneyPopup();
    zevora::RewardPopup* RewardPopup();
    zevora::TransitionPanel* TransitionPanel();
    zevora::NotEnoughMoneyPopup* NotEnoughMoneyPopup();
    zevora::RatePopup* RatePopup();
    zevora::NoelEventPopup* NoelEventPopup();

    // The one-line notice ("Not Enough Money!", "No Internet!", ...).
    void ActiveNotEnoughMoneyPopup(const std::string& _text) override;
    // The curtain; the callback runs while the screen is covered. A later request replaces
    // the stored callback.
    void ActiveTransition(std::function<void()> _onTransitionDone);
    void LoadResultPages() override;
    // The play screen's character has finished its end-of-level animation.
    void ShowResult(const DataCharacter& _data) override;
    void BackToGameplay() override;
    void BackToGamePlayFromLoading();
    void ShowIdle() override;
    void ShowIdlefirstTime();
    void ActiveNoelEventPopup() override;
    bool ScreenChanging() override;
    void ActiveRewardPopup(int _id, const std::vector<Kind>& _kinds,
                           std::function<void()> _callBack) override;
    void ShowGiftCoinPanel() override;
    void ActiveBuySlot(int _indexStage) override;
    void ActiveClaimMoney(int _money) override;
    void ShowRatePopup() override;
    void CaculateSizeCanVas();

  protected:
    // The wallet's "Not Enough Money!" notice comes here.
    void Awake() override;

  private:
    template <class T>
    T* find(zv::Weak<T>& cache);

    zv::Weak<zevora::ResultPanel> _ResultPanel;
    zv::Weak<zevora::GameplayPanel> _GameplayPanel;
    zv::Weak<zevora::IdlePanel> _IdlePanel;
    zv::Weak<zevora::LoadingPanel> _LoadingPanel;
    zv::Weak<zevora::GiftCoinPanel> _GiftCoinPanel;
    zv::Weak<zevora::BuySlotPanel> _BuySlotPanel;
    zv::Weak<zevora::ClaimMoneyPopup> _ClaimMoneyPopup;
    zv::Weak<zevora::RewardPopup> _RewardPopup;
    zv::Weak<zevora::TransitionPanel> _TransitionPanel;
    zv::Weak<zevora::NotEnoughMoneyPopup> _NotEnoughMoneyPopup;
    zv::Weak<zevora::RatePopup> _RatePopup;
    zv::Weak<zevora::NoelEventPopup> _NoelEventPopup;
};

}  // namespace zevora
