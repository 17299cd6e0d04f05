// The clip catalogue: every sound the game ships, by file name (without ".wav").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth/dsp.h"

namespace zsynth {

struct ClipDef {
    std::string name;
    bool loop;  // music: a seamless loop
    std::function<Stereo()> render;
};

// Music peaks at -6 dBFS with a low average level; effects peak at -1 dBFS, so an effect
// always sits clearly over the music.
constexpr float kMusicPeakDb = -6.f;
constexpr float kEffectPeakDb = -1.f;

std::vector<ClipDef> MusicClips();
std::vector<ClipDef> EffectClips();

}  // namespace zsynth
