// Short amounts for counters and prices: 1500 → "1.5K", 2500000 → "2.5M".
#pragma once

#include <cstdint>
#include <string>

namespace zevora {

class NumberExtensions {
  public:
    enum class suffixes { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };
    // The largest scale not above the amount picks the suffix; two decimals, ties to even.
    static std::string numberFormat(int64_t money);
};

}  // namespace zevora
