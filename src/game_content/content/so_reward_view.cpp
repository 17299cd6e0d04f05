/*
 * Tracks which reward sets are unlocked and which one is being earned, with both kept in the
 * preferences rather than in the object. ClaimSet ties the parts together: it extends the stored
 * list, moves the current set on and then notifies the listener.
 */
#include "content/so_reward_view.h"

#include <algorithm>
#include <charconv>

#include "platform/engine.h"

namespace zevora {

int32_t SO_RewardView::CURRENT_SET_REWARD() const {
    return zv::prefs().GetInt("CURRENT_SET_REWARD", idSet.empty() ? 0 : idSet.front());
}

void SO_RewardView::SetCURRENT_SET_REWARD(int32_t value) {
    zv::prefs().SetInt("CURRENT_SET_REWARD", value);
}

std::string SO_RewardView::SET_REWARD_UNLOCK_DATA() const {
    return zv::prefs().GetString("KEY_SET_REWARD_UNLOCK", "-1");
}

void SO_RewardView::AppendSET_REWARD_UNLOCK_DATA(int32_t value) {
    zv::prefs().SetString("KEY_SET_REWARD_UNLOCK", SET_REWARD_UNLOCK_DATA() + "," + std::to_string(value));
}

bool SO_RewardView::CheckIdSetReward(int32_t _id) const {
    std::string text = SET_REWARD_UNLOCK_DATA();
    size_t start = 0;
    // The bound includes the end of the text, so a trailing comma yields one last empty piece,
    // which fails to parse and matches nothing.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view piece(text.data() + start,
                               (comma == std::string::npos ? text.size() : comma) - start);
        int32_t value = 0;
        auto res = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece that is not a number matches nothing (a garbled list never unlocks by accident).
        if (res.ec == std::errc() && res.ptr == piece.data() + piece.size() && value == _id) return false;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return std::find(idSet.begin(), idSet.end(), _id) != idSet.end();
}

void SO_RewardView::ClaimSet(int32_t _id) {
    AppendSET_REWARD_UNLOCK_DATA(_id);
    int32_t current = CURRENT_SET_REWARD();
    // Advancing depends on the stored current set, not on _id. With idSet 10, 13, 16 and current
    // 10, 13 is stored; the last set has no successor and stays. Only the first three positions
    // advance.
    for (size_t i = 0; i + 1 < idSet.size() && i < 3; ++i)
        if (current == idSet[i]) {
            SetCURRENT_SET_REWARD(idSet[i + 1]);
            break;
        }
    // Called last, so a listener reading the preferences sees the new state.
    if (onClaimReward) onClaimReward(_id);
}

Kind SO_RewardView::GetKindRewardByIndex(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(kinds.size())) return Kind::hair;
    return kinds[static_cast<size_t>(_index)];
}

}  // namespace zevora
