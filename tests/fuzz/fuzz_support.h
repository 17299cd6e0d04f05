// Shared by the fuzz targets: the input as text, a quiet log, and the check that stops a run
// at the first broken promise (libFuzzer then keeps the input as a finding).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/log.h"

namespace zevora::fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        zv::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A parser's own promise (a round trip, a range) that the input broke.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

#define ZEVORA_FUZZ_CHECK(condition)                          \
    do {                                                      \
        if (!(condition)) ::zevora::fuzz::Broken(#condition); \
    } while (false)

}  // namespace zevora::fuzz
