// The special offer popup: buy the offer (which also removes ads) or claim it with one
// rewarded video. Either way the three offer sets (21, 22, 23) come up once each in the
// next levels.
#pragma once

#include <memory>

#include "core/event_chanels.h"
#include "flow/popup.h"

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
    zv::Button* buttonX = nullptr;  // may be absent
    std::shared_ptr<SO_EventChanel> refreshItem;  // may be absent: redraws the current pair
    zv::SceneObject* bonusRemoveAds = nullptr;

    void OnClickPurchase();
    void OnClickAd();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void onBought();
    void onWatched();
    static void dealOfferSets();
};

}  // namespace zevora
