// Short amounts for counters and prices, for every 64-bit amount: a short text with a
// known suffix.
#include <cstring>

#include "core/number_extensions.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(int64_t)) return 0;
    int64_t money = 0;
    std::memcpy(&money, data, sizeof money);
    std::string text = zevora::NumberExtensions::numberFormat(money);
    ZEVORA_FUZZ_CHECK(!text.empty() && text.size() <= 32);
    for (char c : text) ZEVORA_FUZZ_CHECK(std::strchr("0123456789.-KMBTQ", c) != nullptr);
    return 0;
}
