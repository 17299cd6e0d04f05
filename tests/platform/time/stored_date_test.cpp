/*
 * Checks the 64-bit form in which dates are stored: local moments become UTC ticks with the top
 * bit set, UTC ones carry bit 62, and plain ticks carry neither. Values go from calendar fields to
 * ticks, through the encoder and back through the decoder, in places by way of decimal text. The
 * zone offset is a function of the UTC instant, so the tests pass in their own instead of a real
 * zone. Bad text, impossible dates and moments outside years 1 to 9999 must come back empty.
 */
#include "platform/time/stored_date.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr zv::Ticks kHour = 3600 * zv::kTicksPerSecond;

zv::OffsetAt Fixed(zv::Ticks offset) {
    return [offset](zv::Ticks) { return offset; };
}

// A helper that returns a value cannot use the fatal ASSERT forms, so an invalid date fails the
// test but goes on as tick 0.
zv::Ticks At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    auto t = zv::TicksFromCalendar(y, mo, d, h, mi, s);
    EXPECT_TRUE(t);
    return t.value_or(0);
}

TEST(StoredDate, ThisCenturyIsANegativeNineteenDigitNumber) {
    const zv::Ticks local = At(2025, 12, 23, 10, 30, 15);
    const int64_t value = zv::EncodeLocal(local, Fixed(7 * kHour));
    // UTC ticks with the top bit set.
    EXPECT_EQ(static_cast<uint64_t>(value), static_cast<uint64_t>(local - 7 * kHour) | (uint64_t{1} << 63));
    const std::string text = zv::FormatStoredDate(value);
    ASSERT_EQ(text.size(), 20u) << text;
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(text.find_first_not_of("0123456789", 1), std::string::npos);
    for (int year : {2000, 2050, 2099}) {
        std::string t = zv::FormatStoredDate(zv::EncodeLocal(At(year, 6, 1), Fixed(0)));
        EXPECT_TRUE(t[0] == '-' && t.size() == 20) << t;
    }
}

TEST(StoredDate, RoundTripUnderFixedOffsets) {
    // Some of these leave the calendar once turned into UTC: the first moment of year 1 at +7 h
    // lies seven hours before tick 0, and kMaxTicks at -5 h lies five hours past the end. The
    // stored value must hold them unclamped, as the same offset brings them back.
    const zv::Ticks moments[] = {At(2025, 12, 23, 10, 30, 15) + 1234567,
                                 At(2000, 2, 29),
                                 At(1, 1, 1),
                                 At(1, 1, 1, 3),
                                 zv::kMaxTicks,
                                 At(1970, 1, 1)};
    for (zv::Ticks offset : {7 * kHour, zv::Ticks{0}, -5 * kHour}) {
        for (zv::Ticks local : moments) {
            const int64_t value = zv::EncodeLocal(local, Fixed(offset));
            EXPECT_LT(value, 0);
            auto text = zv::FormatStoredDate(value);
            auto parsed = zv::ParseStoredDate(text);
            ASSERT_TRUE(parsed) << text;
            auto back = zv::Decode(*parsed, Fixed(offset));
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(*back, (zv::StoredDate{local, zv::DateKind::Local}))
                << text << " offset " << offset / kHour;
        }
    }
}

TEST(StoredDate, ReadInAnotherZoneMovesByTheOffsetDifference) {
    const zv::Ticks local = At(2025, 7, 4, 20);
    const int64_t value = zv::EncodeLocal(local, Fixed(7 * kHour));
    auto west = zv::Decode(value, Fixed(-5 * kHour));
    ASSERT_TRUE(west);
    // 20:00 at +7 h is 13:00 UTC, which is 08:00 at -5 h.
    EXPECT_EQ(west->ticks, local - 12 * kHour);
    EXPECT_EQ(zv::CalendarFromTicks(west->ticks), (zv::CalendarTime{2025, 7, 4, 8, 0, 0, 0}));
    auto utc = zv::Decode(value, Fixed(0));
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->ticks, local - 7 * kHour);
}

TEST(StoredDate, OffsetIsTakenAtTheInstantAcrossAZoneChange) {
    // +1 h before the change, +2 h from it (a summer-time start at 01:00 UTC).
    const zv::Ticks change = At(2025, 3, 30, 1);
    // The function wants a UTC instant, but the encoder starts from local time. Asking with the
    // local ticks would go wrong: 01:30 taken as UTC is past the change, gets +2 h and would be
    // stored as 23:30 the day before instead of 00:30.
    auto offsetAt = [change](zv::Ticks utc) { return utc < change ? kHour : 2 * kHour; };
    const zv::Ticks before = At(2025, 3, 30, 1, 30);  // local, still +1 h
    const zv::Ticks after = At(2025, 3, 30, 3, 30);   // local, already +2 h
    EXPECT_EQ(zv::Decode(zv::EncodeLocal(before, offsetAt), offsetAt)->ticks, before);
    EXPECT_EQ(zv::Decode(zv::EncodeLocal(after, offsetAt), offsetAt)->ticks, after);
    // Looks at the stored instant itself, 01:30 UTC, since a round trip alone would also pass if
    // both directions erred alike.
    EXPECT_EQ(static_cast<uint64_t>(zv::EncodeLocal(after, offsetAt)) & ((uint64_t{1} << 62) - 1),
              static_cast<uint64_t>(after - 2 * kHour));
}

TEST(StoredDate, OtherKindsKeepTheirBits) {
    const zv::Ticks t = At(2024, 1, 2, 3, 4, 5);
    // The 9 h offset must not touch UTC or plain ticks; applied here, it would give 12:04:05.
    auto utc = zv::Decode(zv::EncodePlain(t, zv::DateKind::Utc), Fixed(9 * kHour));
    ASSERT_TRUE(utc);
    EXPECT_EQ(*utc, (zv::StoredDate{t, zv::DateKind::Utc}));
    EXPECT_EQ(zv::EncodePlain(t, zv::DateKind::Utc), static_cast<int64_t>(t | (int64_t{1} << 62)));
    auto plain = zv::Decode(t, Fixed(9 * kHour));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (zv::StoredDate{t, zv::DateKind::Unspecified}));
}

TEST(StoredDate, GarbageAndOutOfRangeAreRejected) {
    for (const char* text : {"", " ", "abc", "12a", "1.5", "--5", "+5", "0x10", "-", "1 2",
                             "99999999999999999999", "-9223372036854775809"})
        EXPECT_FALSE(zv::ParseStoredDate(text)) << text;
    EXPECT_EQ(zv::ParseStoredDate(" -8584567890123456789\n"), -8584567890123456789LL);
    EXPECT_EQ(zv::ParseStoredDate("-9223372036854775808"), INT64_MIN);

    // Plain ticks beyond 9999-12-31.
    EXPECT_FALSE(zv::Decode(zv::kMaxTicks + 1, Fixed(0)));
    EXPECT_FALSE(zv::Decode(static_cast<int64_t>((uint64_t{1} << 62) | ((uint64_t{1} << 62) - 1)), Fixed(0)));
    // Local moments that land outside the calendar once the offset is added.
    const auto localBit = static_cast<int64_t>(uint64_t{1} << 63);
    // Tick 0 less five hours falls before year 1, and kMaxTicks plus one hour falls after year
    // 9999.
    EXPECT_FALSE(zv::Decode(localBit | 0, Fixed(-5 * kHour)));
    EXPECT_FALSE(zv::Decode(localBit | zv::kMaxTicks, Fixed(kHour)));
    EXPECT_FALSE(
        zv::Decode(INT64_MIN + ((int64_t{1} << 62) - 1), Fixed(0)));  // wraps to one tick before 0001
    // The same bits stand for UTC tick -1, so a +1 h zone puts the local moment just under 01:00
    // on the first day, which is valid.
    EXPECT_TRUE(zv::Decode(INT64_MIN + ((int64_t{1} << 62) - 1), Fixed(kHour)));
    // A reader's odd time zone never crashes it.
    EXPECT_FALSE(zv::Decode(localBit | 5, Fixed(INT64_MIN)));
    // An extreme offset is no reason to refuse in itself: this moment lies mid-calendar and must
    // still decode.
    EXPECT_TRUE(zv::Decode(localBit | zv::kMaxTicks / 2, Fixed(INT64_MAX)));
    // Taking INT64_MIN away from kMaxTicks would overflow a signed 64-bit integer; the result must
    // still carry the local bit.
    EXPECT_LT(zv::EncodeLocal(zv::kMaxTicks, Fixed(INT64_MIN)), 0);
}

TEST(StoredDate, CalendarConversionBothWays) {
    EXPECT_EQ(At(1, 1, 1), 0);
    EXPECT_EQ(At(1970, 1, 1), zv::kUnixEpochTicks);
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59) + zv::kTicksPerSecond - 1, zv::kMaxTicks);
    EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 28), 2 * zv::kTicksPerDay);
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 does.
    EXPECT_EQ(At(1900, 3, 1) - At(1900, 2, 28), 1 * zv::kTicksPerDay);
    struct Bad {
        int y, mo, d, h, mi, s;
    };
    for (Bad b : {Bad{2023, 2, 29, 0, 0, 0}, Bad{1900, 2, 29, 0, 0, 0}, Bad{2024, 4, 31, 0, 0, 0},
                  Bad{2024, 13, 1, 0, 0, 0}, Bad{2024, 0, 1, 0, 0, 0}, Bad{0, 1, 1, 0, 0, 0},
                  Bad{10000, 1, 1, 0, 0, 0}, Bad{2024, 1, 1, 24, 0, 0}, Bad{2024, 1, 1, 0, 60, 0},
                  Bad{2024, 1, 1, 0, 0, -1}})
        EXPECT_FALSE(zv::TicksFromCalendar(b.y, b.mo, b.d, b.h, b.mi, b.s))
            << b.y << "-" << b.mo << "-" << b.d;
    EXPECT_TRUE(zv::TicksFromCalendar(2000, 2, 29));

    std::mt19937_64 rng(3);
    std::uniform_int_distribution<zv::Ticks> any(0, zv::kMaxTicks);
    for (int i = 0; i < 2000; ++i) {
        zv::Ticks t = any(rng);
        zv::CalendarTime c = zv::CalendarFromTicks(t);
        auto back = zv::TicksFromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second);
        ASSERT_TRUE(back) << t;
        // The calendar fields stop at whole seconds, so the fraction is added back before
        // comparing.
        ASSERT_EQ(*back + c.fraction, t);
    }
}

}  // namespace
