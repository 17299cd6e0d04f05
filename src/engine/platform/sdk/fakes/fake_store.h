// Scriptable store for tests and the automation script. Answers arrive one frame later.
// Owned products survive a restart of the game (the fake outlives it, as a store account
// does) and are delivered again at every initialisation.
// Words (after "fake store"):
//   init ok|fail           how later initialisations end (default ok)
//   purchase ok|cancel|fail|hold   how later purchases end (default ok); a held purchase
//                          waits for "fake store complete" or "fake store cancel"
//   complete / cancel      the held purchase ends
//   own PRODUCT            the account already owns PRODUCT (delivered at the next init)
//   forget                 the account owns nothing
//   price PRODUCT TEXT     the localized price shown for PRODUCT (default "$2.99")
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/store.h"

namespace zv {

class FakeStore final : public IStore {
  public:
    static constexpr const char* kName = "store";
    enum class Outcome { Ok, Cancel, Fail, Hold };

    void Initialize(const std::vector<ProductDefinition>& products, Initialized onInitialized,
                    Delivered onDelivered) override;
    bool IsInitialized() const override { return initialized_; }
    bool Purchase(const std::string& productId) override;
    std::optional<ProductInfo> Product(const std::string& productId) const override;
    void RestorePurchases(std::function<void(bool)> done) override;
    std::string PlatformName() const override { return "FakeStore"; }

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    void Rebind();
    bool EndHeld(bool complete);

    bool initOk = true;
    Outcome outcome = Outcome::Ok;
    std::map<std::string, std::string> prices;

    // The account: owned products and whether each purchase was acknowledged.
    std::map<std::string, bool> owned;
    int purchases = 0;
    std::vector<ProductDefinition> definitions;
    std::string held;

  private:
    void deliver(const std::string& productId);
    bool initialized_ = false;
    Delivered onDelivered_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
