/*
 * Checks the software mixer sample by sample and its handling of voices across threads. Clips and
 * streams become voices through Play, and Mix adds them into an interleaved stereo buffer and
 * moves them on. The first test compares whole buffers with sums worked out by hand; the second
 * follows voice ids from start to refusal, end and reuse. The last runs Mix on its own thread
 * while the test's thread plays, stops and releases, and records where each stream was destroyed.
 */
#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Samples = std::vector<int16_t>;

// Stereo clips the mix is checked against: a ramp (left rising, right falling) and a step.
std::shared_ptr<const zv::PcmSamples> Clip(Samples s) {
    return std::make_shared<const zv::PcmSamples>(std::move(s));
}
// Four frames against the three of kStep, so played together the step ends first.
const Samples kRamp = {1000, -1000, 2000, -2000, 3000, -3000, 4000, -4000};
const Samples kStep = {500, 700, 500, 700, -500, -700};

std::vector<int16_t> Mix(zv::VoiceMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, 12345);  // not silence: every sample must be written
    mixer.Mix(out.data(), frames);
    return out;
}

// A stream of `frames` frames of one value (left and right), then its end; it notes which
// thread let it go.
class CountingStream final : public zv::PcmStream {
  public:
    CountingStream(int16_t value, size_t frames, std::thread::id* freedOn = nullptr)
        : value_(value), left_(frames), freedOn_(freedOn) {}
    ~CountingStream() override {
        if (freedOn_) *freedOn_ = std::this_thread::get_id();
    }
    // Returning fewer frames than asked for is how the stream reports its end. Counts are in
    // frames, so twice as many samples are written.
    size_t ReadFrames(int16_t* out, size_t frames) override {
        size_t n = std::min(frames, left_);
        std::fill_n(out, n * 2, value_);
        left_ -= n;
        return n;
    }

  private:
    int16_t value_;
    size_t left_;
    std::thread::id* freedOn_;
};

struct MixCase {
    const char* what;
    // The case does its own mixing because some cases change a voice between two buffers.
    std::function<Samples(zv::VoiceMixer&)> play;  // plays and mixes, returns what came out
    Samples expected;
};

TEST(VoiceMixer, MixesTheClipsAsTheyAreSummedScaledWrappedAndCut) {
    const std::vector<MixCase> cases = {
        {"two voices summed, the shorter ending mid-buffer",
         [](zv::VoiceMixer& m) {
             m.Play(Clip(kRamp), false, 1);
             m.Play(Clip(kStep), false, 1);
             // The first frame is 1000 + 500 and -1000 + 700. The fourth has the ramp alone, and
             // the fifth comes after both ended and must be written as zeros.
             return Mix(m, 5);
         },
         {1500, -300, 2500, -1300, 2500, -3700, 4000, -4000, 0, 0}},
        {"gain scales each voice and rounds",
         [](zv::VoiceMixer& m) {
             m.Play(Clip(kRamp), false, 0.25f);
             m.Play(Clip(kStep), false, 0.5f);
             // First frame: 1000 * 0.25 + 500 * 0.5 = 500 on the left, -250 + 350 = 100 on the
             // right.
             return Mix(m, 2);
         },
         {500, 100, 750, -150}},
        {"a gain changed between buffers applies from the next",
         [](zv::VoiceMixer& m) {
             zv::VoiceId v = m.Play(Clip(kRamp), false, 1);
             Samples out = Mix(m, 2);
             m.SetGain(v, 0.5f);
             Samples rest = Mix(m, 2);
             out.insert(out.end(), rest.begin(), rest.end());
             return out;
         },
         {1000, -1000, 2000, -2000, 1500, -1500, 2000, -2000}},
        {"out-of-range gains: above 1 plays at 1, not a number is silent",
         [](zv::VoiceMixer& m) {
             m.Play(Clip(kRamp), false, 4.f);
             m.Play(Clip(kStep), false, std::nanf(""));
             // The ramp comes out unchanged, so 4 was cut to 1 and the other voice added nothing.
             return Mix(m, 1);
         },
         {1000, -1000}},
        {"a loop wraps to its first frame within a buffer",
         [](zv::VoiceMixer& m) {
             m.Play(Clip(kStep), true, 1);
             // Seven frames of a three-frame clip wrap twice, before the fourth and before the
             // seventh frame.
             return Mix(m, 7);
         },
         {500, 700, 500, 700, -500, -700, 500, 700, 500, 700, -500, -700, 500, 700}},
        {"a voice stopped between the two halves of a buffer is silent from there",
         [](zv::VoiceMixer& m) {
             zv::VoiceId ramp = m.Play(Clip(kRamp), false, 1);
             m.Play(Clip(kStep), true, 1);
             Samples out = Mix(m, 2);
             m.Stop(ramp);
             // The step goes on with its third frame, -500 and -700, and then wraps; stopping its
             // neighbour does not disturb its position.
             Samples rest = Mix(m, 2);
             out.insert(out.end(), rest.begin(), rest.end());
             return out;
         },
         {1500, -300, 2500, -1300, -500, -700, 500, 700}},
        {"the sum saturates instead of wrapping, both ways",
         [](zv::VoiceMixer& m) {
             m.Play(Clip({30000, -30000, 20000, -20000}), false, 1);
             // The first frame sums to 60000 and is cut to the limit. The second lands exactly on
             // 32767 and -32768, so the limits themselves must come through unchanged.
             m.Play(Clip({30000, -30000, 12767, -12768}), false, 1);
             return Mix(m, 2);
         },
         {32767, -32768, 32767, -32768}},
        {"a stream plays until it runs out, then silence",
         [](zv::VoiceMixer& m) {
             m.Play(std::make_unique<CountingStream>(-100, 3), 0.5f);
             m.Play(Clip(kStep), false, 1);
             // The stream adds -100 * 0.5 = -50 to three frames: 500 - 50 = 450. Clip and stream
             // end together, so the fourth frame is silent.
             return Mix(m, 4);
         },
         {450, 650, 450, 650, -550, -750, 0, 0}},
        {"paused, the output is silence and the voice goes on from where it was",
         [](zv::VoiceMixer& m) {
             m.Play(Clip(kRamp), false, 1);
             Samples out = Mix(m, 1);
             m.SetPaused(true);
             // Two frames pass while paused but are not taken from the clip, so the next one heard
             // is its second frame, 2000.
             Samples paused = Mix(m, 2);
             m.SetPaused(false);
             Samples rest = Mix(m, 1);
             out.insert(out.end(), paused.begin(), paused.end());
             out.insert(out.end(), rest.begin(), rest.end());
             return out;
         },
         {1000, -1000, 0, 0, 0, 0, 2000, -2000}},
    };
    for (const MixCase& c : cases) {
        // A new mixer for each case, so voices left playing by one cannot sound in the next.
        zv::VoiceMixer mixer(2);
        EXPECT_EQ(c.play(mixer), c.expected) << c.what;
    }
}

TEST(VoiceMixer, VoicesEndStopAndAreRefusedWhenAllAreBusy) {
    zv::VoiceMixer mixer(2, 2);
    EXPECT_EQ(mixer.Play(std::shared_ptr<const zv::PcmSamples>(), false, 1), 0u);
    EXPECT_EQ(mixer.Play(Clip({}), false, 1), 0u) << "no frame to play";
    zv::VoiceId once = mixer.Play(Clip(kStep), false, 1);
    zv::VoiceId looped = mixer.Play(Clip(kStep), true, 1);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_EQ(mixer.Play(Clip(kRamp), false, 1), 0u) << "both voices busy";

    // Exactly the three frames of the clip: the voice must count as ended now, not only at the
    // next mix that finds nothing left.
    Mix(mixer, 3);
    EXPECT_FALSE(mixer.IsPlaying(once)) << "ended with its last frame";
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.SetPaused(true);
    EXPECT_TRUE(mixer.IsPlaying(looped)) << "a paused voice still plays";
    mixer.SetPaused(false);

    // The ended voice's place is taken by a new id; the old one stays unknown.
    zv::VoiceId next = mixer.Play(Clip(kRamp), false, 1);
    EXPECT_GT(next, looped);
    EXPECT_FALSE(mixer.IsPlaying(once));
    mixer.Stop(once);  // ignored: it ended and its place is someone else's
    EXPECT_TRUE(mixer.IsPlaying(next));
    mixer.Stop(looped);
    // Stopping twice, or stopping the id 0 that a refused Play returns, has no effect, so callers
    // need not check first.
    mixer.Stop(looped);
    mixer.Stop(0);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    EXPECT_EQ(mixer.playingCount(), 1u);
}

// What a voice held goes on the game's thread (ReleaseEnded, Stop), never on the audio
// thread in the middle of a mix; the audio thread mixes all along.
TEST(VoiceMixer, EndedVoicesAreLetGoOnTheGamesThreadWhileTheAudioThreadMixes) {
    std::vector<std::thread::id> freedOn(200);  // outlives the mixer, which frees the last streams
    zv::VoiceMixer mixer(2);
    std::atomic<bool> done{false};
    std::thread::id audioThread;
    std::thread audio([&] {
        std::vector<int16_t> out(256 * 2);
        while (!done) {
            mixer.Mix(out.data(), 256);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // Taken before the join, because a joined thread object returns an empty id that no stream
    // would match.
    audioThread = audio.get_id();
    for (size_t i = 0; i < freedOn.size(); ++i) {
        zv::VoiceId v =
            mixer.Play(std::make_unique<CountingStream>(100, i % 3 == 0 ? 1 : 4096, &freedOn[i]), 1);
        mixer.Play(Clip(kRamp), i % 5 == 0, 1);
        if (i % 3 == 1) mixer.Stop(v);
        // Called only now and then, so ended voices also wait for a while with their streams still
        // held.
        if (i % 8 == 0) mixer.ReleaseEnded();
        std::this_thread::sleep_for(std::chrono::microseconds(100));  // the audio thread mixes meanwhile
    }
    done = true;
    audio.join();
    // With the audio thread gone, this collects the voices that ended after the last release in
    // the loop.
    mixer.ReleaseEnded();
    // A stream still held by the mixer has left its entry at the default id, which also differs
    // from the audio thread's.
    for (size_t i = 0; i < freedOn.size(); ++i)
        EXPECT_NE(freedOn[i], audioThread) << "stream " << i << " was let go on the audio thread";
}

}  // namespace
