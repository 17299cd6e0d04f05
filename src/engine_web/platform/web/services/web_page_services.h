// The small browser services: pages opened in a new tab, reachability from the browser,
// reminders as the page's notifications (only with the player's permission; otherwise
// the log line the desktop writes without a notification service).
#pragma once

#include <string>

#include "platform/sandbox/desktop_notifier.h"
#include "platform/sdk/reachability.h"
#include "platform/sdk/url_opener.h"

namespace zv {

class WebUrlOpener final : public IUrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
};

// "on" / "off" from the sandbox settings override what the browser says (navigator.onLine).
class WebReachability final : public IReachability {
  public:
    explicit WebReachability(std::string mode = "auto") : mode_(std::move(mode)) {}
    NetworkReachability Reachability() const override;

  private:
    std::string mode_;
};

class WebNotifier final : public IDesktopNotifier {
  public:
    std::optional<uint32_t> Show(const std::string& title, const std::string& body) override;
    void Close(uint32_t id) override;

  private:
    bool toldNoPermission_ = false;
};

}  // namespace zv
