#include "platform/app/quit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zevora {
namespace {

// Runs `body` in a forked child and returns its wait status.
template <class Body>
int InChild(Body body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(QuitSignals, ASignalIsNotedForTheLoopAndASecondInterruptEndsAtOnce) {
    int first = InChild([] {
        zv::InstallQuitSignalHandlers();
        raise(SIGTERM);
        // Still alive: the loop picks the note up once.
        return zv::TakeQuitSignal() == SIGTERM && zv::TakeQuitSignal() == 0 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(first));
    EXPECT_EQ(WEXITSTATUS(first), 0);

    int second = InChild([] {
        zv::InstallQuitSignalHandlers();
        raise(SIGINT);  // the quit starts
        zv::SetQuitUnderway(true);
        raise(SIGINT);  // the player insists
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(second));
    EXPECT_EQ(WEXITSTATUS(second), 130);
}

}  // namespace
}  // namespace zevora
