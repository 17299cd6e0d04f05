/*
 * Plays a store account: purchases add to a map of owned products, and each delivery asks the game
 * to acknowledge one. Initialize keeps the delivery callback, and initialisation, purchase,
 * restore and the end of a held purchase all hand products over through deliver. Product answers
 * only after initialisation, and Purchase relies on it to reject unknown ids. Rebind cuts the link
 * to the old run but leaves the account and the scripted behaviour.
 */
#include "platform/sdk/fakes/fake_store.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

void FakeStore::Initialize(const std::vector<ProductDefinition>& products, Initialized onInitialized,
                           Delivered onDelivered) {
    definitions = products;
    onDelivered_ = std::move(onDelivered);
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive, onInitialized = std::move(onInitialized)] {
        if (alive.expired() || !initOk) return;  // a failed initialisation calls nothing back
        // Set before the callback so that it can already query products and buy.
        initialized_ = true;
        if (onInitialized) onInitialized();
        // The ids are copied first because deliver runs game code, which could change owned during
        // the loop.
        std::vector<std::string> ids;
        for (const auto& [id, ack] : owned) ids.push_back(id);
        for (const auto& id : ids) deliver(id);
    });
}

void FakeStore::deliver(const std::string& productId) {
    bool acknowledged = onDelivered_ && onDelivered_(productId);
    // Acknowledgement sticks: once true, a later delivery that returns false does not undo it.
    // Without a callback the product stays pending and is offered again at the next initialisation
    // or restore.
    owned[productId] = owned[productId] || acknowledged;
}

std::optional<ProductInfo> FakeStore::Product(const std::string& productId) const {
    if (!initialized_) return std::nullopt;
    for (const auto& d : definitions)
        if (d.id == productId) {
            ProductInfo info;
            info.id = d.id;
            info.availableToPurchase = true;
            auto p = prices.find(d.id);
            // Only the price text can be scripted; the numeric price and the currency stay fixed.
            info.localizedPriceString = p != prices.end() ? p->second : "$2.99";
            info.localizedPrice = 2.99;
            info.isoCurrencyCode = "USD";
            return info;
        }
    return std::nullopt;
}

// The result says whether the purchase was started, not how it ended. Cancelled, failed and held
// purchases return true too and are counted.
bool FakeStore::Purchase(const std::string& productId) {
    if (!Product(productId)) return false;
    ++purchases;
    // The outcome is copied now, so a command given before the next frame affects only later
    // purchases.
    Outcome o = outcome;
    if (o == Outcome::Hold) {
        held = productId;
        return true;
    }
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive, productId, o] {
        if (alive.expired() || o != Outcome::Ok) return;  // cancel and failure call nothing
        // emplace leaves an existing entry alone, so buying an owned product again keeps its
        // acknowledgement.
        owned.emplace(productId, false);
        deliver(productId);
    });
    return true;
}

bool FakeStore::EndHeld(bool complete) {
    if (held.empty()) return false;
    std::string id = held;
    // Cleared before the delivery, so a held purchase started from the callback is not wiped.
    // Delivery happens inside this call, not a frame later.
    held.clear();
    if (complete) {
        owned.emplace(id, false);
        deliver(id);
    }
    return true;
}

void FakeStore::RestorePurchases(std::function<void(bool)> done) {
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        std::vector<std::string> ids;
        for (const auto& [id, ack] : owned) ids.push_back(id);
        for (const auto& id : ids) deliver(id);
        // The answer comes after the deliveries and is true even when nothing is owned.
        if (done) done(true);
    });
}

void FakeStore::Rebind() {
    // Replacing the token expires the copies held by queued answers, so none of them reaches the
    // old run's callbacks.
    alive_ = std::make_shared<int>(0);
    initialized_ = false;
    onDelivered_ = nullptr;
    held.clear();
}

bool FakeStore::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    const char* usage =
        "fake store: init ok|fail, purchase ok|cancel|fail|hold, complete, cancel, own PRODUCT, forget, "
        "price PRODUCT "
        "TEXT";
    if (words.size() == 2 && words[0] == "init" && (words[1] == "ok" || words[1] == "fail")) {
        initOk = words[1] == "ok";
        return true;
    }
    if (words.size() == 2 && words[0] == "purchase") {
        if (words[1] == "ok")
            outcome = Outcome::Ok;
        else if (words[1] == "cancel")
            outcome = Outcome::Cancel;
        else if (words[1] == "fail")
            outcome = Outcome::Fail;
        else if (words[1] == "hold")
            outcome = Outcome::Hold;
        else
            return Fail(error, usage);
        return true;
    }
    // The word count separates this cancel, which ends a held purchase, from "purchase cancel",
    // which scripts later ones.
    if (words.size() == 1 && (words[0] == "complete" || words[0] == "cancel")) {
        if (!EndHeld(words[0] == "complete")) return Fail(error, "fake store: no purchase is waiting");
        return true;
    }
    if (words.size() == 2 && words[0] == "own") {
        // Marked as acknowledged from the start, yet still delivered at initialisation. A product
        // already pending stays pending.
        owned.emplace(words[1], true);
        return true;
    }
    if (words.size() == 1 && words[0] == "forget") {
        owned.clear();
        return true;
    }
    if (words.size() >= 3 && words[0] == "price") {
        prices[words[1]] = Join(words, 2);
        return true;
    }
    return Fail(error, usage);
}

nlohmann::ordered_json FakeStore::State() const {
    nlohmann::ordered_json own = nlohmann::ordered_json::object();
    for (const auto& [id, ack] : owned) own[id] = ack ? "acknowledged" : "pending";
    const char* o = outcome == Outcome::Ok       ? "ok"
                    : outcome == Outcome::Cancel ? "cancel"
                    : outcome == Outcome::Fail   ? "fail"
                                                 : "hold";
    return {{"initialized", initialized_},
            {"init", initOk ? "ok" : "fail"},
            {"purchase", o},
            {"purchases", purchases},
            {"waiting", held},
            {"owned", own}};
}

}  // namespace zv
