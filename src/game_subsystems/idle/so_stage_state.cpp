/*
 * Keeps the dancer count and slot limit of each stage and stores them as one record. Awake loads
 * that record, or repairs it from the roster's placed looks. After that, each change goes through
 * the bounds-checked stage() and is written out at once, and a bought slot is also announced
 * through the shared idle action.
 */
#include "idle/so_stage_state.h"

#include <array>
#include <string>

#include "content/assets_utils.h"
#include "core/saved_prefs.h"
#include "idle/orlu_manager.h"
#include "idle/so_action_idle_character.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace zevora {

void SO_StageState::Awake() {
    zv::IPrefs& p = zv::prefs();
    if (!p.HasKey(KEY_SAVE_DATA_STAGE)) {
        dataStageSave = DataStageSave{};
        SaveData();
        return;
    }
    std::string text = p.GetString(KEY_SAVE_DATA_STAGE, "");
    std::string problem;
    std::array<bool, numberStage> whole{};
    auto saved = ReadDataStageSave(text, &problem, &whole);
    // A record that parses but reports a problem still goes through the repair below, which uses
    // the per-stage flags.
    if (saved && problem.empty()) {
        dataStageSave = *saved;
        return;
    }
    // Keep what could not be read, then take the placed looks for every stage that did not
    // read back whole, so the bought slots of those are the only thing lost and the dancer
    // counts still match the stage.
    const std::string aside = saved::KeepAside(KEY_SAVE_DATA_STAGE, text);
    // Reads the roster held by OrluManager, so that must be loaded by now for the counts to be
    // right.
    const DataStageSave rebuilt = rebuiltFromRoster();
    dataStageSave = saved ? *saved : rebuilt;
    for (size_t i = 0; saved && i < whole.size(); ++i)
        if (!whole[i]) dataStageSave.dataStage[i] = rebuilt.dataStage[i];
    zv::Log::Error("IDLE: the stage record could not be read whole (" + zv::EscapeForLog(problem, 120) +
                   "); kept under " + aside + " and rebuilt " + (saved ? "those stages" : "it") +
                   " from the placed looks");
    // Overwrites the damaged record, which is why its text was set aside first.
    SaveData();
}

DataStageSave SO_StageState::rebuiltFromRoster() const {
    DataStageSave fresh;
    // Without a manager the defaults are returned as they are.
    if (OrluManager* orlu = OrluManager::Instance())
        for (const auto& c : orlu->DataSave.dataSaveCharacter)
            if (c && c->show && c->stage >= 0 && c->stage < numberStage) {
                DataStage& s = fresh.dataStage[static_cast<size_t>(c->stage)];
                // Counting one look at a time lets the limit follow: from 3 slots, the fourth
                // dancer raises it to 4 and the fifth to 6.
                ++s.currentNumber;
                // Slots enough for everyone already standing there, on the ladder.
                while (s.currentNumber > s.currentMax && s.currentMax < maxSlot)
                    s.currentMax = s.currentMax == 3 ? 4 : s.currentMax + 2;
            }
    return fresh;
}

// Every access by index passes this check, so callers must handle null. The pointer leads into the
// live record, and changes made through it last only once SaveData runs.
DataStage* SO_StageState::stage(int index) {
    if (index < 0 || index >= numberStage) {
        zv::Log::Warning("IDLE: no stage " + std::to_string(index));
        return nullptr;
    }
    return &dataStageSave.dataStage[static_cast<size_t>(index)];
}

const DataStage* SO_StageState::stage(int index) const {
    // Casting const away only reuses the check above; nothing is modified, and the caller gets a
    // const pointer back.
    return const_cast<SO_StageState*>(this)->stage(index);
}

bool SO_StageState::CheckCanShowMoreDancer(int _indexStage) const {
    const DataStage* s = stage(_indexStage);
    return s && s->currentNumber < s->currentMax;
}

void SO_StageState::AddDancerToStage(int _indexStage) {
    if (DataStage* s = stage(_indexStage)) {
        ++s->currentNumber;
        SaveData();
    }
}

void SO_StageState::RemoveDancerToStage(int _indexStage) {
    if (DataStage* s = stage(_indexStage)) {
        --s->currentNumber;
        SaveData();
    }
}

void SO_StageState::SaveData() {
    zv::prefs().SetString(KEY_SAVE_DATA_STAGE, WriteDataStageSave(dataStageSave));
    zv::prefs().Save();
}

void SO_StageState::SuccessAddSlot(int _index) {
    DataStage* s = stage(_index);
    if (!s) return;
    // The else-if chain moves one step per purchase, 3 to 4 to 6 to 8; separate ifs would run from
    // 3 straight to 8.
    if (s->currentMax == 3)
        s->currentMax = 4;
    else if (s->currentMax == 4)
        s->currentMax = 6;
    else if (s->currentMax == 6)
        s->currentMax = 8;
    SaveData();
    // Raised after the save, so listeners that read the stage find the new limit.
    if (auto action = AssetsUtils::so_actionIdleCharacter()) action->RaiseAction();
}

bool SO_StageState::CheckMaxSlot(int _index) const {
    const DataStage* s = stage(_index);
    return s && s->currentMax == maxSlot;
}

int SO_StageState::GetSlotMoreNext(int _indexStage) const {
    const DataStage* s = stage(_indexStage);
    // Must match the steps in SuccessAddSlot: one slot from 3, two from 4 or 6. An unknown stage
    // also gives 2.
    return s && s->currentMax == 3 ? 1 : 2;
}

int32_t SO_StageState::GetMoneyBuySlotNext(int _indexStage) const {
    // The price follows the current limit, so going from 4 to 6 slots costs 300000. Any other
    // limit, or an unknown stage, gives the last figure.
    const DataStage* s = stage(_indexStage);
    if (s && s->currentMax == 3) return 100000;
    if (s && s->currentMax == 4) return 300000;
    if (s && s->currentMax == 6) return 500000;
    return 1000000;
}

void SO_StageState::UpdateTextNumberSlotStage(zv::Text* text, int _indexStage) const {
    const DataStage* s = stage(_indexStage);
    if (!text || !s) return;
    // Needs both numbers at the top: a stage with every slot bought but one dancer short still
    // shows its count.
    if (s->currentNumber == maxSlot && s->currentMax == maxSlot)
        text->SetText("MAX");
    else
        text->SetText(std::to_string(s->currentNumber) + "/" + std::to_string(s->currentMax));
}

}  // namespace zevora
