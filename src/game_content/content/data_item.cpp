/*
 * Answers whether a piece of a set is locked and splits the catalogue's rows into two id lists.
 */
#include "content/data_item.h"

namespace zevora {

bool DataAdsInSetItem::Locked(Kind kind) const {
    switch (kind) {
        case Kind::hair:
            return hair;
        case Kind::shirt:
            return shirt;
        case Kind::skirt:
            return skirt;
        case Kind::accessory:
            return accessory;
        case Kind::shoe:
            return shoe;
        case Kind::face:
            return face;
    }
    return false;
}

void DataItem::Process(std::vector<int32_t>& _listBeau, std::vector<int32_t>& _listNotBeau) const {
    // Cleared first, so a reused list keeps no earlier ids.
    _listBeau.clear();
    _listNotBeau.clear();
    for (size_t i = 0; i < dataAds.size(); ++i) {
        // Row 20 is set 21: moving a row changes its id.
        int32_t id = static_cast<int32_t>(i) + 1;
        (dataAds[i].beautySet ? _listBeau : _listNotBeau).push_back(id);
    }
}

}  // namespace zevora
