/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "content/run_statics.h"

#include <vector>

namespace zevora {
namespace {
// Built on first use, so static initialisers in other files can register in any order.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool RunStatics::OnReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void RunStatics::ResetAll() {
    for (auto& r : resets()) r();
}

}  // namespace zevora
