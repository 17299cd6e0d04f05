// The one-time store rating request: five stars, "like" and "no thanks".
#pragma once

#include <string>
#include <vector>

#include "platform/event/channel.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class Image;
}  // namespace zv

namespace zevora {

class RatePopup : public Popup {
  public:
    // The game's own store page when the settings name none.
    static constexpr const char* kDefaultStorePageUrl =
        "https://play.google.com/store/apps/details?id=com.zevora.dressup";

    // The store page the "like" button opens (from the game's settings).
    std::string storePageUrl = kDefaultStorePageUrl;

    zv::Button* btnStars1 = nullptr;
    zv::Button* btnStars2 = nullptr;
    zv::Button* btnStars3 = nullptr;
    zv::Button* btnStars4 = nullptr;
    zv::Button* btnStars5 = nullptr;
    zv::Button* btnLike = nullptr;
    zv::Button* buttonNoThanks = nullptr;
    std::vector<zv::Image*> starImage;
    int currentStar = 5;

    void ClickStar(int _star);
    void OnExitDone() override;

  protected:
    void Awake() override;

  private:
    void OnLike();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
