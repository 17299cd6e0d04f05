/*
 * Models a notification manager whose reminders move from a scheduled list to a displayed list.
 * InitializeAsync parks its callback, and completeInit runs it, either from the queued frame or
 * from the release command. Schedule works out the local time at which each reminder falls due,
 * and Fire moves the due ones across. Nothing fires by itself: time only matters when Fire is
 * called.
 */
#include "platform/sdk/fakes/fake_notifications.h"

#include <algorithm>

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

void FakeNotifications::InitializeAsync(const std::vector<NotificationChannelInfo>& list,
                                        std::function<void()> done) {
    ++initializeCalls;
    channels = list;
    pendingDone_ = std::move(done);
    initPending_ = true;
    if (holdInit_) return;
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive] {
        // All three conditions are judged on delivery. If init is held and released before this
        // frame, the release has already completed it, initPending_ is false and the callback does
        // not run twice. If it is still held, the release completes it later.
        if (!alive.expired() && initPending_ && !holdInit_) completeInit();
    });
}

void FakeNotifications::completeInit() {
    initPending_ = false;
    initialized_ = true;
    // The callback is taken out and the flags are set before it runs, so it sees an initialised
    // manager, and if it calls InitializeAsync again the new pending callback is not wiped.
    auto done = std::move(pendingDone_);
    pendingDone_ = nullptr;
    if (done) done();
}

bool FakeNotifications::Schedule(const NotificationRequest& request) {
    if (createFails) return false;
    ScheduledNotification n;
    n.id = nextId_++;
    n.request = request;
    // A request without a delivery time is stamped with the current time, which makes it due at
    // once, because Fire counts an equal time as due.
    n.fireLocal = request.deliveryTimeLocal ? *request.deliveryTimeLocal : ServiceLocalNow();
    scheduled.push_back(std::move(n));
    return true;
}

void FakeNotifications::CancelAllScheduled() {
    ++cancelCalls;
    scheduled.clear();
}

void FakeNotifications::DismissAllDisplayed() {
    ++dismissCalls;
    displayed.clear();
}

int FakeNotifications::Fire(Ticks localNow) {
    // Reminders still in the future go to the front and the due ones to the back, each group in
    // its old order. With times 10, 5, 20 and localNow 10, scheduled keeps 20, displayed gains 10
    // and 5, and the result is 2.
    auto due =
        std::stable_partition(scheduled.begin(), scheduled.end(),
                              [localNow](const ScheduledNotification& n) { return n.fireLocal > localNow; });
    int count = static_cast<int>(scheduled.end() - due);
    displayed.insert(displayed.end(), due, scheduled.end());
    scheduled.erase(due, scheduled.end());
    return count;
}

bool FakeNotifications::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    const std::string usage = " (create fail|ok, init hold|release, fire, clear)";
    if (words.empty()) return Fail(error, "fake notifications: missing a command" + usage);
    const std::string& verb = words[0];
    if (verb == "create" && words.size() == 2 && (words[1] == "fail" || words[1] == "ok")) {
        createFails = words[1] == "fail";
        return true;
    }
    if (verb == "init" && words.size() == 2 && words[1] == "hold") {
        holdInit_ = true;
        return true;
    }
    if (verb == "init" && words.size() == 2 && words[1] == "release") {
        holdInit_ = false;
        if (initPending_) completeInit();
        return true;
    }
    if (verb == "fire" && words.size() == 1) {
        Fire(ServiceLocalNow());
        return true;
    }
    if (verb == "clear" && words.size() == 1) {
        channels.clear();
        scheduled.clear();
        displayed.clear();
        initializeCalls = cancelCalls = dismissCalls = 0;
        // Clearing initPending_ also disarms a completion already queued. nextId_ is left alone,
        // so ids are not reused after a clear.
        createFails = holdInit_ = initPending_ = initialized_ = false;
        pendingDone_ = nullptr;
        return true;
    }
    return Fail(error, "fake notifications: unknown words \"" + Join(words, 0) + "\"" + usage);
}

nlohmann::ordered_json FakeNotifications::State() const {
    nlohmann::ordered_json chans = nlohmann::ordered_json::array();
    for (const auto& c : channels)
        chans.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    nlohmann::ordered_json pending = nlohmann::ordered_json::array();
    for (const auto& n : scheduled) pending.push_back(NotificationRecord(n));
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    for (const auto& n : displayed) shown.push_back(NotificationRecord(n));
    return {{"initialized", initialized_},        {"channels", std::move(chans)},
            {"scheduled", std::move(pending)},    {"displayed", std::move(shown)},
            {"initializeCalls", initializeCalls}, {"cancelCalls", cancelCalls},
            {"dismissCalls", dismissCalls},       {"createFails", createFails}};
}

}  // namespace zv
