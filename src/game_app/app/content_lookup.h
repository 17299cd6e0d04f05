// Where the game's content (art, sound, data) is found. Nothing is fixed at build time, so
// the same executable works from its build folder, from any install prefix and from a
// staging folder (DESTDIR).
#pragma once

#include <string>
#include <vector>

namespace zevora {

struct ContentLookup {
    std::string dir;                 // empty: no content folder found
    std::vector<std::string> tried;  // every folder looked at, in order
};

// The override when given (and only it); otherwise `content` next to the executable (a
// build folder) and then `../share/zevora` from it (an installed tree).
ContentLookup FindContentDir(const std::string& overrideDir, const std::string& exeDir);

// "CONTENT: no content folder found (looked in "a", "b")": the line a failed lookup reports.
std::string ContentLookupError(const ContentLookup& lookup);

}  // namespace zevora
