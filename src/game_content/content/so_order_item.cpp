/*
 * Answers questions about a kind order by searching from the front, so the first occurrence of a
 * repeated kind counts. Hair doubles as the fallback result.
 */
#include "content/so_order_item.h"

#include "platform/log/log.h"

namespace zevora {

Kind SO_OrderItem::GetFirstKindItem() const {
    return orderItem.empty() ? Kind::hair : orderItem.front();
}

// With hair, shirt, shoe: shirt gives shoe, shoe logs a warning and gives hair, and an unlisted
// kind gives hair silently.
Kind SO_OrderItem::GetNextKindItem(Kind _previousKind) const {
    for (size_t i = 0; i < orderItem.size(); ++i)
        if (orderItem[i] == _previousKind) {
            if (i + 1 < orderItem.size()) return orderItem[i + 1];
            zv::Log::Warning("ORDER: no kind after the last one (" + KindName(_previousKind) + ")");
            return Kind::hair;
        }
    return Kind::hair;
}

bool SO_OrderItem::CheckLastItem(Kind _kind) const {
    return !orderItem.empty() && orderItem.back() == _kind;
}

// A result of 0 is ambiguous: first in the order, or absent.
int SO_OrderItem::GetIndexByKind(Kind kind) const {
    for (size_t i = 0; i < orderItem.size(); ++i)
        if (orderItem[i] == kind) return static_cast<int>(i);
    return 0;
}

Kind SO_OrderItem::GetKindByIndex(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(orderItem.size())) return Kind::hair;
    return orderItem[static_cast<size_t>(_index)];
}

}  // namespace zevora
