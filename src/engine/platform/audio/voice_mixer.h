// The voices a real audio device plays, mixed into its output buffer: interleaved signed
// 16-bit samples at the device's channel count. A voice plays decoded samples (once or
// looped) or pulls from a stream (music decoded as it plays), at a linear gain; the sum is
// saturated, never wrapped. No platform code: the SDL device feeds Mix from its callback.
//
// Threads: Mix runs on the audio thread, everything else on the game's thread; one mutex
// guards the voices. The game's thread holds it only to change a few fields, and what a
// voice held (its samples, its decoder) is released after the mutex is let go, so the
// audio thread never waits for a file to close or memory to be freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_device.h"

namespace zv {

// Decoded sound in the mixer's format: interleaved S16 frames at its channel count.
using PcmSamples = std::vector<int16_t>;

// Sound decoded as it plays (on the audio thread).
class PcmStream {
  public:
    virtual ~PcmStream() = default;
    // Writes up to `frames` frames in the mixer's format and returns how many; fewer only
    // once the sound has ended (a looping stream wraps by itself).
    virtual size_t ReadFrames(int16_t* out, size_t frames) = 0;
};

class VoiceMixer {
  public:
    // How many voices play at once at most; a start beyond it gives 0.
    static constexpr size_t kMaxVoices = 128;

    explicit VoiceMixer(int channels, size_t maxVoices = kMaxVoices);
    ~VoiceMixer();
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    int channels() const { return channels_; }

    // Starts a voice at the first frame; 0 when every voice is busy or there is nothing to
    // play. Ids are never 0 and never reused. The samples (or the stream) are held until
    // the voice is stopped or released after it ended.
    VoiceId Play(std::shared_ptr<const PcmSamples> samples, bool loop, float gain);
    VoiceId Play(std::unique_ptr<PcmStream> stream, float gain);
    // Unknown or ended ids are ignored.
    void Stop(VoiceId voice);
    void SetGain(VoiceId voice, float gain);
    // True from Play until the voice ended or was stopped (a paused voice still plays).
    bool IsPlaying(VoiceId voice) const;
    size_t playingCount() const;
    // Paused, the output is silence and every voice holds where it is.
    void SetPaused(bool paused);
    // Lets go of what ended voices hold (the game's thread, once a frame).
    void ReleaseEnded();

    // The audio thread: writes `frames` frames of the mix to `out`.
    void Mix(int16_t* out, size_t frames);

  private:
    struct Voice {
        VoiceId id = 0;  // 0: free
        std::shared_ptr<const PcmSamples> samples;
        std::unique_ptr<PcmStream> stream;
        size_t frame = 0;  // next frame of `samples`
        float gain = 0;
        bool loop = false;
        bool ended = false;
    };
    // What a voice held, moved out under the mutex and destroyed after it.
    struct Held {
        std::shared_ptr<const PcmSamples> samples;
        std::unique_ptr<PcmStream> stream;
    };
    VoiceId Start(Voice voice, Held& old);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void AddSamples(Voice& v, size_t frames);
    void AddStream(Voice& v, size_t frames);
    void Accumulate(const int16_t* in, size_t samples, float gain, size_t at);

    const int channels_;
    const size_t maxVoices_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // grows up to maxVoices_; slots are reused
    VoiceId next_ = 1;
    bool paused_ = false;
    // The audio thread's scratch, sized once: the sum of one piece and a stream's read.
    std::vector<float> sum_;
    std::vector<int16_t> read_;
    std::vector<Held> released_;  // ReleaseEnded's, kept to reuse its storage
};

}  // namespace zv
