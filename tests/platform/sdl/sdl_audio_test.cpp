#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace {

// Runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy) in tests.
TEST(SdlAudioDevice, PlaysAShippedClipThroughTheMixer) {
    zv::LogCapture log;
    auto device = zv::SdlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    zv::SdlAudioDevice* raw = device.get();
    auto mixer = zv::AudioMixer::Create(std::move(device), ZEVORA_DEFAULT_CONTENT_DIR);
    auto clip = mixer->LoadClip("home_bubblegum.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 16 * 4 * 60.0 / 104, 0.01);

    zv::AudioSource music(mixer, "Main", "Music");
    music.clip = clip;
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    zv::AudioSource fx(mixer, "Fx", "Sound");
    for (int i = 0; i < 40; ++i)
        fx.PlayOneShot(mixer->LoadClip("sfx_click.wav"));  // more than the first channels
    EXPECT_EQ(fx.oneShotCount(), 40u);
    mixer->SetFloat("Music", -60.f);
    mixer->Update(1.0 / 60);
    EXPECT_TRUE(music.isPlaying());
    zv::VoiceId v = music.voice();
    music.Stop();
    EXPECT_FALSE(raw->IsVoicePlaying(v));
    EXPECT_FALSE(log.Contains(zv::LogLevel::Error, "AUDIO:"));
}

}  // namespace
