/*
 * Keeps the look being built and the skeleton wearing it in step: changing or resetting the record
 * is followed by dressing the skeleton from it again. Separately, a pick event carrying the tapped
 * side plays a hand gesture that falls back to idle, along with a delayed sound. The record goes
 * to the screen flow when the result is asked for.
 */
#include "level/character.h"

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "core/outfit_skin.h"
#include "core/screen_navigator.h"
#include "core/wiring.h"
#include "platform/engine.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace zevora {

void Character::Awake() {
    CheckWired(so_Pick_Option_Done != nullptr, "Character", "so_Pick_Option_Done");
    CheckWired(skeletonCharacter.get() != nullptr, "Character", "skeletonCharacter");
    CheckWired(screens, "Character", "screens");
    if (so_Pick_Option_Done)
        _connections += so_Pick_Option_Done->Subscribe([this](int side) { OnPick(side); }, this);
}

void Character::ChangeCharacter(Kind _kind, int _id) {
    if (!IsValidKind(_kind)) return;
    dataCharacter.Set(_kind, _id);
    // Each pick shows on the model as soon as it lands.
    Redress();
}

void Character::ResetCharacter() {
    dataCharacter = DataCharacter{};
    Redress();
}

void Character::Redress() {
    if (zv::SkeletonGraphic* g = skeletonCharacter.get()) DressSkeleton(*g, dataCharacter);
}

void Character::ShowResult() {
    if (screens) screens->ShowResult(dataCharacter);
}

void Character::OnPick(int side) {
    if (zv::SkeletonGraphic* g = skeletonCharacter.get()) {
        if (zv::TrackEntry* entry =
                g->state().SetAnimation(0, side == 1 ? "right hand" : "left hand", false)) {
            // Starts 0.6 seconds into the gesture, skipping its opening.
            entry->SetTrackTime(0.6f);
            // The completion may outlive the graphic, so it holds only a weak handle.
            zv::Weak<zv::SkeletonGraphic> weak(g);
            entry->listener.complete = [weak](zv::TrackEntry&) {
                if (zv::SkeletonGraphic* sg = weak.get()) sg->state().SetAnimation(0, "idle", true);
            };
        }
    }
    // Outside the skeleton check, so the sound does not depend on the model being there.
    StartRoutine(PlayPickSound());
}

zv::Routine Character::PlayPickSound() {
    co_await zv::WaitForSeconds(0.2);
    if (auto sound = AssetsUtils::so_DataSound())
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySoundEffect(sound->soundOriskaPickItem);
}

}  // namespace zevora
