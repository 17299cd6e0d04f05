/*
 * Plays voices as bare clocks: StartVoice stores a clip with its gain, and Advance adds the passed
 * time and erases voices that have run their length. Looped voices stay until they are stopped.
 * Ids count up from 1, which leaves 0 free to mean that nothing started.
 */
#include "platform/audio/silent_audio_device.h"

namespace zv {

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(const std::string& clipName, const std::string& path) {
    ClipInfo info;
    if (!ReadClipInfo(path, info)) return nullptr;
    return std::make_shared<AudioClip>(clipName, info.frames, info.sampleRate, info.channels, path);
}

VoiceId SilentAudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    if (!clip) return 0;
    VoiceId id = next_++;
    voices_[id] = Voice{std::move(clip), loop, gain};
    return id;
}

void SilentAudioDevice::StopVoice(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioDevice::SetVoiceGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

// Being in the map is not enough: a clip of length 0 has ended from the start but stays there
// until the next Advance.
bool SilentAudioDevice::IsVoicePlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Ended(it->second);
}

// An unlooped 1 s clip advanced twice by 0.6 s is erased on the second call. While paused no time
// is added, so voices resume where they were.
void SilentAudioDevice::Advance(double realSeconds) {
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.elapsed += realSeconds;
        it = Ended(it->second) ? voices_.erase(it) : std::next(it);
    }
}

// -1 cannot be confused with a playing voice whose gain is 0.
float SilentAudioDevice::VoiceGain(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Ended(it->second) ? it->second.gain : -1.f;
}

size_t SilentAudioDevice::playingCount() const {
    size_t n = 0;
    for (auto& [id, v] : voices_) n += Ended(v) ? 0 : 1;
    return n;
}

const AudioClip* SilentAudioDevice::VoiceClip(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.clip.get() : nullptr;
}

}  // namespace zv
