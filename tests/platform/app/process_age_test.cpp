#include "platform/app/process_age.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessAge, ReadsTheStartTimeFieldOfAStatLine) {
    struct Case {
        const char* stat;
        bool ok;
        unsigned long long ticks;
    };
    // Fields 3..21, then the start time (22), then more; the name may hold spaces and ')'.
    const Case cases[] = {
        {"4242 (zevora) S 1 4242 4242 0 -1 4194304 300 0 0 0 5 2 0 0 20 0 3 0 2183912 812 15 1844", true,
         2183912},
        {"7 (a) b (c)) R 1 7 7 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 99 1 2", true, 99},
        {"7 (zevora) S 1 7 7 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0", false, 0},  // cut before field 22
        {"no name field at all", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        unsigned long long ticks = 0;
        EXPECT_EQ(zv::ParseProcStatStartTicks(c.stat, ticks), c.ok) << c.stat;
        if (c.ok) {
            EXPECT_EQ(ticks, c.ticks) << c.stat;
        }
    }
}

TEST(ProcessAge, CountsFromTheProcessStartAndOnlyGoesUp) {
    // The test runner itself started before this test: its age is positive and grows.
    double a = zv::MillisecondsSinceProcessStart();
    double b = zv::MillisecondsSinceProcessStart();
    EXPECT_GT(a, 0);
    EXPECT_GE(b, a);
}

}  // namespace
