/*
 * Holds the pending reminders in memory and writes the whole list out after each change. Schedule
 * adds to the list, Poll takes the due ones out and shows them, and the ids the desktop hands back
 * are kept until DismissAllDisplayed closes them. The file is output only here: the list is not
 * loaded from it.
 */
#include "platform/sandbox/sandbox_notifications.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/io/regular_file.h"
#include "platform/log/log.h"
#include "platform/sdk/main_thread.h"

namespace zv {

SandboxNotifications::SandboxNotifications(const std::string& dataDir,
                                           std::unique_ptr<IDesktopNotifier> desktop)
    : path_(dataDir + "/notifications.json"), desktop_(std::move(desktop)) {}

void SandboxNotifications::InitializeAsync(const std::vector<NotificationChannelInfo>& channels,
                                           std::function<void()> done) {
    channels_ = channels;
    // Expires with this object, so a callback still queued after destruction returns before
    // touching `this`.
    std::weak_ptr<int> alive = alive_;
    PostAfterFrames(1, [this, alive, done = std::move(done)] {
        if (alive.expired()) return;
        initialized_ = true;
        if (done) done();
    });
}

bool SandboxNotifications::Schedule(const NotificationRequest& request) {
    ScheduledNotification n;
    n.id = nextId_++;
    n.request = request;
    // Without a delivery time the reminder is due now, and the next Poll shows it.
    n.fireLocal = request.deliveryTimeLocal ? *request.deliveryTimeLocal : ServiceLocalNow();
    scheduled_.push_back(std::move(n));
    writeSchedule();
    // True means the reminder is queued in memory; a failed write does not change the answer.
    return true;
}

void SandboxNotifications::CancelAllScheduled() {
    scheduled_.clear();
    writeSchedule();
}

void SandboxNotifications::DismissAllDisplayed() {
    if (desktop_)
        for (uint32_t id : shownOnDesktop_) desktop_->Close(id);
    shownOnDesktop_.clear();
}

// Due means fireLocal <= localNow. At 100, reminders for 50, 200 and 100 are partitioned into 200
// | 50, 100: the first part stays and the second is shown.
int SandboxNotifications::Poll(Ticks localNow) {
    // Due in the order they were scheduled.
    auto due =
        std::stable_partition(scheduled_.begin(), scheduled_.end(),
                              [localNow](const ScheduledNotification& n) { return n.fireLocal > localNow; });
    // Leaves early so that a poll with nothing due does not rewrite the file.
    if (due == scheduled_.end()) return 0;
    std::vector<ScheduledNotification> fired(std::make_move_iterator(due),
                                             std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(due, scheduled_.end());
    writeSchedule();
    if (!desktop_) desktop_ = MakeDesktopNotifier();
    // Show may return no id; such a reminder cannot be closed later but still counts in the
    // result.
    for (const auto& n : fired)
        if (auto id = desktop_->Show(n.request.title, n.request.body)) shownOnDesktop_.push_back(*id);
    return static_cast<int>(fired.size());
}

bool SandboxNotifications::writeSchedule() {
    std::string text = "[";
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        text += i ? ",\n" : "\n";
        // Texts from the data may hold broken UTF-8; replace those bytes rather than throw.
        text += NotificationRecord(scheduled_[i])
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    text += scheduled_.empty() ? "]\n" : "\n]\n";

    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string temp = path_ + ".tmp";
    // Written to a fresh temporary (nothing planted under its name is followed or waited
    // on), then renamed over the schedule, which replaces a symlink rather than follows it.
    int fd = CreateFreshFile(temp);
    bool ok = fd >= 0 && WriteAll(fd, text);
    // A failed close counts as a failed write, so the rename is skipped and the old schedule
    // stays.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) {
        std::filesystem::rename(temp, path_, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        // Logged on the first failure of a run; a successful write clears the flag, so a later
        // failure is logged again.
        if (!failing_) Log::Error("SANDBOX: cannot write the reminder schedule " + path_);
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

}  // namespace zv
