// Why a save failed, in the player's words, from the system's error number: the words both
// stores show on the failing-save strip. Empty for an error number that says nothing a
// player could act on (the store then words it from what it knows itself).
#pragma once

#include <optional>
#include <string>

namespace zv {

std::optional<std::string> SaveFailureReasonForErrno(int error);

}  // namespace zv
