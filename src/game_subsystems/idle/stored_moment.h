// Moments kept in the preference store in the game's 64-bit date encoding (a local
// moment, written as negative decimal text).
#pragma once

#include <optional>
#include <string>

#include "platform/time/clock.h"

namespace zevora {

// Stores the current local moment at `key` (no immediate save of the store).
void StoreMomentNow(const std::string& key);
// The local moment stored at `key`; nothing when absent or unreadable.
std::optional<zv::Ticks> ReadStoredMoment(const std::string& key);
// Whole seconds from the moment at `key` until now (negative when the clock was set back).
std::optional<int64_t> SecondsSinceStoredMoment(const std::string& key);

}  // namespace zevora
