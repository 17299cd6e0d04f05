// What a rewarded video is watched for. The member names are sent to analytics as text.
#pragma once

#include <cstdint>
#include <string>

namespace zevora {

enum class RewardFor : int32_t {
    RefreshItem = 0,
    PickAdsItem = 1,
    ClaimGiftMoney = 2,
    BuySlotIdle = 3,
    BoostMoney = 4,
    BoostX2Money = 5,
    BoostAutoClick = 6,
    SpecialOffer = 7,
};

// "PickAdsItem"; an unnamed value gives its number as text.
std::string RewardForName(RewardFor value);

}  // namespace zevora
