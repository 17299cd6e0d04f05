// What the Christmas event asks of the screen flow. UIManager (above the event) implements
// it; the scene builder hands it to the event's components.
#pragma once

#include <functional>
#include <vector>

#include "content/kind.h"

namespace zevora {

class IEventScreens {
  public:
    virtual ~IEventScreens() = default;
    virtual void ActiveNoelEventPopup() = 0;
    // Whether the curtain is changing screens (the player has left the screen they were on).
    virtual bool ScreenChanging() = 0;
    // The reward popup with one icon per kind from set `_id`.
    virtual void ActiveRewardPopup(int _id, const std::vector<Kind>& _kinds,
                                   std::function<void()> _callBack) = 0;
};

}  // namespace zevora
