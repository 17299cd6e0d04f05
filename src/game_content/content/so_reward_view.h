// The view-reward sets: the sets the view counter unlocks one after another, the kind
// earned at each milestone, and the unlock bookkeeping.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/kind.h"
#include "content/so_base.h"

namespace zevora {

class SO_RewardView : public SO_Base {
  public:
    std::vector<int32_t> idSet;
    std::vector<Kind> kinds;

    // The reward set being earned ("CURRENT_SET_REWARD", default the first of idSet).
    int32_t CURRENT_SET_REWARD() const;
    void SetCURRENT_SET_REWARD(int32_t value);
    // "-1,10,13": the sets unlocked so far in unlock order ("KEY_SET_REWARD_UNLOCK").
    std::string SET_REWARD_UNLOCK_DATA() const;
    // Appends ",<value>" to the stored list (assigning never replaces it).
    void AppendSET_REWARD_UNLOCK_DATA(int32_t value);

    // True for a reward set that is still locked.
    bool CheckIdSetReward(int32_t _id) const;
    // Replaces the single unlock listener (an empty callback clears it).
    void OnClaimSetReward(std::function<void(int32_t)> callback) { onClaimReward = std::move(callback); }
    // Unlocks a set, advances the current reward set, tells the listener.
    void ClaimSet(int32_t _id);
    Kind GetKindRewardByIndex(int _index) const;

    std::function<void(int32_t)> onClaimReward;
};

}  // namespace zevora
