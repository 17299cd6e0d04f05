/*
 * Polls the save state on each update and touches the strip and its text only when the line or the
 * strip's visibility has to change.
 */
#include "flow/save_problem_notice.h"

#include "core/wiring.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace zevora {

std::string SaveProblemNotice::TextFor(const std::string& reason) {
    return "Progress cannot be saved: " + (reason.empty() ? std::string("the save failed") : reason);
}

void SaveProblemNotice::Awake() {
    CheckWired(strip != nullptr, "SaveProblemNotice", "strip");
    CheckWired(text != nullptr, "SaveProblemNotice", "text");
    refresh();
}

void SaveProblemNotice::Update() {
    refresh();
}

void SaveProblemNotice::refresh() {
    const zv::SaveState state = zv::prefs().saveState();
    const std::string line = state.failing ? TextFor(state.reason) : std::string();
    // The strip's own state is compared too, so a strip switched elsewhere is put right; without a
    // strip the shortcut never applies.
    if (line == shown_ && strip && strip->activeSelf() == state.failing) return;
    shown_ = line;
    if (text && state.failing) text->SetText(line);
    if (strip) strip->SetActive(state.failing);
}

}  // namespace zevora
