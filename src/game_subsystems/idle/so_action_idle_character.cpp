/*
 * Gives access to the one shared action asset, through which dancers and the stage screen exchange
 * events, placement areas and coin texts. SetAreaIdleCharacterAct must supply the areas before the
 * two position methods can use them: CheckInAreaIdle tests a position against all live areas,
 * while ClaimPosOld pulls one back into the first.
 */
#include "idle/so_action_idle_character.h"

#include <algorithm>

#include "content/assets_utils.h"
#include "content/run_statics.h"
#include "core/smart_pool.h"
#include "idle/idle_panel.h"
#include "idle/money_earn.h"
#include "idle/update_layer_idle_character.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace zevora {

std::shared_ptr<SO_ActionIdleCharacter> AssetsUtils::so_actionIdleCharacter() {
    static std::shared_ptr<SO_ActionIdleCharacter> cache;
    // The static initialiser registers the reset hook once, on the first call. The hook drops the
    // cached asset, so the next call loads it again.
    static bool reset = RunStatics::OnReset([] { cache.reset(); });
    (void)reset;
    // A load that finds nothing leaves the cache empty, so the next call tries again and callers
    // must check for null.
    if (!cache) cache = zv::resources().Load<SO_ActionIdleCharacter>(kActionIdleCharacterPath);
    return cache;
}

void SO_ActionIdleCharacter::SetAreaIdleCharacterAct(std::vector<zv::SceneObject*> areas) {
    rectArea.clear();
    for (zv::SceneObject* a : areas) rectArea.emplace_back(a);
}

zv::Connection SO_ActionIdleCharacter::SetAction(std::function<void()> callback, const void* key) {
    return actionNewIdleCharacterNotPassed.Subscribe(std::move(callback), key);
}

void SO_ActionIdleCharacter::SubAction(const void* key) {
    actionNewIdleCharacterNotPassed.Unsubscribe(key);
}

zv::Connection SO_ActionIdleCharacter::SetActionClick(std::function<void()> callback, const void* key) {
    return actionClick.Subscribe(std::move(callback), key);
}

void SO_ActionIdleCharacter::SubActionClick(const void* key) {
    actionClick.Unsubscribe(key);
}

void SO_ActionIdleCharacter::SpawnMoneyEarn(int _money, zv::Vec2 _pos, bool _moneyClick) const {
    IUpdateLayer* layer = IdlePanel::updateLayerCurrent();
    // With no current layer the text stays where the pool put it; with one, it is moved there
    // after spawning at its position.
    zv::SceneObject* text = SmartPool::Spawn(moneyEarn, _pos, 0);
    if (!text) return;
    if (layer) text->SetParent(layer->GetTrans(), true);
    text->rect().localScale = {0, 0, 0};
    if (MoneyEarn* earn = text->Get<MoneyEarn>()) earn->SetNumberMoneyEarn(_money, _moneyClick);
}

bool SO_ActionIdleCharacter::CheckInAreaIdle(const zv::SceneObject& rect) const {
    zv::Vec2 p = rect.rect().anchoredPosition;
    for (const auto& weak : rectArea) {
        const zv::SceneObject* area = weak.get();
        // Areas are held weakly, so one destroyed with its screen is skipped.
        if (!area) continue;
        zv::Vec2 a = area->rect().anchoredPosition, s = area->rect().size();
        if (a.x - s.x / 2 < p.x && p.x < a.x + s.x / 2 && a.y - s.y / 2 < p.y && p.y < a.y + s.y / 2)
            return true;
    }
    return false;
}

zv::Vec2 SO_ActionIdleCharacter::ClaimPosOld(const zv::SceneObject& rect) const {
    zv::Vec2 p = rect.rect().anchoredPosition;
    // Only the first area counts here: if it is gone, the position comes back unchanged even when
    // later areas are alive.
    const zv::SceneObject* area = rectArea.empty() ? nullptr : rectArea.front().get();
    if (!area) return p;
    zv::Vec2 a = area->rect().anchoredPosition, s = area->rect().size();
    // For an area centred at 0 with width 200, x 150 becomes 100 and x 40 stays. The edge itself
    // is a possible result.
    return {std::clamp(p.x, a.x - s.x / 2, a.x + s.x / 2), std::clamp(p.y, a.y - s.y / 2, a.y + s.y / 2)};
}

}  // namespace zevora
