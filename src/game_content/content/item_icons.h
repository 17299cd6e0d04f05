// Resource names derived from kinds and set ids.
#pragma once

#include <string>

#include "content/kind.h"

namespace zevora {

// "itemicon/hair_12"
inline std::string ItemIconName(Kind kind, int id) {
    return "itemicon/" + KindName(kind) + "_" + std::to_string(id);
}

}  // namespace zevora
