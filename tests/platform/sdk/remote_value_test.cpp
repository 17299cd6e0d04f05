/*
 * Pins down how the text of a remote configuration becomes typed values. ParseRemoteValues turns a
 * JSON object into named values, and each value can then be read as a long, boolean, double or
 * string whatever type it was sent as. Entries of other types are left out and summed up in a
 * single warning, which is logged or handed back to the caller. The escaping used to keep such
 * lines readable and the text form of the last fetch time are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/log.h"
#include "platform/sdk/remote_config.h"

namespace zv {
namespace {

// The text is pasted unchanged after {"k":, so a string value has to bring its own quotes.
struct Reading {
    const char* json;  // the value as it stands in the server's object
    int64_t asLong;
    bool asBool;
};

TEST(SdkRemoteValue, ReadsLongAndBooleanLikeARemoteConfigService) {
    // Numbers are cut toward zero (-2.9 gives -2), held at the int64 limit when too large, and
    // true unless zero. Text gives a long only if all of it is a number, apart from outer spaces:
    // " 42 " gives 42 but "12abc" gives 0. Its boolean goes by a word list that ignores case and
    // outer spaces, so "2" reads as 2 and yet false.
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
        ASSERT_TRUE(ParseRemoteValues(std::string("{\"k\":") + c.json + "}", &values, &error))
            << c.json << error;
        // Counted first, because values["k"] would insert a default value and hide a missing key.
        ASSERT_EQ(values.count("k"), 1u) << c.json;
        EXPECT_EQ(values["k"].LongValue(), c.asLong) << c.json;
        EXPECT_EQ(values["k"].BooleanValue(), c.asBool) << c.json;
    }
    EXPECT_EQ(RemoteValue().LongValue(), 0);
    EXPECT_FALSE(RemoteValue().BooleanValue());
}

TEST(SdkRemoteValue, ParseRejectsNonObjectsAndLeavesOutOddValues) {
    // The entry put in beforehand shows whether a failed parse writes to the output.
    RemoteValues values{{"keep", RemoteValue(int64_t{5})}};
    std::string error;
    // 42 and "text" are valid JSON, but only an object can name values.
    for (const char* bad : {"", "not json", "[1,2]", "42", "{\"a\":", "\"text\""}) {
        error.clear();
        EXPECT_FALSE(ParseRemoteValues(bad, &values, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(values.size(), 1u) << "a failed parse must not touch the output: " << bad;
    }

    LogCapture log;
    // Success replaces the output instead of adding to it: a and e make two, so keep is gone.
    ASSERT_TRUE(ParseRemoteValues(R"({"a":1,"b":null,"c":[1],"d":{"x":1},"e":"s"})", &values, &error));
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values.count("a"), 1u);
    EXPECT_EQ(values.count("e"), 1u);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "REMOTE CONFIG: 3 values are not a number, boolean or string and left "
                             "out: \"b\" (null), \"c\" (array), \"d\" (object)"));
}

// The JSON library refuses a whole text for one number beyond double range; such a number
// reads as an infinity instead, wherever it stands, and the rest of the text as it is.
TEST(RemoteValueTest, NumbersBeyondDoubleRangeReadAsInfinities) {
    struct Case {
        const char* json;
        double k;  // what "k" reads as (DoubleValue)
        const char* text;
    };
    // 1e-400 is too small rather than too large and becomes zero. Digits inside a string must stay
    // as they are, even after an escaped quote, and oversized numbers inside a left-out array must
    // not stop k from being read. 1e308 still fits a double and is not touched.
    const Case cases[] = {
        {R"({"k":1e400})", HUGE_VAL, "inf"},
        {R"({"k":-1E+400})", -HUGE_VAL, "-inf"},
        {R"({"k":1e-400})", 0.0, "0.0"},
        {R"({"k":"1e400 \" 1e400"})", 0.0, "1e400 \" 1e400"},
        {R"({"x":[1e400,{"y":-2e999}],"k":7})", 7.0, "7"},
        {R"({"k":1e308})", 1e308, "1e+308"},
    };
    for (const Case& c : cases) {
        RemoteValues values;
        std::string error;
        ASSERT_TRUE(ParseRemoteValues(c.json, &values, &error)) << c.json << ": " << error;
        ASSERT_EQ(values.count("k"), 1u) << c.json;
        EXPECT_EQ(values["k"].DoubleValue(), c.k) << c.json;
        EXPECT_EQ(values["k"].StringValue(), c.text) << c.json;
    }
    RemoteValues values;
    std::string error;
    // The closing brace is missing: accepting oversized numbers must not let broken text through.
    EXPECT_FALSE(ParseRemoteValues(R"({"k":1e400)", &values, &error)) << "still not JSON";
}

// However many keys are left out, and whatever bytes their names hold, one safe line.
TEST(RemoteValueTest, LeftOutKeysMakeOneEscapedSummary) {
    // JSON decoding turns these escapes into a real escape character and a real line break in the
    // key. With the null here and 80000 empty arrays, 80001 values are left out and only ok
    // remains.
    std::string text = "{\"\\u001b[31mred\\nFORGED\": null";
    for (int i = 0; i < 80000; ++i) text += ",\"k" + std::to_string(i) + "\":[]";
    text += ",\"ok\":1}";
    RemoteValues values;
    std::string error, warning;
    LogCapture log;
    // With a fourth argument the summary goes to the caller; the call without it, in the test
    // above, logs it.
    ASSERT_TRUE(ParseRemoteValues(text, &values, &error, &warning));
    EXPECT_TRUE(log.entries().empty()) << "handed back, not logged";
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(
        warning.rfind("REMOTE CONFIG: 80001 values are not a number, boolean or string and left out: ", 0),
        0u)
        << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos);
    EXPECT_EQ(warning.find('\x1b'), std::string::npos);
    EXPECT_NE(warning.find("\\x1b[31mred\\nFORGED"), std::string::npos) << warning;
    // The length must stay bounded however many keys are left out, so the list is cut and ends in
    // dots.
    EXPECT_LT(warning.size(), 400u);
    EXPECT_EQ(warning.substr(warning.size() - 5), ", ...");
}

TEST(RemoteValueTest, EscapeForLogTable) {
    struct Case {
        // A std::string and not a char pointer, since one input holds a zero byte and needs its
        // length of 7 given.
        std::string in;
        const char* out;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0cut", 7), "nul\\x00cut"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 passes
    };
    for (const Case& c : cases) EXPECT_EQ(zv::EscapeForLog(c.in), c.out) << c.in;
    // The limit counts the text that is kept; the three dots come on top, giving 13 characters.
    EXPECT_EQ(zv::EscapeForLog(std::string(300, 'x'), 10), "xxxxxxxxxx...");
}

TEST(SdkRemoteValue, StringValueAndInfoText) {
    EXPECT_EQ(RemoteValue(std::string("x y")).StringValue(), "x y");
    EXPECT_EQ(RemoteValue(int64_t{-12}).StringValue(), "-12");
    EXPECT_EQ(RemoteValue(true).StringValue(), "true");
    EXPECT_EQ(RemoteValue(0.5).StringValue(), "0.5");

    RemoteConfigInfo info;
    EXPECT_EQ(info.LastFetchTimeText(), "");
    // Ticks do not start at the Unix epoch, so its offset is added to the Unix seconds once they
    // are scaled to ticks.
    info.lastFetchTime = kUnixEpochTicks + 1'766'484'000LL * kTicksPerSecond;  // 2025-12-23 10:00 UTC
    EXPECT_EQ(info.LastFetchTimeText(), "2025-12-23 10:00:00 UTC");
}

}  // namespace
}  // namespace zv
