/*
 * Routes button clicks to the audio manager, which is looked up at each click, so no pointer to it
 * is kept between clicks.
 */
#include "audio/play_click_audio.h"

#include "audio/audio_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace zevora {

namespace {
void ClickListener() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClick();
}
}  // namespace

void PlayClickAudio::Start() {
    if (zv::Button* button = object().Get<zv::Button>())
        _connections += button->onClick.Subscribe(ClickListener);
}

}  // namespace zevora
