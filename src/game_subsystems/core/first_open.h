// The player's first session: "FIRST_OPEN_NEW" is stored once the first loading screen has
// opened a screen, so it is absent only until then. The loading screen writes it; the
// app-open advertisement reads it.
#pragma once

#include "platform/engine.h"

namespace zevora {

inline constexpr const char* kFirstOpenNewKey = "FIRST_OPEN_NEW";

// True while "FIRST_OPEN_NEW" is absent.
inline bool IsFirstOpenNew() {
    return !zv::prefs().HasKey(kFirstOpenNewKey);
}

}  // namespace zevora
