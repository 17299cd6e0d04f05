// A component whose channel or reference was not handed to it says so once, when it wakes,
// naming itself and the missing field, instead of silently doing nothing later.
#pragma once

#include <string>

#include "platform/log/log.h"

namespace zevora {

// Returns `wired`; logs "<component>: <field> is not wired" when it is false.
inline bool CheckWired(bool wired, const char* component, const char* field) {
    if (!wired) zv::Log::Error(std::string(component) + ": " + field + " is not wired");
    return wired;
}

}  // namespace zevora
