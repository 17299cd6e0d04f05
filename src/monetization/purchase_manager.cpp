/*
 * Keeps two purchase flags in the prefs by key presence: the getters test HasKey, so clearing a
 * flag must delete its key; a stored 0 would still read as true.
 */
#include "monetization/purchase_manager.h"

#include "platform/engine.h"

namespace zevora {

bool PurchaseManager::RemoveAdsPack() { return zv::prefs().HasKey(REMOVE_ADS); }

void PurchaseManager::SetRemoveAdsPack(bool value) {
    if (value) {
        zv::prefs().SetInt(REMOVE_ADS, 1);
    } else {
        zv::prefs().DeleteKey(REMOVE_ADS);
    }
    zv::prefs().Save();
}

bool PurchaseManager::SpecialOffer() { return zv::prefs().HasKey("SpecialOffer1"); }

void PurchaseManager::SetSpecialOffer(bool value) {
    if (value) {
        zv::prefs().SetInt("SpecialOffer1", 1);
    } else {
        zv::prefs().DeleteKey("SpecialOffer1");
    }
    zv::prefs().Save();
}

}  // namespace zevora
