// The adapter over the store purchasing service: starting a purchase, with the latest
// callback per product kept.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/singleton_dont_destroy.h"

namespace zevora {

class Purchaser : public SingletonDontDestroy<Purchaser> {
public:
    using Callback = std::function<void(bool)>;

    std::map<std::string, Callback> productCallbackDict;
    std::map<std::string, Callback> productCallbackRuntimeDict;

    // The store service exists and has initialised.
    bool IsInitialized() const;
    // A failed or cancelled purchase calls nothing back.
    void BuyProductID(const std::string& productId, Callback callback);
};

}  // namespace zevora
