// The stage record ("KEY_SAVE_DATA_STAGE"): per stage, the dancers standing on it and its
// slots, always three stages in stage order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zevora {

struct DataStage {
    int32_t currentNumber = 0;  // dancers on the stage now
    int32_t currentMax = 3;     // slots: 3, 4, 6 or 8
};

struct DataStageSave {
    std::array<DataStage, 3> dataStage{};
};

// {"dataStage":[{"currentNumber":0,"currentMax":3},...]}
std::string WriteDataStageSave(const DataStageSave& save);
// Missing members keep their defaults and unknown ones are ignored; text that is not a
// record, or a record without exactly three stage objects, gives nothing. A member of the
// wrong kind is left at its default; `problem`, when given, names the first one ("" when
// the whole record read back), and `stageWhole` says which stages read back whole.
std::optional<DataStageSave> ReadDataStageSave(const std::string& text, std::string* problem = nullptr,
                                               std::array<bool, 3>* stageWhole = nullptr);

}  // namespace zevora
