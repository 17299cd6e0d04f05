// The end-of-level file: every animation entry either reads into a tween that can play
// (finite, non-negative times) or is refused with a reason.
#include <cmath>
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/tween/tween_animation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return 0;
    auto list = j.find("animations");
    if (list == j.end() || !list->is_array()) return 0;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        std::string error;
        auto d = zv::TweenAnimationData::FromJson(entry, &error);
        if (!d) {
            ZEVORA_FUZZ_CHECK(!error.empty());
            continue;
        }
        ZEVORA_FUZZ_CHECK(std::isfinite(d->duration) && d->duration >= 0);
        ZEVORA_FUZZ_CHECK(std::isfinite(d->delay) && d->delay >= 0);
    }
    return 0;
}
