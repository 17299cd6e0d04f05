/*
 * Writes the current local time to the preference store as encoded date text and reads it back as
 * local ticks; both directions use the same offset lookup, and an absent, unparsable or
 * undecodable value yields nothing.
 */
#include "idle/stored_moment.h"

#include "platform/engine.h"
#include "platform/time/stored_date.h"

namespace zevora {

namespace {
zv::Ticks offsetAt(zv::Ticks utc) {
    return zv::time().localOffset(utc);
}
}  // namespace

void StoreMomentNow(const std::string& key) {
    zv::prefs().SetString(key, zv::FormatStoredDate(zv::EncodeLocal(zv::time().localNow(), offsetAt)));
}

std::optional<zv::Ticks> ReadStoredMoment(const std::string& key) {
    if (!zv::prefs().HasKey(key)) return std::nullopt;
    auto value = zv::ParseStoredDate(zv::prefs().GetString(key, ""));
    if (!value) return std::nullopt;
    auto date = zv::Decode(*value, offsetAt);
    if (!date) return std::nullopt;
    return date->ticks;
}

std::optional<int64_t> SecondsSinceStoredMoment(const std::string& key) {
    auto moment = ReadStoredMoment(key);
    if (!moment) return std::nullopt;
    // The fraction is dropped toward zero: 1.9 seconds gives 1, -0.5 gives 0.
    return (zv::time().localNow() - *moment) / zv::kTicksPerSecond;
}

}  // namespace zevora
