#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

// SDL's disk driver plays into a file, at the pace of a real device: what the callback
// mixed can be read back. Set for one test, put back after it.
class DiskAudioOutput {
  public:
    explicit DiskAudioOutput(const std::string& file) : file_(file) {
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) driver_ = was;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudioOutput() {
        if (driver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // Waits (up to two seconds) until `bytes` were written, then reads them as S16 samples.
    std::vector<int16_t> Read(size_t bytes) const {
        std::error_code ec;
        for (int i = 0; i < 200 && std::filesystem::file_size(file_, ec) < bytes; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<int16_t> out(bytes / 2);
        std::ifstream(file_, std::ios::binary)
            .read(reinterpret_cast<char*>(out.data()), static_cast<long>(bytes));
        return out;
    }

  private:
    std::string file_, driver_;
};

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

TEST(SdlAudioDevice, PlaysAShippedClipThroughTheMixer) {
    zevora::testing::TempDir temp;
    DiskAudioOutput output(temp / "played.raw");
    zv::LogCapture log;
    auto device = zv::SdlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no SDL disk audio output here";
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
    // The music streams from its Ogg file on the audio thread: what the device played is
    // sound, peaking near -6 dBFS within its first half second.
    const size_t halfSecond = static_cast<size_t>(raw->rate() / 2 * raw->channels()) * 2;
    EXPECT_GT(Peak(output.Read(halfSecond)), 3000);

    zv::AudioSource fx(mixer, "Fx", "Sound");
    for (int i = 0; i < 40; ++i) fx.PlayOneShot(mixer->LoadClip("sfx_click.ogg"));
    EXPECT_EQ(fx.oneShotCount(), 40u);
    mixer->SetFloat("Music", -60.f);
    mixer->Update(1.0 / 60);
    EXPECT_TRUE(music.isPlaying());
    zv::VoiceId v = music.voice();
    music.Stop();
    EXPECT_FALSE(raw->IsVoicePlaying(v));
    EXPECT_FALSE(log.Contains(zv::LogLevel::Error, "AUDIO:"));
    EXPECT_FALSE(log.Contains(zv::LogLevel::Warning, "AUDIO:"));
}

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

// A WAV clip decodes through SDL into the device's format; a broken one is logged once and
// plays nothing; beyond the voice limit a sound is dropped with one warning.
TEST(SdlAudioDevice, DecodesWavRefusesBrokenClipsAndDropsSoundsBeyondTheLimit) {
    zevora::testing::TempDir temp;
    zv::LogCapture log;
    auto device = zv::SdlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    // 0.1 s of mono 8-bit at 22.05 kHz: another rate, width and channel count than the device's.
    std::string wav = temp / "beep.wav";
    {
        std::ofstream f(wav, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t frames = 2205;
        f.write("RIFF", 4), u32(36 + frames), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
        u32(22050), u32(22050), u16(1), u16(8), f.write("data", 4), u32(frames);
        for (uint32_t i = 0; i < frames; ++i) f.put(static_cast<char>(i % 50 < 25 ? 200 : 56));
    }
    auto beep = device->LoadClip("beep", wav);
    ASSERT_NE(beep, nullptr);
    zv::VoiceId v = device->StartVoice(beep, true, 1);
    EXPECT_TRUE(device->IsVoicePlaying(v));
    EXPECT_FALSE(log.Contains(zv::LogLevel::Error, "AUDIO:"));

    std::string broken = temp / "broken.ogg";
    std::ofstream(broken) << "OggS but not really";
    auto clip = std::make_shared<zv::AudioClip>("broken", 44100, 44100, 2, broken);
    EXPECT_EQ(device->StartVoice(clip, false, 1), 0u);
    EXPECT_EQ(device->StartVoice(clip, false, 1), 0u);
    EXPECT_EQ(log.Count("AUDIO: clip \"broken\" has no sound to play"), 1);

    for (size_t i = 1; i < zv::VoiceMixer::kMaxVoices; ++i) ASSERT_NE(device->StartVoice(beep, true, 0), 0u);
    EXPECT_EQ(device->StartVoice(beep, true, 0), 0u);
    EXPECT_EQ(device->StartVoice(beep, true, 0), 0u);
    EXPECT_EQ(log.Count("AUDIO: every channel is busy; a sound was dropped"), 1);
    device->StopVoice(v);
    EXPECT_NE(device->StartVoice(beep, false, 1), 0u) << "a stopped voice frees its place";
}

}  // namespace
