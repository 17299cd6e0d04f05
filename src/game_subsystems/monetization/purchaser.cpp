#include "monetization/purchaser.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/services.h"

namespace zevora {

namespace {
zv::IStore* Store() {
    auto* services = zv::engine().service<zv::Services>();
    return services ? services->store : nullptr;
}
}  // namespace

bool Purchaser::IsInitialized() const {
    zv::IStore* store = Store();
    return store && store->IsInitialized();
}

void Purchaser::BuyProductID(const std::string& productId, Callback callback) {
    if (callback)
        productCallbackRuntimeDict[productId] = std::move(callback);
    else
        productCallbackRuntimeDict.erase(productId);
    if (!IsInitialized()) {
        zv::Log::Message("BuyProductID FAIL. Not initialized.");
        return;
    }
    zv::IStore* store = Store();
    auto product = store->Product(productId);
    if (product && product->availableToPurchase) {
        zv::Log::Message("Purchasing product asychronously: '" + product->id + "'");
        store->Purchase(productId);
    } else {
        zv::Log::Message(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
}

}  // namespace zevora
