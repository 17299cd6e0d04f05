// A sound source: plays its clip (once or looped) and any number of overlapping
// one-shots, through one output group of the mixer ("Music" or "Sound"). Its `name` is
// what the mixer's snapshots refer to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace zv {

class AudioSource {
  public:
    AudioSource(std::shared_ptr<AudioMixer> mixer, std::string name, std::string outputGroup = "Sound");
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;         // linear 0..1, picked up at the next mixer update
    std::string outputGroup;  // the mixer parameter that scales this source

    const std::string& name() const { return name_; }

    // Plays `clip` from its start (restarting it if it plays). Without a clip it logs
    // once and stays silent.
    void Play();
    void Stop();
    // Plays `shot` once on top of whatever plays here; stopping the source ends them too.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);

    bool isPlaying() const;
    // Seconds into the clip (wrapping when looped); 0 when not playing.
    double time() const;
    size_t oneShotCount() const { return oneShots_.size(); }
    VoiceId voice() const { return voice_; }

  private:
    friend class AudioMixer;
    struct Shot {
        VoiceId voice;
        float scale;
    };
    void Advance(double realDelta);
    void Push();

    std::shared_ptr<AudioMixer> mixer_;
    std::string name_;
    VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> playing_;
    bool playingLoop_ = false;
    double elapsed_ = 0;
    std::vector<Shot> oneShots_;
    bool warnedNoClip_ = false;
};

}  // namespace zv
