// The browser's sound output for the game's mixer: OpenAL (emscripten's, over Web Audio),
// one source per voice, clips (Ogg Vorbis or WAV) decoded whole on their first play. The page resumes the
// browser's audio at the first tap (a page may not start sound before one).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"

namespace zv {

class WebAudioDevice final : public IAudioDevice {
  public:
    static std::unique_ptr<WebAudioDevice> Open();
    ~WebAudioDevice() override;

    const char* name() const override { return "openal"; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& clipName, const std::string& path) override;
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Advance(double realSeconds) override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }

  private:
    WebAudioDevice() = default;
    bool decode(const AudioClip& clip);

    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Voice> voices_;
    std::set<std::string> warned_;
    VoiceId next_ = 1;
    bool paused_ = false;
};

// Null (logged) when the browser gives no audio output: the game runs silent.
std::unique_ptr<IAudioDevice> OpenWebAudioDevice();

}  // namespace zv
