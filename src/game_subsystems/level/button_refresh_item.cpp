/*
 * Turns a click on its own object's button into a rewarded video request whose callback raises the
 * refresh event.
 */
#include "level/button_refresh_item.h"

#include "monetization/ads_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

void ButtonRefreshItem::Awake() {
    buttonRefesh = object().Get<zv::Button>();
    if (zv::Button* b = buttonRefesh.get())
        _connections += b->onClick.Subscribe(
            [this] {
                AdsManager* ads = AdsManager::Instance();
                if (!ads) return;
                // Copied so that the callback holds the channel itself and does not need this
                // component to exist when it runs.
                auto channel = so_click_btn_refresh_item;
                ads->ShowVideo(
                    [channel] {
                        if (channel) channel->Raise();
                    },
                    RewardFor::RefreshItem);
            },
            this);
}

}  // namespace zevora
