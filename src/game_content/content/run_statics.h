// Game-wide statics (singleton instances, lookup caches, shared flags) belong to one run
// of the game. A restart on the same data directory (the automation script's `restart`,
// and tests that start several games in one process) must begin from fresh statics, so
// every such static registers its reset here.
#pragma once

#include <functional>

namespace zevora {

class RunStatics {
public:
    // Registers a reset; returns true so it can initialise a static flag.
    static bool OnReset(std::function<void()> reset);
    // Runs every registered reset (called before a game is built).
    static void ResetAll();
};

}  // namespace zevora
