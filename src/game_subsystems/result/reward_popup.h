// Shows the items just earned, one icon per kind from one set. Closing one that showed
// items counts towards the one-time rating request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/kind.h"
#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class Image;
class ParticleBurst;
class SceneObject;
}  // namespace zv

namespace zevora {

class IScreenNavigator;

class RewardPopup : public Popup {
  public:
    IScreenNavigator* screens = nullptr;  // the screen flow (UIManager)
    // The item icon's template (scene template name, pooled); carries a RewardInRewardPopup.
    std::string reward = "RewardIcon";
    zv::SceneObject* parrent = nullptr;  // the icons' container
    // The icons' grid inside `parrent` (what a layout group would do): columns and spacing.
    int columns = 3;
    zv::Vec2 spacing{270, 250};
    zv::Button* btnOK = nullptr;
    zv::ParticleBurst* effect = nullptr;
    std::function<void()> callback;
    std::vector<zv::SceneObject*> cacheReward;

    // "SHOWRATEPOPUP1" reads exactly 3.
    static bool SHOWRATEPOPUP();
    // "WASShowRate2" exists.
    static bool WASSHOWRATE();

    void ActiveWithReward(const std::vector<Kind>& _kinds, int _id, std::function<void()> _callBack);
    void OnExitDone() override;
    void ShowRate();

  protected:
    void Awake() override;

  private:
    void layoutIcons();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
