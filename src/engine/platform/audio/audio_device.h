// The audio device: what a platform backend must provide to play sound. The mixer
// (audio_mixer.h) does all the game's audio logic on top of these few calls.
//
// Backends: SdlAudioDevice (platform/sdl/sdl_audio.h) and SilentAudioDevice (headless
// runs and tests: no sound, same timing). A new backend (Android) fills the same list:
//   LoadClip        header-only load of a content file; nullptr when missing or unreadable
//   StartVoice      plays a clip once or looped, at a linear gain; 0 when it cannot
//   StopVoice       ends a voice (unknown or ended ids are ignored)
//   SetVoiceGain    linear 0..1
//   IsVoicePlaying  false once the voice ended or was stopped, and for unknown ids
//   Advance         once a frame with the real seconds that passed
// and gives the app a function that opens it (CreatePlatformAudioDevice for SDL).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace zv {

// A playing sound. 0 is never a voice; ids are never reused within a run.
using VoiceId = uint64_t;

class IAudioDevice {
  public:
    virtual ~IAudioDevice() = default;

    virtual const char* name() const = 0;
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& clipName, const std::string& path) = 0;
    // The voice keeps the clip alive until it ends.
    virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    virtual void Advance(double realSeconds) = 0;
    // The application went to the background (true) or came back: every voice holds
    // where it is and goes on from there.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};

// Opens the platform's real device, or returns nullptr (logged) when no audio output can be
// opened. The backend provides it and the app hands it down (platform/sdl/sdl_audio.h).
using OpenAudioDevice = std::unique_ptr<IAudioDevice> (*)();

}  // namespace zv
