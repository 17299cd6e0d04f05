/*
 * Answers each check with success through the main-thread frame queue; an empty callback posts
 * nothing.
 */
#include "platform/sandbox/sandbox_dependency_check.h"

#include "platform/sdk/main_thread.h"

namespace zv {

void SandboxDependencyCheck::CheckAsync(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    PostAfterFrames(kFrames, [done = std::move(done)] { done(kDependencyAvailable); });
}

}  // namespace zv
