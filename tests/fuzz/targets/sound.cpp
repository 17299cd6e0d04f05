// The sound table (sound.json): any JSON gives a table (members of the wrong type left
// empty), and every clip it names was asked of the loader.
#include <nlohmann/json.hpp>

#include "content/so_data_sound.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    int asked = 0;
    auto table = zevora::So_DataSound::FromJson(j, [&](const std::string&) -> zevora::ClipRef {
        ++asked;
        return nullptr;
    });
    ZEVORA_FUZZ_CHECK(table != nullptr);
    ZEVORA_FUZZ_CHECK(table->soundCompletes.size() + table->soundHomes.size() <= static_cast<size_t>(asked));
    return 0;
}
