/*
 * Checks streamed and whole-file decoding of the shipped Ogg Vorbis clips, using the frame counts
 * from ReadClipInfo as the yardstick. Pull drives a stream in small reads, and the playback test
 * compares a single pass, a looped pass and a resampled pass through it. The other tests cover
 * decoding a short effect in two output formats and refusing unreadable input.
 */
#include "platform/sdl/sdl_ogg_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "support/temp_dir.h"

namespace {

const std::string kMusic = std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/sound/home_bubblegum.ogg";

// Pulls the stream in device-callback-sized pieces, as the mixer does; silence after its end.
std::vector<int16_t> Pull(zv::SdlOggStream& s, size_t frames) {
    // The buffer starts zeroed, so frames a short read leaves unwritten count as silence.
    std::vector<int16_t> out(frames * 2);
    constexpr size_t kPiece = 1024;
    for (size_t at = 0; at < frames; at += kPiece) {
        size_t n = std::min(kPiece, frames - at);
        size_t got = s.ReadFrames(out.data() + at * 2, n);
        EXPECT_TRUE(got == n || s.ended()) << "short only at the end";
    }
    return out;
}

TEST(SdlOggStream, PlaysTheWholeClipOnceThenSilenceOrWrapsSeamlesslyWhenLooped) {
    zv::ClipInfo info;
    ASSERT_TRUE(zv::ReadClipInfo(kMusic, info));
    ASSERT_EQ(info.format, zv::ClipFormat::OggVorbis);
    auto frames = static_cast<size_t>(info.frames);

    std::string error;
    auto once = zv::SdlOggStream::Open(kMusic, false, 44100, 2, error);
    ASSERT_NE(once, nullptr) << error;
    std::vector<int16_t> whole = Pull(*once, frames);
    // Reading exactly the clip's length does not mark the end; that takes a read asking for more.
    // The count matches because the test expects the music to be stored at 44100 Hz, the rate it
    // is opened at.
    EXPECT_FALSE(once->ended());
    std::vector<int16_t> after = Pull(*once, 4096);
    EXPECT_TRUE(once->ended());
    for (int16_t v : after) ASSERT_EQ(v, 0) << "silence after the end";
    int16_t peak = 0;
    for (int16_t v : whole) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(peak, 8000) << "music peaks near -6 dBFS";

    // Looped: the second pass is the first one again, sample for sample.
    auto looped = zv::SdlOggStream::Open(kMusic, true, 44100, 2, error);
    ASSERT_NE(looped, nullptr) << error;
    std::vector<int16_t> twice = Pull(*looped, frames + 44100);
    EXPECT_FALSE(looped->ended());
    ASSERT_TRUE(std::equal(whole.begin(), whole.end(), twice.begin()));
    // The offset is doubled because samples are interleaved stereo. The extra 44100 frames are
    // compared with the start of `whole`, so the clip must last at least a second.
    EXPECT_TRUE(std::equal(twice.begin() + static_cast<long>(frames) * 2, twice.end(), whole.begin()));

    // At another device rate the stream is resampled to the same length.
    auto resampled = zv::SdlOggStream::Open(kMusic, false, 48000, 2, error);
    ASSERT_NE(resampled, nullptr) << error;
    // For example, 441000 frames become 480000. The first pull stops 4800 frames (0.1 s) short and
    // the second runs 4800 past, so the end may fall within that margin on either side.
    size_t frames48 = frames * 48000 / 44100;
    Pull(*resampled, frames48 - 4800);
    EXPECT_FALSE(resampled->ended());
    Pull(*resampled, 9600);
    EXPECT_TRUE(resampled->ended());
}

TEST(SdlOggStream, AnEffectDecodesWholeToItsLengthInTheDevicesFormat) {
    std::string click = std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/sound/sfx_click.ogg";
    zv::ClipInfo info;
    ASSERT_TRUE(zv::ReadClipInfo(click, info));
    zv::PcmSamples pcm;
    std::string error;
    ASSERT_TRUE(zv::DecodeOggVorbis(click, 44100, 2, pcm, error)) << error;
    EXPECT_EQ(pcm.size(), static_cast<size_t>(info.frames) * 2);
    // The same buffer is reused, so the size check also shows that decoding replaces old samples
    // instead of appending. A clip of 8000 frames gives 16000 samples in stereo above and about
    // 4000 here.
    ASSERT_TRUE(zv::DecodeOggVorbis(click, 22050, 1, pcm, error)) << error;
    EXPECT_NEAR(static_cast<double>(pcm.size()), info.frames / 2.0, 32.0);  // half the frames, one channel
}

TEST(SdlOggStream, RefusesAFileThatIsNotOggVorbis) {
    zevora::testing::TempDir temp;
    std::string junk = temp / "junk.ogg";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it. It begins with the Ogg page marker, so looking at the first four bytes alone would
    // not reject it.
    std::ofstream(junk) << "OggS but not really";
    std::string error;
    EXPECT_EQ(zv::SdlOggStream::Open(junk, true, 44100, 2, error), nullptr);
    EXPECT_NE(error.find("not a readable Ogg Vorbis file"), std::string::npos) << error;
    EXPECT_EQ(zv::SdlOggStream::Open("/nonexistent/x.ogg", true, 44100, 2, error), nullptr);
    zv::PcmSamples pcm;
    EXPECT_FALSE(zv::DecodeOggVorbis(junk, 44100, 2, pcm, error));
}

}  // namespace
