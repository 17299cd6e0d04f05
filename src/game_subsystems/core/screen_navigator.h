// The screen moves a subsystem may ask for. UIManager (the screen flow, above the subsystems
// that ask) implements it; the scene builder hands it to the level's controller and its
// character, the idle panel and its dancers, buttons and boosts, the result panel and the
// reward popup.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/data_character.h"
#include "content/kind.h"

namespace zevora {

class IScreenNavigator {
  public:
    virtual ~IScreenNavigator() = default;
    // The result screen's pages start loading (the level's finale plays meanwhile).
    virtual void LoadResultPages() = 0;
    virtual void ShowResult(const DataCharacter& _data) = 0;
    virtual void BackToGameplay() = 0;
    virtual void ShowIdle() = 0;
    virtual void ShowRatePopup() = 0;
    // The slot offer for a stage, the claim popup of the coin boost, the one-line notice.
    virtual void ActiveBuySlot(int _indexStage) = 0;
    virtual void ActiveClaimMoney(int _money) = 0;
    virtual void ActiveNotEnoughMoneyPopup(const std::string& _text) = 0;
    // The view rewards' popup: the kinds of set `_id` just earned, `_callBack` once it closes.
    virtual void ActiveRewardPopup(int _id, const std::vector<Kind>& _kinds,
                                   std::function<void()> _callBack) = 0;
};

}  // namespace zevora
