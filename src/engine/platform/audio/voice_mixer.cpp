/*
 * Mixes in-memory samples and streams into 16-bit output. Play puts a voice in a slot, Mix plays
 * it and marks it ended, and its slot is emptied by Stop or ReleaseEnded or taken over by a later
 * voice. One mutex guards the slots, so Mix can run on a different thread from the calls that
 * control it. Samples and streams leaving a slot are moved out under the mutex and released after
 * it is let go, so that closing a decoder does not hold up the mixing.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zv {

namespace {

// Frames mixed at a time: a device buffer of 1024 frames is one piece.
constexpr size_t kPieceFrames = 1024;

// Saturated and rounded half away from zero, inline (std::lrint is a call per sample).
int16_t ToSample(float sum) {
    // Clamping comes before the cast because converting a float outside the target's range is
    // undefined. 40000 becomes 32767, 1.6 becomes 2 and -1.6 becomes -2.
    float s = std::clamp(sum, -32768.f, 32767.f);
    return static_cast<int16_t>(s >= 0 ? s + 0.5f : s - 0.5f);
}

// A NaN gain would spoil the shared sum and with it every other voice in the piece.
float SafeGain(float gain) {
    return std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
}

}  // namespace

VoiceMixer::VoiceMixer(int channels, size_t maxVoices)
    : channels_(std::max(channels, 1)),
      maxVoices_(maxVoices),
      sum_(kPieceFrames * static_cast<size_t>(channels_)),
      read_(kPieceFrames * static_cast<size_t>(channels_)) {
    // With room for all voices reserved, neither adding a slot nor collecting ended voices
    // allocates while the mutex is held.
    voices_.reserve(maxVoices_);
    released_.reserve(maxVoices_);
}

VoiceMixer::~VoiceMixer() = default;

VoiceId VoiceMixer::Play(std::shared_ptr<const PcmSamples> samples, bool loop, float gain) {
    // Less than one whole frame is refused: looped, it would keep AddSamples going round for ever
    // without progress.
    if (!samples || samples->size() < static_cast<size_t>(channels_)) return 0;
    Voice v;
    v.samples = std::move(samples);
    v.loop = loop;
    v.gain = SafeGain(gain);
    // Declared before the lock so that it is destroyed after it: what Start moves in here is freed
    // with the mutex released. Stop relies on the same order.
    Held old;
    std::lock_guard lock(mutex_);
    return Start(std::move(v), old);
}

VoiceId VoiceMixer::Play(std::unique_ptr<PcmStream> stream, float gain) {
    if (!stream) return 0;
    Voice v;
    v.stream = std::move(stream);
    v.gain = SafeGain(gain);
    Held old;
    std::lock_guard lock(mutex_);
    return Start(std::move(v), old);
}

// The caller holds the mutex. The first empty or ended slot is reused before a new one is added;
// at the limit the new voice is refused with 0, and no playing voice is cut off.
VoiceId VoiceMixer::Start(Voice voice, Held& old) {
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (v.id == 0 || v.ended) {
            slot = &v;
            break;
        }
    if (!slot) {
        if (voices_.size() >= maxVoices_) {
            // The refused voice's stream closes after the mutex is let go, as any other.
            old.stream = std::move(voice.stream);
            old.samples = std::move(voice.samples);
            return 0;
        }
        slot = &voices_.emplace_back();
    }
    old.samples = std::move(slot->samples);
    old.stream = std::move(slot->stream);
    voice.id = next_++;
    *slot = std::move(voice);
    return slot->id;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
    // Empty slots carry id 0, so without this check 0 would match one of them.
    if (voice == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

void VoiceMixer::Stop(VoiceId voice) {
    Held old;
    std::lock_guard lock(mutex_);
    Voice* v = Find(voice);
    if (!v) return;
    old.samples = std::move(v->samples);
    old.stream = std::move(v->stream);
    *v = Voice{};
}

void VoiceMixer::SetGain(VoiceId voice, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->gain = SafeGain(gain);
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    // An ended voice keeps its id until its slot is cleared or reused, so being found does not
    // mean it still plays.
    return v && !v->ended;
}

size_t VoiceMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0 && !v.ended; }));
}

void VoiceMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

// released_ is emptied outside the mutex, so this must not run on two threads at once.
void VoiceMixer::ReleaseEnded() {
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (v.id == 0 || !v.ended) continue;
            released_.push_back({std::move(v.samples), std::move(v.stream)});
            v = Voice{};
        }
    }
    released_.clear();  // closes decoders and frees samples without the mutex
}

// The position at counts samples, not frames. Adding up in float lets loud voices pass the 16-bit
// range here and be clamped once, in ToSample.
void VoiceMixer::Accumulate(const int16_t* in, size_t samples, float gain, size_t at) {
    if (gain == 0) return;  // a silenced voice still moves on (music faded out by a snapshot)
    float* sum = sum_.data() + at;
    for (size_t i = 0; i < samples; ++i) sum[i] += static_cast<float>(in[i]) * gain;
}

// A looped clip of 300 frames fills a piece of 1024 as 300, 300, 300 and 124, and goes on from
// frame 124. An unlooped clip ends as soon as its last frame is taken, leaving the rest of the sum
// untouched.
void VoiceMixer::AddSamples(Voice& v, size_t frames) {
    const auto ch = static_cast<size_t>(channels_);
    const size_t length = v.samples->size() / ch;
    size_t done = 0;
    while (done < frames) {
        size_t take = std::min(frames - done, length - v.frame);
        Accumulate(v.samples->data() + v.frame * ch, take * ch, v.gain, done * ch);
        done += take;
        v.frame += take;
        if (v.frame < length) continue;
        if (!v.loop) {
            v.ended = true;
            return;
        }
        v.frame = 0;
    }
}

// A short read is the only sign of the end, so a stream finishing exactly with a piece is marked
// ended on the next one. Nothing rewinds it here: a stream that is to repeat must do so within
// ReadFrames.
void VoiceMixer::AddStream(Voice& v, size_t frames) {
    const auto ch = static_cast<size_t>(channels_);
    size_t got = std::min(v.stream->ReadFrames(read_.data(), frames), frames);
    Accumulate(read_.data(), got * ch, v.gain, 0);
    if (got < frames) v.ended = true;
}

// Overwrites out, which must hold frames times channels samples. While paused it writes silence
// and leaves the voices' positions alone.
void VoiceMixer::Mix(int16_t* out, size_t frames) {
    const auto ch = static_cast<size_t>(channels_);
    std::lock_guard lock(mutex_);
    if (paused_) {
        std::memset(out, 0, frames * ch * sizeof(int16_t));
        return;
    }
    // The work buffers hold one piece, so 2500 frames are mixed as 1024, 1024 and 452.
    for (size_t at = 0; at < frames; at += kPieceFrames) {
        const size_t piece = std::min(kPieceFrames, frames - at);
        std::fill_n(sum_.begin(), piece * ch, 0.f);
        for (Voice& v : voices_) {
            if (v.id == 0 || v.ended) continue;
            if (v.samples)
                AddSamples(v, piece);
            else
                AddStream(v, piece);
        }
        int16_t* dst = out + at * ch;
        for (size_t i = 0; i < piece * ch; ++i) dst[i] = ToSample(sum_[i]);
    }
}

}  // namespace zv
