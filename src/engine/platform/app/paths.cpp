#include "platform/app/paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/log/log.h"

namespace zv {

std::string DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/zevora";
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/zevora";
    return "zevora-data";
}

std::string PrepareDataDirectory(const std::string& dataDirOption) {
    std::string dir = dataDirOption.empty() ? DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                            : dataDirOption;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::error_code statEc;
    if (ec || !std::filesystem::is_directory(dir, statEc))
        Log::Error("PATHS: cannot create the data directory " + dir + " (" +
                   (ec ? ec.message() : std::string("not a directory")) + ")");
    return dir;
}

std::string PrefsPath(const std::string& dataDir) { return dataDir + "/prefs.db"; }

}  // namespace zv
