// How long the process has been running, from the kernel's record of its start (so the
// program's loading and the shared libraries' start-up count too). The game logs it once its
// first frame is on screen and takes input.
#pragma once

namespace zv {

// Milliseconds since the process started. The kernel keeps the start in clock ticks (10 ms
// on Linux); the figure is finer than that only when /proc cannot be read, and then counts
// from this program's own start-up instead.
double MillisecondsSinceProcessStart();
// The start time (field 22, clock ticks since boot) of a /proc/<pid>/stat line; false when
// the line is cut short or garbled.
bool ParseProcStatStartTicks(const char* stat, unsigned long long& ticks);

}  // namespace zv
