// Content that arrives after the game has started. The page ships a first package (what the
// first level needs) and fetches the rest file by file once the game runs (web/zevora_pre.js,
// the list in /content/later.json). A file of that list not written yet is arriving, not
// missing: whoever reads it treats it as not ready and asks again later.
#pragma once

#include <string>

namespace zv {

// True while `path` is on the list of content still coming (false once it arrived, or once
// the page gave up on it: then reading it fails as for any missing file).
bool ContentArriving(const std::string& path);
// Fetches `path` before the rest of the list (a frame is waiting for it).
void WantContentNow(const std::string& path);

}  // namespace zv
