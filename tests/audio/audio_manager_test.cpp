/*
 * Drives the audio manager on a silent device that tracks voices and gains, so the tests can see
 * what would be heard. They cover volumes, the music moods and their mixer snapshots, the bag of
 * result clips, effects, clicks and the vibration switch. The manager comes into being on the
 * first Instance() call and reads its stored volumes then, so sound table, prefs and audio system
 * must be in place before that. A second fixture loads sound tables from the content folder, from
 * a missing folder and from broken JSON.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "audio/audio_gameplay.h"
#include "audio/play_click_audio.h"
#include "content/assets_utils.h"
#include "content/so_data_sound.h"
#include "content/sound_resources.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

// Builds a clip from a length alone, with no file behind it: 0.2 s becomes 8820 frames at 44100
// Hz. The default of 30 s is longer than the tests here let the audio run.
ClipRef Clip(const std::string& name, double seconds = 30) {
    return std::make_shared<zv::AudioClip>(name, static_cast<int64_t>(seconds * 44100), 44100, 2);
}

// Puts a small sound table and a silent audio system in place before the test body runs. The
// constructor does not touch the manager, so a test can still change the prefs or drop the audio
// system first.
class AudioManagerTest : public testing::GameFixture {
  protected:
    AudioManagerTest() {
        audio = zv::CreateAudioSystem(true, "");
        // The cast is unchecked and relies on CreateAudioSystem(true, ...) having made a silent
        // device.
        device = static_cast<zv::SilentAudioDevice*>(&audio->device());
        data = std::make_shared<So_DataSound>();
        data->soundHomes = {Clip("home1"), Clip("home2")};
        data->soundCompletes = {Clip("win1"), Clip("win2"), Clip("win3")};
        data->noel = Clip("noel");
        data->soundGameplayA = Clip("level");
        data->bubbleBreak = Clip("bubble", 0.2);
        data->buttonClick = Clip("click", 0.08);
        // The manager finds the table under this name. It works on this same object, so tests can
        // swap clips in data and read the state of the bag from it.
        engine->resources().Add<So_DataSound>("DataSound", data);
    }
    AudioManager& Manager() { return *AudioManager::Instance(); }
    float MixerDb(const char* name) {
        // 99 lies outside the range of -60 to 0 dB, so a failed lookup cannot pass for a real
        // level.
        float db = 99;
        EXPECT_TRUE(audio->mixer().GetFloat(name, db));
        return db;
    }
    // Moves the frame loop and the audio clock together, as the app does.
    void RunAudio(double seconds) {
        // Rounding keeps a product that lands just below a whole number from losing a frame. 0.25
        // s gives 15 steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            Frame();
            audio->Update(1.0 / 60);
        }
    }
    const zv::AudioClip* Playing(const zv::AudioSource& s) { return device->VoiceClip(s.voice()); }

    std::unique_ptr<zv::AudioSystem> audio;
    // Borrowed from audio, so it dangles once audio is reset.
    zv::SilentAudioDevice* device;
    std::shared_ptr<So_DataSound> data;
};

TEST(AudioVolume, MapsToDecibelsWithASixtyDecibelFloor) {
    // The level is 20 * log10(volume): 0.5 gives -6.02 and 0.1 gives -20. 0.001 lands exactly on
    // the floor of -60, which also catches 0 and negative volumes, where the logarithm has no
    // finite value. Volumes above 1 count as 1.
    const std::pair<float, float> cases[] = {
        {1.f, 0.f},   {0.5f, -6.0206f}, {0.1f, -20.f}, {0.001f, -60.f},
        {0.f, -60.f}, {0.0005f, -60.f}, {-1.f, -60.f}, {2.f, 0.f},
    };
    for (auto [volume, db] : cases) EXPECT_NEAR(AudioManager::VolumeToDecibels(volume), db, 1e-3) << volume;
}

TEST_F(AudioManagerTest, FreshInstallStoresFullVolumesAndPlaysAtZeroDecibels) {
    // Creating the manager is enough to write the defaults. The checks read Saved(), so the values
    // must have been saved and not just set.
    AudioManager::Instance();
    ASSERT_TRUE(prefs.Saved().count("MUSIC"));
    ASSERT_TRUE(prefs.Saved().count("SOUND"));
    EXPECT_EQ(std::get<float>(prefs.Saved().at("MUSIC")), 1.f);
    EXPECT_EQ(std::get<float>(prefs.Saved().at("SOUND")), 1.f);
    EXPECT_EQ(MixerDb("Music"), 0.f);
    EXPECT_EQ(MixerDb("Sound"), 0.f);
    // Creation must leave this key alone, because its mere presence means vibration is off.
    EXPECT_FALSE(prefs.HasKey("VIBRATION"));
}

TEST_F(AudioManagerTest, StoredVolumesAreAppliedAtCreationAndKeptUnchanged) {
    // Has to come before the first Manager() call, which reads the stored volumes.
    prefs.SetFloat("MUSIC", 0.f);
    prefs.SetFloat("SOUND", 1.5f);
    AudioManager& m = Manager();
    EXPECT_EQ(MixerDb("Music"), -60.f);  // not minus infinity
    EXPECT_EQ(MixerDb("Sound"), 0.f);
    EXPECT_EQ(m.GetMusicVolumn(), 0.f);
    EXPECT_EQ(m.GetSoundVolumn(), 1.5f);  // clamped only on the way to the mixer

    m.SetMusicVolumn(0.5f);
    EXPECT_NEAR(MixerDb("Music"), -6.0206f, 1e-3);
    // The setter saves at once, unlike SetVibration.
    EXPECT_EQ(std::get<float>(prefs.Saved().at("MUSIC")), 0.5f);
    m.SetSoundVolumn(0.1f);
    EXPECT_NEAR(MixerDb("Sound"), -20.f, 1e-3);
}

TEST_F(AudioManagerTest, GarbledStoredVolumeFallsBackToFullWithOneLine) {
    // Two kinds of bad value: text where a number belongs, and a float that is not a number. Each
    // gets its own log line.
    prefs.SetString("MUSIC", "loud");
    prefs.SetFloat("SOUND", std::nanf(""));
    Manager();
    EXPECT_EQ(log.Count("AUDIO: stored \"MUSIC\" is not a volume; using 1"), 1);
    EXPECT_EQ(log.Count("AUDIO: stored \"SOUND\" is not a volume; using 1"), 1);
    EXPECT_EQ(MixerDb("Music"), 0.f);
    EXPECT_EQ(MixerDb("Sound"), 0.f);
    EXPECT_EQ(prefs.GetFloat("MUSIC"), 1.f);
}

TEST_F(AudioManagerTest, HomeMusicIsNotRestartedUntilAnotherMoodRan) {
    AudioManager& m = Manager();
    m.PlayMusicMain();
    // The voice id tells one playback from another. The same id later means the music ran on, a
    // new one means it started over, and 0 means no voice.
    zv::VoiceId first = m.audioMain->voice();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(m.isPlayingMainMusic);
    RunAudio(0.5);
    m.PlayMusicMain();
    EXPECT_EQ(m.audioMain->voice(), first);
    // The tolerance is a little over one frame (1/60 s is about 0.017).
    EXPECT_NEAR(m.audioMain->time(), 0.5, 0.02);

    m.PlayMusicGamePlay();
    EXPECT_FALSE(m.isPlayingMainMusic);
    EXPECT_TRUE(m.audioMain->isPlaying());  // moods never stop the other sources
    m.PlayMusicMain();
    EXPECT_NE(m.audioMain->voice(), first);
    EXPECT_EQ(m.audioMain->time(), 0.0);
    const zv::AudioClip* clip = Playing(*m.audioMain);
    ASSERT_NE(clip, nullptr);
    // The home clip is drawn at random, so either one is right.
    EXPECT_TRUE(clip->name() == "home1" || clip->name() == "home2");
}

TEST_F(AudioManagerTest, HomeClipIsDrawnAgainEachTimeTheHomeMoodStarts) {
    AudioManager& m = Manager();
    std::set<std::string> heard;
    // With even draws the chance that one of the two clips stays unheard in 40 rounds is 2 / 2^40,
    // so this does not fail by bad luck.
    for (int i = 0; i < 40; ++i) {
        m.PlayMusicMain();
        heard.insert(Playing(*m.audioMain)->name());
        // Another mood has to run in between, or the next PlayMusicMain would leave the current
        // clip playing.
        m.PlayResultMusic(false);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"home1", "home2"}));
}

TEST_F(AudioManagerTest, MoodsMoveTheMixToTheirSnapshot) {
    AudioManager& m = Manager();
    zv::AudioMixer& mix = audio->mixer();
    m.PlayMusicGamePlay();
    EXPECT_EQ(Playing(*m.audioGamePlay), data->soundGameplayA.get());
    EXPECT_EQ(AudioGameplayClip(), data->soundGameplayA);
    RunAudio(1.0);
    EXPECT_EQ(mix.Level("GamePlay"), 1.f);
    EXPECT_EQ(mix.Level("Main"), 0.f);

    m.PlayMusicMain();  // over one second
    RunAudio(0.5);
    // Half of the one second change has passed, so the old and the new snapshot each stand at one
    // half.
    EXPECT_NEAR(mix.Level("Main"), 0.5f, 0.02f);
    EXPECT_NEAR(mix.Level("GamePlay"), 0.5f, 0.02f);
    // Together 1.1 s, a little past the end of the change, so the exact comparisons below meet a
    // finished mix.
    RunAudio(0.6);
    EXPECT_EQ(mix.Level("Main"), 1.f);
    // The level music has faded to nothing but keeps its voice, which is why it still counts among
    // the playing ones at the end.
    EXPECT_EQ(device->VoiceGain(m.audioGamePlay->voice()), 0.f);

    m.PlayResultMusic(false);  // at once
    EXPECT_EQ(mix.Level("Result"), 1.f);
    EXPECT_EQ(mix.Level("Main"), 0.f);
    EXPECT_EQ(device->VoiceGain(m.audioResult->voice()), 1.f);
    EXPECT_EQ(device->VoiceGain(m.audioMain->voice()), 0.f);
    // Effects are in no snapshot: always heard.
    m.PlaySoundEffect(data->bubbleBreak);
    // Level, home and result music plus the one effect.
    EXPECT_EQ(device->playingCount(), 4u);
}

TEST_F(AudioManagerTest, ResultsPlayEveryClipOnceBeforeAnyRepeats) {
    AudioManager& m = Manager();
    for (int cycle = 0; cycle < 10; ++cycle) {
        // A multiset keeps repeats, so hearing win1 twice would show as a difference.
        std::multiset<std::string> heard;
        for (int i = 0; i < 3; ++i) {
            m.PlayResultMusic(false);
            heard.insert(Playing(*m.audioResult)->name());
        }
        EXPECT_EQ(heard, (std::multiset<std::string>{"win1", "win2", "win3"})) << "cycle " << cycle;
        // listSoundCompletes holds the clips not yet played in this cycle. It stays empty after
        // the third draw and is filled again by the next one.
        EXPECT_TRUE(data->listSoundCompletes.empty());
    }
    m.PlayResultMusic(false);  // the bag refills
    // Three clips go back in and one is drawn at once.
    EXPECT_EQ(data->listSoundCompletes.size(), 2u);
}

TEST_F(AudioManagerTest, ChristmasResultPlaysNoelWithoutTakingFromTheBag) {
    AudioManager& m = Manager();
    m.PlayResultMusic(false);
    // One ordinary result first, so the bag is partly used and a wrongly taken clip would show in
    // its size.
    ASSERT_EQ(data->listSoundCompletes.size(), 2u);
    m.PlayResultMusic(true);
    EXPECT_EQ(Playing(*m.audioResult), data->noel.get());
    EXPECT_EQ(data->listSoundCompletes.size(), 2u);
    EXPECT_FALSE(m.isPlayingMainMusic);
}

TEST_F(AudioManagerTest, BagWithADuplicatedClipPlaysItTwicePerCycle) {
    ClipRef a = Clip("a"), b = Clip("b");
    // The bag deals entries, not distinct clips. 60 draws are 20 full cycles of three, so "a"
    // comes up 2 * 20 = 40 times and "b" 20 times. Only whole cycles make the counts exact.
    data->soundCompletes = {a, a, b};
    std::map<std::string, int> counts;
    for (int i = 0; i < 3 * 20; ++i) counts[data->GetSoundComplete()->name()]++;
    EXPECT_EQ(counts["a"], 40);
    EXPECT_EQ(counts["b"], 20);
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheEffectSource) {
    AudioManager& m = Manager();
    m.SetSoundVolumn(0.5f);
    m.PlaySoundEffect(data->bubbleBreak);
    m.PlaySoundEffect(data->bubbleBreak);
    m.PlaySoundEffect(nullptr);  // a clip that failed to load is silent
    EXPECT_EQ(m.audioSoundEffect->oneShotCount(), 2u);
    EXPECT_EQ(device->playingCount(), 2u);
    // 0.25 s outlasts the 0.2 s clip, so both one-shots have ended and given up their voices.
    RunAudio(0.25);
    EXPECT_EQ(device->playingCount(), 0u);
}

TEST_F(AudioManagerTest, VibrationSwitchIsThePresenceOfItsKey) {
    AudioManager& m = Manager();
    EXPECT_TRUE(m.CheckOnVibration());
    int saves = prefs.saveCount();
    m.SetVibration(false);
    // The stored meaning is inverted: the key is present when vibration is off, and turning it on
    // removes the key.
    EXPECT_EQ(prefs.GetInt("VIBRATION"), 1);
    EXPECT_FALSE(m.CheckOnVibration());
    EXPECT_EQ(prefs.saveCount(), saves);  // not saved at once
    m.SetVibration(true);
    EXPECT_FALSE(prefs.HasKey("VIBRATION"));
    EXPECT_TRUE(m.CheckOnVibration());
}

TEST_F(AudioManagerTest, ClickAudioHooksTheButtonOnItsFirstFrame) {
    auto* a = engine->scene().CreateObject("ButtonA");
    auto* buttonA = a->AddComponent<zv::Button>();
    a->AddComponent<PlayClickAudio>();
    auto* b = engine->scene().CreateObject("ButtonB");
    auto* buttonB = b->AddComponent<zv::Button>();
    b->AddComponent<PlayClickAudio>();
    // An object with no button must get through its first frame without trouble.
    engine->scene().CreateObject("NoButton")->AddComponent<PlayClickAudio>();
    // Adding the component hooks nothing yet; the listener arrives with the first Frame().
    EXPECT_EQ(buttonA->onClick.listenerCount(), 0u);
    Frame();
    EXPECT_EQ(buttonA->onClick.listenerCount(), 1u);
    EXPECT_EQ(buttonB->onClick.listenerCount(), 1u);

    buttonA->Click();
    AudioManager& m = Manager();
    EXPECT_TRUE(m.audioClick->isPlaying());
    // Both buttons play through the manager's single click source, so the second click below cuts
    // off the first.
    EXPECT_EQ(Playing(*m.audioClick), data->buttonClick.get());
    zv::VoiceId first = m.audioClick->voice();
    buttonB->Click();  // restarts the click from its start
    EXPECT_NE(m.audioClick->voice(), first);
}

TEST_F(AudioManagerTest, WithoutAnAudioSystemTheManagerStillWorksSilently) {
    // Must happen before the manager is first asked for, so that it finds no audio system when it
    // is created.
    audio.reset();
    AudioManager& m = Manager();
    EXPECT_TRUE(log.Contains("AUDIO: no audio system; the audio manager plays silent"));
    m.PlayMusicMain();
    m.PlayResultMusic(true);
    // The source still reports that it plays, so code that asks for this behaves the same without
    // sound.
    EXPECT_TRUE(m.audioResult->isPlaying());
}

// Uses the plain game fixture, because these tests register or parse a sound table themselves and
// must not find the handmade one.
class SoundTableTest : public testing::GameFixture {};

TEST_F(SoundTableTest, LoadsEveryShippedClip) {
    auto audio = zv::CreateAudioSystem(true, ZEVORA_DEFAULT_CONTENT_DIR);
    RegisterSoundResources(engine->resources(), ZEVORA_DEFAULT_CONTENT_DIR);
    auto data = AssetsUtils::so_DataSound();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->soundCompletes.size(), 3u);
    // Home tracks may be added freely, while the number of result clips is fixed at three.
    EXPECT_GE(data->soundHomes.size(), 2u);
    for (const ClipRef& c :
         {data->noel, data->soundGameplayA, data->soundLeft, data->soundRight, data->soundOriskaPickItem,
          data->soundTakePhoto, data->viewUp, data->bubbleBreak, data->audioClickDance, data->itemPickDone,
          data->newDancer, data->newItem, data->buttonClick})
        EXPECT_NE(c, nullptr);
    // Music loops are 20 to 60 seconds; effects are short.
    for (const auto* list : {&data->soundCompletes, &data->soundHomes})
        for (const ClipRef& c : *list) {
            EXPECT_GE(c->length(), 20.0) << c->name();
            EXPECT_LE(c->length(), 60.0) << c->name();
        }
    EXPECT_LT(data->buttonClick->length(), 0.5);
    EXPECT_FALSE(log.Contains(zv::LogLevel::Error, "AUDIO:"));
}

TEST_F(SoundTableTest, MissingTableGivesOneLineAndASilentGame) {
    auto audio = zv::CreateAudioSystem(true, "/nonexistent");
    RegisterSoundResources(engine->resources(), "/nonexistent");
    AudioManager& m = *AudioManager::Instance();
    // Each of these calls needs a clip from the missing table. The single log line expected below
    // shows that the failure is reported once and not per call.
    m.PlayMusicMain();
    m.PlayMusicGamePlay();
    m.PlayResultMusic(false);
    m.PlayAudioClick();
    EXPECT_FALSE(m.audioResult->isPlaying());
    EXPECT_EQ(log.Count("AUDIO: cannot read the sound table: /nonexistent/data/sound.json: No such file or "
                        "directory; the game "
                        "plays silent"),
              1);
}

TEST_F(SoundTableTest, MissingClipFileLeavesItsFieldEmpty) {
    auto audio = zv::CreateAudioSystem(true, ZEVORA_DEFAULT_CONTENT_DIR);
    // Covers a list with one bad entry, a list that is fine, a single field whose file is missing,
    // and a field that is a number where a name belongs.
    auto json = nlohmann::json::parse(
        R"({"soundCompletes": ["gone.wav", "result_runway.ogg"], "soundHomes": ["home_lounge.ogg"],
                                          "noel": "gone.wav", "soundLeft": 7})");
    // FromJson gets its clips through the function passed in, so the table can be built from JSON
    // in memory while the files come from the content folder.
    auto data =
        So_DataSound::FromJson(json, [&](const std::string& f) { return audio->mixer().LoadClip(f); });
    // The entry that failed is dropped from the list and not kept as null, so a draw from the bag
    // cannot land on it. A single field has no such way out and becomes null.
    EXPECT_EQ(data->soundCompletes.size(), 1u);
    EXPECT_EQ(data->noel, nullptr);
    // "gone.wav" is named twice in the table but reported once.
    EXPECT_EQ(log.Count("AUDIO: failed to load clip \"gone.wav\""), 1);
    EXPECT_TRUE(log.Contains("AUDIO: sound table field \"soundLeft\" is not a clip name"));
}

}  // namespace
}  // namespace zevora
