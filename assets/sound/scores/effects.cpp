// The game's sound effects: short, bright and cute, each one recognisable over the music.

#include "synth/clips.h"
#include "synth/instruments.h"
#include "synth/score.h"

namespace zsynth {

namespace {

size_t Frames(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

void Place(Stereo& out, const std::vector<float>& mono, double at, float gainDb, float pan) {
    out.AddMono(mono, static_cast<long>(at * kRate), DbToGain(gainDb), pan);
}

// A sine whose pitch glides exponentially from `from` to `to` Hz over `glide` seconds,
// with an exponential decay of `tau`.
std::vector<float> Chirp(double from, double to, double glide, double tau, double length) {
    std::vector<float> out(Frames(length));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = std::min(1.0, t / glide);
        double hz = from * std::pow(to / from, k);
        phase += kTwoPi * hz / kRate;
        double attack = t < 0.002 ? t / 0.002 : 1.0;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / tau) * attack);
    }
    return out;
}

// Band-passed noise whose centre sweeps from `from` to `to` Hz: a little whoosh.
std::vector<float> Whoosh(double from, double to, double length, uint32_t seed) {
    std::vector<float> out(Frames(length));
    Noise n(seed);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(out.size());
        double hz = from * std::pow(to / from, x);
        f.Run(n.Next(), static_cast<float>(hz), 2.5f);
        double env = std::sin(kPi * x);  // swells in and out
        out[i] = static_cast<float>(f.band * env * env);
    }
    return out;
}

std::vector<float> Click(double hz, double tau, double length, uint32_t seed) {
    std::vector<float> out(Frames(length));
    Noise n(seed);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        f.Run(n.Next(), static_cast<float>(hz), 1.5f);
        out[i] = static_cast<float>(f.band * std::exp(-t / tau));
    }
    return out;
}

Stereo Finish(Stereo s, float reverb) {
    if (reverb > 0) {
        Stereo wet = Reverb(s, 0.45f, 0.5f);
        s.Add(wet, reverb);
    }
    // Short fade at the very end so a clip cut by its length never clicks.
    size_t fade = std::min<size_t>(s.frames(), Frames(0.01));
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        s.l[s.frames() - 1 - i] *= g;
        s.r[s.frames() - 1 - i] *= g;
    }
    NormalisePeak(s, kEffectPeakDb);
    return s;
}

// The presenter turns to the left card: an upward blip swooshing to the left.
Stereo Left() {
    Stereo s(Frames(0.32));
    Place(s, Whoosh(500, 2600, 0.22, 11), 0, -4, -0.7f);
    Place(s, Chirp(620, 1250, 0.07, 0.06, 0.25), 0.03, -3, -0.45f);
    return Finish(s, 0.15f);
}

// The presenter turns to the right card: a two-step down-up blip swooshing right.
Stereo Right() {
    Stereo s(Frames(0.34));
    Place(s, Whoosh(2600, 700, 0.22, 12), 0, -4, 0.7f);
    Place(s, Chirp(1500, 980, 0.04, 0.035, 0.12), 0.02, -4, 0.45f);
    Place(s, Chirp(1170, 1760, 0.05, 0.05, 0.2), 0.09, -3, 0.45f);
    return Finish(s, 0.15f);
}

// The character picks: a cheerful "boop-bip" up a fourth, with a mallet underneath.
Stereo Pick() {
    Stereo s(Frames(0.5));
    Place(s, Chirp(520, 780, 0.05, 0.07, 0.25), 0, -3, -0.1f);
    Place(s, Chirp(780, 1170, 0.04, 0.08, 0.3), 0.09, -3, 0.1f);
    Place(s, RenderNote(Inst::Marimba, MidiToHz(84), 0.1, 0.6f, 3), 0.09, -9, 0);
    return Finish(s, 0.2f);
}

// Camera shutter: the blade click, a mechanical clack, the second curtain, a tiny whir.
Stereo Photo() {
    Stereo s(Frames(0.45));
    Place(s, Click(6000, 0.0025, 0.02, 21), 0, 0, 0);
    Place(s, Click(1600, 0.018, 0.08, 22), 0.004, -3, 0);
    Place(s, Click(5200, 0.002, 0.02, 23), 0.075, -2, 0);
    Place(s, Click(1300, 0.02, 0.09, 24), 0.078, -5, 0);
    std::vector<float> whir(Frames(0.16));
    Phasor ph;
    Svf f;
    for (size_t i = 0; i < whir.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(whir.size());
        f.Run(Saw(ph, 95 + 40 * x), 900, 2.f);
        whir[i] = static_cast<float>(f.band * std::sin(kPi * x));
    }
    Place(s, whir, 0.14, -14, 0);
    return Finish(s, 0.05f);
}

// The view counter rises: a soft, rising tick.
Stereo ViewTick() {
    Stereo s(Frames(0.14));
    Place(s, Chirp(1250, 1700, 0.025, 0.022, 0.12), 0, -2, 0);
    Place(s, Click(4000, 0.002, 0.01, 31), 0, -14, 0);
    return Finish(s, 0.08f);
}

// A card is picked: a bubble that pops, its pitch shooting up as it bursts.
Stereo Bubble() {
    Stereo s(Frames(0.2));
    Place(s, Chirp(380, 1900, 0.06, 0.04, 0.16), 0, 0, 0);
    Place(s, Click(3000, 0.003, 0.02, 41), 0.055, -8, 0);
    return Finish(s, 0.12f);
}

// A tap on the idle stage: a light clap over a wooden knock.
Stereo StageTap() {
    Stereo s(Frames(0.35));
    Place(s, RenderNote(Inst::Clap, 0, 0.1, 0.9f, 51), 0, -2, 0);
    Place(s, Chirp(900, 760, 0.03, 0.03, 0.12), 0, -4, 0);
    Place(s, RenderNote(Inst::Glock, MidiToHz(91), 0.05, 0.5f, 52), 0.01, -12, 0.2f);
    return Finish(s, 0.2f);
}

// A kind is done: four bells up the major chord.
Stereo KindDone() {
    Stereo s(Frames(1.3));
    const int notes[4] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        Place(s, RenderNote(Inst::Glock, MidiToHz(notes[i]), 0.3, 0.85f, 61 + i), 0.07 * i, -2,
              -0.3f + 0.2f * i);
    Place(s, RenderNote(Inst::Marimba, MidiToHz(72), 0.3, 0.7f, 65), 0.21, -8, 0);
    return Finish(s, 0.3f);
}

// A new dancer takes the stage: a short brass fanfare with a cymbal swell and sparkle.
Stereo NewDancer() {
    Stereo s(Frames(1.7));
    const double beat = 0.11;
    const int pickup[3] = {67, 67, 67};
    for (int i = 0; i < 3; ++i) {
        for (int iv : {0, 4, 7})
            Place(s, RenderNote(Inst::Brass, MidiToHz(pickup[i] - 12 + iv), beat * 0.7, 0.75f, 70), beat * i,
                  -8, 0);
    }
    for (int n : {60, 64, 67, 72})
        Place(s, RenderNote(Inst::Brass, MidiToHz(n), 0.75, 0.95f, 71), beat * 3, -6, 0);
    Place(s, RenderNote(Inst::HatOpen, 0, 0.5, 1.f, 72), beat * 3, -8, 0.2f);
    Place(s, RenderNote(Inst::Kick, 0, 0.1, 1.f, 73), beat * 3, -6, 0);
    const int sparkle[4] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        Place(s, RenderNote(Inst::Glock, MidiToHz(sparkle[i]), 0.1, 0.6f, 74 + i), beat * 3 + 0.05 * i, -12,
              (i % 2) ? 0.4f : -0.4f);
    return Finish(s, 0.3f);
}

// A reward shows: a quick run of bells up high and a shimmer of noise.
Stereo NewItem() {
    Stereo s(Frames(1.1));
    const int run[7] = {84, 86, 88, 91, 93, 96, 100};
    for (int i = 0; i < 7; ++i)
        Place(s, RenderNote(Inst::Glock, MidiToHz(run[i]), 0.12, 0.8f, 80 + i), 0.035 * i, -3,
              (i % 2) ? 0.45f : -0.45f);
    std::vector<float> shimmer(Frames(0.7));
    Noise n(88);
    Svf f;
    for (size_t i = 0; i < shimmer.size(); ++i) {
        double x = static_cast<double>(i) / static_cast<double>(shimmer.size());
        f.Run(n.Next(), 9000, 3.f);
        shimmer[i] = static_cast<float>(f.band * std::sin(kPi * std::sqrt(x)) * (1 - x));
    }
    Place(s, shimmer, 0.05, -14, 0);
    return Finish(s, 0.35f);
}

// Button click: a tiny soft pop.
Stereo ButtonClick() {
    Stereo s(Frames(0.08));
    Place(s, Chirp(1500, 900, 0.015, 0.012, 0.07), 0, 0, 0);
    Place(s, Click(5000, 0.0015, 0.01, 91), 0, -10, 0);
    return Finish(s, 0);
}

}  // namespace

std::vector<ClipDef> EffectClips() {
    return {
        {"sfx_left", false, Left},
        {"sfx_right", false, Right},
        {"sfx_pick", false, Pick},
        {"sfx_photo", false, Photo},
        {"sfx_view_tick", false, ViewTick},
        {"sfx_bubble", false, Bubble},
        {"sfx_stage_tap", false, StageTap},
        {"sfx_kind_done", false, KindDone},
        {"sfx_new_dancer", false, NewDancer},
        {"sfx_new_item", false, NewItem},
        {"sfx_click", false, ButtonClick},
    };
}

}  // namespace zsynth
