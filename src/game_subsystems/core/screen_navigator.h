// The screen moves a subsystem may ask for. UIManager (the screen flow, above the subsystems
// that ask) implements it; the scene builder hands it to the character, the idle panel, the
// result panel and the reward popup.
#pragma once

#include <functional>
#include <vector>

#include "content/data_character.h"
#include "content/kind.h"

namespace zevora {

class IScreenNavigator {
  public:
    virtual ~IScreenNavigator() = default;
    virtual void ShowResult(const DataCharacter& _data) = 0;
    virtual void BackToGameplay() = 0;
    virtual void ShowIdle() = 0;
    virtual void ShowRatePopup() = 0;
    // The reward popup with one icon per kind of set `_id`; `_callBack` runs when it closes.
    virtual void ActiveRewardPopup(int _id, const std::vector<Kind>& _kinds, std::function<void()> _callBack) = 0;
};

}  // namespace zevora
