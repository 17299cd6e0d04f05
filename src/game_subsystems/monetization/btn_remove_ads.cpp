/*
 * Switches its own object off from the frame update once PurchaseManager reports remove-ads as
 * owned.
 */
#include "monetization/btn_remove_ads.h"

#include "monetization/purchase_manager.h"
#include "platform/scene/scene_object.h"

namespace zevora {

void BtnRemoveAds::Update() {
    if (PurchaseManager::RemoveAdsPack()) object().SetActive(false);
}

}  // namespace zevora
