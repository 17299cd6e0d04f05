// The stage record ("KEY_SAVE_DATA_STAGE"): never a crash, and a record that reads writes
// back to one that reads the same.
#include "fuzz_support.h"
#include "idle/data_stage_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    auto save = zevora::ReadDataStageSave(text);
    if (!save) return 0;
    std::string written = zevora::WriteDataStageSave(*save);
    auto again = zevora::ReadDataStageSave(written);
    ZEVORA_FUZZ_CHECK(again.has_value());
    for (size_t i = 0; i < save->dataStage.size(); ++i) {
        ZEVORA_FUZZ_CHECK(again->dataStage[i].currentNumber == save->dataStage[i].currentNumber);
        ZEVORA_FUZZ_CHECK(again->dataStage[i].currentMax == save->dataStage[i].currentMax);
    }
    return 0;
}
