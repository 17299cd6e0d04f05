// The instruments: each renders one note (pitch, held length, velocity) into a mono
// buffer that includes its release tail. Tone and drum voices share one call so the
// score code can treat a drum hit as a note.
#pragma once

#include <cstdint>
#include <vector>

namespace zsynth {

enum class Inst {
    EPiano,     // two-operator FM keys, warm bell attack
    Pluck,      // plucked string (Karplus-Strong)
    Bass,       // round sine-and-saw bass
    SynthBass,  // filtered saw bass with a snappy filter envelope
    Pad,        // three detuned saws, slow swell
    Strings,    // brighter, quicker pad for the disco piece
    Glock,      // inharmonic struck bar
    Marimba,    // soft wooden mallet
    Lead,       // pulse lead with delayed vibrato
    Brass,      // saw stack with a rising filter (fanfares)
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Shaker,
    Rim,
    Sleigh,  // jingle bells: a cluster of bright metal partials shaken in small bursts
    Tambourine,
};

// `seconds` is how long the note is held; the result is longer by the release.
// `seed` varies the noise of drum hits so repeats do not sound like a copy machine.
std::vector<float> RenderNote(Inst inst, double hz, double seconds, float velocity, uint32_t seed);

bool IsDrum(Inst inst);

}  // namespace zsynth
