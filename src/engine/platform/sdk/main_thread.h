// Hands a service's answer to the main thread, the way every outside SDK's continuation
// reaches the game: through the running engine's queue, run at the start of a later frame.
#pragma once

#include <functional>

namespace zv {

class Engine;

// Runs `fn` on the main thread `frames` frames from now (at least one). Without a running
// engine it runs at once, with one warning, so that a tool without a frame loop still works.
void PostAfterFrames(int frames, std::function<void()> fn);
// The same on a given engine (safe to call from any thread; the engine must outlive it).
void PostAfterFrames(Engine& engine, int frames, std::function<void()> fn);

}  // namespace zv
