// The shipped music and click through the voice mixer, rendered in device-sized buffers to a
// WAV file (kept in $ZEVORA_MIX_WAV_DIR when set, to listen to), and the file checked sample
// for sample against the clips decoded on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_mixer.h"
#include "platform/sdl/sdl_ogg_stream.h"
#include "support/temp_dir.h"

namespace {

// Both tests of a shipped sound build on this folder, so the clips come from the content the build
// was configured with.
const std::string kSound = std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/sound/";

// The header written here is exactly 44 bytes, which ReadWavSamples relies on. Fields go out in
// host byte order, so a little-endian machine is assumed. The stream closes on return, so the file
// can be read straight back.
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size counts what follows it: 36 header bytes plus the data. One second at 44100 Hz
    // is 176400 data bytes, so the size is 176436. A stereo 16-bit frame takes 4 bytes, hence rate
    // * 4.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(2);
    u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate) * 4), u16(4), u16(16);
    f.write("data", 4), u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

std::vector<int16_t> ReadWavSamples(const std::string& path, size_t samples) {
    std::vector<int16_t> out(samples);
    std::ifstream f(path, std::ios::binary);
    f.seekg(44);
    f.read(reinterpret_cast<char*>(out.data()), static_cast<long>(samples * 2));
    return out;
}

TEST(MixRender, MusicAndClicksMixToTheSumOfTheClips) {
    constexpr int kRate = 44100;
    constexpr size_t kFrames = kRate, kBuffer = 1024;
    constexpr size_t kSecondClickAt = 10 * kBuffer + 300, kMusicStopsAt = 30 * kBuffer;
    std::string error;
    zv::PcmSamples click, music(kFrames * 2);
    ASSERT_TRUE(zv::DecodeOggVorbis(kSound + "sfx_click.ogg", kRate, 2, click, error)) << error;
    auto alone = zv::SdlOggStream::Open(kSound + "home_bubblegum.ogg", true, kRate, 2, error);
    ASSERT_NE(alone, nullptr) << error;
    ASSERT_EQ(alone->ReadFrames(music.data(), kFrames), kFrames);

    // The music at half gain and a click at once; a second click, quieter, starts inside a
    // buffer; the music stops at a buffer's edge.
    zv::VoiceMixer mixer(2);
    // A second stream on the same file is needed, because reading the reference has already moved
    // `alone` on by a second.
    zv::VoiceId musicVoice =
        mixer.Play(zv::SdlOggStream::Open(kSound + "home_bubblegum.ogg", true, kRate, 2, error), 0.5f);
    auto clickSamples = std::make_shared<const zv::PcmSamples>(click);
    mixer.Play(clickSamples, false, 1);
    std::vector<int16_t> rendered(kFrames * 2);
    for (size_t at = 0; at < kFrames;) {
        size_t n = std::min(kBuffer, kFrames - at);
        if (at <= kSecondClickAt && kSecondClickAt < at + n) {
            // In the buffer starting at 10240 the click is due at 10540: 300 frames are mixed, the
            // click starts, and the other 724 follow. The next buffer then begins at 11264, back
            // on the 1024 grid, without which the exact test for frame 30720 below would not
            // match.
            size_t first = kSecondClickAt - at;
            mixer.Mix(rendered.data() + at * 2, first);
            mixer.Play(clickSamples, false, 0.8f);
            at += first, n -= first;
        }
        if (at == kMusicStopsAt) mixer.Stop(musicVoice);
        mixer.Mix(rendered.data() + at * 2, n);
        at += n;
    }
    zevora::testing::TempDir temp;
    const char* keep = std::getenv("ZEVORA_MIX_WAV_DIR");
    std::string wav = (keep ? std::string(keep) : temp.path()) + "/music_and_clicks.wav";
    WriteWav(wav, rendered, kRate);

    zv::ClipInfo info;
    ASSERT_TRUE(zv::ReadClipInfo(wav, info));
    EXPECT_EQ(info.frames, static_cast<int64_t>(kFrames));
    EXPECT_EQ(info.sampleRate, kRate);
    EXPECT_EQ(info.channels, 2);
    std::vector<int16_t> played = ReadWavSamples(wav, kFrames * 2);
    const size_t clickLength = click.size();
    size_t differing = 0, loud = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        size_t frame = i / 2;
        float sum = 0;
        if (frame < kMusicStopsAt) sum += static_cast<float>(music[i]) * 0.5f;
        if (i < clickLength) sum += static_cast<float>(click[i]);
        // Before the second click this unsigned subtraction wraps to a huge value, so the frame
        // check below must stay with it. Both offsets count interleaved samples, not frames.
        size_t second = i - kSecondClickAt * 2;
        if (frame >= kSecondClickAt && second < clickLength) sum += static_cast<float>(click[second]) * 0.8f;
        // The voices are summed as floats and rounded once: 500.5 + 1.6 gives 502, where rounding
        // each voice first would give 503. Clamping comes before the cast, so a sum of 40000
        // becomes 32767.
        auto expected = static_cast<int16_t>(std::clamp(std::round(sum), -32768.f, 32767.f));
        differing += played[i] != expected;
        loud += std::abs(expected) > 3000;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(loud, kFrames / 10) << "the render is sound, not silence";
    // The first click starts at 0 and so ends before the second; the later of the music's stop and
    // the second click's end is where silence begins.
    for (size_t i = std::max(kMusicStopsAt * 2, kSecondClickAt * 2 + clickLength); i < played.size(); ++i)
        ASSERT_EQ(played[i], 0) << "silence once all stopped or ended";
}

}  // namespace
