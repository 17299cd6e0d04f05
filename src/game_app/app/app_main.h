#pragma once

namespace zevora {
// Parses the command line and runs the game (or one of its tools). Returns the exit code.
int AppMain(int argc, char** argv);
}  // namespace zevora
