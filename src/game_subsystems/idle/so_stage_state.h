// Slots and dancer counts of the three stages, saved as one record. Slots start at 3 and
// are bought up the ladder 3 → 4 → 6 → 8 (100000, 300000, 500000 coins). The callers keep
// the dancer counts in step with the roster: placing a new dancer adds one, the bin takes
// one away; moving a dancer changes nothing.
#pragma once

#include <cstdint>

#include "core/singleton_dont_destroy.h"
#include "idle/data_stage_save.h"

namespace zv {
class Text;
}

namespace zevora {

class SO_StageState : public SingletonDontDestroy<SO_StageState> {
  public:
    static constexpr int numberStage = 3;
    static constexpr int maxSlot = 8;
    static constexpr const char* KEY_SAVE_DATA_STAGE = "KEY_SAVE_DATA_STAGE";
    // Where an unreadable record is kept before the stages are rebuilt.
    static constexpr const char* KEY_SAVE_DATA_STAGE_UNREADABLE = "KEY_SAVE_DATA_STAGE_UNREADABLE";

    DataStageSave dataStageSave;

    // Every index argument is a stage index; one outside 0..2 is refused (false, 0, no change).
    bool CheckCanShowMoreDancer(int _indexStage) const;
    void AddDancerToStage(int _indexStage);
    void RemoveDancerToStage(int _indexStage);
    void SaveData();
    // One step up the slot ladder, saved; then the roster-changed action.
    void SuccessAddSlot(int _index);
    bool CheckMaxSlot(int _index) const;
    // Slots the next purchase adds: 1 from 3 slots, otherwise 2.
    int GetSlotMoreNext(int _indexStage) const;
    // Price of the next slot step (1000000 off the ladder).
    int32_t GetMoneyBuySlotNext(int _indexStage) const;
    // "MAX" for 8 of 8, otherwise "number/max".
    void UpdateTextNumberSlotStage(zv::Text* text, int _indexStage) const;

  protected:
    void Awake() override;

  private:
    DataStage* stage(int index);
    const DataStage* stage(int index) const;
    // A fresh record, its dancer counts taken from the roster's placed looks.
    DataStageSave rebuiltFromRoster() const;
};

}  // namespace zevora
