/*
 * Fills a popup with pooled icons, one per kind, and returns them to the pool when it closes.
 * ActiveWithReward stores the callback, spawns and arranges the icons, then activates the popup;
 * OnExitDone clears the icons, counts the closing in the preferences and runs the callback last.
 * The two share cacheReward, which holds the icons on show.
 */
#include "result/reward_popup.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/so_data_sound.h"
#include "core/screen_navigator.h"
#include "core/smart_pool.h"
#include "core/wiring.h"
#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "result/reward_in_reward_popup.h"

namespace zevora {

bool RewardPopup::SHOWRATEPOPUP() {
    return zv::prefs().GetInt("SHOWRATEPOPUP1", 0) == 3;
}
bool RewardPopup::WASSHOWRATE() {
    return zv::prefs().HasKey("WASShowRate2");
}

void RewardPopup::Awake() {
    CheckWired(btnOK != nullptr, "RewardPopup", "btnOK");
    CheckWired(screens, "RewardPopup", "screens");
    if (btnOK) _connections += btnOK->onClick.Subscribe([this] { OnExit(); }, this);
}

void RewardPopup::ActiveWithReward(const std::vector<Kind>& _kinds, int _id,
                                   std::function<void()> _callBack) {
    callback = std::move(_callBack);
    if (auto sound = AssetsUtils::so_DataSound())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(sound->newItem);
    zv::SceneObject* holder = parrent ? parrent : board;
    zv::Camera* cam = zv::engine().service<zv::Camera>();
    const zv::Vec2 origin = cam ? cam->WorldToCanvas({0, 0}) : zv::Vec2{0, 0};
    for (Kind k : _kinds) {
        zv::SceneObject* icon = SmartPool::Spawn(reward, origin, 0);
        if (!icon) break;
        if (holder) icon->SetParent(holder, true);
        // A pooled icon can still carry the scale SetData gave it last time, so the reset has to
        // come before SetData.
        icon->rect().localScale = {1, 1, 1};
        if (auto* data = icon->Get<RewardInRewardPopup>()) data->SetData(k, _id);
        cacheReward.push_back(icon);
    }
    layoutIcons();
    object().SetActive(true);
    if (effect) effect->Play();
}

void RewardPopup::OnExitDone() {
    // Also keeps a repeated call from running the callback twice, since the list is emptied below.
    if (cacheReward.empty()) return;
    for (zv::SceneObject* o : cacheReward) SmartPool::Despawn(o);
    cacheReward.clear();
    ShowRate();
    if (effect) effect->Stop();
    if (callback) callback();
}

// Centres each row on its own icon count. Five icons in 3 columns make 2 rows; the last icon (i =
// 4) has inRow = 2, so x = (1 - 0.5) * 270 = 135 and y = (0.5 - 1) * 250 = -125.
void RewardPopup::layoutIcons() {
    const int n = static_cast<int>(cacheReward.size());
    const int cols = std::max(1, std::min(columns, n));
    const int rows = (n + cols - 1) / cols;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols;
        const int inRow = std::min(cols, n - row * cols);
        const float x = (static_cast<float>(i % cols) - static_cast<float>(inRow - 1) / 2) * spacing.x;
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * spacing.y;
        zv::RectTransform& r = cacheReward[static_cast<size_t>(i)]->rect();
        r.SetAnchors(zv::AnchorPreset::MiddleCenter);
        r.anchoredPosition = {x, y};
    }
}

// Three closings raise the counter from 0 to 3; the next one finds 3 and opens the request. The
// counter then stays at 3, and the WASShowRate2 key stops later closings.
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
