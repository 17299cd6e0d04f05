// The pages an outfit set is drawn from: its parts' group ("set_<id>") and the pages of its
// six icons, which are not always on it (the Christmas rewards' icons have a page of their
// own: assets/art/groups.json).
#pragma once

#include <string>
#include <vector>

namespace zevora {

// "itemicon/<kind>_<id>" of every kind.
std::vector<std::string> SetIconNames(int id);
// Asks for the set's parts and icons ahead of need (nothing without a running engine).
void PrefetchSetPages(int id);

}  // namespace zevora
