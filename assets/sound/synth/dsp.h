// Building blocks of the synthesiser: deterministic noise, band-limited oscillators,
// envelopes, filters and the stereo effects (chorus, reverb). Everything works on float
// samples at 44.1 kHz; nothing here allocates per sample.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zsynth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

inline double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline float DbToGain(float db) {
    return std::pow(10.f, db / 20.f);
}

// Same seed, same sound: the content build must be byte-for-byte repeatable.
class Noise {
  public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : s_(seed ? seed : 1) {}
    // Uniform in [-1, 1).
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float Unit() { return (Next() + 1.f) * 0.5f; }

  private:
    uint32_t s_;
};

// Removes the step discontinuity of naive saws and squares (the aliasing would sound
// harsh on the high cute leads).
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Phasor {
    double phase = 0;
    // Returns the phase before advancing (0..1).
    double Step(double hz) {
        double p = phase;
        phase += hz / kRate;
        phase -= std::floor(phase);
        return p;
    }
};

inline float Saw(Phasor& ph, double hz) {
    double dt = hz / kRate;
    double t = ph.Step(hz);
    return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
}

inline float Pulse(Phasor& ph, double hz, double width) {
    double dt = hz / kRate;
    double t = ph.Step(hz);
    double v = t < width ? 1.0 : -1.0;
    v += PolyBlep(t, dt);
    double t2 = t - width;
    if (t2 < 0) t2 += 1.0;
    v -= PolyBlep(t2, dt);
    // A narrow pulse is not centred on zero; remove its offset so the mix has no DC.
    return static_cast<float>(v - (2.0 * width - 1.0));
}

inline float Sine(Phasor& ph, double hz) {
    return static_cast<float>(std::sin(kTwoPi * ph.Step(hz)));
}

// Attack / decay / sustain / release, in seconds; `gateOff` is when the note is released.
struct Adsr {
    double a = 0.005, d = 0.1, s = 0.7, r = 0.1;
    double At(double t, double gateOff) const {
        auto held = [&](double x) {
            if (x < a) return x / a;
            x -= a;
            if (x < d) return 1.0 - (1.0 - s) * (x / d);
            return s;
        };
        if (t < gateOff) return held(t);
        double x = t - gateOff;
        return x >= r ? 0.0 : held(gateOff) * (1.0 - x / r);
    }
    double Length(double gateOff) const { return gateOff + r; }
};

// Chamberlin state-variable filter (two-times oversampled so high cutoffs stay stable).
struct Svf {
    float low = 0, band = 0, high = 0;
    void Run(float in, float cutoffHz, float q) {
        float f = 2.f * static_cast<float>(std::sin(kPi * std::min(cutoffHz, 16000.f) / (2.0 * kRate)));
        float damp = 1.f / std::max(q, 0.5f);
        for (int i = 0; i < 2; ++i) {
            low += f * band;
            high = in - low - damp * band;
            band += f * high;
        }
    }
};

struct OnePole {
    float z = 0;
    float Low(float in, float coef) { return z += coef * (in - z); }
    static float Coef(float hz) { return 1.f - static_cast<float>(std::exp(-kTwoPi * hz / kRate)); }
};

// Interleaving-free stereo buffer.
struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t frames = 0) : l(frames, 0.f), r(frames, 0.f) {}
    size_t frames() const { return l.size(); }
    void Resize(size_t frames) {
        l.assign(frames, 0.f);
        r.assign(frames, 0.f);
    }
    void AddMono(const std::vector<float>& mono, long start, float gain, float pan);
    void Add(const Stereo& other, float gain);
    float Peak() const;
    void Scale(float gain);
};

// Slow modulated delays, left and right out of phase: widens pads and keys.
void Chorus(Stereo& buf, float depthMs, float rateHz, float mix);
// A small Schroeder/Moorer room: parallel damped combs, then allpasses, per channel with
// spread delay lengths. `size` 0..1 scales the decay, `damp` darkens the tail.
Stereo Reverb(const Stereo& in, float size, float damp);
// One feedback echo, ping-ponged across the channels.
void Echo(Stereo& buf, double seconds, float feedback, float mix);

}  // namespace zsynth
