// The SDL2_mixer audio device: one mixer channel per voice, the voice's gain as the
// channel volume. Short clips (effects) are decoded into chunks when they are loaded
// (Mix_LoadWAV_RW takes WAV and Ogg Vorbis); long Ogg Vorbis clips (music) are streamed,
// each voice decoding its own way through the file (sdl_ogg_stream.h). No SDL header is
// included here: the rest of the game never sees SDL.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace zv {

class SdlOggStream;

// Ogg Vorbis clips longer than this are streamed rather than decoded whole.
constexpr double kStreamClipsLongerThanSeconds = 10.0;

// The desktop's audio device (an OpenAudioDevice for CreateAudioSystem).
std::unique_ptr<IAudioDevice> CreatePlatformAudioDevice();

class SdlAudioDevice final : public IAudioDevice {
  public:
    // Opens the output at 44.1 kHz stereo; nullptr (logged) when it cannot.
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

  private:
    SdlAudioDevice() = default;
    int FreeChannel();
    bool Decode(const AudioClip& clip);
    bool StartOn(int channel, const AudioClip& clip, bool loop, std::shared_ptr<SdlOggStream>& stream);

    struct Voice {
        int channel;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<SdlOggStream> stream;  // streamed clips: this voice's decoder
    };
    int deviceRate_ = 44100;
    int deviceChannels_ = 2;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_;  // which voice each channel plays (0: none)
    VoiceId next_ = 1;
    bool warnedFull_ = false;
    bool paused_ = false;
    std::set<std::string> warnedClips_;
};

}  // namespace zv
