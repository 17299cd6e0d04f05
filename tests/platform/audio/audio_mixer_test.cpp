/*
 * Checks AudioMixer and AudioSource on the silent device, where sound is only bookkeeping: a voice
 * has a gain and a position but makes no noise. A source starts voices through the mixer, the
 * mixer multiplies source volume, snapshot level and group parameter, and the tests read the
 * product back from the device. Time moves only when a test calls Update, so fades and clip ends
 * are exact to a frame. The last test covers the lifetime of the whole system together with the
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace {

class AudioMixerTest : public testing::Test {
  protected:
    AudioMixerTest() {
        auto d = std::make_unique<zv::SilentAudioDevice>();
        // The mixer takes ownership of the device on the next line, so the raw pointer is taken
        // first; it stays usable while the mixer lives.
        device = d.get();
        mixer = zv::AudioMixer::Create(std::move(d));
    }
    static std::shared_ptr<zv::AudioClip> Clip(double seconds, const char* name = "clip") {
        // The clip is just a length in stereo frames: 0.2 seconds gives 8820 frames at 44100 Hz.
        return std::make_shared<zv::AudioClip>(name, static_cast<int64_t>(seconds * 44100), 44100, 2);
    }
    float Gain(const zv::AudioSource& s) const { return device->VoiceGain(s.voice()); }
    void Run(double seconds) {
        // Rounding to the nearest frame keeps a product just below a whole number from losing an
        // update; Run(1.1) makes 66 updates.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) mixer->Update(1.0 / 60);
    }

    // Declared first, so it is built before the mixer and destroyed after it, and catches what the
    // mixer logs in between.
    zv::LogCapture log;
    zv::SilentAudioDevice* device;
    std::shared_ptr<zv::AudioMixer> mixer;
};

TEST_F(AudioMixerTest, GainIsVolumeTimesSnapshotLevelTimesGroupParameter) {
    mixer->AddSnapshot("Half", {{"Music1", 0.5f}});
    zv::AudioSource music(mixer, "Music1", "Music");
    zv::AudioSource sound(mixer, "Fx", "Sound");
    music.clip = Clip(10);
    sound.clip = Clip(10);
    music.volume = 0.8f;
    music.Play();
    sound.Play();
    EXPECT_NEAR(Gain(music), 0.8f * 0.5f, 1e-6);
    EXPECT_NEAR(Gain(sound), 1.f, 1e-6);  // a source no snapshot names plays at level 1

    ASSERT_TRUE(mixer->SetFloat("Music", -20.f));
    // -20 dB is a factor of 10^(-20/20) = 0.1, so the gain becomes 0.8 * 0.5 * 0.1 = 0.04 without
    // waiting for an update.
    EXPECT_NEAR(Gain(music), 0.8f * 0.5f * 0.1f, 1e-6);
    EXPECT_NEAR(Gain(sound), 1.f, 1e-6);
    mixer->SetFloat("Sound", -6.0206f);
    // -6.0206 dB is very nearly a half.
    EXPECT_NEAR(Gain(sound), 0.5f, 1e-4);

    // Volume changes reach the device at the next update.
    sound.volume = 0.25f;
    // An update of zero seconds passes the new volume on without moving any voice: 0.25 * 0.5 =
    // 0.125.
    mixer->Update(0);
    EXPECT_NEAR(Gain(sound), 0.125f, 1e-4);
    mixer->SetFloat("Sound", -80.f);
    // -80 dB counts as full silence: the plain formula would leave 0.0001, but exactly 0 is
    // expected.
    EXPECT_EQ(Gain(sound), 0.f);
}

TEST_F(AudioMixerTest, ExposesOnlyMusicAndSound) {
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("Music", db));
    EXPECT_EQ(db, 0.f);
    EXPECT_TRUE(mixer->SetFloat("Sound", -12.f));
    EXPECT_TRUE(mixer->GetFloat("Sound", db));
    EXPECT_EQ(db, -12.f);
    EXPECT_FALSE(mixer->SetFloat("Master", 0.f));
    EXPECT_FALSE(mixer->GetFloat("Master", db));
    // A value that is not a number is refused and the stored one stays, as the next read shows.
    EXPECT_FALSE(mixer->SetFloat("Music", std::nanf("")));
    EXPECT_TRUE(mixer->GetFloat("Music", db));
    EXPECT_EQ(db, 0.f);
}

TEST_F(AudioMixerTest, SnapshotTransitionInterpolatesOverRealTime) {
    // The reference is used again after B is added, so adding a snapshot must leave earlier ones
    // at their address.
    auto& a = mixer->AddSnapshot("A", {{"Main", 1}, {"Other", 0}});
    auto& b = mixer->AddSnapshot("B", {{"Main", 0}, {"Other", 1}});
    zv::AudioSource main(mixer, "Main", "Music");
    zv::AudioSource other(mixer, "Other", "Music");
    main.clip = other.clip = Clip(10);
    main.Play();
    other.Play();
    EXPECT_EQ(Gain(main), 1.f);  // the first snapshot is where the mixer starts
    EXPECT_EQ(Gain(other), 0.f);

    mixer->TransitionTo(b, 1.f);
    Run(0.5);
    // One frame of a one-second fade changes a level by about 0.017, which the tolerance covers.
    EXPECT_NEAR(Gain(main), 0.5f, 0.02f);
    EXPECT_NEAR(Gain(other), 0.5f, 0.02f);
    // 1.1 seconds in all is past the end of the fade, so the levels are compared exactly.
    Run(0.6);
    EXPECT_EQ(Gain(main), 0.f);
    EXPECT_EQ(Gain(other), 1.f);

    // Zero seconds: at once, without waiting for an update.
    mixer->TransitionTo(a, 0.f);
    EXPECT_EQ(Gain(main), 1.f);
    EXPECT_EQ(Gain(other), 0.f);

    // A transition started mid-way starts from where the levels are.
    mixer->TransitionTo(b, 1.f);
    Run(0.25);
    // Main has fallen to 0.75 after a quarter of a second. The way back takes a full second from
    // there, so half of it gives 0.75 + 0.25 * 0.5 = 0.875.
    mixer->TransitionTo(a, 1.f);
    EXPECT_NEAR(mixer->Level("Main"), 0.75f, 0.02f);
    Run(0.5);
    EXPECT_NEAR(mixer->Level("Main"), 0.875f, 0.02f);
}

TEST_F(AudioMixerTest, OneShotsOverlapAndEndOnTheirOwn) {
    zv::AudioSource fx(mixer, "Fx", "Sound");
    fx.volume = 0.5f;
    fx.PlayOneShot(Clip(0.2), 1.f);
    fx.PlayOneShot(Clip(0.5), 0.5f);
    fx.PlayOneShot(Clip(0.5), 1.f);
    EXPECT_EQ(device->playingCount(), 3u);
    EXPECT_EQ(fx.oneShotCount(), 3u);
    EXPECT_FALSE(fx.isPlaying());  // one-shots are not the source's own clip
    // After 0.3 seconds only the 0.2-second shot is over; after 0.6 the two longer ones are as
    // well.
    Run(0.3);
    EXPECT_EQ(device->playingCount(), 2u);
    EXPECT_EQ(fx.oneShotCount(), 2u);
    Run(0.3);
    EXPECT_EQ(device->playingCount(), 0u);
}

TEST_F(AudioMixerTest, OneShotGainFollowsTheGroupParameter) {
    zv::AudioSource fx(mixer, "Fx", "Sound");
    fx.PlayOneShot(Clip(1), 0.5f);
    mixer->SetFloat("Sound", -20.f);
    // The shot's voice is the only one on the device.
    float gain = -1;
    // The source does not hand out a one-shot's voice id, so the low ids are tried; a negative
    // gain marks an id the device does not know.
    for (zv::VoiceId id = 1; id < 10; ++id)
        if (device->VoiceGain(id) >= 0) gain = device->VoiceGain(id);
    EXPECT_NEAR(gain, 0.05f, 1e-6);
}

TEST_F(AudioMixerTest, PlayRestartsFromTheStartAndTimeWrapsWhenLooping) {
    zv::AudioSource s(mixer, "Main", "Music");
    s.clip = Clip(1);
    s.loop = true;
    s.Play();
    Run(1.5);
    EXPECT_TRUE(s.isPlaying());
    // 1.5 seconds into a one-second loop is half a second into its second round.
    EXPECT_NEAR(s.time(), 0.5, 0.02);
    zv::VoiceId first = s.voice();
    s.Play();
    // Restarting stops the old voice and takes a new one, so an id kept from before no longer
    // follows the source.
    EXPECT_NE(s.voice(), first);
    EXPECT_FALSE(device->IsVoicePlaying(first));
    EXPECT_EQ(s.time(), 0.0);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());

    s.loop = false;
    s.Play();
    Run(1.1);
    EXPECT_FALSE(s.isPlaying());
    // A clip that ran out reads as time 0, not as its length.
    EXPECT_EQ(s.time(), 0.0);
}

TEST_F(AudioMixerTest, PlayWithoutAClipLogsOnceAndStaysSilent) {
    zv::AudioSource s(mixer, "Main", "Music");
    s.Play();
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device->playingCount(), 0u);
    EXPECT_EQ(log.Count("AUDIO: source \"Main\" has no clip to play"), 1);
}

TEST_F(AudioMixerTest, MissingClipFileIsNullWithOneLogLine) {
    // The fixture's mixer was given no content folder, so this test makes its own.
    auto m = zv::AudioMixer::Create(std::make_unique<zv::SilentAudioDevice>(), ZEVORA_DEFAULT_CONTENT_DIR);
    EXPECT_EQ(m->LoadClip("x"), nullptr);
    EXPECT_EQ(m->LoadClip("x"), nullptr);
    // The failure is remembered: the second request returns null without logging again.
    EXPECT_EQ(log.Count("AUDIO: failed to load clip \"x\""), 1);
    auto click = m->LoadClip("sfx_click.ogg");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "sfx_click");
    EXPECT_EQ(m->LoadClip("sfx_click.ogg"), click);  // shared
}

TEST(AudioSystem, RegistersItsMixerAndLeavesSourcesHarmlessAfterShutdown) {
    zv::ManualClock clock;
    zv::Engine engine(clock);
    auto system = zv::CreateAudioSystem(true, ZEVORA_DEFAULT_CONTENT_DIR);
    ASSERT_EQ(engine.service<zv::AudioMixer>(), &system->mixer());
    EXPECT_STREQ(system->device().name(), "silent");
    // The source shares ownership of the mixer, which is why it can still be used after the system
    // is gone.
    auto source = std::make_unique<zv::AudioSource>(system->sharedMixer(), "Main", "Music");
    source->clip = system->mixer().LoadClip("home_lounge.ogg");
    ASSERT_NE(source->clip, nullptr);
    source->loop = true;
    source->Play();
    system->Update(0.5);
    EXPECT_TRUE(source->isPlaying());
    system.reset();
    // Destroying the system also takes the mixer out of the engine's services, so later lookups
    // get null instead of a stale pointer.
    EXPECT_EQ(engine.service<zv::AudioMixer>(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // plays into the silent device; nothing breaks
    source.reset();
}

}  // namespace
