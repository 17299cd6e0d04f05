/*
 * Plays the part of an app-open ad service without a network. Load hands out an Ad on the next
 * frame, and the Ad's Show then reports to its listener according to the scripted outcome. The Ad
 * writes its progress back into the owner's public fields, which State and CloseHeld read.
 * Deferred work goes through PostAfterFrames and carries a weak reference to alive_, so Rebind can
 * cancel everything still queued.
 */
#include "platform/sdk/fakes/fake_app_open_ads.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

// Must be owned by a shared_ptr, because later() relies on weak_from_this; Load creates it with
// make_shared.
class FakeAppOpenAds::Ad final : public IAppOpenAd, public std::enable_shared_from_this<FakeAppOpenAds::Ad> {
  public:
    explicit Ad(FakeAppOpenAds* owner, std::weak_ptr<int> alive) : owner_(owner), alive_(std::move(alive)) {}
    void SetListener(IAppOpenAdListener* listener) override { listener_ = listener; }
    bool CanShow() const override { return !destroyed_ && !shown_; }
    void Show() override {
        if (!CanShow()) return;
        // Set before anything is deferred, so a second Show in the same frame is ignored. A
        // scripted failure uses the advertisement up as well.
        shown_ = true;
        ++owner_->shows;
        // The outcome is fixed at the moment of Show, while micros is read a frame later, when the
        // impression is reported.
        Outcome outcome = owner_->outcome;
        later([this, outcome] {
            if (outcome == Outcome::Fail) {
                if (listener_) listener_->OnFullScreenFailed("scripted failure");
                return;
            }
            owner_->showing = true;
            if (listener_) {
                listener_->OnFullScreenOpened();
                listener_->OnImpressionRecorded();
                listener_->OnPaid({owner_->micros, "USD",
                                   "AdValue{micros=" + std::to_string(owner_->micros) +
                                       ", currency=USD, precision=ESTIMATED}"});
            }
            // Close defers by one more frame: shown in frame 10, the advertisement opens in 11 and
            // closes in 12.
            if (outcome == Outcome::Close) Close();
        });
    }
    void Close() {
        later([this] {
            // Two closes queued in the same frame report only one closing, since the first clears
            // the flag.
            if (!owner_->showing) return;
            owner_->showing = false;
            if (listener_) listener_->OnFullScreenClosed();
        });
    }
    void Destroy() override { destroyed_ = true; }
    std::string ResponseInfo() const override { return "{\"adapter\":\"fake\"}"; }

  private:
    void later(std::function<void()> fn) {
        // The callbacks capture raw pointers to the Ad and use its owner, so both are checked
        // before fn runs: one token expires on Rebind or with the owner, the other when the last
        // reference to the Ad goes.
        std::weak_ptr<int> alive = alive_;
        std::weak_ptr<Ad> self = weak_from_this();
        PostAfterFrames(1, [alive, self, fn = std::move(fn)] {
            if (!alive.expired() && !self.expired()) fn();
        });
    }
    FakeAppOpenAds* owner_;
    std::weak_ptr<int> alive_;
    IAppOpenAdListener* listener_ = nullptr;
    bool destroyed_ = false;
    bool shown_ = false;
};

void FakeAppOpenAds::Load(const std::string& unitId, LoadDone done) {
    ++loads;
    lastUnitId = unitId;
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        // Read when the answer is due, so a fill command given between Load and the next frame
        // still decides this load.
        if (!fill) {
            if (done) done(nullptr, "no fill");
            return;
        }
        current_ = std::make_shared<Ad>(this, alive_);
        if (done) done(current_, "");
    });
}

bool FakeAppOpenAds::CloseHeld() {
    if (!showing || !current_) return false;
    // Only queues the closing; showing stays true until the next frame.
    current_->Close();
    return true;
}

void FakeAppOpenAds::Rebind() {
    // Replacing the token drops its only lasting owner, so callbacks holding the old one expire.
    // The script settings and counters are kept.
    alive_ = std::make_shared<int>(0);
    current_.reset();
    showing = false;
}

bool FakeAppOpenAds::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    const char* usage = "fake appopen: fill on|off, show close|fail|hold, close, micros N";
    if (words.size() == 2 && words[0] == "fill" && (words[1] == "on" || words[1] == "off")) {
        fill = words[1] == "on";
        return true;
    }
    if (words.size() == 2 && words[0] == "show") {
        if (words[1] == "close")
            outcome = Outcome::Close;
        else if (words[1] == "fail")
            outcome = Outcome::Fail;
        else if (words[1] == "hold")
            outcome = Outcome::Hold;
        else
            return Fail(error, usage);
        return true;
    }
    if (words.size() == 1 && words[0] == "close") {
        if (!CloseHeld()) return Fail(error, "fake appopen: close: no advertisement held on screen");
        return true;
    }
    if (words.size() == 2 && words[0] == "micros") {
        int n = 0;
        // The number is parsed as an int, so that type bounds it although micros is wider; "micros
        // -5" gets the usage text.
        if (!ParseInt(words[1], &n) || n < 0) return Fail(error, usage);
        micros = n;
        return true;
    }
    return Fail(error, usage);
}

nlohmann::ordered_json FakeAppOpenAds::State() const {
    const char* o = outcome == Outcome::Close ? "close" : outcome == Outcome::Fail ? "fail" : "hold";
    return {{"fill", fill},         {"show", o},         {"loads", loads}, {"shows", shows},
            {"unitId", lastUnitId}, {"showing", showing}};
}

}  // namespace zv
