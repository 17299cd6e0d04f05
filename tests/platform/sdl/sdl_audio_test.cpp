#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace {

std::atomic<int> gPeak{0};

void MeasurePeak(void*, Uint8* stream, int bytes) {
    auto* s = reinterpret_cast<const int16_t*>(stream);
    int peak = 0;
    for (int i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    gPeak = std::max(gPeak.load(), peak);
}

// Runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy) in tests.
TEST(SdlAudioDevice, PlaysAShippedClipThroughTheMixer) {
    zv::LogCapture log;
    auto device = zv::SdlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    zv::SdlAudioDevice* raw = device.get();
    auto mixer = zv::AudioMixer::Create(std::move(device), ZEVORA_DEFAULT_CONTENT_DIR);
    auto clip = mixer->LoadClip("home_bubblegum.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 16 * 4 * 60.0 / 104, 0.01);

    zv::AudioSource music(mixer, "Main", "Music");
    music.clip = clip;
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    // The music streams from its Ogg file: what the device gets is sound, not the silent
    // chunk the channel loops.
    gPeak = 0;
    Mix_SetPostMix(MeasurePeak, nullptr);
    for (int i = 0; i < 100 && gPeak < 3000; ++i) SDL_Delay(10);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GT(gPeak.load(), 3000);
    zv::AudioSource fx(mixer, "Fx", "Sound");
    for (int i = 0; i < 40; ++i)
        fx.PlayOneShot(mixer->LoadClip("sfx_click.ogg"));  // more than the first channels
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

namespace {

// Every shipped clip loads and starts on the real device: effects decoded at load, music
// streamed.
TEST(SdlAudioDevice, EveryShippedClipPlays) {
    zv::LogCapture log;
    auto device = zv::SdlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    int clips = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/sound")) {
        std::string path = entry.path().string();
        auto clip = device->LoadClip(entry.path().stem().string(), path);
        ASSERT_NE(clip, nullptr) << path;
        zv::VoiceId v = device->StartVoice(clip, false, 0.5f);
        EXPECT_NE(v, 0u) << path;
        EXPECT_TRUE(device->IsVoicePlaying(v)) << path;
        device->StopVoice(v);
        ++clips;
    }
    EXPECT_EQ(clips, 18);
    EXPECT_FALSE(log.Contains(zv::LogLevel::Error, "AUDIO:"));
}

}  // namespace
