/*
 * Keeps the product catalogue and two callback maps, both keyed by the game's product id, and sits
 * between them and the store service. Products are added first, then Init hands the catalogue over
 * once, and from then on the store answers through OnInitialized and ProcessPurchase. BuyProductID
 * only files the request's callback and starts the purchase; the granting happens in
 * ProcessPurchase, whether or not a request came before it. The store is looked up afresh on each
 * use, so a build without one gets log lines and empty answers.
 */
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

void Purchaser::AddProductType(zv::ProductType type, const std::string& id, const std::string& idStoreGoogle,
                               const std::string& idStoreApple, Callback callbackPurchase) {
    // The first registration wins. The test comes before either container is touched, so the
    // catalogue and the callback map keep the same set of ids.
    if (productCallbackDict.count(id)) {
        zv::Log::Error("Purchaser: product \"" + id + "\" is registered twice");
        return;
    }
    // One store per build: the Google id on this platform; the Apple id is the same product.
    (void)idStoreApple;
    // The game's id is what the callback maps and later questions use; the Google id only travels
    // inside the catalogue entry.
    catalogue_.push_back({id, type, idStoreGoogle});
    productCallbackDict[id] = std::move(callbackPurchase);
}

void Purchaser::AddProductConsume(const std::string& id, const std::string& g, const std::string& a,
                                  Callback cb) {
    AddProductType(zv::ProductType::Consumable, id, g, a, std::move(cb));
}
void Purchaser::AddProductNonConsume(const std::string& id, const std::string& g, const std::string& a,
                                     Callback cb) {
    AddProductType(zv::ProductType::NonConsumable, id, g, a, std::move(cb));
}
void Purchaser::AddProductSubscription(const std::string& id, const std::string& g, const std::string& a,
                                       Callback cb) {
    AddProductType(zv::ProductType::Subscription, id, g, a, std::move(cb));
}

void Purchaser::Init() {
    if (!IsInitialized()) InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
    zv::IStore* store = Store();
    // initStarted_ covers the time between the request and the store reporting itself ready, when
    // IsInitialized is still false and a second call would start it again. It is never cleared, so
    // products have to be added before the first call that finds a store.
    if (!store || IsInitialized() || initStarted_) return;
    initStarted_ = true;
    // The store keeps these callbacks and may run them after this component is gone. The weak
    // handle then yields null and the delivery is answered with false, so it is not acknowledged
    // without having been granted.
    zv::Weak<Purchaser> self(this);
    store->Initialize(
        catalogue_,
        [self] {
            if (Purchaser* p = self.get()) p->OnInitialized();
        },
        [self](const std::string& productId) {
            Purchaser* p = self.get();
            return p && p->ProcessPurchase(productId) == PurchaseProcessingResult::Complete;
        });
}

bool Purchaser::IsInitialized() const {
    zv::IStore* store = Store();
    return store && store->IsInitialized();
}

void Purchaser::OnInitialized() {
    zv::Log::Message("OnInitialized: PASS");
}

void Purchaser::BuyProductID(const std::string& productId, Callback callback) {
    // The callback is filed before the readiness checks, so it replaces or removes the earlier one
    // even when the purchase cannot start, and a later delivery of the product runs it.
    if (callback)
        productCallbackRuntimeDict[productId] = std::move(callback);
    else
        productCallbackRuntimeDict.erase(productId);
    if (!IsInitialized()) {
        zv::Log::Message("BuyProductID FAIL. Not initialized.");
        return;
    }
    // No null test is needed here, since IsInitialized is true only when the store exists. The
    // price getters below rely on the same rule.
    zv::IStore* store = Store();
    auto product = store->Product(productId);
    if (product && product->availableToPurchase) {
        zv::Log::Message("Purchasing product asychronously: '" + product->id + "'");
        store->Purchase(productId);
    } else {
        zv::Log::Message(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
    }
}

Purchaser::PurchaseProcessingResult Purchaser::ProcessPurchase(const std::string& productId) {
    zv::Log::Message("ProcessPurchase purchase !!!");
    // Without a fixed callback nothing can grant the product, so it is left pending and the
    // request's callback is not run either.
    auto fixed = productCallbackDict.find(productId);
    if (fixed == productCallbackDict.end() || !fixed->second) {
        zv::Log::Warning("ProcessPurchase: no product \"" + productId + "\" in the catalogue; left pending");
        return PurchaseProcessingResult::Pending;
    }
    // The grant comes before the request's callback, so a screen reacting to the purchase already
    // sees the product as owned.
    fixed->second(true);
    auto runtime = productCallbackRuntimeDict.find(productId);
    if (runtime != productCallbackRuntimeDict.end() && runtime->second) {
        // The copy also keeps the function alive while it runs: if it calls BuyProductID for the
        // same product, the map entry is replaced or erased under it.
        Callback cb = runtime->second;  // stays stored for a later delivery
        cb(true);
    }
    return PurchaseProcessingResult::Complete;
}

void Purchaser::RestorePurchases() {
    zv::IStore* store = Store();
    if (!IsInitialized()) {
        zv::Log::Message("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Restoring goes ahead only when the store names itself as Apple's. The result given to the
    // callback is merely logged and grants nothing by itself.
    if (store->PlatformName() != "AppleAppStore") {
        zv::Log::Message("RestorePurchases FAIL. Not supported on this platform. Current = " +
                         store->PlatformName());
        return;
    }
    zv::Log::Message("RestorePurchases started ...");
    store->RestorePurchases([](bool result) {
        zv::Log::Message(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                         ". If no further messages, no purchases available to restore.");
    });
}

// Like the getters after it, this asks the store on each call and gives an empty value (0 for the
// number) both before initialisation and for an unknown id, so callers cannot tell the two apart.
std::string Purchaser::GetLocalizedPriceString(const std::string& id) const {
    zv::IStore* store = Store();
    if (!IsInitialized()) return "";
    auto p = store->Product(id);
    return p ? p->localizedPriceString : "";
}

double Purchaser::GetLocalizedPrice(const std::string& id) const {
    zv::IStore* store = Store();
    if (!IsInitialized()) return 0;
    auto p = store->Product(id);
    return p ? p->localizedPrice : 0;
}

std::string Purchaser::GetIsoCurrencyCode(const std::string& id) const {
    zv::IStore* store = Store();
    if (!IsInitialized()) return "";
    auto p = store->Product(id);
    return p ? p->isoCurrencyCode : "";
}

std::string Purchaser::GetTransitionID(const std::string& id) const {
    zv::IStore* store = Store();
    if (!IsInitialized()) return "";
    auto p = store->Product(id);
    return p ? p->transactionId : "";
}

bool Purchaser::GetSubscriptionInfo(const std::string& id) const {
    for (const auto& p : catalogue_) {
        if (p.id != id) continue;
        if (p.type != zv::ProductType::Subscription) {
            zv::Log::Message("Couldn't get subscription info: this product is not a subscription product.");
            return false;
        }
        zv::IStore* store = Store();
        // The store is asked only once it is ready; otherwise the empty optional leads to the same
        // log line as a product without a receipt.
        auto info = store && IsInitialized() ? store->Product(id) : std::nullopt;
        if (!info || info->receipt.empty()) {
            zv::Log::Message("Couldn't get subscription info: this product doesn't have a valid receipt.");
            return false;
        }
        return false;  // the store services of this build carry no subscription records
    }
    return false;
}

bool Purchaser::IsSubscribed(const std::string& sku) const {
    return GetSubscriptionInfo(sku);
}

void Purchaser::DebugLog(const std::string& log) const {
    zv::Log::Message(log);
}

}  // namespace zevora
