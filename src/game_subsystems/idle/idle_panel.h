// The stage screen: three stages side by side, one shown at a time, with the dancers of
// the roster standing on them. It shows the coin balance and the income per second,
// slides between stages, unlocks them, and leaves for the next level. It also loads every
// placed dancer once at start-up, whether or not the screen is shown.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "idle/data_save.h"
#include "platform/event/channel.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace zv

namespace zevora {

class IScreenNavigator;
class IUpdateLayer;
class ResetAnchorForAreaDancer;

class IdlePanel : public zv::Component {
  public:
    IScreenNavigator* screens = nullptr;  // the screen flow (UIManager)
    zv::Button* btnNext = nullptr;
    // The placement areas, handed to the idle-character asset.
    std::vector<zv::SceneObject*> rectAreaIdleCharacterActive;
    zv::Text* textTotalMoney = nullptr;
    zv::Text* textMoneyPerSecond = nullptr;
    std::shared_ptr<SO_Event_Int_Chanel> so_Change_MoneyPerSecond;
    std::shared_ptr<SO_EventChanel> so_changeMoney;
    // Per stage: its dancer layer and its background.
    std::array<zv::SceneObject*, 3> parretCharacterIdle{};
    zv::Text* textNumberIdleCurrent = nullptr;
    std::array<zv::SceneObject*, 3> stages{};
    zv::Button* buttonNextStage = nullptr;
    zv::Button* buttonPreviousStage = nullptr;
    zv::CanvasGroup* canvasGroupLock = nullptr;
    zv::CanvasGroup* canvasGroupAll = nullptr;
    zv::Button* buttonUnLock = nullptr;
    zv::Text* textPriceStage = nullptr;
    zv::RoutineHandle cor;
    std::vector<ResetAnchorForAreaDancer*> list;

    // The stage shown (0..2).
    static int32_t currentIndexStage;
    // The draw-order layers of the three stages, in stage order (set by LoadIdleCharacter).
    static std::vector<IUpdateLayer*> iUpdateLayer;
    static IUpdateLayer* updateLayerCurrent();
    // The highest unlocked stage ("CURRENT_STAGE_UNLOCK", default 0; written without a save).
    static int32_t CURRENT_STAGE_UNLOCK();
    static void SetCURRENT_STAGE_UNLOCK(int32_t value);

    // Once at start-up, shown or not: finds the layers, hands over the areas and loads the
    // placed dancers (on OrluManager, as the panel may be inactive).
    void LoadIdleCharacter();
    // Places the stages at once around `_currentIndexStage`.
    void LoadStageByIndex(int _currentIndexStage);
    // Slides the stages to currentIndexStage in 0.2 s.
    void SwitchStage();
    // Arrows, lock overlay, unlock button, price and slot texts of the shown stage.
    void ActiveButtonSwitchStage();
    // Unlocks the shown stage with coins (stage 1: PRICE_STAGE_1, stage 2: PRICE_STAGE_2).
    void UnlockShownStage();
    void ActiveIdlePanel();
    const DataSave* dataIdleCharacter() const;
    bool idleCharactersLoaded() const { return loaded_; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    friend zv::Routine WaitFrame(zv::Weak<IdlePanel> panel);
    void refreshMoney();
    void refreshSlotText();
    void placeStages(bool animate);
    void spawnPlacedDancers();
    bool loaded_ = false;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
