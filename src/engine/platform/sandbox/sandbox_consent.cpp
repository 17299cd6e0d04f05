/*
 * Decides whether ads may be requested, asking the player through an overlay form and keeping the
 * answer in a JSON file. RequestInfoUpdate has to come first, because it sets regionAsks_, on
 * which the other decisions rest. LoadAndShowFormIfRequired then opens the form only if the region
 * asks and no answer is stored, while ShowPrivacyOptionsForm opens it regardless. Either button
 * ends in answer, which saves, closes the form and calls back; callbacks get an empty optional on
 * success and an error text otherwise.
 */
#include "platform/sandbox/sandbox_consent.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/sandbox/sandbox_overlay.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/main_thread.h"
#include "platform/ui/text.h"

namespace zv {

SandboxConsent::SandboxConsent(const std::string& dataDir, const SandboxSettings& settings,
                               const IReachability* network)
    : path_(dataDir + "/sandbox_consent.json"), settings_(settings), network_(network) {
    std::ifstream in(path_);
    if (!in) return;
    // With exceptions off, broken text parses to a discarded value, which is not an object. Such a
    // file, or one holding {"accepted":"yes"}, leaves accepted_ empty.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("accepted") && j["accepted"].is_boolean())
        accepted_ = j["accepted"].get<bool>();
    else
        Log::Error("SANDBOX CONSENT: " + path_ + " cannot be read - the form will ask again");
}

void SandboxConsent::save() const {
    std::ofstream out(path_, std::ios::trunc);
    nlohmann::json j = {{"accepted", accepted_.value_or(false)}};
    out << j.dump() << '\n';
    if (!out) Log::Error("SANDBOX CONSENT: cannot write " + path_);
}

bool SandboxConsent::CanRequestAds() const {
    // Where the region asks, no answer counts as a refusal; where it does not, even a stored
    // refusal does not block ads.
    return !regionAsks_ || accepted_.value_or(false);
}

void SandboxConsent::RequestInfoUpdate(const ConsentRequest& request, Done done) {
    std::weak_ptr<int> alive = alive_;
    // The network is checked at the time of the call, not when the callback runs, and regionAsks_
    // is updated even when offline.
    bool offline = network_ && network_->Reachability() == NetworkReachability::NotReachable;
    regionAsks_ = settings_.consentRegion == "eea" || request.debugGeographyEea;
    PostAfterFrames(2, [alive, offline, done = std::move(done)] {
        if (alive.expired() || !done) return;
        done(offline ? std::optional<std::string>("sandbox: no network") : std::nullopt);
    });
}

void SandboxConsent::LoadAndShowFormIfRequired(Done done) {
    if (regionAsks_ && !accepted_) {
        showForm(std::move(done));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    // Posted even though there is nothing to ask, so the callback does not run inside this call.
    PostAfterFrames(1, [alive, done = std::move(done)] {
        if (!alive.expired() && done) done(std::nullopt);
    });
}

void SandboxConsent::ShowPrivacyOptionsForm(Done done) {
    showForm(std::move(done));
}

void SandboxConsent::showForm(Done done) {
    if (form_.get()) {
        if (done) done(std::string("a consent form is already showing"));
        return;
    }
    SceneObject* root = overlay::Create("SandboxConsentForm", Color{0.05f, 0.04f, 0.1f, 0.85f});
    if (!root) {
        if (done) done(std::string("no screen to show the form on"));
        return;
    }
    form_ = Weak<SceneObject>(root);
    overlay::Box(root, "Card", AnchorPreset::MiddleCenter, {0, 0}, {920, 1100}, Color::rgb(0xfdf6ff));
    const Color ink = Color::rgb(0x3b2a55);
    overlay::Label(root, "Title", "Your privacy", 80, AnchorPreset::MiddleCenter, {0, 400}, {860, 120}, ink)
        ->bold = true;
    overlay::Label(root, "Line1", "Zevora and its ad partners would like to use", 40,
                   AnchorPreset::MiddleCenter, {0, 230}, {860, 60}, ink);
    overlay::Label(root, "Line2", "your data to show personalised ads.", 40, AnchorPreset::MiddleCenter,
                   {0, 170}, {860, 60}, ink);
    overlay::Label(root, "Line3", "You can change this later with the Privacy button.", 36,
                   AnchorPreset::MiddleCenter, {0, 80}, {860, 60}, Color::rgb(0x7a6a90));
    overlay::Label(root, "Sandbox", "(sandbox consent form)", 32, AnchorPreset::MiddleCenter, {0, -460},
                   {860, 50}, Color::rgb(0x9a8ab0));
    // Both buttons share one callback, and the one pressed moves it out.
    auto shared = std::make_shared<Done>(std::move(done));
    std::weak_ptr<int> alive = alive_;
    overlay::Btn(root, "BtnAccept", "Accept", AnchorPreset::MiddleCenter, {0, -140}, {600, 140},
                 Color::rgb(0x3fb87a), [this, alive, shared] {
                     if (!alive.expired()) answer(true, std::move(*shared));
                 });
    overlay::Btn(root, "BtnRefuse", "Refuse", AnchorPreset::MiddleCenter, {0, -310}, {600, 120},
                 Color::rgb(0x8a8398), [this, alive, shared] {
                     if (!alive.expired()) answer(false, std::move(*shared));
                 });
}

// Takes done by value, so the callback outlives the button closure that held it when the form is
// destroyed. form_ is cleared before done runs, so the callback may open the form again without
// being told one is already showing.
void SandboxConsent::answer(bool accept, Done done) {
    accepted_ = accept;
    save();
    overlay::Destroy(form_.get());
    form_ = {};
    Log::Message(std::string("SANDBOX CONSENT: ") + (accept ? "accepted" : "refused"));
    if (done) done(std::nullopt);
}

}  // namespace zv
