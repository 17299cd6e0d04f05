/*
 * Chooses the save folder from the option or, when that is empty, from the environment, and tries
 * to create it. The choice itself is a pure function of its arguments, while PrepareDataDirectory
 * does the environment lookups, logging and disk work around it.
 */
#include "platform/app/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/log/log.h"

namespace zv {

std::string DefaultDataDirectory(const char* xdgDataHome, const char* home, const char* accountHome) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/zevora";
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/zevora";
    if (accountHome && accountHome[0] == '/') return std::string(accountHome) + "/.local/share/zevora";
    return "zevora-data";
}

std::string AccountHome() {
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    // A missing account is not an error to getpwuid_r: it returns 0 and leaves `found` null, so
    // both are checked.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir) return "";
    // pw_dir points into `buf`, so the path is copied into the returned string before the buffer
    // goes.
    return found->pw_dir;
}

std::string PrepareDataDirectory(const std::string& dataDirOption) {
    std::string dir = dataDirOption;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // Must mirror the first two tests in DefaultDataDirectory, or the account lookup and
        // warning would not match the path chosen.
        bool noHome = !(xdg && xdg[0] == '/') && !(home && home[0] != '\0');
        std::string account = noHome ? AccountHome() : "";
        dir = DefaultDataDirectory(xdg, home, account.c_str());
        // Saves going somewhere the player did not choose are worth a word.
        if (noHome) Log::Warning("PATHS: HOME is not set; saves go to " + dir);
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::error_code statEc;
    if (ec || !std::filesystem::is_directory(dir, statEc))
        Log::Error("PATHS: cannot create the data directory " + dir + " (" +
                   (ec ? ec.message() : std::string("not a directory")) + ")");
    return dir;
}

std::string PrefsPath(const std::string& dataDir) {
    return dataDir + "/prefs.db";
}

}  // namespace zv
