// The desktop audio device: SDL's audio output (44.1 kHz S16 stereo asked for, 1024-frame
// buffers) fed from its callback by our voice mixer (platform/audio/voice_mixer.h), one
// voice per sound at the voice's gain. Short clips (effects) are decoded to device audio
// when they are loaded (WAV through SDL, Ogg Vorbis through libvorbisfile); long Ogg Vorbis
// clips (music) are streamed, each voice decoding its own way through the file
// (sdl_ogg_stream.h). No SDL header is included here: the rest of the game never sees SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/voice_mixer.h"

namespace zv {

// Ogg Vorbis clips longer than this are streamed rather than decoded whole.
constexpr double kStreamClipsLongerThanSeconds = 10.0;

// The desktop's audio device (an OpenAudioDevice for CreateAudioSystem).
std::unique_ptr<IAudioDevice> CreatePlatformAudioDevice();

class SdlAudioDevice final : public IAudioDevice {
  public:
    // Opens the output at 44.1 kHz stereo (or what the hardware takes instead); nullptr
    // (logged) when it cannot.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& clipName, const std::string& path) override;
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Advance(double realSeconds) override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }

    int rate() const { return deviceRate_; }
    int channels() const { return mixer_->channels(); }

  private:
    SdlAudioDevice() = default;
    bool Decode(const AudioClip& clip);
    static void Fill(void* self, uint8_t* out, int bytes);

    uint32_t device_ = 0;  // SDL_AudioDeviceID
    int deviceRate_ = 44100;
    std::unique_ptr<VoiceMixer> mixer_;
    bool warnedFull_ = false;
    bool paused_ = false;
    std::set<std::string> warnedClips_;
};

}  // namespace zv
