/*
 * Decides by prefix and character scan whether a text is an openable address.
 */
#include "platform/sdk/url_opener.h"

namespace zv {

bool IsOpenableUrl(const std::string& url) {
    size_t hostStart = 0;
    if (url.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (url.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    // Unsigned, so bytes from 0x80 up are not taken for control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace zv
