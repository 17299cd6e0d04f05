/*
 * Reduces a mangled type name to the bare class name, falling back to the raw text when demangling
 * fails.
 */
#include "core/singleton_dont_destroy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zevora {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace zevora
