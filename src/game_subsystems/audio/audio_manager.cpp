/*
 * Plays music, effects and clicks through one mixer and keeps the volume and vibration settings in
 * the preferences. Awake must run first, because the playing methods and volume setters use the
 * mixer and sources unchecked. Each music method gives its mood's source a clip, starts it and
 * moves the mixer to the snapshot that silences the other moods. A volume goes to the preferences,
 * is read back, and reaches the mixer as decibels.
 */
#include "audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "audio/audio_gameplay.h"
#include "content/assets_utils.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace zevora {

void AudioManager::Awake() {
    // Takes shared ownership of the engine's mixer; without one, a private mixer on a silent
    // device lets the rest of the class run without null checks.
    if (zv::AudioMixer* m = zv::engine().service<zv::AudioMixer>()) {
        audioMixer = m->shared_from_this();
    } else {
        zv::Log::Warning("AUDIO: no audio system; the audio manager plays silent");
        audioMixer = zv::AudioMixer::Create(std::make_unique<zv::SilentAudioDevice>());
    }
    audioMain = std::make_unique<zv::AudioSource>(audioMixer, "Main", "Music");
    audioGamePlay = std::make_unique<zv::AudioSource>(audioMixer, "GamePlay", "Music");
    audioResult = std::make_unique<zv::AudioSource>(audioMixer, "Result", "Music");
    for (auto* music : {audioMain.get(), audioGamePlay.get(), audioResult.get()}) music->loop = true;
    audioSoundEffect = std::make_unique<zv::AudioSource>(audioMixer, "SoundEffect", "Sound");
    audioClick = std::make_unique<zv::AudioSource>(audioMixer, "Click", "Sound");
    if (auto data = AssetsUtils::so_DataSound()) audioClick->clip = data->buttonClick;

    // Each mood hears only its own music; effects and clicks are in no snapshot (always 1).
    auto snapshot = [&](const char* name, float main, float gameplay, float result) {
        // A snapshot already in the mixer under this name is reused and the levels passed here are
        // ignored.
        if (const zv::AudioMixerSnapshot* s = audioMixer->FindSnapshot(name)) return s;
        return static_cast<const zv::AudioMixerSnapshot*>(
            &audioMixer->AddSnapshot(name, {{"Main", main}, {"GamePlay", gameplay}, {"Result", result}}));
    };
    snapMain = snapshot("Main", 1, 0, 0);
    snapGameplay = snapshot("Gameplay", 0, 1, 0);
    snapResult = snapshot("Result", 0, 0, 1);

    zv::IPrefs& prefs = zv::prefs();
    // The setter writes back what it is given, so a first run stores 1 and an unusable stored
    // value is replaced by 1.
    SetMusicVolumn(prefs.HasKey(KEY_MUSIC) ? StoredVolume(KEY_MUSIC) : 1.f);
    SetSoundVolumn(prefs.HasKey(KEY_SOUND) ? StoredVolume(KEY_SOUND) : 1.f);
}

// Looks at the stored variant itself to learn its type: an integer 1 is refused like text would
// be, with a warning.
float AudioManager::StoredVolume(const char* key) const {
    // A value that is not a float (or not a number) would silence the game for good;
    // full volume is the kinder fallback.
    auto all = zv::prefs().Snapshot();
    auto it = all.find(key);
    const float* v = it == all.end() ? nullptr : std::get_if<float>(&it->second);
    if (!v || std::isnan(*v)) {
        zv::Log::Warning(std::string("AUDIO: stored \"") + key + "\" is not a volume; using 1");
        return 1.f;
    }
    return *v;
}

// Stores the volume unclamped; the limit to 0.001..1 applies only in the decibel conversion.
void AudioManager::SetMusicVolumn(float volume) {
    zv::prefs().SetFloat(KEY_MUSIC, volume);
    zv::prefs().Save();
    SetMusic(GetMusicVolumn());
}

float AudioManager::GetMusicVolumn() const {
    return zv::prefs().GetFloat(KEY_MUSIC);
}

void AudioManager::SetSoundVolumn(float volume) {
    zv::prefs().SetFloat(KEY_SOUND, volume);
    zv::prefs().Save();
    SetSound(GetSoundVolumn());
}

float AudioManager::GetSoundVolumn() const {
    return zv::prefs().GetFloat(KEY_SOUND);
}

void AudioManager::SetMusic(float volume) {
    SetStatusAudio("Music", volume);
}

void AudioManager::SetSound(float volume) {
    SetStatusAudio("Sound", volume);
}

// Volume 1 gives 0 dB, 0.5 about -6 dB, and 0 is raised to 0.001, giving -60 dB, since the
// logarithm of 0 has no finite value. NaN is replaced first because clamp would let it through.
float AudioManager::VolumeToDecibels(float volume) {
    if (std::isnan(volume)) volume = 1.f;
    return std::log10(std::clamp(volume, 0.001f, 1.f)) * 20.f;
}

void AudioManager::SetStatusAudio(const std::string& nameAudio, float volume) {
    if (std::isnan(volume))
        zv::Log::Warning("AUDIO: volume for \"" + nameAudio + "\" is not a number; using 1");
    audioMixer->SetFloat(nameAudio, VolumeToDecibels(volume));
}

// A null clip is still passed on to the source, but leaves the counter and the last name
// untouched.
void AudioManager::PlaySoundEffect(const ClipRef& _audio) {
    if (_audio) {
        ++effectsPlayed;
        lastEffect = _audio->name();
    }
    audioSoundEffect->PlayOneShot(_audio);
}

// Names the loudest playing mood above 0.5. In a crossfade with home at 0.3 and level at 0.7 it
// gives "level"; with both at exactly 0.5, or nothing playing, it gives an empty string.
std::string AudioManager::MusicHeard() const {
    const std::pair<const zv::AudioSource*, const char*> moods[] = {
        {audioMain.get(), "home"}, {audioGamePlay.get(), "level"}, {audioResult.get(), "result"}};
    const char* heard = "";
    float loudest = 0.5f;  // a mood fading in counts from half way
    for (auto [source, mood] : moods) {
        if (!source || !source->isPlaying()) continue;
        float level = audioMixer->Level(source->name());
        if (level > loudest) {
            loudest = level;
            heard = mood;
        }
    }
    return heard;
}

void AudioManager::PlayMusicMain() {
    // Without this guard, each repeated request would draw another random clip and restart the
    // home music. The level and result methods clear the flag, so returning home starts it again.
    if (isPlayingMainMusic) return;
    auto data = AssetsUtils::so_DataSound();
    audioMain->clip = data ? data->GetSoundHome() : nullptr;
    audioMain->Play();
    audioMixer->TransitionTo(*snapMain, 1.f);
    isPlayingMainMusic = true;
}

// Has no such guard: every call fetches the clip and starts it again.
void AudioManager::PlayMusicGamePlay() {
    audioGamePlay->clip = AudioGameplayClip();
    audioGamePlay->Play();
    audioMixer->TransitionTo(*snapGameplay, 1.f);
    isPlayingMainMusic = false;
}

// Only the non-noel branch draws from the result cycle, so noel music uses up no clip there. The
// transition gets 0 where the other moods pass 1, so the switch is immediate.
void AudioManager::PlayResultMusic(bool _noel) {
    auto data = AssetsUtils::so_DataSound();
    if (!data)
        audioResult->clip = nullptr;
    else
        audioResult->clip = _noel ? data->GetSoundNoel() : data->GetSoundComplete();
    audioResult->Play();
    audioMixer->TransitionTo(*snapResult, 0.f);
    isPlayingMainMusic = false;
}

void AudioManager::PlayAudioClick() {
    audioClick->Play();
}

// The key's presence means off and its value is not looked at, so a player who never touched the
// setting has vibration on.
bool AudioManager::CheckOnVibration() const {
    return !zv::prefs().HasKey(KEY_VIBRATION);
}

void AudioManager::SetVibration(bool _on) {
    if (_on)
        zv::prefs().DeleteKey(KEY_VIBRATION);
    else
        zv::prefs().SetInt(KEY_VIBRATION, 1);
}

}  // namespace zevora
