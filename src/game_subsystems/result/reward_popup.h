// Shows the items just earned, one icon per kind from one set. Closing one that showed
// items counts towards the one-time rating request.
#pragma once

#include <functional>
#include <vector>

#include "platform/event/channel.h"
#include "widgets/popup.h"
#include "content/kind.h"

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
    zv::SceneObject* parrent = nullptr;  // the icons' container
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
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
