// The adapter over the store purchasing service: the product catalogue, initialisation,
// purchases, deliveries (bought now or delivered again by the store, as after a reinstall)
// and price questions. Deliveries run the product's fixed callback, then the callback of the
// latest request for it; failures and cancellations call nothing back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singleton_dont_destroy.h"
#include "platform/sdk/store.h"

namespace zevora {

class Purchaser : public SingletonDontDestroy<Purchaser> {
  public:
    using Callback = std::function<void(bool)>;
    enum class PurchaseProcessingResult { Complete, Pending };

    std::map<std::string, Callback> productCallbackDict;
    std::map<std::string, Callback> productCallbackRuntimeDict;

    // A second registration of the same id is refused with an error line.
    void AddProductType(zv::ProductType type, const std::string& id, const std::string& idStoreGoogle,
                        const std::string& idStoreApple, Callback callbackPurchase);
    void AddProductConsume(const std::string& id, const std::string& g, const std::string& a, Callback cb);
    void AddProductNonConsume(const std::string& id, const std::string& g, const std::string& a, Callback cb);
    void AddProductSubscription(const std::string& id, const std::string& g, const std::string& a,
                                Callback cb);

    void Init();
    void InitializePurchasing();
    // The store service exists and has initialised.
    bool IsInitialized() const;
    // The callback (when given) replaces the one of an earlier request for the product; an
    // empty one removes it. A failed or cancelled purchase calls nothing back.
    void BuyProductID(const std::string& productId, Callback callback);
    void RestorePurchases();

    std::string GetLocalizedPriceString(const std::string& id) const;
    double GetLocalizedPrice(const std::string& id) const;
    std::string GetIsoCurrencyCode(const std::string& id) const;
    std::string GetTransitionID(const std::string& id) const;
    void DebugLog(const std::string& log) const;
    // No subscription is sold; these answer nothing (false) with the log lines of a store
    // that has no subscription information for the product.
    bool GetSubscriptionInfo(const std::string& id) const;
    bool IsSubscribed(const std::string& sku) const;

    // The store's listener.
    void OnInitialized();
    // Acknowledged (Complete) only once the product's own callback has granted it; anything
    // else stays pending at the store and comes again at the next start.
    PurchaseProcessingResult ProcessPurchase(const std::string& productId);

  private:
    std::vector<zv::ProductDefinition> catalogue_;
    bool initStarted_ = false;
};

}  // namespace zevora
