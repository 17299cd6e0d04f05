/*
 * Imitates a store account: purchases live in owned_, are mirrored to a JSON file and reach the
 * game through the callback given to Initialize. The constructor loads the file; Initialize later
 * marks the store ready and replays what is owned. Purchase opens a dialog whose Buy button
 * records the product and hands it to deliver, where the game's answer can turn a pending purchase
 * into an acknowledged one. Deferred and button callbacks hold a weak copy of alive_, so they do
 * nothing once the store is gone.
 */
#include "platform/sandbox/sandbox_store.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/sandbox/sandbox_overlay.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/main_thread.h"
#include "platform/ui/text.h"

namespace zv {

namespace {
// "Special_Offer" -> "Special Offer".
std::string Title(std::string id) {
    for (char& c : id)
        if (c == '_') c = ' ';
    return id;
}
}  // namespace

SandboxStore::SandboxStore(const std::string& dataDir, const SandboxSettings& settings,
                           const IReachability* network)
    : path_(dataDir + "/sandbox_store.json"), settings_(settings), network_(network) {
    load();
}

void SandboxStore::load() {
    std::ifstream in(path_);
    if (!in) return;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("owned") || !j["owned"].is_object()) {
        Log::Error("SANDBOX STORE: " + path_ + " cannot be read - the sandbox account owns nothing this run");
        return;
    }
    // A state other than "acknowledged" loads as pending, so the product is still owned.
    for (const auto& [id, state] : j["owned"].items())
        owned_[id] = state.is_string() && state.get<std::string>() == "acknowledged";
}

// Rewrites the whole file from owned_, for example {"owned": {"Remove_Ads": "pending"}}. A failed
// write is logged and the state in memory stays.
void SandboxStore::save() const {
    nlohmann::json owned = nlohmann::json::object();
    for (const auto& [id, ack] : owned_) owned[id] = ack ? "acknowledged" : "pending";
    std::ofstream out(path_, std::ios::trunc);
    out << nlohmann::json{{"owned", owned}}.dump(2) << '\n';
    if (!out) Log::Error("SANDBOX STORE: cannot write " + path_);
}

std::string SandboxStore::price(const std::string& productId) const {
    auto p = settings_.storePrices.find(productId);
    return p != settings_.storePrices.end() ? p->second : "$2.99";
}

// The outcome comes ten frames later, not inside this call. With storeInit false, onInitialized is
// not called and initialized_ stays false, so Product gives nothing and Purchase returns false.
void SandboxStore::Initialize(const std::vector<ProductDefinition>& products, Initialized onInitialized,
                              Delivered onDelivered) {
    products_ = products;
    onDelivered_ = std::move(onDelivered);
    std::weak_ptr<int> alive = alive_;
    bool ok = settings_.storeInit;
    PostAfterFrames(10, [this, alive, ok, onInitialized = std::move(onInitialized)] {
        if (alive.expired()) return;
        if (!ok) {
            Log::Warning("SANDBOX STORE: initialisation failed (sandbox settings)");
            return;
        }
        initialized_ = true;
        if (onInitialized) onInitialized();
        std::vector<std::string> ids;
        // The ids are copied first because deliver writes to owned_ and runs game code during the
        // loop.
        for (const auto& [id, ack] : owned_) ids.push_back(id);
        for (const auto& id : ids) deliver(id);
    });
}

void SandboxStore::deliver(const std::string& productId) {
    bool acknowledged = onDelivered_ && onDelivered_(productId);
    // Acknowledgement is one-way: a later false from the callback, or no callback, leaves an
    // acknowledged product as it is, and a pending one stays pending.
    owned_[productId] = owned_[productId] || acknowledged;
    save();
}

std::optional<ProductInfo> SandboxStore::Product(const std::string& productId) const {
    if (!initialized_) return std::nullopt;
    for (const auto& d : products_)
        if (d.id == productId) {
            ProductInfo info;
            info.id = d.id;
            info.availableToPurchase = true;
            info.localizedPriceString = price(d.id);
            info.isoCurrencyCode = "USD";
            // Pending purchases have a receipt too: the test is for the entry, not for its flag.
            info.receipt = owned_.count(d.id) ? "sandbox-receipt" : "";
            return info;
        }
    return std::nullopt;
}

void SandboxStore::closeDialog() {
    overlay::Destroy(dialog_.get());
    dialog_ = {};
}

// True means that a dialog was opened, not that anything was bought; the offline notice returns
// true as well. False comes back for an unknown product, before initialisation, while a dialog is
// open or when the overlay cannot be made.
bool SandboxStore::Purchase(const std::string& productId) {
    if (!Product(productId) || dialog_.get()) return false;
    SceneObject* root = overlay::Create("SandboxStoreDialog", Color{0.05f, 0.04f, 0.1f, 0.8f});
    if (!root) return false;
    dialog_ = Weak<SceneObject>(root);
    const Color ink = Color::rgb(0x2b2b3a);
    overlay::Box(root, "Sheet", AnchorPreset::MiddleCenter, {0, 0}, {900, 820}, Color::rgb(0xf5f5f7));
    overlay::Label(root, "StoreName", "Sandbox Store", 44, AnchorPreset::MiddleCenter, {0, 320}, {820, 70},
                   Color::rgb(0x4a7bd6))
        ->bold = true;
    std::weak_ptr<int> alive = alive_;
    // A null network_ counts as online.
    bool offline = network_ && network_->Reachability() == NetworkReachability::NotReachable;
    if (offline) {
        overlay::Label(root, "Title", "Purchase failed", 72, AnchorPreset::MiddleCenter, {0, 150}, {820, 110},
                       ink)
            ->bold = true;
        overlay::Label(root, "Why", "No network connection.", 44, AnchorPreset::MiddleCenter, {0, 20},
                       {820, 70}, ink);
        overlay::Btn(root, "BtnOK", "OK", AnchorPreset::MiddleCenter, {0, -220}, {500, 130},
                     Color::rgb(0x4a7bd6), [this, alive] {
                         if (!alive.expired()) closeDialog();
                     });
        return true;
    }
    bool owned = owned_.count(productId) > 0;
    overlay::Label(root, "Title", Title(productId), 76, AnchorPreset::MiddleCenter, {0, 170}, {820, 110}, ink)
        ->bold = true;
    overlay::Label(root, "Price", owned ? "Already owned" : price(productId) + "  (test price)", 50,
                   AnchorPreset::MiddleCenter, {0, 50}, {820, 80}, ink);
    overlay::Label(root, "Note", "No money is charged in the sandbox.", 34, AnchorPreset::MiddleCenter,
                   {0, -40}, {820, 60}, Color::rgb(0x77778a));
    overlay::Btn(root, "BtnStoreBuy", "Buy", AnchorPreset::MiddleCenter, {0, -170}, {600, 140},
                 Color::rgb(0x3fb87a), [this, alive, productId] {
                     if (alive.expired()) return;
                     closeDialog();
                     Log::Message("SANDBOX STORE: bought \"" + productId + "\"");
                     // Saved as pending before delivery, so a run that ends inside the game's
                     // callback still has the purchase to deliver next time. emplace keeps an
                     // existing flag, so buying an owned product again does not reset its
                     // acknowledgement.
                     owned_.emplace(productId, false);
                     save();
                     deliver(productId);
                 });
    overlay::Btn(root, "BtnStoreCancel", "Cancel", AnchorPreset::MiddleCenter, {0, -320}, {600, 110},
                 Color::rgb(0x9a9aa8), [this, alive] {
                     if (alive.expired()) return;
                     Log::Message("SANDBOX STORE: purchase cancelled");
                     closeDialog();
                 });
    return true;
}

// Owned products go through deliver again, acknowledged or not, and done then gets true even when
// nothing is owned.
void SandboxStore::RestorePurchases(std::function<void(bool)> done) {
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(5, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        std::vector<std::string> ids;
        for (const auto& [id, ack] : owned_) ids.push_back(id);
        for (const auto& id : ids) deliver(id);
        if (done) done(true);
    });
}

}  // namespace zv
