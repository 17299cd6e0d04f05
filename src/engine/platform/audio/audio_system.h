// The game's audio in one piece: the device (SDL, or silent when headless or when no
// output can be opened) and the mixer, registered on the engine as the AudioMixer
// service. The app creates it once after the engine and calls Update every frame:
//
//   auto audio = zv::CreateAudioSystem(headless, contentDir);
//   ... each frame, after engine.Update():  audio->Update(zv::time().unscaledDeltaTime());
//
// Destroying it stops all sound and removes the service; sources that still exist stay
// harmless (they play into a silent device).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"

namespace zv {

class AudioSystem {
  public:
    AudioSystem(std::unique_ptr<IAudioDevice> device, const std::string& contentDir);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& mixer() { return *mixer_; }
    std::shared_ptr<AudioMixer> sharedMixer() { return mixer_; }
    IAudioDevice& device() { return mixer_->device(); }
    void Update(double realDelta) { mixer_->Update(realDelta); }
    // Music and effects hold while the application is in the background.
    void SetPaused(bool paused) { mixer_->device().SetPaused(paused); }

  private:
    std::shared_ptr<AudioMixer> mixer_;
};

// Without a device opener (or when headless) the game runs on the silent device.
std::unique_ptr<AudioSystem> CreateAudioSystem(bool headless, const std::string& contentDir,
                                               OpenAudioDevice openDevice = nullptr);
// On a device the platform opened; null: silent (headless runs, no audio output).
std::unique_ptr<AudioSystem> CreateAudioSystem(std::unique_ptr<IAudioDevice> device,
                                               const std::string& contentDir);

}  // namespace zv
