/*
 * Drives the three-stage screen around one shared index, currentIndexStage. The arrow handlers
 * change the index and placeStages moves the backdrops and dancer layers to match; ShowCharacter
 * then switches off the stages out of view, and ActiveButtonSwitchStage redraws arrows, lock and
 * price. Coin, income and slot texts follow channels subscribed in Awake. Loading is a separate
 * path: LoadIdleCharacter collects the layers and hands over the areas, WaitFrame forces the
 * anchors, and spawnPlacedDancers builds dancers for the placed roster entries. Until the layers
 * are collected, updateLayerCurrent has none to return.
 */
#include "idle/idle_panel.h"

#include <algorithm>
#include <string>

#include "content/assets_utils.h"
#include "content/run_statics.h"
#include "core/money_data.h"
#include "core/number_extensions.h"
#include "core/screen_navigator.h"
#include "core/smart_pool.h"
#include "core/wiring.h"
#include "idle/idle_character.h"
#include "idle/orlu_manager.h"
#include "idle/reset_anchor_for_area_dancer.h"
#include "idle/so_action_idle_character.h"
#include "idle/so_stage_state.h"
#include "idle/update_layer_idle_character.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "services/ab_test_manager.h"

namespace zevora {

int32_t IdlePanel::currentIndexStage = 0;
std::vector<IUpdateLayer*> IdlePanel::iUpdateLayer;

namespace {
// The variable exists only to register the reset during static initialisation. The index and the
// raw layer pointers are static, so they would otherwise outlive the panel that filled them.
[[maybe_unused]] const bool kReset = RunStatics::OnReset([] {
    IdlePanel::currentIndexStage = 0;
    IdlePanel::iUpdateLayer.clear();
});

std::string perSecondText(int value) {
    return "$" + std::to_string(value) + "/s";
}

// Once the slide is over: only the shown stage's dancer layer stays active (the dancers
// of the others stop showing coin texts), and only its backdrop, since a backdrop wider
// than a phone screen would otherwise peek in at the side.
zv::Routine ShowCharacter(IdlePanel* panel) {
    // The wait equals the slide time in placeStages; a shorter one would blank the outgoing stage
    // in mid-slide. The index is read after it, so the stage shown at that moment counts.
    co_await zv::WaitForSeconds(0.2);
    for (int i = 0; i < 3; ++i) {
        const bool shown = i == IdlePanel::currentIndexStage;
        if (zv::SceneObject* layer = panel->parretCharacterIdle[static_cast<size_t>(i)])
            layer->SetActive(shown);
        if (zv::SceneObject* stage = panel->stages[static_cast<size_t>(i)]) stage->SetActive(shown);
    }
}
}  // namespace

IUpdateLayer* IdlePanel::updateLayerCurrent() {
    // Gives null before LoadIdleCharacter has run, or when fewer layers than stages were found;
    // callers have to test for it.
    if (currentIndexStage < 0 || currentIndexStage >= static_cast<int>(iUpdateLayer.size())) return nullptr;
    return iUpdateLayer[static_cast<size_t>(currentIndexStage)];
}

int32_t IdlePanel::CURRENT_STAGE_UNLOCK() {
    return zv::prefs().GetInt("CURRENT_STAGE_UNLOCK", 0);
}
void IdlePanel::SetCURRENT_STAGE_UNLOCK(int32_t value) {
    zv::prefs().SetInt("CURRENT_STAGE_UNLOCK", value);
}

void IdlePanel::Awake() {
    CheckWired(btnNext != nullptr, "IdlePanel", "btnNext");
    CheckWired(so_Change_MoneyPerSecond != nullptr, "IdlePanel", "so_Change_MoneyPerSecond");
    CheckWired(so_changeMoney != nullptr, "IdlePanel", "so_changeMoney");
    CheckWired(textMoneyPerSecond != nullptr, "IdlePanel", "textMoneyPerSecond");
    CheckWired(screens, "IdlePanel", "screens");
    if (btnNext)
        _connections += btnNext->onClick.Subscribe(
            [this] {
                if (OrluManager* orlu = OrluManager::Instance()) orlu->OffEffectx2();
                if (AdsManager* ads = AdsManager::Instance()) ads->ShowInter();
                if (screens) screens->BackToGameplay();
            },
            this);
    auto switched = [this] {
        SwitchStage();
        if (OrluManager* orlu = OrluManager::Instance()) orlu->CheckOnEffectX2();
    };
    if (buttonNextStage)
        _connections += buttonNextStage->onClick.Subscribe(
            [switched] {
                // The unlocked stage sets no limit here: a locked stage can be visited, and its
                // overlay then offers the unlock. At stage 2 the index stays and the placement
                // merely runs again.
                if (currentIndexStage == 0 || currentIndexStage == 1) ++currentIndexStage;
                switched();
            },
            this);
    if (buttonPreviousStage)
        _connections += buttonPreviousStage->onClick.Subscribe(
            [switched] {
                if (currentIndexStage > 0) --currentIndexStage;
                switched();
            },
            this);
    if (buttonUnLock) _connections += buttonUnLock->onClick.Subscribe([this] { UnlockShownStage(); }, this);
    if (so_Change_MoneyPerSecond)
        _connections += so_Change_MoneyPerSecond->Subscribe(
            [this](int value) {
                if (textMoneyPerSecond) textMoneyPerSecond->SetText(perSecondText(value));
            },
            this);
    if (so_changeMoney) _connections += so_changeMoney->Subscribe([this] { refreshMoney(); }, this);
    if (auto action = AssetsUtils::so_actionIdleCharacter())
        _connections += action->SetAction([this] { refreshSlotText(); }, this);
}

void IdlePanel::OnEnable() {
    OrluManager* orlu = OrluManager::Instance();
    // MoneyPerSecond is kept undoubled, so the bonus is applied here: 150 with x2Money on shows as
    // $300/s. The raise reaches the text through the subscription made in Awake, and the direct
    // write serves only a panel without the channel.
    int perSecond = orlu ? orlu->MoneyPerSecond * (orlu->x2Money ? 2 : 1) : 0;
    if (so_Change_MoneyPerSecond)
        so_Change_MoneyPerSecond->Raise(perSecond);
    else if (textMoneyPerSecond)
        textMoneyPerSecond->SetText(perSecondText(perSecond));
    refreshMoney();
    // A stored value out of range (a garbled store) opens the nearest real stage.
    currentIndexStage = std::clamp(CURRENT_STAGE_UNLOCK(), 0, 2);
    LoadStageByIndex(currentIndexStage);
    if (orlu) orlu->CheckOnEffectX2();
}

void IdlePanel::refreshMoney() {
    if (textTotalMoney) textTotalMoney->SetText("$" + NumberExtensions::numberFormat(MoneyData::Money()));
}

void IdlePanel::refreshSlotText() {
    if (SO_StageState* s = SO_StageState::Instance())
        s->UpdateTextNumberSlotStage(textNumberIdleCurrent, currentIndexStage);
}

void IdlePanel::LoadStageByIndex(int _currentIndexStage) {
    // The clamp protects the three-element arrays, which placeStages indexes with no check of its
    // own.
    currentIndexStage = std::clamp(_currentIndexStage, 0, 2);
    placeStages(false);
}

void IdlePanel::SwitchStage() {
    placeStages(true);
}

void IdlePanel::placeStages(bool animate) {
    // The layer must be active before the slide, or its dancers would appear only when
    // ShowCharacter runs at the end.
    if (zv::SceneObject* layer = parretCharacterIdle[static_cast<size_t>(currentIndexStage)])
        layer->SetActive(true);
    // The stage sliding in shows during the slide (and the one sliding out still does).
    if (zv::SceneObject* stage = stages[static_cast<size_t>(currentIndexStage)]) stage->SetActive(true);
    // One screen width per stage (the canvas rectangle's width, as UIManager.SizeCanVas).
    const float w = zv::scene().canvasSize().x;
    for (int i = 0; i < 3; ++i) {
        // With a canvas 1080 wide and stage 1 shown, stages 0, 1 and 2 go to x = -1080, 0 and
        // 1080.
        zv::Vec2 to{w * static_cast<float>(i - currentIndexStage), 0};
        for (zv::SceneObject* o :
             {stages[static_cast<size_t>(i)], parretCharacterIdle[static_cast<size_t>(i)]}) {
            if (!o) continue;
            if (animate)
                zv::DOAnchorPos(o, to, 0.2f);
            else
                o->rect().anchoredPosition = to;
        }
    }
    // A quick second press would otherwise leave the first routine running, and it would hide the
    // outgoing stage before the second slide is over.
    cor.Stop();
    cor = StartRoutine(ShowCharacter(this));
    ActiveButtonSwitchStage();
}

void IdlePanel::ActiveButtonSwitchStage() {
    const int unlocked = CURRENT_STAGE_UNLOCK();
    const int s = currentIndexStage;
    const bool locked = s > unlocked;
    if (buttonNextStage) buttonNextStage->object().SetActive(s < 2);
    if (buttonPreviousStage) buttonPreviousStage->object().SetActive(s > 0);
    if (buttonUnLock) buttonUnLock->object().SetActive(locked);
    if (canvasGroupLock) {
        canvasGroupLock->alpha = locked ? 1.0f : 0.0f;
        // The hidden overlay must not swallow the taps meant for the stage.
        canvasGroupLock->blocksRaycasts = locked;
    }
    if (canvasGroupAll) {
        // The rest of the screen vanishes only when a lock overlay is there to replace it; without
        // one, a locked stage stays visible but takes no input.
        canvasGroupAll->alpha = canvasGroupLock && canvasGroupLock->alpha == 1.0f ? 0.0f : 1.0f;
        canvasGroupAll->interactable = !locked;
        canvasGroupAll->blocksRaycasts = !locked;
    }
    if (textPriceStage)
        textPriceStage->SetText(NumberExtensions::numberFormat(s == 1 ? ABTestManager::PRICE_STAGE_1()
                                                                      : ABTestManager::PRICE_STAGE_2()));
    refreshSlotText();
}

void IdlePanel::UnlockShownStage() {
    int price = 0, value = 0;
    if (currentIndexStage == 2) {
        price = ABTestManager::PRICE_STAGE_2();
        value = 2;
    } else if (currentIndexStage == 1) {
        price = ABTestManager::PRICE_STAGE_1();
        value = 1;
    } else {
        return;
    }
    zv::Weak<IdlePanel> self(this);
    // The stage number is copied into the callback, so the one that was priced gets unlocked even
    // if another is shown by then. The weak handle covers a panel destroyed in the meantime; the
    // unlock is stored either way.
    MoneyData::UseMoney(price, [self, value] {
        SetCURRENT_STAGE_UNLOCK(value);
        if (IdlePanel* p = self.get()) {
            p->ActiveButtonSwitchStage();
            p->refreshMoney();
        }
        if (OrluManager* orlu = OrluManager::Instance()) orlu->CheckOnEffectX2();
    });
}

void IdlePanel::ActiveIdlePanel() {
    object().SetActive(true);
}

const DataSave* IdlePanel::dataIdleCharacter() const {
    OrluManager* orlu = OrluManager::Instance();
    return orlu ? &orlu->DataSave : nullptr;
}

zv::Routine WaitFrame(zv::Weak<IdlePanel> panel) {
    co_await zv::EndOfFrame();
    // Looked up again after each wait, since the panel may be gone by then. The anchors are forced
    // before the dancers come, because spawnPlacedDancers tests their positions against the
    // placement areas.
    if (IdlePanel* p = panel.get())
        for (ResetAnchorForAreaDancer* r : p->list)
            if (r) r->Force();
    co_await zv::WaitForSeconds(1);
    if (IdlePanel* p = panel.get()) p->spawnPlacedDancers();
}

void IdlePanel::LoadIdleCharacter() {
    // Clearing first keeps a repeated call from doubling the layers. Their order of discovery
    // becomes the stage index used by updateLayerCurrent and spawnPlacedDancers.
    iUpdateLayer.clear();
    for (IUpdateLayer* layer : object().GetAllInChildren<IUpdateLayer>(true)) iUpdateLayer.push_back(layer);
    if (auto action = AssetsUtils::so_actionIdleCharacter())
        action->SetAreaIdleCharacterAct(rectAreaIdleCharacterActive);
    OrluManager* orlu = OrluManager::Instance();
    if (!orlu) return;
    orlu->StartRoutine(WaitFrame(zv::Weak<IdlePanel>(this)));
}

void IdlePanel::spawnPlacedDancers() {
    OrluManager* orlu = OrluManager::Instance();
    auto action = AssetsUtils::so_actionIdleCharacter();
    auto dancerTemplate = AssetsUtils::idleCharacterTemplate();
    if (!orlu || !dancerTemplate) {
        zv::Log::Error("IDLE: no dancer template; the placed looks are not shown");
        return;
    }
    for (const std::shared_ptr<DataSaveCharacter>& shared : orlu->DataSave.dataSaveCharacter) {
        if (!shared || !shared->show) continue;
        DataSaveCharacter& entry = *shared;
        // The stage indexes the arrays below, so a bad number is corrected in the roster entry
        // itself and reaches the store with the SaveData after the loop.
        if (entry.stage < 0 || entry.stage > 2) {
            zv::Log::Warning("IDLE: a placed look stood on stage " + std::to_string(entry.stage) +
                             "; it is moved to the first stage");
            entry.stage = 0;
        }
        const size_t stage = static_cast<size_t>(entry.stage);
        zv::SceneObject* dancer = SmartPool::Spawn(dancerTemplate->name, object().rect().position(), 0);
        if (!dancer) return;
        if (parretCharacterIdle[stage]) dancer->SetParent(parretCharacterIdle[stage], true);
        dancer->rect().localScale = {1, 1, 1};
        IIdleCharacter* idle = dancer->Get<IIdleCharacter>();
        if (!idle) continue;
        idle->SetRectPos({entry.pos.x, entry.pos.y});
        if (action && !action->CheckInAreaIdle(*dancer)) {
            zv::Vec2 clamped = action->ClaimPosOld(*dancer);
            idle->SetRectPos(clamped);
            // The entry takes the corrected position too, so the roster and the dancer agree when
            // the save is made.
            entry.pos = {clamped.x, clamped.y, 0};
        }
        // The dancer left the pool without an entry, so this call, not OnEnable, starts its texts.
        // On an inactive layer they wait until the stage is shown.
        idle->SetDataCharacter(shared);
        idle->SetFollowCursor(false);
        if (stage < iUpdateLayer.size() && iUpdateLayer[stage]) iUpdateLayer[stage]->AddCharacter(dancer);
    }
    orlu->SaveData();
    // Reached only after the whole loop; the early returns leave it false.
    loaded_ = true;
}

}  // namespace zevora
