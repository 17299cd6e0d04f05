// The idle economy manager: the roster of saved looks, the income per second paid every
// second of real time on every screen, taps on the stage, the double-income and
// automatic-tap boosts, the offline earnings (at most three hours) and the moment of
// leaving; plus the hand-overs between the level and the result (rewarded picks,
// view-reward kinds, special-offer sets still to be dealt). It also hosts the timed
// routines of the dancers and of the stage screen's loading, so they live as long as it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "content/kind.h"
#include "core/i_spring_effect.h"
#include "core/singleton_dont_destroy.h"
#include "core/wiring.h"
#include "idle/data_save.h"
#include "platform/routine/routine.h"
#include "platform/ui/raycaster.h"

namespace zv {
class ParticleBurst;
class SceneObject;
class SkeletonGraphic;
}  // namespace zv

namespace zevora {

class IdlePanel;

class OrluManager : public SingletonDontDestroy<OrluManager> {
  public:
    static constexpr const char* KEY_SAVE_CHARACTER = "KEY_SAVE_CHARACTER";
    static constexpr int32_t MONEY_IDLE_CHARACTER = 50;
    // The end of the last span paid as offline earnings: a clock set back and forth again
    // never pays the same span twice.
    static constexpr const char* KEY_OFFLINE_PAID_UNTIL = "SAVE_TIME_OFFLINE_PAID_ORLUS";
    // The most offline time paid for, in seconds (three hours).
    static constexpr int64_t MAX_OFFLINE_SECONDS = 10800;

    // The roster of saved looks.
    zevora::DataSave DataSave;
    // The canvas rectangle dancers convert the pointer into (their local frame).
    zv::SceneObject* rectCanvas = nullptr;
    // The primary pointer is held (from its press until its release).
    bool touch = false;
    // 50 coins for every placed dancer.
    int32_t MoneyPerSecond = 0;
    // Raised with the displayed income per second (doubled under double income).
    std::shared_ptr<SO_Event_Int_Chanel> so_changeData;
    // Raised after every payment.
    std::shared_ptr<SO_EventChanel> so_changeMoney;
    // One double-income effect per stage, by stage index.
    std::vector<zv::SceneObject*> effectX2Money;
    bool x2Money = false;
    // Pulsed on each payment (the coin panel); may be absent.
    InterfaceRef<ISpringEffect> springEffectHandle;
    // Played where a dancer is newly placed.
    zv::ParticleBurst* effectNewDancer = nullptr;
    // Options picked through a rewarded video in the current level.
    int32_t adsCount = 0;
    // Kinds earned from view rewards, and the set they come from. The view rewards share
    // this very list object once their reward popup has opened.
    std::shared_ptr<std::vector<Kind>> listKinds = std::make_shared<std::vector<Kind>>();
    int32_t idSetRewardSave = 0;

    // The stage screen, whose tap area pays (wired by the builder).
    zv::Weak<IdlePanel> idlePanel;

    // ---- taps on the stage (scaled game time)
    bool checkClick = false;
    float cacheTimeDown = 0;
    int32_t cacheClickCount = 0;
    // Longest gap between two presses that keeps a run of quick presses going.
    float tapCooldown = 0.3f;
    zv::RoutineHandle clickCountDown;
    bool autoClick = false;
    zv::RoutineHandle autoClickCountDown;

    // Special-offer sets still to be dealt: a value equal to the key's number forces that
    // set once ("SET_21".."SET_23"; each write is saved).
    static int32_t SET_21();
    static int32_t SET_22();
    static int32_t SET_23();
    static void SetSET_21(int32_t v);
    static void SetSET_22(int32_t v);
    static void SetSET_23(int32_t v);

    bool CheckReward(Kind _kind) const;

    // Appends a finished look, unplaced, and saves the roster.
    void SaveCharacter(const DataCharacter& _data);
    // Writes the roster ("KEY_SAVE_CHARACTER"), saves the store, refreshes the income.
    void SaveData();
    void UpdateTextMoneyPerSecond();
    // The newest look still waiting to be placed; with none, a fresh empty entry that is
    // not part of the roster.
    std::shared_ptr<DataSaveCharacter> GetNewCharacterSave() const;
    int32_t GetNumberCharacterUnactive() const;
    // Dresses the skeleton in the newest waiting look; nothing without a skeleton.
    void UpdateSkeletonNewCharacter(zv::SkeletonGraphic* skeleton) const;
    // Dresses the skeleton in the entry's look ("new-skin", setup pose, state applied
    // once); nothing when either is missing.
    static void UpdateSkeletonWithData(zv::SkeletonGraphic* skeleton, const DataSaveCharacter* _data);

    // Removes that very entry (not an equal one) and saves; an entry not in the roster
    // changes nothing.
    void RemoveData(const DataSaveCharacter* _data);
    // The entry at `_index`, or nothing past the end.
    std::shared_ptr<DataSaveCharacter> GetCharacter(int _index) const;
    int LengthCharacterSave() const { return static_cast<int>(DataSave.dataSaveCharacter.size()); }

    // ---- boosts (real time)
    // Double income for 60 seconds; a second start while one runs starts the 60 s again.
    void UseBoostX2Money();
    // Shows the double-income effect of the stage shown, if it is unlocked (only while
    // double income runs).
    void CheckOnEffectX2();
    void OffEffectx2();
    // Automatic tapping for 30 seconds.
    void BoostAutoClick();

    // ---- taps: UI elements under the pointer, and whether they are the stage's tap area
    // (layer 6) with no interface element (layer 5) among them.
    static std::vector<zv::RaycastResult> GetEventSystemRaycastResults();
    static bool IsPointerOverUIElement(const std::vector<zv::RaycastResult>& results);
    static bool IsPointerOverUIElement();

    // Pays and returns the offline earnings (at most three hours, × 1.2), counted from the
    // later of the moment of leaving and the end of the last paid span. The moment of
    // leaving and that end move to now in the same save as the coins, so a game killed
    // right after is not paid again.
    int32_t GetMoneyOffLine();
    // elapsed × income × 1.2 in single precision, as the game always paid it, but with the
    // product taken wide and the result kept within the balance's 32 bits.
    static int32_t OfflineAmount(int64_t elapsedSeconds, int32_t moneyPerSecond);
    // Stores the moment of leaving ("SAVE_TIME_PLAY_LAST_ORLUS"; no immediate save).
    void SaveLastTimePlay();

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend zv::Routine CountDownClick(OrluManager* self);
    void startEconomy();
    void pay(int32_t amount);
    int32_t paidPerTick() const;
    void tapStep();
    zv::RoutineHandle x2MoneyRoutine_;
};

}  // namespace zevora
