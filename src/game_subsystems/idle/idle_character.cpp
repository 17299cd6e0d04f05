/*
 * Takes a dancer from the pool to the stage and back: it dresses it from a shared roster entry,
 * shows its coin texts and follows a drag to its end. While the entry is shown and the object
 * active, a routine on OrluManager spawns a text each second; OnDisable stops it. Update moves a
 * followed dancer, notices the end of the touch by itself, and then calls releaseNew or
 * releaseStanding according to newIdleCharacter. Both may change the roster entry, save through
 * OrluManager, or send the object back with ResetWhenRePool.
 */
#include "idle/idle_character.h"

#include <functional>

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/so_data_sound.h"
#include "core/screen_navigator.h"
#include "core/smart_pool.h"
#include "idle/idle_panel.h"
#include "idle/orlu_manager.h"
#include "idle/recycle_bin.h"
#include "idle/so_action_idle_character.h"
#include "idle/so_stage_state.h"
#include "idle/update_layer_idle_character.h"
#include "platform/engine.h"
#include "platform/particles/particle_burst.h"
#include "platform/scene/scene_object.h"

namespace zevora {

namespace {
// Runs on OrluManager, so the routine's life is the manager's; it ends by itself once the
// dancer is gone or no longer shown, and the dancer stops it when it is deactivated.
zv::Routine MakeMoney(zv::Weak<IdleCharacter> dancer, std::function<void(IdleCharacter&)> spawn) {
    while (true) {
        // The pointer is fetched anew on every pass, because the dancer may be destroyed or
        // repooled during the wait. The first text comes at once, before the first wait.
        IdleCharacter* d = dancer.get();
        if (!d || !d->dataSaveCharacter || !d->dataSaveCharacter->show) co_return;
        spawn(*d);
        co_await zv::WaitForSeconds(1);
    }
}
}  // namespace

void IdleCharacter::Awake() {
    if (auto action = AssetsUtils::so_actionIdleCharacter())
        _connections += action->SetActionClick(
            [this] {
                // Dancers of the stages not shown have inactive layers and stay quiet.
                if (shown() && object().activeInHierarchy()) spawnCoinText(true);
            },
            this);
}

void IdleCharacter::OnEnable() {
    if (shown()) startMakeMoney();
}

void IdleCharacter::OnDisable() {
    currentMakeMoney.Stop();
}

void IdleCharacter::SetDataCharacter(std::shared_ptr<DataSaveCharacter> _data) {
    if (_data) {
        dataSaveCharacter = std::move(_data);
        OrluManager::UpdateSkeletonWithData(skeleton, dataSaveCharacter.get());
    }
    if (shown()) startMakeMoney();
}

void IdleCharacter::startMakeMoney() {
    // The running check keeps one routine per dancer, since both OnEnable and SetDataCharacter
    // come here. An inactive dancer starts nothing and gets its texts from OnEnable later.
    if (currentMakeMoney.running() || !object().activeInHierarchy()) return;
    OrluManager* orlu = OrluManager::Instance();
    if (!orlu) return;
    currentMakeMoney = orlu->StartRoutine(
        MakeMoney(zv::Weak<IdleCharacter>(this), [](IdleCharacter& d) { d.spawnCoinText(false); }));
}

void IdleCharacter::spawnCoinText(bool tap) {
    auto action = AssetsUtils::so_actionIdleCharacter();
    OrluManager* orlu = OrluManager::Instance();
    if (!action) return;
    int money = OrluManager::MONEY_IDLE_CHARACTER * (orlu && orlu->x2Money ? 2 : 1);
    // The text appears 1.8 to 2.8 world units above the dancer's position and up to 0.5 to either
    // side; times 96 that is about 173 to 269 canvas units up and 48 sideways.
    zv::Vec2 offset{zv::random().Range(-0.5f, 0.5f), zv::random().Range(-0.5f, 0.5f) + 2.3f};
    action->SpawnMoneyEarn(money, object().rect().position() + offset * kCanvasUnitsPerWorldUnit, tap);
}

void IdleCharacter::SetRectPos(zv::Vec2 _rectPos) {
    object().rect().anchoredPosition = _rectPos;
}

zv::SceneObject* IdleCharacter::GetRectPos() {
    return &object();
}

void IdleCharacter::ResetWhenRePool() {
    offsetFollow = {};
    dataSaveCharacter = nullptr;
    followCursor = false;
    newIdleCharacter = false;
    // The layer asked is that of the stage shown now, so this relies on the dancer standing there.
    // It comes before the despawn, so that the layer does not keep an object that is back in the
    // pool.
    if (IUpdateLayer* layer = IdlePanel::updateLayerCurrent()) layer->RemoveCharacter(&object());
    SmartPool::Despawn(&object());
}

zv::Vec2 IdleCharacter::pointerInCanvas() const {
    zv::Vec2 p = zv::input().canvasPosition();
    OrluManager* orlu = OrluManager::Instance();
    if (orlu && orlu->rectCanvas) return orlu->rectCanvas->rect().localToCanvas().inverse().apply(p);
    return p;
}

void IdleCharacter::selected(bool on) const {
    if (so_selectOrUnSelect) so_selectOrUnSelect->Raise(on);
}

void IdleCharacter::OnPointerDown(const zv::PointerEventData&) {
    // A look fresh from the waiting list already follows the finger.
    if (newIdleCharacter || !shown()) return;
    lastPos = object().rect().anchoredPosition;
    followCursor = true;
    // Keeps the grip point: with the dancer at (100, 200) and the finger at (130, 180) the offset
    // is (30, -20), so a finger moved to (230, 180) puts the dancer at (200, 200) rather than
    // under the fingertip.
    offsetFollow = pointerInCanvas() - lastPos;
    selected(true);
}

void IdleCharacter::Update() {
    if (!followCursor) return;
    OrluManager* orlu = OrluManager::Instance();
    if (orlu && orlu->touch) {
        vector = pointerInCanvas();
        object().rect().anchoredPosition = vector - offsetFollow;
        return;
    }
    followCursor = false;
    if (newIdleCharacter)
        releaseNew();
    else
        releaseStanding();
}

void IdleCharacter::releaseStanding() {
    OrluManager* orlu = OrluManager::Instance();
    auto action = AssetsUtils::so_actionIdleCharacter();
    zv::Vec2 pos = object().rect().anchoredPosition;
    if (SO_RecycleBinLogic && SO_RecycleBinLogic->CheckCanRemove(pos)) {
        selected(false);
        // Moving the entry out keeps it alive through RemoveData, and the dancer no longer counts
        // as shown.
        std::shared_ptr<DataSaveCharacter> entry = std::move(dataSaveCharacter);
        if (orlu && entry) orlu->RemoveData(entry.get());
        if (SO_StageState* stages = SO_StageState::Instance())
            stages->RemoveDancerToStage(IdlePanel::currentIndexStage);
        if (action) action->RaiseAction();
        ResetWhenRePool();
        return;
    }
    selected(false);
    if (!action || !action->CheckInAreaIdle(object())) object().rect().anchoredPosition = lastPos;
    // Read again, because the snap back may have replaced the dropped position.
    pos = object().rect().anchoredPosition;
    if (dataSaveCharacter) dataSaveCharacter->pos = {pos.x, pos.y, 0};
    if (orlu) orlu->SaveData();
}

void IdleCharacter::releaseNew() {
    OrluManager* orlu = OrluManager::Instance();
    SO_StageState* stages = SO_StageState::Instance();
    auto action = AssetsUtils::so_actionIdleCharacter();
    const int stage = IdlePanel::currentIndexStage;
    zv::Vec2 pos = object().rect().anchoredPosition;
    bool a = stages && stages->CheckCanShowMoreDancer(stage);
    bool b = action && action->CheckInAreaIdle(object());
    if (a && b && dataSaveCharacter) {
        // show has to be set before startMakeMoney, whose routine ends at its first check if the
        // entry is not shown.
        dataSaveCharacter->show = true;
        dataSaveCharacter->stage = stage;
        startMakeMoney();
        dataSaveCharacter->pos = {pos.x, pos.y, 0};
        stages->AddDancerToStage(stage);
        // From here on a press starts an ordinary drag, which OnPointerDown refuses for a new
        // look.
        newIdleCharacter = false;
        if (orlu) orlu->SaveData();
        action->RaiseAction();
        selected(false);
        if (AudioManager* audio = AudioManager::Instance())
            if (auto sounds = AssetsUtils::so_DataSound()) audio->PlaySoundEffect(sounds->newDancer);
        if (orlu && orlu->effectNewDancer) {
            orlu->effectNewDancer->object().rect().SetPosition(object().rect().position());
            orlu->effectNewDancer->Stop();
            orlu->effectNewDancer->Play();
        }
        return;
    }
    if (SO_RecycleBinLogic && SO_RecycleBinLogic->CheckCanRemove(pos)) {
        std::shared_ptr<DataSaveCharacter> entry = std::move(dataSaveCharacter);
        if (orlu && entry) orlu->RemoveData(entry.get());
        if (action) action->RaiseAction();
        selected(false);
    } else {
        // The entry stays in the roster with show unchanged, so the waiting list can offer it
        // again.
        selected(false);
        if (action) action->RaiseAction();
    }
    ResetWhenRePool();
    if (b && !a && stages && !stages->CheckMaxSlot(stage))
        if (screens) screens->ActiveBuySlot(stage);
}

}  // namespace zevora
