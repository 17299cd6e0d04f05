// Game-wide statics (singleton instances, lookup caches, shared flags) belong to one run
// of the game. A restart on the same data directory (the automation script's `restart`,
// and tests that start several games in one process) must begin from fresh statics, so
// every such static registers its reset here.
#pragma once

#include <functional>
#include <type_traits>

namespace zevora {

class RunStatics {
  public:
    // Registers a reset; returns true so it can initialise a static flag.
    static bool OnReset(std::function<void()> reset);
    // Runs every registered reset (called before a game is built).
    static void ResetAll();
};

// A function's own static of one run, back to a fresh T at every reset:
//   static RunStatic<std::set<std::string>> warned;   ...   warned.value.insert(name);
template <class T>
class RunStatic {
  public:
    RunStatic() {
        RunStatics::OnReset([this] { value = T{}; });
    }
    T value{};
};

// Puts a named static back to its first value at every reset; declared beside it:
//   bool Option::canPick = false;
//   const ResetEachRun resetCanPick(Option::canPick, false);
template <class T>
class ResetEachRun {
  public:
    ResetEachRun(T& variable, std::type_identity_t<T> first) {
        RunStatics::OnReset([&variable, first] { variable = first; });
    }
};

}  // namespace zevora
