/*
 * Mixes mono notes into stereo buffers, measures and scales them, and adds chorus, reverb and
 * echo. Chorus and Echo change the buffer they are given, while Reverb returns only the wet sound
 * in a new buffer, which the caller has to mix back in. Delay lines live for one call, so nothing
 * carries over between buffers. The left and right vectors must be equally long, because the loops
 * take their frame count from the left one.
 */
#include "synth/dsp.h"

namespace zsynth {

void Stereo::AddMono(const std::vector<float>& mono, long start, float gain, float pan) {
    // Constant-power pan: a centred note is as loud as a hard-panned one.
    double angle = (std::clamp(pan, -1.f, 1.f) + 1.0) * kPi / 4;
    float gl = gain * static_cast<float>(std::cos(angle));
    float gr = gain * static_cast<float>(std::sin(angle));
    long n = static_cast<long>(mono.size());
    long total = static_cast<long>(frames());
    // A negative start skips the head of the note: with -100, mono[100] lands on frame 0. Samples
    // past the end are dropped, not wrapped.
    for (long i = std::max(0L, -start); i < n && start + i < total; ++i) {
        l[start + i] += mono[i] * gl;
        r[start + i] += mono[i] * gr;
    }
}

void Stereo::Add(const Stereo& other, float gain) {
    size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        l[i] += other.l[i] * gain;
        r[i] += other.r[i] * gain;
    }
}

// One peak covers both channels, so scaling by it keeps their balance. An empty buffer gives 0;
// check before dividing.
float Stereo::Peak() const {
    float p = 0;
    for (size_t i = 0; i < frames(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
    return p;
}

void Stereo::Scale(float gain) {
    for (size_t i = 0; i < frames(); ++i) {
        l[i] *= gain;
        r[i] *= gain;
    }
}

void Chorus(Stereo& buf, float depthMs, float rateHz, float mix) {
    // The delay swings between 8 ms and 8 + 2 * depthMs, and the line holds 4 ms more. With
    // depthMs 3 that is 8 to 14 ms in 797 samples.
    const int maxDelay = static_cast<int>((depthMs * 2 + 12) * kRate / 1000) + 4;
    std::vector<float> dl(maxDelay, 0.f), dr(maxDelay, 0.f);
    int w = 0;
    double base = 8.0 * kRate / 1000, depth = depthMs * kRate / 1000;
    for (size_t i = 0; i < buf.frames(); ++i) {
        dl[w] = buf.l[i];
        dr[w] = buf.r[i];
        double ph = kTwoPi * rateHz * static_cast<double>(i) / kRate;
        auto tap = [&](const std::vector<float>& line, double delay) {
            double pos = w - delay;
            while (pos < 0) pos += maxDelay;
            int i0 = static_cast<int>(pos);
            int i1 = (i0 + 1) % maxDelay;
            float frac = static_cast<float>(pos - i0);
            return line[i0] * (1 - frac) + line[i1] * frac;
        };
        float wl = tap(dl, base + depth * (1 + std::sin(ph)));
        float wr = tap(dr, base + depth * (1 + std::cos(ph)));
        buf.l[i] = buf.l[i] * (1 - mix * 0.5f) + wl * mix;
        buf.r[i] = buf.r[i] * (1 - mix * 0.5f) + wr * mix;
        w = (w + 1) % maxDelay;
    }
}

namespace {

struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float Run(float in, float feedback, float damp) {
        float out = line[pos];
        store = out * (1 - damp) + store * damp;
        // Feedback goes through the low-passed store, so highs die sooner than lows. With damp 0,
        // store equals out and nothing is darkened.
        line[pos] = in + store * feedback;
        if (++pos == line.size()) pos = 0;
        return out;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float Run(float in) {
        float buffered = line[pos];
        float out = buffered - in;
        line[pos] = in + buffered * 0.5f;
        if (++pos == line.size()) pos = 0;
        return out;
    }
};

void ReverbChannel(const std::vector<float>& in, std::vector<float>& out, int spread, float size,
                   float damp) {
    static const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int allpassLengths[] = {556, 441, 341};
    std::vector<Comb> combs;
    for (int len : combLengths) combs.push_back(Comb{std::vector<float>(len + spread, 0.f)});
    std::vector<Allpass> aps;
    for (int len : allpassLengths) aps.push_back(Allpass{std::vector<float>(len + spread, 0.f)});
    // Ranges from 0.7 to 0.98, below 1 so that the combs decay; size 0.75 gives 0.91.
    float feedback = 0.7f + 0.28f * std::clamp(size, 0.f, 1.f);
    for (size_t i = 0; i < in.size(); ++i) {
        float x = in[i] * 0.05f;
        float acc = 0;
        for (auto& c : combs) acc += c.Run(x, feedback, damp);
        for (auto& a : aps) acc = a.Run(acc);
        out[i] = acc;
    }
}

}  // namespace

Stereo Reverb(const Stereo& in, float size, float damp) {
    Stereo out(in.frames());
    ReverbChannel(in.l, out.l, 0, size, damp);
    ReverbChannel(in.r, out.r, 23, size, damp);
    return out;
}

void Echo(Stereo& buf, double seconds, float feedback, float mix) {
    size_t d = static_cast<size_t>(seconds * kRate);
    // A zero delay would make each repeat read itself, and one as long as the buffer would never
    // sound.
    if (d == 0 || d >= buf.frames()) return;
    std::vector<float> el(buf.frames(), 0.f), er(buf.frames(), 0.f);
    for (size_t i = d; i < buf.frames(); ++i) {
        // Ping-pong: each repeat comes back from the other side.
        el[i] = buf.r[i - d] * 0.7f + er[i - d] * feedback;
        er[i] = buf.l[i - d] * 0.3f + el[i - d] * feedback;
    }
    // Mixed in only now, so the loop above reads the dry signal.
    for (size_t i = 0; i < buf.frames(); ++i) {
        buf.l[i] += el[i] * mix;
        buf.r[i] += er[i] * mix;
    }
}

}  // namespace zsynth
