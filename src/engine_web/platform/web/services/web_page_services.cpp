#include "platform/web/services/web_page_services.h"

#include <emscripten.h>

#include "platform/log/log.h"

namespace zv {

namespace {

// A blank tab first, then the address: window.open with "noopener" gives no window back,
// so a blocked pop-up could not be told from an opened one. The new page gets no way back
// to the game's page.
EM_JS(int, zv_open_tab, (const char* url), {
    var w = window.open('about:blank', '_blank');
    if (w == null) return 0;
    w.opener = null;
    w.location.href = UTF8ToString(url);
    return 1;
});

EM_JS(int, zv_online, (), { return navigator.onLine ? 1 : 0; });

// The shown notifications by id, so a dismiss can close them; 0 when the page may not show one.
EM_JS(int, zv_notify, (const char* title, const char* body), {
    if (typeof Notification == 'undefined' || Notification.permission != 'granted') return 0;
    Module.zvNotifications = Module.zvNotifications || {next : 1, shown : {}};
    var id = Module.zvNotifications.next++;
    Module.zvNotifications.shown[id] = new Notification(UTF8ToString(title), {body : UTF8ToString(body)});
    return id;
});

EM_JS(void, zv_close_notification, (int id), {
    var n = Module.zvNotifications && Module.zvNotifications.shown[id];
    if (n) {
        n.close();
        delete Module.zvNotifications.shown[id];
    }
});

}  // namespace

bool WebUrlOpener::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("URL: refused to open \"" + EscapeForLog(url) + "\" (not an http or https address)");
        return false;
    }
    // A blocked pop-up still counts as opened for the game: the browser tells the player.
    if (!zv_open_tab(url.c_str())) Log::Message("URL: the browser did not open a tab for " + url);
    return true;
}

NetworkReachability WebReachability::Reachability() const {
    if (mode_ == "off") return NetworkReachability::NotReachable;
    if (mode_ == "on") return NetworkReachability::ViaLocalArea;
    return zv_online() ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

std::optional<uint32_t> WebNotifier::Show(const std::string& title, const std::string& body) {
    int id = zv_notify(title.c_str(), body.c_str());
    if (id > 0) return static_cast<uint32_t>(id);
    if (!toldNoPermission_)
        Log::Message(
            "NOTIFICATIONS: the page may not show notifications - due reminders are written to the log");
    toldNoPermission_ = true;
    Log::Message("NOTIFICATIONS: reminder due: " + title + " - " + body);
    return std::nullopt;
}

void WebNotifier::Close(uint32_t id) {
    zv_close_notification(static_cast<int>(id));
}

// The notifier the reminders' schedule asks for when it was given none.
std::unique_ptr<IDesktopNotifier> MakeDesktopNotifier() {
    return std::make_unique<WebNotifier>();
}

}  // namespace zv
