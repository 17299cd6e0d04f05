// The coin wallet. Every read goes to the preference store, every write is saved at once.
#pragma once

#include <cstdint>
#include <functional>

namespace zevora {

class MoneyData {
  public:
    static constexpr const char* kKey = "MONEY_MONEY";

    static int32_t Money();
    static void SetMoney(int32_t value);
    // Adds to the balance. The sum saturates at the 32-bit limits instead of wrapping.
    static void AddMoney(int32_t _moneyMore);
    // Pays `_price` when the balance is strictly greater than it, then calls the callback;
    // otherwise shows "Not Enough Money!" and changes nothing.
    static void UseMoney(int32_t _price, const std::function<void()>& _OnBuySuccess = nullptr);

    // Where the "Not Enough Money!" notice goes (the screen manager sets it).
    static std::function<void(const char*)>& NoticeSink();
};

}  // namespace zevora
