/*
 * Turns one note or drum hit into a mono buffer at kRate. RenderNote is the way in: it picks a
 * generator by instrument and passes on only the arguments that generator needs. Each generator
 * sizes its buffer with Frames, then computes one sample at a time from t = i / kRate.
 * Oscillators, filters and noise are local to the call, so notes do not affect each other and the
 * same arguments give the same samples. Pitched notes run on past their held time to fade or ring,
 * while drums have fixed lengths.
 */
#include "synth/instruments.h"

#include "synth/dsp.h"

namespace zsynth {

namespace {

// The extra sample means no buffer is empty, even when the time is zero or negative.
size_t Frames(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate) + 1;
}

std::vector<float> EPiano(double hz, double held, float vel) {
    Adsr env{0.003, 1.6, 0.0, 0.25};
    std::vector<float> out(Frames(env.Length(held)));
    // Higher notes die sooner: 440 Hz gives 1.4 * 0.5 = 0.7 s. The clamp keeps the constant
    // between 0.49 and 2.8 s.
    double decay = 1.4 * std::clamp(220.0 / hz, 0.35, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Phase modulation at the note's own pitch. The index starts at 1.75 for velocity 1 and
        // 0.35 for velocity 0, then falls, so hard notes begin bright and mellow as they ring.
        double index = (0.35 + 1.4 * vel) * std::exp(-t * 6.0);
        double mod = std::sin(kTwoPi * hz * t) * index;
        double tone =
            std::sin(kTwoPi * hz * t + mod) + 0.25 * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t * 3);
        double amp = std::exp(-t / decay) * (t < 0.003 ? t / 0.003 : 1.0);
        // env supplies the buffer length and this release; the rest of the curve is the
        // exponential above.
        if (t > held) amp *= std::max(0.0, 1.0 - (t - held) / env.r);
        out[i] = static_cast<float>(tone * amp * vel);
    }
    return out;
}

std::vector<float> Pluck(double hz, double held, float vel, uint32_t seed) {
    // A string that rings for its held length, then is damped.
    double ring = held + 0.15;
    std::vector<float> out(Frames(ring + 0.4));
    double period = kRate / hz;
    // The two spare slots keep both reads clear of the slot about to be written. At 440 Hz the
    // period is 100.23, so p is 100, len is 102 and the reads lie 100 and 101 samples back.
    size_t len = static_cast<size_t>(period) + 2;
    std::vector<float> delay(len);
    Noise n(seed);
    OnePole shape;
    // A softer excitation for quiet notes: fewer highs in the initial burst.
    float brightness = OnePole::Coef(static_cast<float>(1500 + 5000 * vel));
    for (auto& s : delay) s = shape.Low(n.Next(), brightness);
    float last = 0;
    double frac = period - std::floor(period);
    size_t p = static_cast<size_t>(period);
    size_t w = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Fractional delay through linear interpolation between the two oldest samples.
        size_t r0 = (w + len - p) % len;
        size_t r1 = (r0 + len - 1) % len;
        float y = static_cast<float>(delay[r0] * (1 - frac) + delay[r1] * frac);
        float damping = t > ring ? 0.90f : 0.996f;
        // Averaging neighbouring samples removes highs on each trip round the line, so the tone
        // dulls as it rings. After ring, the stronger loss of 0.90 per trip stands for the damped
        // string.
        float next = (y + last) * 0.5f * damping;
        last = y;
        delay[w] = next;
        w = (w + 1) % len;
        out[i] = y * vel;
    }
    return out;
}

std::vector<float> Bass(double hz, double held, float vel, bool synth) {
    // The synth bass settles at half level and the plain one at 0.8, so the first sounds punchier.
    Adsr env{0.004, 0.25, synth ? 0.5 : 0.8, 0.07};
    std::vector<float> out(Frames(env.Length(held)));
    Phasor a, b;
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float s;
        if (synth) {
            // The filter snaps shut after the attack: at velocity 1 it starts at 2600 Hz, is near
            // 790 Hz after 0.1 s and tends to 200 Hz. Softer notes open it less.
            float cutoff = static_cast<float>(200 + 2400 * vel * std::exp(-t * 14));
            // The square wave runs at half the pitch, adding weight an octave below the saw.
            f.Run(Saw(a, hz) * 0.6f + Pulse(b, hz * 0.5, 0.5) * 0.4f, cutoff, 1.6f);
            s = f.low;
        } else {
            s = Sine(a, hz) * 0.85f + Saw(b, hz) * 0.15f;
            f.Run(s, 900, 0.7f);
            s = f.low;
        }
        out[i] = static_cast<float>(s * env.At(t, held) * vel);
    }
    return out;
}

std::vector<float> Pad(double hz, double held, float vel, bool strings) {
    // A note released during the attack fades from the level it had reached: a pad held for 0.2 s
    // peaks at 0.2 / 0.45 = 0.44 of full level. Strings speak faster, so they suit shorter chords.
    Adsr env = strings ? Adsr{0.12, 0.3, 0.8, 0.35} : Adsr{0.45, 0.5, 0.85, 0.9};
    std::vector<float> out(Frames(env.Length(held)));
    Phasor p[3];
    // About 8 cents up and down. The saws drift against each other, roughly 2 Hz apart from the
    // centre one at 440 Hz, which thickens the sound.
    const double detune[3] = {1.0, 1.0046, 0.9953};
    Svf f;
    float cutoff = strings ? 3600.f : 1500.f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float s = 0;
        for (int k = 0; k < 3; ++k) s += Saw(p[k], hz * detune[k]);
        f.Run(s / 3, cutoff + static_cast<float>(300 * std::sin(t * 1.3)), 0.8f);
        out[i] = static_cast<float>(f.low * env.At(t, held) * vel);
    }
    return out;
}

std::vector<float> Glock(double hz, double held, float vel) {
    // The ratios are not whole numbers, which gives the metallic ring, and the higher partials are
    // quieter and fade sooner. Partials at 18 kHz or above are skipped to stay below half the
    // sample rate; at 2093 Hz the fourth would be 18690 Hz.
    const double ratio[4] = {1.0, 2.76, 5.40, 8.93};
    const double amp[4] = {1.0, 0.45, 0.22, 0.1};
    const double tau[4] = {1.3, 0.5, 0.22, 0.1};
    double scale = std::clamp(600.0 / hz, 0.4, 1.6);
    std::vector<float> out(Frames(std::max(held, 0.2) + 1.2 * scale));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = 0;
        for (int k = 0; k < 4; ++k)
            if (hz * ratio[k] < 18000)
                s += amp[k] * std::sin(kTwoPi * hz * ratio[k] * t) * std::exp(-t / (tau[k] * scale));
        double attack = t < 0.002 ? t / 0.002 : 1.0;
        // The four amplitudes add up to 1.77, so 0.6 holds a full-velocity note near 1.
        out[i] = static_cast<float>(s * attack * vel * 0.6);
    }
    return out;
}

std::vector<float> Marimba(double hz, double held, float vel) {
    // Even the shortest note gets 0.7 s, by which time the fundamental has fallen to about 2
    // percent.
    std::vector<float> out(Frames(std::max(held * 0.5, 0.1) + 0.6));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = std::sin(kTwoPi * hz * t) * std::exp(-t * 5.5) +
                   0.3 * std::sin(kTwoPi * hz * 4 * t) * std::exp(-t * 30) +
                   0.1 * std::sin(kTwoPi * hz * 9.9 * t) * std::exp(-t * 90);
        double attack = t < 0.001 ? t / 0.001 : 1.0;
        out[i] = static_cast<float>(s * attack * vel);
    }
    return out;
}

std::vector<float> Lead(double hz, double held, float vel) {
    Adsr env{0.01, 0.15, 0.7, 0.12};
    std::vector<float> out(Frames(env.Length(held)));
    Phasor p, vib;
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato waits 0.15 s, then grows over 0.25 s to 0.6 percent of the pitch, about 10
        // cents, so short notes stay straight.
        double depth = t > 0.15 ? std::min(1.0, (t - 0.15) * 4) * 0.006 : 0.0;
        double f0 = hz * (1 + depth * Sine(vib, 5.5));
        f.Run(Pulse(p, f0, 0.32), 3200, 0.9f);
        out[i] = static_cast<float>(f.low * env.At(t, held) * vel * 0.7);
    }
    return out;
}

std::vector<float> Brass(double hz, double held, float vel) {
    Adsr env{0.03, 0.2, 0.8, 0.18};
    std::vector<float> out(Frames(env.Length(held)));
    Phasor p[2];
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The filter opens over 80 ms, giving the brassy swell at the start. Velocity sets how
        // far: 4000 Hz at 1, 3580 Hz at 0.6.
        float cutoff = static_cast<float>(500 + 3500 * std::min(1.0, t / 0.08) * (0.7 + 0.3 * vel));
        f.Run((Saw(p[0], hz) + Saw(p[1], hz * 1.003)) * 0.5f, cutoff, 1.1f);
        out[i] = static_cast<float>(f.low * env.At(t, held) * vel);
    }
    return out;
}

// ---------------------------------------------------------------- drums

std::vector<float> Kick(float vel) {
    std::vector<float> out(Frames(0.45));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 48 + 110 * std::exp(-t / 0.035);
        // The pitch drops from 158 to 48 Hz, so phase is summed step by step; multiplying the
        // current frequency by t would bend the sweep.
        phase += kTwoPi * f / kRate;
        double s = std::sin(phase) * std::exp(-t / 0.16) + 0.3 * std::exp(-t / 0.003) * std::sin(phase * 3);
        out[i] = static_cast<float>(std::tanh(s * 1.3) * vel);
    }
    return out;
}

// Filtered noise with a 1 ms fade-in against clicks. highpass selects the filter's high output
// instead of its band output.
std::vector<float> NoiseHit(float vel, uint32_t seed, float center, float q, double tau, double length,
                            bool highpass) {
    std::vector<float> out(Frames(length));
    Noise n(seed);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        f.Run(n.Next(), center, q);
        float s = highpass ? f.high : f.band;
        double attack = t < 0.001 ? t / 0.001 : 1.0;
        out[i] = static_cast<float>(s * std::exp(-t / tau) * attack * vel);
    }
    return out;
}

std::vector<float> Snare(float vel, uint32_t seed) {
    auto out = NoiseHit(vel, seed, 2200, 0.9f, 0.11, 0.35, false);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(0.6 * std::sin(kTwoPi * 185 * t) * std::exp(-t / 0.05) * vel);
    }
    return out;
}

std::vector<float> Clap(float vel, uint32_t seed) {
    std::vector<float> out(Frames(0.3));
    Noise n(seed);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Three hands a hair apart, then the room.
        double env = 0;
        // Bursts start at 0, 11 and 22 ms. Taking the maximum instead of the sum keeps overlapping
        // bursts from stacking up in level.
        for (int k = 0; k < 3; ++k) {
            double tk = t - 0.011 * k;
            if (tk >= 0) env = std::max(env, std::exp(-tk / 0.006));
        }
        if (t > 0.022) env = std::max(env, 0.55 * std::exp(-(t - 0.022) / 0.09));
        f.Run(n.Next(), 1300, 1.4f);
        out[i] = static_cast<float>(f.band * env * vel * 1.6);
    }
    return out;
}

std::vector<float> Rim(float vel, uint32_t seed) {
    auto out = NoiseHit(vel * 0.5f, seed, 3000, 2.0f, 0.012, 0.08, false);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(0.8 * std::sin(kTwoPi * 820 * t) * std::exp(-t / 0.018) * vel);
    }
    return out;
}

std::vector<float> Sleigh(float vel, uint32_t seed) {
    // Each shake is a few bells hitting within a few milliseconds of each other.
    const double partials[6] = {3920, 4730, 5610, 6440, 7370, 8190};
    std::vector<float> out(Frames(0.32));
    Noise n(seed);
    double offsets[4];
    // Offsets, phases and then the per-sample noise all draw from one generator, so changing the
    // order of these loops changes the sound for a given seed. The offsets fall between 4 and 24
    // ms.
    for (double& o : offsets) o = 0.004 + 0.02 * n.Unit();
    double phases[6];
    for (double& p : phases) p = n.Unit() * kTwoPi;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t / 0.05);
        for (double o : offsets)
            if (t > o) env += 0.5 * std::exp(-(t - o) / 0.07);
        double s = 0;
        for (int k = 0; k < 6; ++k) s += std::sin(kTwoPi * partials[k] * t + phases[k]) * (1.0 - 0.1 * k);
        // The partial weights run from 1.0 to 0.5 and add up to 4.5, so 0.22 brings their sum to
        // about 1.
        out[i] = static_cast<float>((s * 0.22 + 0.25 * n.Next()) * env * vel * 0.5);
    }
    return out;
}

}  // namespace

bool IsDrum(Inst inst) {
    // Depends on the order of Inst: whatever is declared from Kick onward counts as a drum, so
    // pitched instruments must come before it.
    return inst >= Inst::Kick;
}

// Drums ignore hz and seconds. The seed matters only to Pluck and the drums built on noise, so
// Kick does not take it.
std::vector<float> RenderNote(Inst inst, double hz, double seconds, float velocity, uint32_t seed) {
    switch (inst) {
        case Inst::EPiano:
            return EPiano(hz, seconds, velocity);
        case Inst::Pluck:
            return Pluck(hz, seconds, velocity, seed);
        case Inst::Bass:
            return Bass(hz, seconds, velocity, false);
        case Inst::SynthBass:
            return Bass(hz, seconds, velocity, true);
        case Inst::Pad:
            return Pad(hz, seconds, velocity, false);
        case Inst::Strings:
            return Pad(hz, seconds, velocity, true);
        case Inst::Glock:
            return Glock(hz, seconds, velocity);
        case Inst::Marimba:
            return Marimba(hz, seconds, velocity);
        case Inst::Lead:
            return Lead(hz, seconds, velocity);
        case Inst::Brass:
            return Brass(hz, seconds, velocity);
        case Inst::Kick:
            return Kick(velocity);
        case Inst::Snare:
            return Snare(velocity, seed);
        case Inst::Clap:
            return Clap(velocity, seed);
        case Inst::HatClosed:
            return NoiseHit(velocity * 0.6f, seed, 8000, 0.7f, 0.022, 0.12, true);
        case Inst::HatOpen:
            return NoiseHit(velocity * 0.5f, seed, 7500, 0.7f, 0.16, 0.5, true);
        case Inst::Shaker:
            return NoiseHit(velocity * 0.5f, seed, 6000, 1.2f, 0.035, 0.12, false);
        case Inst::Rim:
            return Rim(velocity, seed);
        case Inst::Sleigh:
            return Sleigh(velocity, seed);
        case Inst::Tambourine: {
            // The altered seed gives the jingles a different noise sequence from the hit layered
            // on them.
            auto out = Sleigh(velocity * 0.7f, seed ^ 0x51u);
            auto hit = NoiseHit(velocity * 0.4f, seed, 9000, 0.8f, 0.03, 0.1, true);
            for (size_t i = 0; i < hit.size() && i < out.size(); ++i) out[i] += hit[i];
            return out;
        }
    }
    // A value that matches no case yields an empty buffer. A new instrument needs its own case
    // above.
    return {};
}

}  // namespace zsynth
