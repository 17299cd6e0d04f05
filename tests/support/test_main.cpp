// The suite's own main: gtest's, plus an early leak check in the sanitizer build.
//
// LeakSanitizer normally looks for leaks while the process exits, when the drawing driver's
// worker threads are being torn down by its own exit handlers; its tracer then now and again
// faults on a thread that is going away ("Tracer caught signal 11"), failing a test that
// passed. Checking once here, after every test and fixture has finished and while those
// threads are parked, finds the same leaks (anything still reachable from globals is not one)
// and turns the check at exit off.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEVORA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEVORA_LEAK_CHECK 1
#endif
#endif

#ifdef ZEVORA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
#ifdef ZEVORA_LEAK_CHECK
    // Reports and ends the process with LeakSanitizer's exit code when there is a leak.
    __lsan_do_leak_check();
#endif
    return rc;
}
