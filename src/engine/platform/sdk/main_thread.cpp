#include "platform/sdk/main_thread.h"

#include "platform/engine.h"
#include "platform/log/log.h"

namespace zv {

void PostAfterFrames(Engine& engine, int frames, std::function<void()> fn) {
    // A post made while the queue runs lands in the next frame, so each hop is one frame.
    if (frames <= 1) {
        engine.Post(std::move(fn));
        return;
    }
    Engine* e = &engine;
    engine.Post(
        [e, frames, fn = std::move(fn)]() mutable { PostAfterFrames(*e, frames - 1, std::move(fn)); });
}

void PostAfterFrames(int frames, std::function<void()> fn) {
    Engine* engine = Engine::currentPtr();
    if (!engine) {
        Log::Warning("SDK: no engine is running; a service answer is delivered at once");
        fn();
        return;
    }
    PostAfterFrames(*engine, frames, std::move(fn));
}

}  // namespace zv
