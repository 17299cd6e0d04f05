// The level's sound cues and their moments: the presenter's "left" and "right" events
// inside "phai", the character's pick sound 0.2 s after the tap, the bubble as the cards
// hide one second after the tap, and the slot's tick when the flying icon lands.
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "content/so_data_sound.h"
#include "level_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_device.h"

namespace zevora {
namespace {

// A silent device that notes which clip starts at which moment of scaled time.
class RecordingDevice : public zv::IAudioDevice {
  public:
    const char* name() const override { return "recording"; }
    std::shared_ptr<zv::AudioClip> LoadClip(const std::string& clipName, const std::string& path) override {
        return inner.LoadClip(clipName, path);
    }
    zv::VoiceId StartVoice(std::shared_ptr<const zv::AudioClip> clip, bool loop, float gain) override {
        if (clip) started.emplace_back(clip->name(), zv::time().time());
        return inner.StartVoice(std::move(clip), loop, gain);
    }
    void StopVoice(zv::VoiceId voice) override { inner.StopVoice(voice); }
    void SetVoiceGain(zv::VoiceId voice, float gain) override { inner.SetVoiceGain(voice, gain); }
    bool IsVoicePlaying(zv::VoiceId voice) const override { return inner.IsVoicePlaying(voice); }
    void Advance(double realSeconds) override { inner.Advance(realSeconds); }
    void SetPaused(bool paused) override { inner.SetPaused(paused); }
    bool paused() const override { return inner.paused(); }

    zv::SilentAudioDevice inner;
    std::vector<std::pair<std::string, double>> started;
};

class LevelSoundsTest : public testing::LevelScene {
  protected:
    LevelSoundsTest() {
        auto recording = std::make_unique<RecordingDevice>();
        device = recording.get();
        audio = std::make_unique<zv::AudioSystem>(std::move(recording), "");
        auto sounds = std::make_shared<So_DataSound>();
        auto clip = [](const char* name) { return std::make_shared<zv::AudioClip>(name, 4410, 44100, 2); };
        sounds->soundLeft = clip("left");
        sounds->soundRight = clip("right");
        sounds->soundOriskaPickItem = clip("pick");
        sounds->bubbleBreak = clip("bubble");
        sounds->itemPickDone = clip("done");
        engine->resources().Add<So_DataSound>("DataSound", sounds);
        AudioManager::Instance();
    }

    std::unique_ptr<zv::AudioSystem> audio;
    RecordingDevice* device = nullptr;
};

TEST_F(LevelSoundsTest, CuesPlayAtTheirMomentsOfTheDealAndThePick) {
    Build();
    const double dealAt = zv::time().time();
    StartLevel();
    WaitForDeal();
    const double tapAt = zv::time().time();
    left->OnClickOption();
    Run(1.0 + 0.5 + 0.05);  // the pick's second, then the 0.5 s flight

    // Expected moment of each cue; one frame of slack for the frame it falls in.
    const std::pair<const char*, double> expected[] = {
        {"left", dealAt + 0.3},  {"right", dealAt + 0.7},     {"pick", tapAt + 0.2},
        {"bubble", tapAt + 1.0}, {"done", tapAt + 1.0 + 0.5},
    };
    ASSERT_GE(device->started.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(device->started[i].first, expected[i].first) << i;
        EXPECT_NEAR(device->started[i].second, expected[i].second, 1.5 / 60) << expected[i].first;
    }
}

}  // namespace
}  // namespace zevora
