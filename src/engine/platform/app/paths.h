// Where the player's data lives: `$XDG_DATA_HOME/zevora`, else `$HOME/.local/share/zevora`,
// unless the command line gave `--data-dir DIR`.
#pragma once

#include <string>

namespace zv {

// The directory the environment points at (no file system access). A relative or empty
// XDG_DATA_HOME is ignored, as the XDG rules say; with no HOME the account's home from the
// password database (`accountHome`) stands in; with neither, "zevora-data" in the working
// directory.
std::string DefaultDataDirectory(const char* xdgDataHome, const char* home,
                                 const char* accountHome = nullptr);

// The home folder the password database gives the current account, or "" when it has none.
std::string AccountHome();

// Resolves the data directory (`dataDirOption` wins when not empty) and creates it with
// its parents. If it cannot be created the error is logged and the path still returned:
// the preference store then runs in memory only.
std::string PrepareDataDirectory(const std::string& dataDirOption = "");

std::string PrefsPath(const std::string& dataDir);

}  // namespace zv
