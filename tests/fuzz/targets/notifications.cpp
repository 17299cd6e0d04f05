// The reminder schedule (notifications.json): refused with a reason, or a schedule within
// its rules (1 to 30 days, real clock times, at least one text).
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "services/notification_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    auto s = zevora::ParseNotificationSettings(j, &error);
    if (!s) {
        ZEVORA_FUZZ_CHECK(!error.empty());
        return 0;
    }
    ZEVORA_FUZZ_CHECK(s->dayLoop >= 1 && s->dayLoop <= 30);
    ZEVORA_FUZZ_CHECK(!s->notificationContents.empty());
    for (const auto& t : s->hourNotification)
        ZEVORA_FUZZ_CHECK(t.x >= 0 && t.x <= 23 && t.y >= 0 && t.y <= 59);
    return 0;
}
