#include "platform/app/quit_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace zv {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t quitting = 0;

extern "C" void onQuitSignal(int signo) {
    if (quitting && (signo == SIGINT || signo == SIGQUIT)) _exit(128 + signo);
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
    // SIGHUP (the terminal closed) and SIGQUIT end the game the same orderly way.
    for (int signo : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(signo, &action, nullptr);
    // A closed standard output or error (a pipe whose reader left) is no reason to die
    // before the quit save: the write just fails.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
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
