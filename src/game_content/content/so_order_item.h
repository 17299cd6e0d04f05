// The order in which the kinds are offered in a level ("OrderItem A" / "OrderItem B").
#pragma once

#include <vector>

#include "content/kind.h"
#include "content/so_base.h"

namespace zevora {

class SO_OrderItem : public SO_Base {
  public:
    std::vector<Kind> orderItem;

    Kind GetFirstKindItem() const;
    // The entry after the first occurrence; hair when the kind is not in the order.
    // Callers test CheckLastItem first (the last entry has no next one: it gives hair too).
    Kind GetNextKindItem(Kind _previousKind) const;
    bool CheckLastItem(Kind _kind) const;
    // Position of the first occurrence; 0 when absent.
    int GetIndexByKind(Kind kind) const;
    // hair for an index outside the order.
    Kind GetKindByIndex(int _index) const;
};

class SO_DataFirstPlaySet : public SO_Base {
  public:
    int set1 = 1;  // the not-beauty set of the very first level
    int set2 = 2;  // the beauty set of the very first level
};

}  // namespace zevora
