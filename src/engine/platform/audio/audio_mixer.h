// Our mixer over the audio device. It owns the device and mixes every playing voice:
//
//   voice gain = source volume × one-shot scale × snapshot level of the source
//                × dB→linear of the source's output group parameter
//
// Exposed parameters: "Music" and "Sound", in decibels (0 dB = full; -80 dB or less is
// silence). Snapshots set a level (linear 0..1) per source name; a source a snapshot
// does not name plays at level 1. TransitionTo moves every level towards a snapshot over
// real seconds (0 = at once), interpolating linearly in gain.
//
// Update(realDelta) is called once a frame by the app (through AudioSystem): it advances
// the device clock and the transition, culls ended one-shots and pushes the gains.
//
// The mixer is shared (std::shared_ptr): sources hold it, so it outlives them all even
// when the app tears down the audio system before the scene.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"

namespace zv {

class AudioSource;

struct AudioMixerSnapshot {
    std::string name;
    std::map<std::string, float> levels;  // source name → linear level
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    static std::shared_ptr<AudioMixer> Create(std::unique_ptr<IAudioDevice> device,
                                              std::string contentDir = "");
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // ---- exposed parameters (dB); false for a name the mixer does not expose
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    static float DbToLinear(float decibels);

    // ---- snapshots (owned by the mixer; references stay valid). The first snapshot
    // added is where the mixer starts.
    AudioMixerSnapshot& AddSnapshot(const std::string& name, std::map<std::string, float> levels);
    const AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The current (possibly mid-transition) level of a source name.
    float Level(const std::string& sourceName) const;

    // ---- clips: content files under <contentDir>/sound/, loaded once and shared.
    // A missing or unreadable file gives nullptr and one log line per name.
    std::shared_ptr<AudioClip> LoadClip(const std::string& fileName);
    const std::string& contentDir() const { return contentDir_; }

    void Update(double realDelta);
    // Stops everything and swaps in the silent device (the real one closes now).
    void Shutdown();

    IAudioDevice& device() { return *device_; }
    // Gain a voice of `source` gets now, with a one-shot's own scale.
    float GainFor(const AudioSource& source, float scale = 1) const;

  private:
    friend class AudioSource;
    AudioMixer(std::unique_ptr<IAudioDevice> device, std::string contentDir);
    void Register(AudioSource* source) { sources_.insert(source); }
    void Unregister(AudioSource* source) { sources_.erase(source); }
    void PushGains();

    std::unique_ptr<IAudioDevice> device_;
    std::string contentDir_;
    std::map<std::string, float> params_;  // dB
    std::map<std::string, AudioMixerSnapshot> snapshots_;
    std::map<std::string, float> levels_, from_, to_;
    double transitionTime_ = 0, transitionElapsed_ = 0;
    bool transitioning_ = false;
    std::set<AudioSource*> sources_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // null: failed, logged
};

}  // namespace zv
