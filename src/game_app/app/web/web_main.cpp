// Zevora in a web page: the page (web/index.html) hands the arguments over, with the data
// folder (/data, kept in IndexedDB) and the content (/content, zevora.data) in place. A play
// run draws on the browser's animation frames; a script run (?script=NAME) runs whole, and
// the page collects its output.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script_host.h"
#include "platform/engine.h"
#include "platform/web/web_platform.h"

namespace {

zevora::GameApp* game = nullptr;
zevora::ScriptHost* probe = nullptr;
bool firstFrame = true;
double startedAt = 0;
// The first frame waits for the loading screen's art at most this long.
constexpr double kFirstFrameWaitSeconds = 5;
// While the page is hidden the browser gives it no animation frames; reminders are still
// looked at this often (the browser may stretch it to a minute in a tab hidden for long).
constexpr double kHiddenPollMs = 10000;
bool inFrame = false;  // a frame may hand the page its turn (waiting on a page decode)
long hiddenPoll = 0;

void finish(int rc) {
    EM_ASM({ Module.zvFinished($0); }, rc);
}

// One game frame; false once the game has ended.
bool runFrame() {
    inFrame = true;
    bool more = game->app().RunFrame();
    inFrame = false;
    if (more) return true;
    emscripten_cancel_main_loop();
    if (hiddenPoll) emscripten_clear_interval(hiddenPoll);
    hiddenPoll = 0;
    finish(game->Stop());
    return false;
}

void pollHidden(void*) {
    if (inFrame || !game->running()) return;
    zevora::App& app = game->app();
    if (app.onPoll) app.onPoll(app);
}

// Hidden: the frame that takes the pause runs now (the game saves and schedules its
// reminders, as when a phone's app goes to the background), then the reminders are polled
// on a timer, so a due one shows as the page's notification. Shown: the frames take over.
void visibilityChanged(bool hidden) {
    if (!hidden) {
        if (hiddenPoll) emscripten_clear_interval(hiddenPoll);
        hiddenPoll = 0;
        return;
    }
    if (inFrame || !game->running()) return;
    if (runFrame() && !hiddenPoll) hiddenPoll = emscripten_set_interval(pollHidden, kHiddenPollMs, nullptr);
}

void animationFrame() {
    zevora::App& app = game->app();
    auto* web = static_cast<zv::WebPlatform*>(app.platform());
    double now = emscripten_get_now() / 1000.0;
    // The loading screen's pages decode while the browser has its turn; its first frame shows them.
    if (web && firstFrame && web->PagesPending() && now - startedAt < kFirstFrameWaitSeconds) return;
    if (web && !web->FrameDue(now)) return;
    if (!runFrame()) return;
    // The page times the first frame that takes input, and counts frames (the runner checks the rate).
    EM_ASM({ Module.zvFrameRan($0); }, firstFrame ? 1 : 0);
    // The content the first level does not need comes once the game is up.
    if (firstFrame) EM_ASM({ Module.zvLater.begin(); });
    firstFrame = false;
}

}  // namespace

// What a play run shows, for the page's test runner (read only): the script's `dump ui` and
// `dump state` lines and where the pointer is in canvas units, as Module.zvProbe =
// {ui, state, pointer: [x, y, held]}.
extern "C" EMSCRIPTEN_KEEPALIVE void zv_probe() {
    if (!probe || !game->running()) return;
    std::string ui = probe->DumpUi(), state = probe->DumpState();
    // One JSON text: a comma in the page's code would split the macro's arguments.
    const zv::Input& in = game->app().engine().input();
    std::string pointer = "[" + std::to_string(in.canvasPosition().x) + "," +
                          std::to_string(in.canvasPosition().y) + "," + (in.pointerHeld() ? "1" : "0") + "]";
    std::string both = "{\"ui\":" + ui + ",\"state\":" + state + ",\"pointer\":" + pointer + "}";
    EM_ASM({ Module.zvProbe = JSON.parse(UTF8ToString($0)); }, both.c_str());
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool scripted = false;
    for (const std::string& a : args) scripted = scripted || a == "--script";
    game = new zevora::GameApp(args);
    if (scripted) {
        EM_ASM({ Module.zvLater.begin(); });
        finish(game->Run());
        return 0;
    }
    int rc = game->Parse();
    if (rc >= 0 || !game->Start()) {
        finish(rc >= 0 ? rc : 1);
        return 0;
    }
    probe = new zevora::ScriptHost(*game);
    startedAt = emscripten_get_now() / 1000.0;
    if (auto* web = static_cast<zv::WebPlatform*>(game->app().platform()))
        web->onVisibilityChanged = visibilityChanged;
    // The browser's animation frames; FrameDue keeps the game's own rate.
    emscripten_set_main_loop(animationFrame, 0, 1);
    return 0;
}
