// The game's music and effects. Three moods (home, level, result) each have their own
// music source; a mixer snapshot per mood decides which one is heard. Effects share one
// source as overlapping one-shots; the button click has its own source.
//
// Volumes live in the preference store ("MUSIC", "SOUND", 0..1) and reach the mixer's
// "Music" and "Sound" parameters in decibels, floored at -60 dB. "VIBRATION" present
// means vibration is off; nothing in the game reads it yet.
//
// Depends on: the engine's AudioMixer service (zv::CreateAudioSystem; without one the
// manager makes its own silent mixer), the sound table "DataSound", the preference store.
#pragma once

#include <memory>
#include <string>

#include "content/so_data_sound.h"
#include "core/singleton_dont_destroy.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace zevora {

class AudioManager : public SingletonDontDestroy<AudioManager> {
  public:
    static constexpr const char* KEY_MUSIC = "MUSIC";
    static constexpr const char* KEY_SOUND = "SOUND";
    static constexpr const char* KEY_VIBRATION = "VIBRATION";

    std::shared_ptr<zv::AudioMixer> audioMixer;
    std::unique_ptr<zv::AudioSource> audioMain;
    std::unique_ptr<zv::AudioSource> audioGamePlay;
    std::unique_ptr<zv::AudioSource> audioResult;
    std::unique_ptr<zv::AudioSource> audioSoundEffect;
    std::unique_ptr<zv::AudioSource> audioClick;
    const zv::AudioMixerSnapshot* snapMain = nullptr;
    const zv::AudioMixerSnapshot* snapGameplay = nullptr;
    const zv::AudioMixerSnapshot* snapResult = nullptr;

    // The home music was the last mood started.
    bool isPlayingMainMusic = false;

    void SetMusicVolumn(float volume);
    float GetMusicVolumn() const;
    void SetSoundVolumn(float volume);
    float GetSoundVolumn() const;
    void SetMusic(float volume);
    void SetSound(float volume);
    void SetStatusAudio(const std::string& nameAudio, float volume);

    void PlaySoundEffect(const ClipRef& _audio);
    void PlayMusicMain();
    void PlayMusicGamePlay();
    void PlayResultMusic(bool _noel);
    void PlayAudioClick();

    bool CheckOnVibration() const;
    void SetVibration(bool _on);

    // What a player hears now: "home", "level" or "result" (the music source that plays
    // and leads the mix), or "" in silence (the loading screen).
    std::string MusicHeard() const;
    // Effects started through PlaySoundEffect and the last one's clip (the script's state
    // dump shows them).
    int effectsPlayed = 0;
    std::string lastEffect;

    // The decibels a stored volume maps to: 20·log10 of it clamped to 0.001..1.
    static float VolumeToDecibels(float volume);

  protected:
    void Awake() override;

  private:
    float StoredVolume(const char* key) const;
};

}  // namespace zevora
