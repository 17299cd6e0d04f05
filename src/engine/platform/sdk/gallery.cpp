/*
 * Checks that a name can serve as a single path component.
 */
#include "platform/sdk/gallery.h"

namespace zv {

bool IsPlainGalleryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length keeps the NUL in the set; without it the literal would end before it.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace zv
