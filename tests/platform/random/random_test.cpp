/*
 * Pins down how the generator behaves: integer ranges leave out the upper bound, float ranges can
 * return both ends, and a seed fixes the sequence. The seeds are constants, so a run can be
 * repeated.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
    zv::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range gives its lower bound, and a range of width one has a single possible result.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Range(4, 4), 4);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Range(4, 5), 4);
    // The width here is 2^32 - 1, which overflows a signed 32-bit subtraction.
    int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // 2^24 + 1 equally likely outcomes, so both ends come out within a few tens of millions of draws.
    zv::Random r(11);
    bool low = false, high = false;
    for (int i = 0; i < 100'000'000 && !(low && high); ++i) {
        float v = r.Range(2.f, 3.f);
        ASSERT_GE(v, 2.f);
        ASSERT_LE(v, 3.f);
        low |= v == 2.f;
        high |= v == 3.f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    EXPECT_EQ(r.Range(5.f, 5.f), 5.f);
    float v = r.Value();
    EXPECT_TRUE(v >= 0 && v <= 1);
}

TEST(RandomTest, SameSeedSameSequence) {
    zv::Random a(42), b(42), c(43);
    std::vector<float> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(static_cast<float>(a.Range(0, 1000)) + a.Value());
        sb.push_back(static_cast<float>(b.Range(0, 1000)) + b.Value());
        sc.push_back(static_cast<float>(c.Range(0, 1000)) + c.Value());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding again after 20 rounds must go back to the first value, with nothing left over from
    // earlier draws.
    a.Seed(42);
    EXPECT_EQ(static_cast<float>(a.Range(0, 1000)) + a.Value(), sb[0]);
}

}  // namespace
