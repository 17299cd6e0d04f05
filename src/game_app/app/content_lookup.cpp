/*
 * Lists the candidate folders first, then takes the first one that exists; the same list later
 * words the error line.
 */
#include "app/content_lookup.h"

#include <filesystem>
#include <system_error>

namespace zevora {

ContentLookup FindContentDir(const std::string& overrideDir, const std::string& exeDir) {
    ContentLookup out;
    if (!overrideDir.empty()) {
        out.tried.push_back(overrideDir);
    } else if (!exeDir.empty()) {
        out.tried.push_back(exeDir + "/content");
        // An executable in /usr/bin gives /usr/share/zevora.
        out.tried.push_back((std::filesystem::path(exeDir).parent_path() / "share" / "zevora").string());
    }
    for (const std::string& dir : out.tried) {
        // With an error code the check returns false for a path it cannot examine instead of
        // throwing, so the search goes on.
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) {
            out.dir = dir;
            break;
        }
    }
    return out;
}

std::string ContentLookupError(const ContentLookup& lookup) {
    if (lookup.tried.empty()) return "CONTENT: no content folder found (the executable's folder is unknown)";
    std::string line = "CONTENT: no content folder found (looked in ";
    for (size_t i = 0; i < lookup.tried.size(); ++i) line += (i ? ", \"" : "\"") + lookup.tried[i] + "\"";
    return line + ")";
}

}  // namespace zevora
