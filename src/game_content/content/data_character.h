// One look: the set id worn for each kind (0 while nothing was chosen). The field names
// are also the keys of a look in the saved roster, in this order.
#pragma once

#include <cstdint>

#include "content/kind.h"

namespace zevora {

struct DataCharacter {
    int32_t idHair = 0;
    int32_t idShirt = 0;
    int32_t idSkirt = 0;
    int32_t idAccessory = 0;
    int32_t idShoe = 0;
    int32_t idFace = 0;

    // The id worn for a kind; 0 for a value outside the six kinds.
    int32_t Get(Kind kind) const;
    // Stores the id in the kind's field; other values are ignored.
    void Set(Kind kind, int32_t id);
    bool operator==(const DataCharacter&) const = default;
};

}  // namespace zevora
