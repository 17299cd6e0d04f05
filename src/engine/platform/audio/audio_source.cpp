/*
 * Tracks the voices one source has started: a main voice for its clip and a list of one-shots.
 * They start at a gain worked out by the mixer, which then calls Advance and Push from its Update
 * to run the clock, forget ended one-shots and refresh the gains. The device is fetched from the
 * mixer for each use and not stored, because Shutdown replaces it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace zv {

AudioSource::AudioSource(std::shared_ptr<AudioMixer> mixer, std::string name, std::string group)
    : outputGroup(std::move(group)), mixer_(std::move(mixer)), name_(std::move(name)) {
    mixer_->Register(this);
}

// The mixer holds a raw pointer to this source and would call into freed memory if it stayed
// registered.
AudioSource::~AudioSource() {
    Stop();
    mixer_->Unregister(this);
}

void AudioSource::Play() {
    IAudioDevice& device = mixer_->device();
    if (voice_) device.StopVoice(voice_);
    voice_ = 0;
    elapsed_ = 0;
    // Clip and loop flag are noted as started, since the public fields may change while the voice
    // plays and time() must measure the playing one.
    playing_ = clip;
    playingLoop_ = loop;
    if (!clip) {
        if (!warnedNoClip_) Log::Warning("AUDIO: source \"" + name_ + "\" has no clip to play");
        warnedNoClip_ = true;
        return;
    }
    voice_ = device.StartVoice(clip, loop, mixer_->GainFor(*this));
}

void AudioSource::Stop() {
    IAudioDevice& device = mixer_->device();
    if (voice_) device.StopVoice(voice_);
    for (const Shot& s : oneShots_) device.StopVoice(s.voice);
    oneShots_.clear();
    voice_ = 0;
    playing_.reset();
    elapsed_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) {
        if (!warnedNoClip_) Log::Warning("AUDIO: source \"" + name_ + "\" was asked to play a missing clip");
        warnedNoClip_ = true;
        return;
    }
    VoiceId v = mixer_->device().StartVoice(std::move(shot), false, mixer_->GainFor(*this, volumeScale));
    // Id 0 means the device started nothing, so there is no voice to follow.
    if (v) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && mixer_->device().IsVoicePlaying(voice_);
}

// At 7 s elapsed, a looped 3 s clip gives 1; an unlooped one is held at 3. The length check keeps
// fmod from dividing by zero.
double AudioSource::time() const {
    if (!isPlaying() || !playing_) return 0;
    double len = playing_->length();
    if (len <= 0) return 0;
    return playingLoop_ ? std::fmod(elapsed_, len) : std::min(elapsed_, len);
}

void AudioSource::Advance(double realDelta) {
    if (voice_) elapsed_ += realDelta;
    IAudioDevice& device = mixer_->device();
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const Shot& s) { return !device.IsVoicePlaying(s.voice); }),
                    oneShots_.end());
}

void AudioSource::Push() {
    IAudioDevice& device = mixer_->device();
    if (voice_) device.SetVoiceGain(voice_, mixer_->GainFor(*this));
    for (const Shot& s : oneShots_) device.SetVoiceGain(s.voice, mixer_->GainFor(*this, s.scale));
}

}  // namespace zv
