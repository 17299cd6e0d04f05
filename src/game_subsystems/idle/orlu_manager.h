// The idle economy manager: the roster of saved looks, the income per second, and the
// hand-overs between the level and the result (rewarded picks, view-reward kinds,
// special-offer sets still to be dealt).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "core/singleton_dont_destroy.h"
#include "idle/data_save.h"
#include "content/kind.h"

namespace zv {
class SkeletonGraphic;
}

namespace zevora {

class OrluManager : public SingletonDontDestroy<OrluManager> {
public:
    static constexpr const char* KEY_SAVE_CHARACTER = "KEY_SAVE_CHARACTER";
    static constexpr int32_t MONEY_IDLE_CHARACTER = 50;

    // The roster of saved looks.
    zevora::DataSave DataSave;
    // 50 coins for every placed dancer.
    int32_t MoneyPerSecond = 0;
    std::shared_ptr<SO_Event_Int_Chanel> so_changeData;
    // Options picked through a rewarded video in the current level.
    int32_t adsCount = 0;
    // Kinds earned from view rewards, and the set they come from. The view rewards share
    // this very list object once their reward popup has opened.
    std::shared_ptr<std::vector<Kind>> listKinds = std::make_shared<std::vector<Kind>>();
    int32_t idSetRewardSave = 0;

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

    // Pays and returns the offline earnings (at most three hours, × 1.2).
    int32_t GetMoneyOffLine();
    // Stores the moment of leaving ("SAVE_TIME_PLAY_LAST_ORLUS"; no immediate save).
    void SaveLastTimePlay();

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace zevora
