/*
 * Plays the part of an ad network: it answers load requests after a short delay and draws its test
 * ads as overlays. A full-screen ad goes from loading to ready to shown, and showing it uses up
 * the ready state, so the next one needs a new load. Both full-screen formats share showing_, so
 * one is open at a time, while the banner has its own state. Results go to listener_, and
 * impressions are also appended to a file.
 */
#include "platform/sandbox/sandbox_ad_mediation.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"
#include "platform/sandbox/sandbox_overlay.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/main_thread.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {

namespace {
const Color kBackdrop{0.05f, 0.04f, 0.1f, 0.96f};
const Color kCard = Color::rgb(0x2d2350);
const Color kAccent = Color::rgb(0xff6fa8);
const Color kGrey = Color::rgb(0x6d6a80);
constexpr int kLoadFrames = 30;  // half a second at 60 frames a second
}  // namespace

SandboxAdMediation::SandboxAdMediation(const std::string& dataDir, const SandboxSettings& settings)
    : impressions_(dataDir + "/ad_impressions.jsonl"), settings_(settings) {}

// Answers arrive 30 frames later, never inside the call that asked, as with a real network. The
// weak token tells whether this object still exists when the callback runs, and the listener is
// looked up then, so one set in the meantime gets the answer.
void SandboxAdMediation::later(double, std::function<void(IAdMediationListener&)> fn) {
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(kLoadFrames, [this, alive, fn = std::move(fn)] {
        if (!alive.expired() && listener_) fn(*listener_);
    });
}

void SandboxAdMediation::ValidateIntegration() {
    Log::Message("SANDBOX ADS: integration checked - sandbox network");
}

void SandboxAdMediation::Init(const std::string& appKey) {
    Log::Message("SANDBOX ADS: initialised with application key \"" + appKey + "\"");
    later(0, [](IAdMediationListener& l) { l.OnInitialized(); });
}

void SandboxAdMediation::LoadInterstitial() {
    // A second request while an ad is loading or waiting to be shown is dropped without a
    // callback.
    if (interReady_ || interLoading_) return;
    interLoading_ = true;
    later(0.5, [this](IAdMediationListener& l) {
        // Cleared before the fill check, so a request that found no ad can be made again.
        interLoading_ = false;
        if (!settings_.adsFill) {
            l.OnInterstitialLoadFailed("sandbox: no fill");
            return;
        }
        // Set before the callback, so a listener may show the ad straight from
        // OnInterstitialReady.
        interReady_ = true;
        l.OnInterstitialReady();
    });
}

void SandboxAdMediation::LoadRewardedVideo() {
    if (rewardedReady_ || rewardedLoading_) return;
    rewardedLoading_ = true;
    later(0.5, [this](IAdMediationListener& l) {
        rewardedLoading_ = false;
        if (!settings_.adsFill) {
            l.OnRewardedUnavailable();
            return;
        }
        // As with interstitials, the ad must count as ready before the listener hears of it, or
        // showing it from the callback would be refused.
        rewardedReady_ = true;
        l.OnRewardedAvailable();
    });
}

void SandboxAdMediation::impression(const std::string& unit) {
    ImpressionData d;
    d.country = "XX";
    d.adUnit = unit;
    d.placement = "DefaultPlacement";
    d.adNetwork = "sandbox";
    d.instanceName = "sandbox_" + unit;
    d.revenue = settings_.adsRevenue;
    d.encryptedCpm = "sandbox";
    nlohmann::ordered_json j = JsonLineRecord("impression", unit);
    j["network"] = d.adNetwork;
    j["revenue"] = settings_.adsRevenue;
    j["currency"] = "USD";
    // Written to the file whether or not a listener is set.
    impressions_.Append(j);
    if (listener_) listener_->OnImpression(d);
}

void SandboxAdMediation::ShowInterstitial() {
    // A refused show leaves interReady_ as it was, so an ad that was ready can still be shown
    // later. The failure is posted rather than reported from inside this call.
    if (!interReady_ || showing_.get() || settings_.adsFailShow) {
        later(0, [](IAdMediationListener& l) { l.OnInterstitialShowFailed("sandbox: show failed"); });
        return;
    }
    interReady_ = false;
    SceneObject* root = overlay::Create("SandboxInterstitial", kBackdrop);
    if (!root) return;
    showing_ = Weak<SceneObject>(root);
    overlay::Box(root, "Card", AnchorPreset::MiddleCenter, {0, 0}, {900, 1300}, kCard);
    overlay::Label(root, "Badge", "TEST AD", 60, AnchorPreset::MiddleCenter, {0, 520}, {600, 90}, kAccent)
        ->bold = true;
    overlay::Label(root, "Title", "Interstitial", 96, AnchorPreset::MiddleCenter, {0, 150}, {860, 140})
        ->bold = true;
    overlay::Label(root, "Note", "Sandbox ad network - nothing is bought or tracked", 38,
                   AnchorPreset::MiddleCenter, {0, -20}, {860, 80}, Color::rgb(0xcfc8ea));
    Text* wait = overlay::Label(root, "Wait", "", 40, AnchorPreset::UpperRight, {-200, -120}, {320, 80},
                                Color::rgb(0xcfc8ea));
    std::weak_ptr<int> alive = alive_;
    Button* close = overlay::Btn(root, "BtnCloseAd", "X", AnchorPreset::UpperRight, {-120, -120}, {130, 130},
                                 kGrey, [this, alive] {
                                     if (alive.expired()) return;
                                     overlay::Destroy(showing_.get());
                                     // Emptied before the listener is told, so showing another ad
                                     // from OnInterstitialClosed is not refused because of this
                                     // one.
                                     showing_ = {};
                                     if (listener_) listener_->OnInterstitialClosed();
                                 });
    // Hidden at first; the clock below reveals it after kInterCloseAfter seconds, so the ad cannot
    // be closed earlier with this button.
    close->object().SetActive(false);
    auto* clock = root->AddComponent<OverlayClock>();
    // The tick holds weak references and checks them at each use, so it does not depend on the
    // widgets still existing.
    Weak<SceneObject> closeObj(&close->object());
    Weak<Text> waitText(wait);
    clock->tick = [closeObj, waitText](double t) {
        if (t >= kInterCloseAfter) {
            if (SceneObject* c = closeObj.get()) c->SetActive(true);
            if (Text* w = waitText.get()) w->object().SetActive(false);
        } else if (Text* w = waitText.get()) {
            // Rounded up, so 2.3 seconds left reads "Close in 3" and the text never shows 0.
            w->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(kInterCloseAfter - t))));
        }
    };
    // The listener hears that the ad opened and was shown before it gets the impression.
    if (listener_) {
        listener_->OnInterstitialOpened();
        listener_->OnInterstitialShowSucceeded();
    }
    impression("interstitial");
}

void SandboxAdMediation::ShowRewardedVideo() {
    if (!rewardedReady_ || showing_.get() || settings_.adsFailShow) {
        later(0, [](IAdMediationListener& l) { l.OnRewardedShowFailed("sandbox: show failed"); });
        return;
    }
    rewardedReady_ = false;
    SceneObject* root = overlay::Create("SandboxRewarded", kBackdrop);
    if (!root) return;
    showing_ = Weak<SceneObject>(root);
    overlay::Box(root, "Card", AnchorPreset::MiddleCenter, {0, 0}, {900, 1300}, kCard);
    overlay::Label(root, "Badge", "TEST AD", 60, AnchorPreset::MiddleCenter, {0, 520}, {600, 90}, kAccent)
        ->bold = true;
    overlay::Label(root, "Title", "Rewarded video", 90, AnchorPreset::MiddleCenter, {0, 300}, {860, 130})
        ->bold = true;
    Text* count =
        overlay::Label(root, "Countdown", "5", 220, AnchorPreset::MiddleCenter, {0, 40}, {400, 260});
    count->bold = true;
    Text* hint = overlay::Label(root, "Hint", "Watch to the end for your reward", 42,
                                AnchorPreset::MiddleCenter, {0, -170}, {860, 80}, Color::rgb(0xcfc8ea));
    Image* back =
        overlay::Box(root, "BarBack", AnchorPreset::MiddleCenter, {0, -300}, {700, 36}, Color::rgb(0x17122c));
    Image* bar = overlay::Box(&back->object(), "Bar", AnchorPreset::MiddleLeft, {0, 0}, {0, 36}, kAccent);
    // With the pivot on the left edge the bar grows to the right as its width rises from 0.
    bar->object().rect().pivot = {0, 0.5f};

    // Shared by the close button and the clock: the clock sets it when the reward is earned, and
    // the button reads it to tell an early close from a finished one.
    auto paid = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = alive_;
    // Unlike the interstitial's, this button works from the start; closing early destroys the
    // overlay and brings OnRewardedClosed without OnRewardedPaid.
    overlay::Btn(root, "BtnCloseAd", "X", AnchorPreset::UpperRight, {-120, -120}, {130, 130}, kGrey,
                 [this, alive, paid] {
                     if (alive.expired()) return;
                     overlay::Destroy(showing_.get());
                     showing_ = {};
                     if (!*paid) Log::Message("SANDBOX ADS: rewarded video closed early - no reward");
                     if (listener_) listener_->OnRewardedClosed();
                 });
    auto* clock = root->AddComponent<OverlayClock>();
    Weak<Text> countText(count), hintText(hint);
    Weak<Image> barImage(bar);
    clock->tick = [this, alive, paid, countText, hintText, barImage](double t) {
        double left = kRewardedSeconds - t;
        // The full width of 700 matches the bar's background: halfway through the video it is 350,
        // and min() holds it at 700 once the time is over.
        if (Image* b = barImage.get())
            b->object().rect().sizeDelta.x = static_cast<float>(700 * std::min(1.0, t / kRewardedSeconds));
        if (left > 0) {
            // Rounded up, so 4.2 seconds left shows 5 and the count reaches 1 during the last
            // second.
            if (Text* c = countText.get()) c->SetText(std::to_string(static_cast<int>(std::ceil(left))));
            return;
        }
        // The clock goes on ticking while the finished ad stays open, so the flag limits the
        // reward to one per showing.
        if (*paid || alive.expired()) return;
        *paid = true;
        if (Text* c = countText.get()) c->SetText("Done!");
        if (Text* h = hintText.get()) h->SetText("Reward earned - close to go back to the game");
        if (listener_) listener_->OnRewardedPaid();
    };
    if (listener_) listener_->OnRewardedOpened();
    impression("rewarded_video");
}

void SandboxAdMediation::LoadBanner(BannerSize, BannerPosition) {
    later(0.5, [this](IAdMediationListener& l) {
        if (!settings_.adsFill) {
            l.OnBannerLoadFailed("sandbox: no fill");
            return;
        }
        // Remembered even while the banner is hidden, so a later DisplayBanner can build it
        // without another load.
        bannerLoaded_ = true;
        // A loaded banner shows itself, unless the game hid it for good.
        if (!bannerHidden_) buildBanner();
        l.OnBannerLoaded();
        impression("banner");
    });
}

void SandboxAdMediation::buildBanner() {
    // Loading or displaying again while a banner is up keeps the existing one, so two are never
    // stacked.
    if (banner_.get()) return;
    SceneObject* root = overlay::Create("SandboxBanner", Color{0, 0, 0, 0}, false);
    if (!root) return;
    banner_ = Weak<SceneObject>(root);
    Image* strip = overlay::Box(root, "Strip", AnchorPreset::LowerCenter, {0, 0}, {0, kBannerHeight},
                                Color::rgb(0x22304a));
    // Anchors from 0 to 1 stretch the strip across the width of its parent, so the width in
    // sizeDelta is 0; the pivot at the bottom makes it rise kBannerHeight from the lower edge.
    strip->object().rect().anchorMin = {0, 0};
    strip->object().rect().anchorMax = {1, 0};
    strip->object().rect().pivot = {0.5f, 0};
    strip->object().rect().sizeDelta = {0, kBannerHeight};
    overlay::Label(&strip->object(), "Badge", "AD", 40, AnchorPreset::MiddleLeft, {80, 0}, {100, 60}, kAccent)
        ->bold = true;
    overlay::Label(&strip->object(), "Text", "Test banner - sandbox ad network", 44,
                   AnchorPreset::MiddleCenter, {40, 0}, {800, 80});
}

void SandboxAdMediation::DisplayBanner() {
    // Before the load has finished this only lifts the hiding, and the load callback then builds
    // the banner.
    bannerHidden_ = false;
    if (bannerLoaded_) buildBanner();
}

void SandboxAdMediation::HideBanner() {
    // Also holds for a load still under way, whose callback then builds nothing. bannerLoaded_ is
    // kept, so DisplayBanner can bring the banner back.
    bannerHidden_ = true;
    overlay::Destroy(banner_.get());
    banner_ = {};
}

}  // namespace zv
