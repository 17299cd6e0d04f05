/*
 * Combines a source's own volume, the current snapshot level and the decibel value of its output
 * group into one gain per voice. A parameter change is pushed to playing voices at once, while a
 * volume change or a running transition reaches them by the next Update. Sources register
 * themselves as raw pointers, so a source must take itself out before it dies, and the mixer
 * reaches its voices through them.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/log/log.h"

namespace zv {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::unique_ptr<IAudioDevice> device, std::string contentDir) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(device), std::move(contentDir)));
}

// A null device becomes the silent one, so the other methods use device_ unchecked. The two names
// added here are the whole set: SetFloat changes existing entries and never adds one.
AudioMixer::AudioMixer(std::unique_ptr<IAudioDevice> device, std::string contentDir)
    : device_(device ? std::move(device) : std::make_unique<SilentAudioDevice>()),
      contentDir_(std::move(contentDir)) {
    params_["Music"] = 0;
    params_["Sound"] = 0;
}

AudioMixer::~AudioMixer() = default;

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Warning("AUDIO: the mixer has no parameter \"" + name + "\"");
        return false;
    }
    // Stored, a NaN would carry through DbToLinear and make GainFor fall back to 0, silencing the
    // group.
    if (std::isnan(decibels)) {
        Log::Warning("AUDIO: parameter \"" + name + "\" set to a value that is not a number; kept as it was");
        return false;
    }
    it->second = decibels;
    PushGains();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    decibels = it->second;
    return true;
}

// -20 dB gives 0.1 and 0 dB gives 1. Input above 20 dB counts as 20, so the factor never exceeds
// 10.
float AudioMixer::DbToLinear(float decibels) {
    if (decibels <= -80.f) return 0.f;
    return std::pow(10.f, std::min(decibels, 20.f) / 20.f);
}

// Adding a name again replaces its levels in the same map node, so earlier references see the new
// ones. The levels being heard do not change unless this is the first snapshot.
AudioMixerSnapshot& AudioMixer::AddSnapshot(const std::string& name, std::map<std::string, float> levels) {
    bool first = snapshots_.empty();
    AudioMixerSnapshot& s = snapshots_[name];
    s.name = name;
    s.levels = std::move(levels);
    if (first) levels_ = s.levels;
    return s;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    auto it = snapshots_.find(name);
    return it == snapshots_.end() ? nullptr : &it->second;
}

float AudioMixer::Level(const std::string& sourceName) const {
    auto it = levels_.find(sourceName);
    return it == levels_.end() ? 1.f : it->second;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    // Every name either side mentions moves; a name the snapshot leaves out goes to 1.
    from_ = levels_;
    to_.clear();
    for (auto& [name, level] : from_) to_[name] = 1.f;
    for (auto& [name, level] : snapshot.levels) {
        to_[name] = level;
        // emplace leaves a known start level alone; a name not heard of before starts at 1, which
        // is what Level returned for it.
        from_.emplace(name, 1.f);
    }
    // Written this way round so that a NaN also jumps at once; Update divides by the time, so it
    // must be above zero.
    if (!(seconds > 0)) {
        levels_ = to_;
        transitioning_ = false;
        PushGains();
        return;
    }
    transitionTime_ = seconds;
    transitionElapsed_ = 0;
    transitioning_ = true;
}

// A failed load is kept as a null entry, so asking again neither reads the file nor logs.
std::shared_ptr<AudioClip> AudioMixer::LoadClip(const std::string& fileName) {
    if (auto it = clips_.find(fileName); it != clips_.end()) return it->second;
    std::string path = contentDir_.empty() ? fileName : contentDir_ + "/sound/" + fileName;
    auto stem = fileName.substr(0, fileName.rfind('.'));
    std::shared_ptr<AudioClip> clip = device_->LoadClip(stem, path);
    if (!clip) Log::Error("AUDIO: failed to load clip \"" + fileName + "\"");
    clips_[fileName] = clip;
    return clip;
}

// The device moves first, so the sources see which one-shots have just ended and drop them before
// gains are pushed.
void AudioMixer::Update(double realDelta) {
    device_->Advance(realDelta);
    if (transitioning_) {
        transitionElapsed_ += realDelta;
        float t = static_cast<float>(std::min(1.0, transitionElapsed_ / transitionTime_));
        // With 0.5 s of a 2 s transition gone, t is 0.25, and a level going from 1 to 0.2 stands
        // at 0.8.
        for (auto& [name, to] : to_) levels_[name] = from_[name] + (to - from_[name]) * t;
        if (t >= 1.f) transitioning_ = false;
    }
    for (AudioSource* s : sources_) s->Advance(realDelta);
    PushGains();
}

void AudioMixer::PushGains() {
    for (AudioSource* s : sources_) s->Push();
}

// Volume 0.5, scale 1, level 0.8 and a group at -20 dB give 0.04. An output group without a
// parameter counts as 1. The result can exceed 1, as the scale and the group may boost.
float AudioMixer::GainFor(const AudioSource& source, float scale) const {
    auto it = params_.find(source.outputGroup);
    float group = it == params_.end() ? 1.f : DbToLinear(it->second);
    float gain = std::clamp(source.volume, 0.f, 1.f) * std::max(scale, 0.f) * Level(source.name()) * group;
    return std::isfinite(gain) ? gain : 0.f;
}

// Sources stop while their voice ids still belong to the old device; the silent one counts from 1
// again, so a stale id could hit a new voice.
void AudioMixer::Shutdown() {
    for (AudioSource* s : sources_) s->Stop();
    clips_.clear();
    device_ = std::make_unique<SilentAudioDevice>();
}

}  // namespace zv
