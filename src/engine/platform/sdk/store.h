// The store purchasing service for the game's two one-time products, "Remove_Ads" and
// "Special_Offer" (both non-consumable), for the purchase adapter.
//
// Deliveries are reported on success only: a cancelled or failed purchase, or a failed
// initialisation, calls nothing back (the service logs it). Owned non-consumables are
// delivered again after initialisation, as a real store does after a reinstall.
// A delivery is acknowledged only when the game's handler answers true; an unacknowledged
// purchase stays pending and is delivered again at the next initialisation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;  // the game's product id
    ProductType type = ProductType::NonConsumable;
    std::string storeId;  // the id at the store (a build setting)
};

struct ProductInfo {
    std::string id;
    bool availableToPurchase = false;
    std::string localizedPriceString;  // "" while unknown
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string transactionId;
    std::string receipt;
};

class IStore {
  public:
    virtual ~IStore() = default;
    using Initialized = std::function<void()>;
    using Delivered = std::function<bool(const std::string& productId)>;

    virtual void Initialize(const std::vector<ProductDefinition>& products, Initialized onInitialized,
                            Delivered onDelivered) = 0;
    virtual bool IsInitialized() const = 0;
    // Starts a purchase; false (and a log line) when the product is unknown or not on sale.
    virtual bool Purchase(const std::string& productId) = 0;
    virtual std::optional<ProductInfo> Product(const std::string& productId) const = 0;
    // Where the store supports it; restored products arrive through onDelivered.
    // `done` runs only when the store answered.
    virtual void RestorePurchases(std::function<void(bool)> done) = 0;
    virtual std::string PlatformName() const = 0;
};

}  // namespace zv
