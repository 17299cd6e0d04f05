// The reminder texts and the notification channels the game knows. Only DefaultChannel is
// created and used; its member name is the channel id. SpinFree and DailyReward are kept
// for the features they were declared for.
#pragma once

#include <cstdint>
#include <string>

namespace zevora {

enum class NotificationChannel : int32_t { DefaultChannel = 0, SpinFree = 1, DailyReward = 2 };

// The member name: "DefaultChannel", "SpinFree", "DailyReward".
const char* NotificationChannelName(NotificationChannel channel);

struct NotificationContent {
    std::string title;
    std::string body;
};

}  // namespace zevora
