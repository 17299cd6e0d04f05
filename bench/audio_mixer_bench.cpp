// The audio mixer's per-frame cost: the game's five sources during a busy moment, with
// a burst of overlapping effects (the per-frame budget is a small fraction of 16 ms).
#include <benchmark/benchmark.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_device.h"

namespace {

void BM_MixerUpdateWithEffectBurst(benchmark::State& state) {
    auto mixer = zv::AudioMixer::Create(std::make_unique<zv::SilentAudioDevice>());
    auto& main = mixer->AddSnapshot("Main", {{"Main", 1}, {"GamePlay", 0}, {"Result", 0}});
    auto& result = mixer->AddSnapshot("Result", {{"Main", 0}, {"GamePlay", 0}, {"Result", 1}});
    auto music = std::make_shared<zv::AudioClip>("music", 44100 * 30, 44100, 2);
    auto shot = std::make_shared<zv::AudioClip>("shot", 44100 / 4, 44100, 2);
    std::vector<std::unique_ptr<zv::AudioSource>> sources;
    for (const char* n : {"Main", "GamePlay", "Result"}) {
        sources.push_back(std::make_unique<zv::AudioSource>(mixer, n, "Music"));
        sources.back()->clip = music;
        sources.back()->loop = true;
        sources.back()->Play();
    }
    zv::AudioSource fx(mixer, "SoundEffect", "Sound");
    long frame = 0;
    for (auto _ : state) {
        // A new effect every other frame keeps about eight overlapping.
        if (frame % 2 == 0) fx.PlayOneShot(shot);
        if (frame % 120 == 0) mixer->TransitionTo(frame % 240 == 0 ? result : main, 1.f);
        mixer->Update(1.0 / 60);
        ++frame;
    }
}
BENCHMARK(BM_MixerUpdateWithEffectBurst);

}  // namespace
