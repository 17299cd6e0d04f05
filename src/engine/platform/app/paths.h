// Where the player's data lives: `$XDG_DATA_HOME/zevora`, else `$HOME/.local/share/zevora`,
// unless the command line gave `--data-dir DIR`.
#pragma once

#include <string>

namespace zv {

// The directory the environment points at (no file system access). A relative or empty
// XDG_DATA_HOME is ignored, as the XDG rules say; with no home either, "zevora-data" in
// the working directory.
std::string DefaultDataDirectory(const char* xdgDataHome, const char* home);

// Resolves the data directory (`dataDirOption` wins when not empty) and creates it with
// its parents. If it cannot be created the error is logged and the path still returned:
// the preference store then runs in memory only.
std::string PrepareDataDirectory(const std::string& dataDirOption = "");

std::string PrefsPath(const std::string& dataDir);

}  // namespace zv
