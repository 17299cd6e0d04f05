// Writes a rendered clip as Ogg Vorbis (libvorbisenc, variable bit rate at a quality level).
#pragma once

#include <string>

#include "synth/dsp.h"

namespace zsynth {

// `quality` is libvorbis's -0.1..1 scale (0.4 is oggenc's -q4). The stream's serial number
// comes from `serialSeed`, so the same clip always gives the same bytes.
bool WriteOggVorbis(const std::string& path, const Stereo& s, float quality, const std::string& serialSeed);

}  // namespace zsynth
