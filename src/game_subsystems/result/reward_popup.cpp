#include "result/reward_popup.h"

#include <algorithm>
#include <string>

#include "core/screen_navigator.h"
#include "core/wiring.h"
#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "widgets/ui_factory.h"

namespace zevora {

bool RewardPopup::SHOWRATEPOPUP() { return zv::prefs().GetInt("SHOWRATEPOPUP1", 0) == 3; }
bool RewardPopup::WASSHOWRATE() { return zv::prefs().HasKey("WASShowRate2"); }

void RewardPopup::Awake() {
    CheckWired(btnOK != nullptr, "RewardPopup", "btnOK");
    CheckWired(screens, "RewardPopup", "screens");
    if (btnOK) _connections += btnOK->onClick.Subscribe([this] { OnExit(); }, this);
}

void RewardPopup::ActiveWithReward(const std::vector<Kind>& _kinds, int _id, std::function<void()> _callBack) {
    callback = std::move(_callBack);
    zv::SceneObject* holder = parrent ? parrent : board;
    for (Kind k : _kinds) {
        if (!holder) break;
        std::string name = std::string("itemicon/") + KindName(k) + "_" + std::to_string(_id);
        zv::Image* icon = ui::Img(holder, "Reward", name, zv::AnchorPreset::MiddleCenter, {0, 0});
        if (icon->sprite) {
            zv::Vec2 s = icon->object().rect().sizeDelta;
            float m = std::max(s.x, s.y);
            float scale = (s.x < 220 && s.y < 220) ? m / 220 : 220 / m;
            icon->object().rect().localScale = {scale, scale, 1};
        }
        cacheReward.push_back(&icon->object());
    }
    object().SetActive(true);
    if (effect) effect->Play();
}

void RewardPopup::OnExitDone() {
    if (cacheReward.empty()) return;
    for (zv::SceneObject* o : cacheReward) zv::scene().Destroy(o);
    cacheReward.clear();
    ShowRate();
    if (effect) effect->Stop();
    if (callback) callback();
}

void RewardPopup::ShowRate() {
    if (!SHOWRATEPOPUP()) {
        zv::prefs().SetInt("SHOWRATEPOPUP1", zv::prefs().GetInt("SHOWRATEPOPUP1", 0) + 1);
        return;
    }
    if (WASSHOWRATE()) return;
    zv::prefs().SetInt("WASShowRate2", 1);
    if (screens) screens->ShowRatePopup();
}

}  // namespace zevora
