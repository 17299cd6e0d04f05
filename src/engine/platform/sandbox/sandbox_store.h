// The desktop's store: a purchase dialog over the game (Buy or Cancel) with test prices.
// Owned products are kept in <dataDir>/sandbox_store.json with whether each purchase was
// acknowledged, and are delivered again at every initialisation, as a real store does
// after a reinstall. Cancel calls nothing back; without network the dialog says the
// purchase failed and nothing is called back either.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sandbox/sandbox_settings.h"
#include "platform/scene/object.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/store.h"

namespace zv {

class SceneObject;

class SandboxStore final : public IStore {
  public:
    SandboxStore(const std::string& dataDir, const SandboxSettings& settings, const IReachability* network);

    void Initialize(const std::vector<ProductDefinition>& products, Initialized onInitialized,
                    Delivered onDelivered) override;
    bool IsInitialized() const override { return initialized_; }
    bool Purchase(const std::string& productId) override;
    std::optional<ProductInfo> Product(const std::string& productId) const override;
    void RestorePurchases(std::function<void(bool)> done) override;
    std::string PlatformName() const override { return "SandboxStore"; }

  private:
    void deliver(const std::string& productId);
    void closeDialog();
    void load();
    void save() const;
    std::string price(const std::string& productId) const;

    std::string path_;
    SandboxSettings settings_;
    const IReachability* network_;
    std::vector<ProductDefinition> products_;
    std::map<std::string, bool> owned_;  // product id -> acknowledged
    bool initialized_ = false;
    Delivered onDelivered_;
    Weak<SceneObject> dialog_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
