// The shape the game's stored values share: read from the preference store with a
// default, and write with an immediate save, so that a value the player earned survives a
// crash right after. A flag is the presence of its key.
#pragma once

#include <cstdint>
#include <string>

namespace zevora::saved {

int32_t GetInt(const std::string& key, int32_t fallback = 0);
// Stores and saves at once.
void SetInt(const std::string& key, int32_t value);
void SetString(const std::string& key, const std::string& value);

// The key exists (whatever it holds).
bool Flag(const std::string& key);
// On: stores 1 under the key; off: deletes it. Saves at once.
void SetFlag(const std::string& key, bool on);

// Keeps a stored record that did not read back whole under `key` + "_UNREADABLE" (or the
// first free "_UNREADABLE_2", "_UNREADABLE_3", ... when an earlier, different copy is
// there already) and saves at once; returns the key it is under.
std::string KeepAside(const std::string& key, const std::string& text);

}  // namespace zevora::saved
