// Mesa's EGL/GL drivers, loaded and unloaded by SDL, keep a few small blocks for the life
// of the process (first draws compile shaders into driver caches). Under the address
// sanitizer the leak checker is told not to count what is allocated inside these scopes;
// elsewhere this is an empty object.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zv::detail {

struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler;
#endif
};

}  // namespace zv::detail
