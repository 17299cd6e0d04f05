/*
 * Checks the audio device that plays nothing but still keeps time, and the reader that takes a
 * clip's length and format from its file. Voices move only through Advance, so the tests decide
 * exactly when a clip runs out. The reader is tried on a shipped clip, on a small Ogg file written
 * byte by byte, and on text that is no sound.
 */
#include "platform/audio/silent_audio_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

std::shared_ptr<zv::AudioClip> SecondClip(double seconds = 1.0) {
    return std::make_shared<zv::AudioClip>("tone", static_cast<int64_t>(seconds * 44100), 44100, 2);
}

TEST(SilentAudioDevice, NonLoopingVoiceEndsAfterItsLength) {
    zv::SilentAudioDevice device;
    zv::VoiceId v = device.StartVoice(SecondClip(), false, 1);
    ASSERT_NE(v, 0u);
    // 59 steps reach 0.983 seconds, just short of the end.
    for (int i = 0; i < 59; ++i) device.Advance(1.0 / 60);
    EXPECT_TRUE(device.IsVoicePlaying(v));
    // The extra nanosecond makes up for rounding in the sum of sixty steps, which could otherwise
    // stop a hair below one second.
    device.Advance(1.0 / 60 + 1e-9);
    EXPECT_FALSE(device.IsVoicePlaying(v));
    EXPECT_EQ(device.playingCount(), 0u);
}

TEST(SilentAudioDevice, LoopingVoiceGoesOnUntilStopped) {
    zv::SilentAudioDevice device;
    zv::VoiceId v = device.StartVoice(SecondClip(), true, 1);
    // 300 steps are five seconds, five times the clip's length.
    for (int i = 0; i < 300; ++i) device.Advance(1.0 / 60);
    EXPECT_TRUE(device.IsVoicePlaying(v));
    device.StopVoice(v);
    EXPECT_FALSE(device.IsVoicePlaying(v));
}

TEST(SilentAudioDevice, IdsAreNotReusedAfterAVoiceEnds) {
    zv::SilentAudioDevice device;
    zv::VoiceId a = device.StartVoice(SecondClip(0.1), false, 1);
    device.Advance(0.2);
    zv::VoiceId b = device.StartVoice(SecondClip(0.1), false, 1);
    // If ids were reused, the holder of `a` could stop or query a sound that belongs to someone
    // else.
    EXPECT_NE(a, b);
    EXPECT_FALSE(device.IsVoicePlaying(a));
    EXPECT_TRUE(device.IsVoicePlaying(b));
}

TEST(SilentAudioDevice, LoadsLengthFromAShippedClipAndRefusesMissingFiles) {
    zv::SilentAudioDevice device;
    auto clip =
        device.LoadClip("sfx_click", std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/sound/sfx_click.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 0.08, 0.001);
    EXPECT_EQ(device.LoadClip("nope", "/nonexistent/nope.wav"), nullptr);
}

TEST(ClipInfo, ReadsOggVorbisHeadersAndRejectsGarbage) {
    // A hand-made first page with the identification header, and a last page whose
    // granule position is the clip's frame count.
    zevora::testing::TempDir temp;
    std::string path = temp / "clip_info_test.ogg";
    {
        // The stream lives in its own block so that it is closed, and the bytes written out,
        // before the file is read.
        std::ofstream out(path, std::ios::binary);
        unsigned char page[27] = {'O', 'g', 'g', 'S'};
        // Byte 26 of an Ogg page header is the number of segments; the table after it holds one
        // length each, here the 30 bytes of the header packet.
        page[26] = 1;  // one segment
        out.write(reinterpret_cast<char*>(page), 27);
        unsigned char seg = 30;
        out.put(static_cast<char>(seg));
        // Type 1 and the name are followed by four version bytes, the channel count and the rate,
        // low byte first: 0x22 0x56 is 0x5622 = 22050.
        unsigned char id[30] = {1, 'v', 'o', 'r', 'b',  'i',  's', 0,
                                0, 0,   0,   1,   0x22, 0x56, 0,   0};  // mono, 22050 Hz
        out.write(reinterpret_cast<char*>(id), 30);
        unsigned char last[27] = {'O', 'g', 'g', 'S', 0, 4};
        uint64_t granule = 44100;
        // The granule position takes bytes 6 to 13, low byte first: 44100 is 0xAC44, so byte 6 is
        // 0x44 and byte 7 is 0xAC. At 22050 Hz that is two seconds.
        for (int i = 0; i < 8; ++i) last[6 + i] = static_cast<unsigned char>(granule >> (8 * i));
        out.write(reinterpret_cast<char*>(last), 27);
    }
    zv::ClipInfo info;
    ASSERT_TRUE(zv::ReadClipInfo(path, info));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.frames, 44100);

    std::string junk = temp / "clip_info_junk.wav";
    std::ofstream(junk) << "not a sound at all";
    EXPECT_FALSE(zv::ReadClipInfo(junk, info));
    std::remove(path.c_str());
    std::remove(junk.c_str());
}

}  // namespace
