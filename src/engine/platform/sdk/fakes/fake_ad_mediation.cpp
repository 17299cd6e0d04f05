/*
 * Plays the part of an ad service whose results can be scripted. A load sets a loading flag, and a
 * posted callback later turns it into a ready ad or a failure, depending on fill. A show uses up
 * the ready ad, marks it in showing, reports the opening in one posted step and the closing in
 * another, unless the outcome is Hold. Command changes the script and ends held ads, while State
 * gives the current picture as JSON.
 */
#include "platform/sdk/fakes/fake_ad_mediation.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

namespace {
const char* OutcomeName(FakeAdMediation::Outcome o) {
    switch (o) {
        case FakeAdMediation::Outcome::Complete:
            return "complete";
        case FakeAdMediation::Outcome::Close:
            return "close";
        case FakeAdMediation::Outcome::Fail:
            return "fail";
        case FakeAdMediation::Outcome::Hold:
            return "hold";
    }
    return "?";
}
}  // namespace

// Delivers fn a frame later, so listeners are not called from inside the request itself. The token
// is tested before listener_ because this may be gone by then. With no listener attached at that
// moment fn is dropped whole, including the state changes it makes.
void FakeAdMediation::post(std::function<void(IAdMediationListener&)> fn) {
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive, fn = std::move(fn)] {
        if (alive.expired() || !listener_) return;
        fn(*listener_);
    });
}

void FakeAdMediation::Init(const std::string& key) {
    appKey = key;
    std::weak_ptr<int> alive = alive_;
    post([this](IAdMediationListener& l) {
        initialized = true;
        l.OnInitialized();
    });
}

void FakeAdMediation::LoadInterstitial() {
    ++interLoads;
    // The request is counted above even when it is ignored here, because an ad is ready or on its
    // way.
    if (interReady_ || interLoading_) return;
    interLoading_ = true;
    post([this](IAdMediationListener& l) {
        // Cleared before the listener is told, so a handler may ask for another load at once. fill
        // is read now, not when the load was requested.
        interLoading_ = false;
        if (fill) {
            interReady_ = true;
            l.OnInterstitialReady();
        } else {
            l.OnInterstitialLoadFailed("no fill");
        }
    });
}

void FakeAdMediation::LoadRewardedVideo() {
    ++rewardedLoads;
    if (rewardedReady_ || rewardedLoading_) return;
    rewardedLoading_ = true;
    post([this](IAdMediationListener& l) {
        rewardedLoading_ = false;
        if (fill) {
            rewardedReady_ = true;
            l.OnRewardedAvailable();
        } else {
            // Unlike the interstitial, a rewarded video without fill is reported with no error
            // text.
            l.OnRewardedUnavailable();
        }
    });
}

void FakeAdMediation::LoadBanner(BannerSize, BannerPosition) {
    ++bannerLoads;
    // Banners have no loading guard, so two calls bring two callbacks. A load without fill leaves
    // an earlier banner's flags as they were.
    post([this](IAdMediationListener& l) {
        if (fill) {
            bannerLoaded = bannerVisible = true;  // a loaded banner shows itself
            l.OnBannerLoaded();
        } else {
            l.OnBannerLoadFailed("no fill");
        }
    });
}

void FakeAdMediation::impression(const std::string& unit) {
    // Checked again although post has done so, since a handler called just before may have
    // detached the listener.
    if (!listener_) return;
    ImpressionData d;
    d.country = "DE";
    d.adUnit = unit;
    d.placement = "DefaultPlacement";
    d.adNetwork = "fake_network";
    d.instanceName = "fake_" + unit;
    d.revenue = revenue;
    d.encryptedCpm = "fake-ecpm";
    listener_->OnImpression(d);
}

void FakeAdMediation::ShowInterstitial() {
    // One ad at a time: asking for an interstitial while a rewarded video is showing fails, but
    // the loaded interstitial stays ready and the show is not counted.
    if (!interReady_ || !showing.empty()) {
        post([](IAdMediationListener& l) { l.OnInterstitialShowFailed("not ready"); });
        return;
    }
    ++interShows;
    interReady_ = false;
    // Copied now, so a later command does not alter a show already under way. A scripted failure
    // still counts as a show and uses up the ad.
    Outcome outcome = interOutcome;
    if (outcome == Outcome::Fail) {
        post([](IAdMediationListener& l) { l.OnInterstitialShowFailed("scripted failure"); });
        return;
    }
    // Set before the opening is posted, so a second show in the same frame is refused.
    showing = "interstitial";
    post([this, outcome](IAdMediationListener& l) {
        l.OnInterstitialOpened();
        l.OnInterstitialShowSucceeded();
        impression("interstitial");
        if (outcome != Outcome::Hold) finish("interstitial", outcome);
    });
}

void FakeAdMediation::ShowRewardedVideo() {
    if (!rewardedReady_ || !showing.empty()) {
        post([](IAdMediationListener& l) { l.OnRewardedShowFailed("not available"); });
        return;
    }
    ++rewardedShows;
    rewardedReady_ = false;
    Outcome outcome = rewardedOutcome;
    if (outcome == Outcome::Fail) {
        post([](IAdMediationListener& l) { l.OnRewardedShowFailed("scripted failure"); });
        return;
    }
    // This word, not the "rewarded_video" unit of the impression, is what finish and FinishHeld
    // compare.
    showing = "rewarded";
    post([this, outcome](IAdMediationListener& l) {
        l.OnRewardedOpened();
        impression("rewarded_video");
        if (outcome != Outcome::Hold) finish("rewarded", outcome);
    });
}

void FakeAdMediation::finish(const std::string& what, Outcome outcome) {
    post([this, what, outcome](IAdMediationListener& l) {
        // A second finish queued for the same ad finds showing already cleared and does nothing,
        // so the close is reported once.
        if (showing != what) return;
        showing.clear();
        if (what == "interstitial") {
            l.OnInterstitialClosed();
            return;
        }
        // The reward comes before the close, so a close handler can already know whether it was
        // earned.
        if (outcome == Outcome::Complete) l.OnRewardedPaid();
        l.OnRewardedClosed();
    });
}

bool FakeAdMediation::FinishHeld(bool paid) {
    if (showing.empty()) return false;
    // An interstitial has no reward, so it can be closed but not watched.
    if (paid && showing != "rewarded") return false;
    finish(showing, paid ? Outcome::Complete : Outcome::Close);
    return true;
}

void FakeAdMediation::Rebind() {
    // Replacing the token expires the one held by callbacks already queued. They will no longer
    // clear the loading flags, so these are reset below; the script and the counters stay.
    alive_ = std::make_shared<int>(0);
    listener_ = nullptr;
    showing.clear();
    interReady_ = rewardedReady_ = interLoading_ = rewardedLoading_ = false;
    bannerLoaded = bannerVisible = false;
    initialized = false;
}

bool FakeAdMediation::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    const char* usage =
        "fake ads: fill on|off, inter close|fail|hold, rewarded watch|close|fail|hold, close, watch, revenue "
        "X|none, clear";
    if (words.empty()) return Fail(error, usage);
    const std::string& verb = words[0];
    if (verb == "fill" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        fill = words[1] == "on";
        return true;
    }
    if (verb == "inter" && words.size() == 2) {
        // finish ignores the outcome of an interstitial, so Complete closes it just as Close
        // would.
        if (words[1] == "close")
            interOutcome = Outcome::Complete;
        else if (words[1] == "fail")
            interOutcome = Outcome::Fail;
        else if (words[1] == "hold")
            interOutcome = Outcome::Hold;
        else
            return Fail(error, usage);
        return true;
    }
    if (verb == "rewarded" && words.size() == 2) {
        if (words[1] == "watch")
            rewardedOutcome = Outcome::Complete;
        else if (words[1] == "close")
            rewardedOutcome = Outcome::Close;
        else if (words[1] == "fail")
            rewardedOutcome = Outcome::Fail;
        else if (words[1] == "hold")
            rewardedOutcome = Outcome::Hold;
        else
            return Fail(error, usage);
        return true;
    }
    if ((verb == "close" || verb == "watch") && words.size() == 1) {
        if (!FinishHeld(verb == "watch"))
            return Fail(error, "fake ads: " + verb + ": no advertisement held on screen");
        return true;
    }
    if (verb == "revenue" && words.size() == 2) {
        if (words[1] == "none") {
            revenue.reset();
            return true;
        }
        try {
            size_t used = 0;
            double v = std::stod(words[1], &used);
            // stod stops at the first character it cannot use: "1.5x" reads 3 of 4 characters and
            // is refused. Text with no number throws, and revenue keeps its old value.
            if (used != words[1].size()) return Fail(error, usage);
            revenue = v;
        } catch (...) {
            return Fail(error, usage);
        }
        return true;
    }
    if (verb == "clear" && words.size() == 1) {
        // The assignment replaces the whole state, so the attached listener is saved and put back.
        IAdMediationListener* keep = listener_;
        *this = FakeAdMediation();
        listener_ = keep;
        return true;
    }
    // Reached by an unknown verb and also by a known one with the wrong number of words.
    return Fail(error, std::string("fake ads: unknown words \"") + Join(words, 0) + "\" (" + usage + ")");
}

nlohmann::ordered_json FakeAdMediation::State() const {
    // Made an object explicitly, so that empty metadata prints as {} and not null; consent that
    // was not given either way does print as null.
    nlohmann::ordered_json meta = nlohmann::ordered_json::object();
    for (const auto& [k, v] : metaData) meta[k] = v;
    return {{"fill", fill},
            {"inter", OutcomeName(interOutcome)},
            {"rewarded", OutcomeName(rewardedOutcome)},
            {"initialized", initialized},
            {"appKey", appKey},
            {"consent", consent ? nlohmann::ordered_json(*consent) : nlohmann::ordered_json()},
            {"metaData", meta},
            {"interstitialReady", interReady_},
            {"rewardedReady", rewardedReady_},
            {"interShows", interShows},
            {"rewardedShows", rewardedShows},
            {"showing", showing},
            {"bannerLoaded", bannerLoaded},
            {"bannerVisible", bannerVisible}};
}

}  // namespace zv
