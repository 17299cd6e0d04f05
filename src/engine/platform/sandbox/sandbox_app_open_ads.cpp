/*
 * Hands out test ads after a short wait and draws each as an overlay. Load posts a callback that
 * receives either a new ad or null with an error text. An ad is good for one Show, which builds
 * the overlay and then reports opened, impression and paid in that order; pressing Continue
 * removes the overlay and reports closed. Delayed work holds weak pointers, so it does nothing
 * once its loader or ad is gone.
 */
#include "platform/sandbox/sandbox_app_open_ads.h"

#include "platform/log/log.h"
#include "platform/sandbox/sandbox_overlay.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/main_thread.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zv {

namespace {

// Must be owned by a shared_ptr, as Load creates it: Show takes weak_from_this for the button, and
// without an owner that pointer would be empty and Continue would do nothing.
class SandboxAppOpenAd final : public IAppOpenAd, public std::enable_shared_from_this<SandboxAppOpenAd> {
  public:
    explicit SandboxAppOpenAd(std::string unit) : unit_(std::move(unit)) {}
    void SetListener(IAppOpenAdListener* listener) override { listener_ = listener; }
    bool CanShow() const override { return !destroyed_ && !shown_; }
    void Destroy() override {
        destroyed_ = true;
        overlay::Destroy(root_.get());
    }
    std::string ResponseInfo() const override {
        return "{\"adapter\":\"sandbox\",\"unit\":\"" + unit_ + "\"}";
    }

    void Show() override {
        if (!CanShow()) return;
        // Set before the overlay exists, so a Show that fails for lack of a screen also uses up
        // the ad.
        shown_ = true;
        SceneObject* root = overlay::Create("SandboxAppOpenAd", Color::rgb(0x1b1436));
        if (!root) {
            if (listener_) listener_->OnFullScreenFailed("no screen to show on");
            return;
        }
        root_ = Weak<SceneObject>(root);
        overlay::Label(root, "Badge", "TEST AD", 60, AnchorPreset::MiddleCenter, {0, 560}, {600, 90},
                       Color::rgb(0xff6fa8))
            ->bold = true;
        overlay::Label(root, "Title", "App-open ad", 110, AnchorPreset::MiddleCenter, {0, 200}, {900, 160})
            ->bold = true;
        overlay::Label(root, "Note", "Shown while the game starts - sandbox ad network", 38,
                       AnchorPreset::MiddleCenter, {0, 40}, {900, 80}, Color::rgb(0xcfc8ea));
        std::weak_ptr<SandboxAppOpenAd> self = weak_from_this();
        Button* go = overlay::Btn(root, "BtnContinue", "Continue", AnchorPreset::LowerCenter, {0, 260},
                                  {520, 150}, Color::rgb(0x3fb87a), [self] {
                                      auto ad = self.lock();
                                      if (!ad) return;
                                      overlay::Destroy(ad->root_.get());
                                      // The locked pointer keeps the ad alive through this call,
                                      // even if the listener drops its last reference here.
                                      if (ad->listener_) ad->listener_->OnFullScreenClosed();
                                  });
        go->object().SetActive(false);
        Weak<SceneObject> goObj(&go->object());
        root->AddComponent<OverlayClock>()->tick = [goObj](double t) {
            if (SceneObject* g = goObj.get(); g && t >= 1.0) g->SetActive(true);
        };
        if (!listener_) return;
        listener_->OnFullScreenOpened();
        listener_->OnImpressionRecorded();
        // 1500 micros are 0.0015 USD.
        listener_->OnPaid({1500, "USD", "AdValue{micros=1500, currency=USD, precision=TEST}"});
    }

  private:
    std::string unit_;
    IAppOpenAdListener* listener_ = nullptr;
    Weak<SceneObject> root_;
    bool destroyed_ = false;
    bool shown_ = false;
};

}  // namespace

void SandboxAppOpenAds::Load(const std::string& unitId, LoadDone done) {
    std::weak_ptr<int> alive = alive_;
    // Copied now, so the posted callback never reads a member of a loader that may be gone.
    bool fill = settings_.appOpenFill;
    PostAfterFrames(20, [alive, fill, unitId, done = std::move(done)] {
        if (alive.expired() || !done) return;
        if (!fill) {
            done(nullptr, "sandbox: no fill");
            return;
        }
        done(std::make_shared<SandboxAppOpenAd>(unitId), "");
    });
}

}  // namespace zv
