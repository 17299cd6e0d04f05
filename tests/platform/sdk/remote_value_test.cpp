#include <gtest/gtest.h>

#include <limits>

#include "platform/log/log.h"
#include "platform/sdk/remote_config.h"

namespace zv {
namespace {

struct Reading {
    const char* json;  // the value as it stands in the server's object
    int64_t asLong;
    bool asBool;
};

TEST(SdkRemoteValue, ReadsLongAndBooleanLikeARemoteConfigService) {
    const Reading cases[] = {
        {"1", 1, true},
        {"0", 0, false},
        {"-3", -3, true},
        {"4294967297", 4294967297LL, true},  // beyond 32 bits stays whole here
        {"2.9", 2, true},
        {"-2.9", -2, true},
        {"0.0", 0, false},
        {"1e300", std::numeric_limits<int64_t>::max(), true},
        {"true", 1, true},
        {"false", 0, false},
        {"\"true\"", 0, true},
        {"\"TRUE\"", 0, true},
        {"\" Yes \"", 0, true},
        {"\"on\"", 0, true},
        {"\"1\"", 1, true},
        {"\"2\"", 2, false},  // only the listed words read true, not any number text
        {"\"0\"", 0, false},
        {"\"false\"", 0, false},
        {"\"off\"", 0, false},
        {"\"\"", 0, false},
        {"\"banana\"", 0, false},
        {"\" 42 \"", 42, false},
        {"\"+7\"", 7, false},
        {"\"3.75\"", 3, false},
        {"\"12abc\"", 0, false},
        {"18446744073709551615", std::numeric_limits<int64_t>::max(), true},
    };
    for (const auto& c : cases) {
        RemoteValues values;
        std::string error;
        ASSERT_TRUE(ParseRemoteValues(std::string("{\"k\":") + c.json + "}", &values, &error)) << c.json << error;
        ASSERT_EQ(values.count("k"), 1u) << c.json;
        EXPECT_EQ(values["k"].LongValue(), c.asLong) << c.json;
        EXPECT_EQ(values["k"].BooleanValue(), c.asBool) << c.json;
    }
    EXPECT_EQ(RemoteValue().LongValue(), 0);
    EXPECT_FALSE(RemoteValue().BooleanValue());
}

TEST(SdkRemoteValue, ParseRejectsNonObjectsAndLeavesOutOddValues) {
    RemoteValues values{{"keep", RemoteValue(int64_t{5})}};
    std::string error;
    for (const char* bad : {"", "not json", "[1,2]", "42", "{\"a\":", "\"text\""}) {
        error.clear();
        EXPECT_FALSE(ParseRemoteValues(bad, &values, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(values.size(), 1u) << "a failed parse must not touch the output: " << bad;
    }

    LogCapture log;
    ASSERT_TRUE(ParseRemoteValues(R"({"a":1,"b":null,"c":[1],"d":{"x":1},"e":"s"})", &values, &error));
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values.count("a"), 1u);
    EXPECT_EQ(values.count("e"), 1u);
    EXPECT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "REMOTE CONFIG: value of \"b\" is null, not a number, boolean or string; left out"));
}

TEST(SdkRemoteValue, StringValueAndInfoText) {
    EXPECT_EQ(RemoteValue(std::string("x y")).StringValue(), "x y");
    EXPECT_EQ(RemoteValue(int64_t{-12}).StringValue(), "-12");
    EXPECT_EQ(RemoteValue(true).StringValue(), "true");
    EXPECT_EQ(RemoteValue(0.5).StringValue(), "0.5");

    RemoteConfigInfo info;
    EXPECT_EQ(info.LastFetchTimeText(), "");
    info.lastFetchTime = kUnixEpochTicks + 1'766'484'000LL * kTicksPerSecond;  // 2025-12-23 10:00 UTC
    EXPECT_EQ(info.LastFetchTimeText(), "2025-12-23 10:00:00 UTC");
}

}  // namespace
}  // namespace zv
