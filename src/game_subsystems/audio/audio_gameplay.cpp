/*
 * Fetches the level music clip from the A/B test settings.
 */
#include "audio/audio_gameplay.h"

#include "services/ab_test_manager.h"

namespace zevora {

ClipRef AudioGameplayClip() {
    return ABTestManager::audioGameplay();
}

}  // namespace zevora
