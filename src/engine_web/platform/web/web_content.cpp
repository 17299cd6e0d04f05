/*
 * Asks the page about content files through the object it may have set as Module.zvLater; without
 * that object no file counts as arriving and a request does nothing.
 */
#include "platform/web/web_content.h"

#include <emscripten.h>

namespace zv {

namespace {

// clang-format off
EM_JS(int, zv_content_arriving, (const char* path), {
    var later = Module.zvLater;
    return later && later.arriving(UTF8ToString(path)) ? 1 : 0;
});

EM_JS(void, zv_content_want, (const char* path), {
    if (Module.zvLater) Module.zvLater.want(UTF8ToString(path));
});
// clang-format on

}  // namespace

bool ContentArriving(const std::string& path) {
    return zv_content_arriving(path.c_str()) != 0;
}

void WantContentNow(const std::string& path) {
    zv_content_want(path.c_str());
}

}  // namespace zv
