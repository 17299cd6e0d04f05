// What a store still holds that no save has written, for the log at quit: a player whose
// disk is full loses these, and the log is the one place they can still be read.
#pragma once

#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

namespace zv {

// One line naming the reason and the keys, then one line per key with its value
// (escaped; "deleted" for a key whose delete was not saved). Empty when nothing is pending.
std::vector<std::string> DescribeUnsaved(const IPrefs& prefs);

}  // namespace zv
