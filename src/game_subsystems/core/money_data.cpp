/*
 * Keeps the balance in the preference store alone; adding and paying both read it, compute the new
 * amount and write it back through SetMoney.
 */
#include "core/money_data.h"

#include <limits>

#include "core/saved_prefs.h"

namespace zevora {

int32_t MoneyData::Money() {
    return saved::GetInt(kKey);
}

void MoneyData::SetMoney(int32_t value) {
    saved::SetInt(kKey, value);
}

void MoneyData::AddMoney(int32_t _moneyMore) {
    // Widened so the sum cannot wrap before the clamp: 2147483647 + 1 is 2147483648 here and is
    // stored as 2147483647.
    int64_t sum = static_cast<int64_t>(Money()) + _moneyMore;
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
    SetMoney(static_cast<int32_t>(sum));
}

void MoneyData::UseMoney(int32_t _price, const std::function<void()>& _OnBuySuccess) {
    int32_t balance = Money();
    // With 100 coins a price of 100 is refused, while 99 leaves 1.
    if (balance <= _price) {
        if (auto& sink = NoticeSink()) sink("Not Enough Money!");
        return;
    }
    SetMoney(balance - _price);
    if (_OnBuySuccess) _OnBuySuccess();
}

std::function<void(const char*)>& MoneyData::NoticeSink() {
    static std::function<void(const char*)> sink;
    return sink;
}

}  // namespace zevora
