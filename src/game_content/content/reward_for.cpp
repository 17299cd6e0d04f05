/*
 * Maps each rewarded-video purpose to its member name as text, one switch case per value.
 */
#include "content/reward_for.h"

namespace zevora {

std::string RewardForName(RewardFor value) {
    switch (value) {
        case RewardFor::RefreshItem:
            return "RefreshItem";
        case RewardFor::PickAdsItem:
            return "PickAdsItem";
        case RewardFor::ClaimGiftMoney:
            return "ClaimGiftMoney";
        case RewardFor::BuySlotIdle:
            return "BuySlotIdle";
        case RewardFor::BoostMoney:
            return "BoostMoney";
        case RewardFor::BoostX2Money:
            return "BoostX2Money";
        case RewardFor::BoostAutoClick:
            return "BoostAutoClick";
        case RewardFor::SpecialOffer:
            return "SpecialOffer";
    }
    // The switch has no default, so a value outside the enum ends up here: a cast 12 gives "12".
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace zevora
