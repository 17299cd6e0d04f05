// OrluManager's stage economy: the payment every second, taps on the stage, the two timed
// boosts and their effects. Payments use real time (popups freeze the game's time, not
// the income); the tap timing and the click step use scaled game time.
#include <algorithm>
#include <functional>

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/so_data_sound.h"
#include "core/money_data.h"
#include "idle/idle_panel.h"
#include "idle/orlu_manager.h"
#include "idle/so_action_idle_character.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "services/ab_test_manager.h"

namespace zevora {

namespace {
zv::Routine MakeMoney(std::function<void()> payOnce) {
    while (true) {
        co_await zv::WaitForSecondsRealtime(1);
        payOnce();
    }
}

zv::Routine X2Money(OrluManager* self) {
    self->x2Money = true;
    self->CheckOnEffectX2();
    if (self->so_changeData) self->so_changeData->Raise(2 * self->MoneyPerSecond);
    co_await zv::WaitForSecondsRealtime(60);
    self->x2Money = false;
    if (self->so_changeData) self->so_changeData->Raise(self->MoneyPerSecond);
    self->OffEffectx2();
}

zv::Routine CountdownStopAutoClick(OrluManager* self) {
    co_await zv::WaitForSecondsRealtime(30);
    self->autoClick = false;
}
}  // namespace

// One click step; while automatic tapping runs it goes on with the next step after each
// wait (the chain ends at the first step that finishes after the boost's end).
zv::Routine CountDownClick(OrluManager* self) {
    do {
        if (auto action = AssetsUtils::so_actionIdleCharacter()) action->RaiseActionClick();
        self->pay(self->paidPerTick());
        co_await zv::WaitForSeconds(0.15);
    } while (self->autoClick);
}

void OrluManager::startEconomy() {
    zv::time().SetTargetFrameRate(ABTestManager::TARGET_FRAME_RATE());
    StartRoutine(MakeMoney([this] { pay(paidPerTick()); }));
}

void OrluManager::OnDestroy() {
    SingletonDontDestroy<OrluManager>::OnDestroy();
}

void OrluManager::pay(int32_t amount) {
    if (ISpringEffect* spring = springEffectHandle.get()) spring->SpringNow();
    MoneyData::AddMoney(amount);
    if (so_changeMoney) so_changeMoney->Raise();
}

void OrluManager::UseBoostX2Money() {
    x2MoneyRoutine_.Stop();
    x2MoneyRoutine_ = StartRoutine(X2Money(this));
}

void OrluManager::CheckOnEffectX2() {
    if (!x2Money) return;
    const int shown = IdlePanel::currentIndexStage;
    const int unlocked = IdlePanel::CURRENT_STAGE_UNLOCK();
    for (size_t i = 0; i < effectX2Money.size(); ++i)
        if (zv::SceneObject* fx = effectX2Money[i])
            fx->SetActive(static_cast<int>(i) == shown && static_cast<int>(i) <= unlocked);
}

void OrluManager::OffEffectx2() {
    for (zv::SceneObject* fx : effectX2Money)
        if (fx) fx->SetActive(false);
}

void OrluManager::BoostAutoClick() {
    autoClick = true;
    autoClickCountDown.Stop();
    // A click step already pending carries the chain on by itself.
    if (!clickCountDown.running()) clickCountDown = StartRoutine(CountDownClick(this));
    autoClickCountDown = StartRoutine(CountdownStopAutoClick(this));
}

std::vector<zv::RaycastResult> OrluManager::GetEventSystemRaycastResults() {
    return zv::RaycastAll(zv::scene(), zv::input().canvasPosition());
}

bool OrluManager::IsPointerOverUIElement(const std::vector<zv::RaycastResult>& results) {
    bool stage = false;
    for (const zv::RaycastResult& r : results) {
        if (r.layer == 5) return false;
        if (r.layer == 6) stage = true;
    }
    return stage;
}

bool OrluManager::IsPointerOverUIElement() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

void OrluManager::Update() {
    const zv::Input& in = zv::input();
    const float now = static_cast<float>(zv::time().time());
    if (in.pointerDown()) {
        touch = true;
        checkClick = IsPointerOverUIElement();
        if (now - cacheTimeDown > tapCooldown) cacheClickCount = 0;
        cacheTimeDown = now;
    }
    if (!in.pointerUp()) return;
    touch = false;
    // A quick tap, begun and ended on the stage while the stage screen shows.
    if (!(now - cacheTimeDown < 0.15f) || !checkClick) return;
    zevora::IdlePanel* idle = idlePanel.get();
    if (!idle || !idle->object().activeInHierarchy() || !IsPointerOverUIElement()) return;
    tapStep();
}

void OrluManager::tapStep() {
    if (!clickCountDown.running()) {
        clickCountDown = StartRoutine(CountDownClick(this));
        ++cacheClickCount;
        if (cacheClickCount >= 5)
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowInter();
    }
    if (AudioManager* audio = AudioManager::Instance())
        if (auto sounds = AssetsUtils::so_DataSound()) audio->PlaySoundEffect(sounds->audioClickDance);
}

void OrluManager::RemoveData(const DataSaveCharacter* _data) {
    auto& roster = DataSave.dataSaveCharacter;
    auto it = std::find_if(roster.begin(), roster.end(),
                           [_data](const auto& c) { return _data && c.get() == _data; });
    if (it == roster.end()) return;
    roster.erase(it);
    SaveData();
}

std::shared_ptr<DataSaveCharacter> OrluManager::GetCharacter(int _index) const {
    if (_index < 0 || _index >= LengthCharacterSave()) return nullptr;
    return DataSave.dataSaveCharacter[static_cast<size_t>(_index)];
}

}  // namespace zevora
