/*
 * Pins how numberFormat shortens large numbers.
 */
#include "core/number_extensions.h"

#include <gtest/gtest.h>

namespace zevora {
namespace {

TEST(NumberFormat, SuffixesAndRounding) {
    struct Case {
        int64_t in;
        const char* out;
    };
    // Ties go to the even digit: 1.125 gives 1.12, 1.375 gives 1.38. The suffix is chosen before
    // rounding, so 999999 gives 1000K, not 1M. Negative numbers are not shortened.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1125, "1.12K"},
        {1375, "1.38K"},
        {2500000, "2.5M"},
        {999999, "1000K"},
        {-5, "-5"},
        {-25000, "-25000"},
        {1000000000, "1B"},
        {1234567890123, "1.23T"},
        {5000000000000000, "5Q"},
        {9223372036854775807LL, "9223.37Q"},
    };
    for (auto& c : cases) EXPECT_EQ(NumberExtensions::numberFormat(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zevora
