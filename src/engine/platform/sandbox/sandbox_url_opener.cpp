/*
 * Checks the address, starts the opener program as a child process and leaves a detached thread to
 * wait for it. OpenUrl returns true once the child has started, whatever the program then does
 * with the page.
 */
#include "platform/sandbox/sandbox_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/log/log.h"

extern char** environ;

namespace zv {

bool SandboxUrlOpener::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("URL: refused to open \"" + url + "\" (only http and https pages are opened)");
        return false;
    }
    std::vector<char*> argv = {const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("URL: cannot start " + program_ + " for " + url + " (" + std::strerror(rc) + ")");
        return false;
    }
    Log::Message("URL: opening " + url);
    // waitpid blocks until the child exits, hence the thread; it copies pid alone, so it does not
    // depend on the opener's lifetime.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace zv
