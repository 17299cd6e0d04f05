/*
 * LateUpdate compares the object's x scale with the last state kept in shown_, so the bursts start
 * once as it grows past shownAbove and are cleared once as it falls back.
 */
#include "flow/finale_confetti.h"

#include "platform/particles/particle_burst.h"
#include "platform/scene/scene_object.h"

namespace zevora {

void FinaleConfetti::LateUpdate() {
    bool shown = object().rect().localScale.x > shownAbove;
    if (shown && !shown_) {
        for (auto& b : bursts)
            if (zv::ParticleBurst* burst = b.get()) {
                burst->Stop();
                burst->Play();
            }
    } else if (!shown && shown_) {
        Clear();
    }
    shown_ = shown;
}

void FinaleConfetti::OnDisable() {
    Clear();
    // Forgetting the state lets the confetti start afresh if the object is enabled with the banner
    // still grown.
    shown_ = false;
}

void FinaleConfetti::Clear() {
    for (auto& b : bursts)
        if (zv::ParticleBurst* burst = b.get()) {
            burst->Stop();
            burst->Clear();
        }
}

}  // namespace zevora
