// The outfit catalogue: one row per set (set id = row position + 1), saying whether the set
// is a beauty set and which of its pieces are locked behind a rewarded advertisement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/kind.h"
#include "content/so_base.h"

namespace zevora {

struct DataAdsInSetItem {
    bool hair = false;
    bool shirt = false;
    bool skirt = false;
    bool accessory = false;
    bool shoe = false;
    bool face = false;
    bool beautySet = false;

    // The lock flag of a kind; false for a value outside the six kinds.
    bool Locked(Kind kind) const;
};

class DataItem : public SO_Base {
  public:
    std::vector<DataAdsInSetItem> dataAds;
    // Display names of the sets (for the lookbook and tools; not used by the rules).
    std::vector<std::string> names;

    // Beauty and not-beauty set ids, each in increasing order.
    void Process(std::vector<int32_t>& _listBeau, std::vector<int32_t>& _listNotBeau) const;
    int32_t setCount() const { return static_cast<int32_t>(dataAds.size()); }
};

}  // namespace zevora
