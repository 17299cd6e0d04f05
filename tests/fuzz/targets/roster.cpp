// The roster record ("KEY_SAVE_CHARACTER") as the store hands it back: never a crash, and
// what it reads writes back to a record that reads the same.
#include "fuzz_support.h"
#include "idle/data_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    auto save = zevora::ReadDataSave(text);
    if (!save) return 0;
    std::string written = zevora::WriteDataSave(*save);
    auto again = zevora::ReadDataSave(written);
    ZEVORA_FUZZ_CHECK(again.has_value());
    ZEVORA_FUZZ_CHECK(again->dataSaveCharacter.size() == save->dataSaveCharacter.size());
    ZEVORA_FUZZ_CHECK(zevora::WriteDataSave(*again) == written);
    return 0;
}
