// SIGTERM, SIGINT, SIGHUP and SIGQUIT as orderly quits: the handler only notes the signal,
// and the frame loop turns it into a normal quit (quit hooks, the store saved). A SIGINT
// (or SIGQUIT) that arrives while such a quit is under way ends the process at once (exit
// code 130 or 131), for a player whose quit hangs. SIGPIPE is ignored: a closed output
// makes a log write fail, nothing more.
//
// Installed once by the executable (not by tests that host the game in their own
// process). SDL is told to leave these signals alone (sdl_platform.cpp).
#pragma once

namespace zv {

void InstallQuitSignalHandlers();
// The signal number of a quit asked for since the last call, or 0. Safe to call when the
// handlers were never installed (always 0 then).
int TakeQuitSignal();
// Marks a quit under way (from a signal or not): a SIGINT now ends the process at once.
// A new start of the game clears it.
void SetQuitUnderway(bool underway);

}  // namespace zv
