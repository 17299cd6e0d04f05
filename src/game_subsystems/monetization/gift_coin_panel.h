// The special offer popup: buy the offer (which also removes ads) or claim it with one
// rewarded video. Either way the three offer sets (21, 22, 23) come up once each in the
// next levels.
#pragma once

#include <functional>
#include <memory>

#include "content/event_chanels.h"
#include "core/monetization_screens.h"
#include "core/wiring.h"
#include "platform/event/channel.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class SceneObject;
class Text;
}  // namespace zv

namespace zevora {

class GiftCoinPanel : public Popup {
  public:
    zv::Text* textPriceOffer = nullptr;
    zv::Button* buttonPurchase = nullptr;
    zv::Button* buttonAd = nullptr;
    zv::Button* buttonX = nullptr;                // may be absent
    std::shared_ptr<SO_EventChanel> refreshItem;  // may be absent: redraws the current pair
    zv::SceneObject* bonusRemoveAds = nullptr;
    // The screen flow's notice line, and what makes the three sets come up once each in the
    // next levels (the idle economy's one-shot values); both handed over by the builder.
    InterfaceRef<IMonetizationScreens> screens;
    std::function<void()> unlockOfferSets;

    void OnClickPurchase();
    void OnClickAd();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void onBought();
    void onWatched();
    void dealOfferSets();
    void notice(const std::string& text);

    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
