// The silent device: plays nothing but keeps time exactly as a real device would, so a
// headless run or a test sees the same voices start, end and loop. It also exposes each
// voice's gain, which tests read to check the mix.
#pragma once

#include <map>

#include "platform/audio/audio_device.h"

namespace zv {

class SilentAudioDevice final : public IAudioDevice {
  public:
    const char* name() const override { return "silent"; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& clipName, const std::string& path) override;
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Advance(double realSeconds) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    // For tests: the gain last set on a playing voice (-1 when it is not playing), the
    // playing voices' count, and the clip a voice plays.
    float VoiceGain(VoiceId voice) const;
    size_t playingCount() const;
    const AudioClip* VoiceClip(VoiceId voice) const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop;
        float gain;
        double elapsed = 0;
    };
    bool Ended(const Voice& v) const { return !v.loop && v.elapsed >= v.clip->length(); }

    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace zv
