#include "platform/app/quit_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace zv {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t quitting = 0;

extern "C" void onQuitSignal(int signo) {
    if (quitting && signo == SIGINT) _exit(128 + SIGINT);
    quitting = 1;
    pendingSignal = signo;
}

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted reads and waits: the loop sees the note on its next pass.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int TakeQuitSignal() {
    int signo = pendingSignal;
    if (signo) pendingSignal = 0;
    return signo;
}

void SetQuitUnderway(bool underway) {
    quitting = underway ? 1 : 0;
}

}  // namespace zv
