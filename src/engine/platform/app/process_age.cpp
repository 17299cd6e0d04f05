#include "platform/app/process_age.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace zv {

bool ParseProcStatStartTicks(const char* stat, unsigned long long& ticks) {
    // The second field (the program's name in parentheses) may hold spaces and ')', so
    // fields are counted after the last ')'.
    const char* p = std::strrchr(stat, ')');
    if (!p) return false;
    // Each step lands on the space before the next field: the first before field 3, the
    // twentieth before field 22.
    for (int field = 3; field <= 22; ++field) {
        p = std::strchr(p + 1, ' ');
        if (!p) return false;
    }
    return std::sscanf(p + 1, "%llu", &ticks) == 1;
}

namespace {

// The fallback origin: set while the program's statics start, before main.
const auto kProgramStart = std::chrono::steady_clock::now();

bool processStartTicks(unsigned long long& ticks) {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return false;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    return ParseProcStatStartTicks(buf, ticks);
}

}  // namespace

double MillisecondsSinceProcessStart() {
    unsigned long long ticks = 0;
    long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (hz > 0 && processStartTicks(ticks) && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
        double startMs = static_cast<double>(ticks) * 1000.0 / static_cast<double>(hz);
        if (nowMs >= startMs) return nowMs - startMs;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart)
        .count();
}

}  // namespace zv
