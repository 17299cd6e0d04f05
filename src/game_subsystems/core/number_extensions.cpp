#include "core/number_extensions.h"

#include <charconv>
#include <cmath>

namespace zevora {

namespace {
const char* const kSuffixNames[] = {"", "K", "M", "B", "T", "Q"};

// Shortest decimal text of a double that reads back the same (no grouping, no trailing zeros).
std::string shortest(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string NumberExtensions::numberFormat(int64_t money) {
    std::string text = std::to_string(money);
    for (int b = 0; b <= 5; ++b) {
        double scale = std::pow(10.0, 3 * b);
        if (scale > static_cast<double>(money)) return text;
        double value = static_cast<double>(money) / scale;
        // Two decimals with ties to the even neighbour (the default rounding mode).
        double rounded = std::nearbyint(value * 100.0) / 100.0;
        text = shortest(rounded) + kSuffixNames[b];
    }
    return text;
}

}  // namespace zevora
