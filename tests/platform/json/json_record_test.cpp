/*
 * Checks the JSON writer and the forgiving reader against each other. Float formatting is compared
 * first with fixed texts and then with many random floats. After that, a small record type is
 * written to text and read back through the local Write and Read helpers, which stand in for what
 * a real record would do. Text that does not parse gives no record at all, while a wrong member
 * inside valid JSON costs only that member.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/log/log.h"

namespace {

TEST(JsonStoredFloat, WritesTheStoredForm) {
    struct Case {
        double value;
        const char* text;
    };
    // The formatter takes a double, so a float literal is widened first: 0.1f shows the extra
    // digits of the nearest float, while the double 1e-6 stays short. Plain notation runs from
    // 0.000001 up to below 1e21, and exponents are used outside that. NaN and infinity have no
    // JSON form, so they become finite numbers.
    const Case cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {47.5f, "47.5"},
        {1.0f, "1.0"},
        {-3.0f, "-3.0"},
        {0.1f, "0.10000000149011612"},
        {0.3f, "0.30000001192092898"},
        {-0.3f, "-0.30000001192092898"},
        {1e-7f, "1.0000000116860974e-7"},
        {1e-6, "0.000001"},
        {1e-6f, "9.999999974752428e-7"},
        {123456.789f, "123456.7890625"},
        {16777216.0f, "16777216.0"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1.0e21"},
        {1e22f, "9.999999778196309e21"},
        {FLT_MAX, "3.4028234663852887e38"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {std::numeric_limits<double>::infinity(), "1.7976931348623158e308"},
    };
    for (const auto& c : cases) EXPECT_EQ(zv::FormatStoredFloat(c.value), c.text) << c.text;
}

TEST(JsonStoredFloat, EveryTextIsShortestAndReadsBackExactly) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        uint32_t b = bits(rng);
        float f;
        // Random bit patterns reach tiny and huge magnitudes alike, which a uniform range of
        // values would rarely do. NaN and infinity patterns are skipped without counting towards
        // the 20000.
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        ++checked;
        const double d = f;
        std::string text = zv::FormatStoredFloat(d);
        double back = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        // The parse must also end at the last character, so leftover text after a valid number
        // fails.
        ASSERT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << text;
        ASSERT_EQ(back, d) << text;
        ASSERT_NE(text.find('.'), std::string::npos) << text;
        ASSERT_EQ(text.find('+'), std::string::npos) << text;
        // As short in significant digits as the shortest round trip.
        char shortest[64];
        auto r = std::to_chars(shortest, shortest + 64, d, std::chars_format::scientific);
        std::string_view s(shortest, static_cast<size_t>(r.ptr - shortest));
        // Counts the significant digits of the shortest form by leaving out exponent, sign and
        // point: "-3e+00" is cut to "-3", and 2 - 1 - 0 gives 1.
        size_t want =
            s.substr(0, s.find('e')).size() - (s[0] == '-') - (s.find('.') != std::string_view::npos);
        // Without an exponent find returns npos; even with 1 subtracted it is far past the end,
        // and substr stops at the end of the text.
        std::string mantissa = text.substr(text[0] == '-', text.find('e') - (text[0] == '-'));
        std::string digits;
        for (char c : mantissa)
            if (c != '.') digits += c;
        // Zeros at either end only place the point, so they are not counted: "0.000001" leaves "1"
        // and "16777216.0" leaves eight digits.
        digits.erase(0, digits.find_first_not_of('0'));
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        ASSERT_LE(digits.size(), want) << text;
    }
}

enum class Kind { Hair = 0, Shoe = 4 };

struct Pos {
    float x = 0, y = 0, z = 0;
};
struct Entry {
    bool show = false;
    Pos pos;
    std::vector<int32_t> ids;
    Kind kind = Kind::Hair;
    std::string name;
};

// The order of the calls fixes the order of the members, and the byte-for-byte test depends on it.
std::string Write(const std::vector<Entry>& entries) {
    zv::JsonWriter w;
    w.BeginObject().Key("entries").BeginArray();
    for (const auto& e : entries) {
        w.BeginObject();
        w.Key("show").Bool(e.show);
        w.Key("pos")
            .BeginObject()
            .Key("x")
            .Float(e.pos.x)
            .Key("y")
            .Float(e.pos.y)
            .Key("z")
            .Float(e.pos.z)
            .EndObject();
        w.Key("ids").BeginArray();
        for (int32_t id : e.ids) w.Int(id);
        w.EndArray();
        w.Key("kind").Enum(e.kind);
        w.Key("name").String(e.name);
        w.EndObject();
    }
    w.EndArray().EndObject();
    return w.str();
}

// Returns false only for a non-object, which makes ReadArray drop the element. The results of the
// member reads are ignored on purpose of the format: a missing or wrong member leaves the value
// already in e.
bool ReadEntry(const zv::Json& j, Entry& e) {
    if (!j.is_object()) return false;
    zv::ReadBool(j, "show", e.show);
    zv::ReadObject(j, "pos", e.pos, [](const zv::Json& p, Pos& pos) {
        zv::ReadFloat(p, "x", pos.x);
        zv::ReadFloat(p, "y", pos.y);
        zv::ReadFloat(p, "z", pos.z);
    });
    // An element for which ReadInt returns false is left out, so the list can come back shorter
    // than it was written.
    zv::ReadArray(j, "ids", e.ids, [](const zv::Json& v, int32_t& id) { return zv::ReadInt(v, id); });
    zv::ReadEnum(j, "kind", e.kind);
    zv::ReadString(j, "name", e.name);
    return true;
}

// An empty optional means the text did not parse. Valid JSON without a usable "entries" list gives
// an empty vector instead.
std::optional<std::vector<Entry>> Read(const std::string& text) {
    auto j = zv::ParseRecord(text, "test roster");
    if (!j) return std::nullopt;
    std::vector<Entry> out;
    zv::ReadArray(*j, "entries", out, ReadEntry);
    return out;
}

TEST(JsonRecord, NestedRecordWithAListIsWrittenByteForByte) {
    // Quotes and the newline are escaped, while the three UTF-8 bytes of the last name must pass
    // through unchanged.
    std::vector<Entry> entries = {{true, {1.5f, -2.0f, 0.1f}, {12, 3}, Kind::Shoe, "Lu \"Lu\"\n"},
                                  {false, {}, {}, Kind::Hair, "\xE5\x9C\xA3"}};
    EXPECT_EQ(
        Write(entries),
        R"({"entries":[{"show":true,"pos":{"x":1.5,"y":-2.0,"z":0.10000000149011612},"ids":[12,3],"kind":4,)"
        R"("name":"Lu \"Lu\"\n"},{"show":false,"pos":{"x":0.0,"y":0.0,"z":0.0},"ids":[],"kind":0,)"
        "\"name\":\"\xE5\x9C\xA3\"}]}");
    EXPECT_EQ(zv::JsonWriter().BeginArray().EndArray().str(), "[]");
    EXPECT_EQ(zv::JsonWriter().BeginObject().EndObject().str(), "{}");
}

TEST(JsonRecord, RoundTripKeepsEveryValue) {
    std::vector<Entry> entries = {
        {true, {0.3f, 1e-7f, -FLT_MAX}, {1, -2, 2147483647}, Kind::Shoe, "a\\b\t\x01"},
        {false, {47.5f, 0.0f, 123456.789f}, {7}, Kind::Hair, ""}};
    auto back = Read(Write(entries));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*back)[i].show, entries[i].show);
        // Exact comparison is right here, since the stored form of a float reads back to the same
        // value.
        EXPECT_EQ((*back)[i].pos.x, entries[i].pos.x);
        EXPECT_EQ((*back)[i].pos.y, entries[i].pos.y);
        EXPECT_EQ((*back)[i].pos.z, entries[i].pos.z);
        EXPECT_EQ((*back)[i].ids, entries[i].ids);
        EXPECT_EQ((*back)[i].kind, entries[i].kind);
        EXPECT_EQ((*back)[i].name, entries[i].name);
    }
}

TEST(JsonRecord, MissingUnknownAndWrongMembersKeepDefaults) {
    auto back = Read(R"({"extra":1,"entries":[{"pos":{"y":2.5,"w":9},"name":"n","future":[1,2]},)"
                     R"({"show":"yes","pos":[1],"ids":[1,"x",2.5,3.0,4294967296],"kind":1.5,"name":5},7]})");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u) << "the non-object element is dropped";
    const Entry& a = (*back)[0];
    EXPECT_FALSE(a.show);
    EXPECT_EQ(a.pos.x, 0.f);
    EXPECT_EQ(a.pos.y, 2.5f);
    EXPECT_EQ(a.name, "n");
    const Entry& b = (*back)[1];
    EXPECT_FALSE(b.show);
    EXPECT_EQ(b.pos.x, 0.f);
    // "x" is no number, 2.5 is not whole and 4294967296 does not fit in 32 bits, so only 1 and 3.0
    // survive.
    EXPECT_EQ(b.ids, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(b.kind, Kind::Hair);
    EXPECT_EQ(b.name, "");

    // Numbers of the right kind but outside the field's range.
    zv::Json j = zv::Json::parse(R"({"i":3.0,"big":3000000000,"f":1e300,"neg":-1e300})");
    int32_t i = 0, big = 5;
    float f = 0, neg = 0;
    EXPECT_TRUE(zv::ReadInt(j, "i", i));
    EXPECT_EQ(i, 3);
    // The two kinds treat range differently: 3000000000 exceeds 2147483647, so the int is refused
    // and keeps its 5, while a float that is too large is clamped to FLT_MAX and still reported as
    // read.
    EXPECT_FALSE(zv::ReadInt(j, "big", big));
    EXPECT_EQ(big, 5);
    EXPECT_TRUE(zv::ReadFloat(j, "f", f));
    EXPECT_EQ(f, FLT_MAX);
    EXPECT_TRUE(zv::ReadFloat(j, "neg", neg));
    EXPECT_EQ(neg, -FLT_MAX);
}

TEST(JsonRecord, GarbledTextGivesNothingAndOneWarning) {
    zv::Log::SetEchoToStderr(false);
    for (const char* text :
         {"", "{", "{\"entries\":[1,2", "nul", "{\"a\":1}}", "\xFF\xFE", "{\"s\":\"\xC3\"}"}) {
        // A new capture for each text starts from zero, so the count of one belongs to this text
        // alone.
        zv::LogCapture log;
        EXPECT_FALSE(Read(text)) << text;
        ASSERT_EQ(log.entries().size(), 1u) << text;
        EXPECT_EQ(log.entries()[0].level, zv::LogLevel::Warning);
    }
    zv::Log::SetEchoToStderr(true);
    // Valid JSON of the wrong shape reads as an empty record, not as garbage.
    auto notObject = Read("[1,2,3]");
    ASSERT_TRUE(notObject);
    EXPECT_TRUE(notObject->empty());
}

TEST(JsonRecord, InvalidUtf8IsReplacedSoTheRecordStaysReadable) {
    zv::JsonWriter w;
    w.BeginObject().Key("name").String("ok\xC3(\xED\xA0\x80 end").EndObject();
    // The lone lead byte C3 becomes one replacement character and the "(" after it is kept. ED A0
    // 80 would encode a surrogate, which UTF-8 forbids, so each of its three bytes is replaced
    // separately.
    EXPECT_EQ(w.str(), "{\"name\":\"ok\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD end\"}");
    auto j = zv::ParseRecord(w.str(), "utf8");
    ASSERT_TRUE(j);
    std::string name;
    EXPECT_TRUE(zv::ReadString(*j, "name", name));
}

}  // namespace
