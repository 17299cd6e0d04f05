/*
 * Turns text patterns into timed notes and mixes those notes into one loop buffer. The pattern
 * methods append NoteEvents to a track, with times kept in 16ths; Render later converts them to
 * seconds, has each note synthesised, and sums the tracks into a dry mix and a reverb send. Tempo
 * and swing therefore act at render time, so swing may be set after the notes are written.
 * Malformed text throws while the patterns are being added, before any sound is made.
 */
#include "synth/score.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace zsynth {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Semitones above C, in either letter case, or -1 for other characters. A leading 'b' is the note
// B, so "bb4" reads as B flat.
int PitchClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Reads "C", "C#", "Db" from the front of `s`; returns the pitch class and the chars used.
int ReadRoot(const std::string& s, size_t& used) {
    // On failure `used` is left as the caller set it.
    if (s.empty()) return -1;
    int pc = PitchClass(s[0]);
    if (pc < 0) return -1;
    used = 1;
    if (s.size() > 1 && s[1] == '#') {
        ++pc;
        used = 2;
    } else if (s.size() > 1 && s[1] == 'b') {
        --pc;
        used = 2;
    }
    // Wraps into 0..11: Cb is -1 and becomes 11, B# is 12 and becomes 0. Adding 12 first keeps %
    // away from a negative operand.
    return (pc + 12) % 12;
}

}  // namespace

int ParseNote(const std::string& name) {
    size_t used = 0;
    int pc = ReadRoot(name, used);
    // A root with no octave after it, such as "C" or "F#", is not a note.
    if (pc < 0 || used >= name.size()) return -1;
    char* end = nullptr;
    long octave = std::strtol(name.c_str() + used, &end, 10);
    // The octave must use up the rest of the name, so "C4x" is rejected.
    if (*end != '\0') return -1;
    // Octave from the letter as written: "B#3" is C4's pitch written in octave 3.
    int base = PitchClass(name[0]);
    // The accidental is applied again without wrapping, because the wrapped class would put B#3 an
    // octave too low. C4 gives 5 * 12 = 60, B#3 gives 48 + 11 + 1 = 60, and Cb4 gives 60 - 1 = 59.
    int shift = (used == 2) ? (name[1] == '#' ? 1 : -1) : 0;
    return static_cast<int>((octave + 1) * 12) + base + shift;
}

// Qualities must match exactly, case included. Each accepted one yields at least three intervals,
// which Bassline relies on when it reads intervals[1].
Chord ParseChord(const std::string& name) {
    size_t used = 0;
    int pc = ReadRoot(name, used);
    if (pc < 0) Fail("bad chord \"" + name + "\"");
    std::string q = name.substr(used);
    Chord c;
    c.root = 60 + pc;
    if (q.empty())
        c.intervals = {0, 4, 7};
    else if (q == "m")
        c.intervals = {0, 3, 7};
    else if (q == "7")
        c.intervals = {0, 4, 7, 10};
    else if (q == "maj7")
        c.intervals = {0, 4, 7, 11};
    else if (q == "m7")
        c.intervals = {0, 3, 7, 10};
    else if (q == "sus4")
        c.intervals = {0, 5, 7};
    else if (q == "add9")
        c.intervals = {0, 4, 7, 14};
    else if (q == "6")
        c.intervals = {0, 4, 7, 9};
    else if (q == "m6")
        c.intervals = {0, 3, 7, 9};
    else if (q == "dim")
        c.intervals = {0, 3, 6};
    else
        Fail("bad chord quality \"" + name + "\"");
    return c;
}

// Moves each tone by whole octaves until it fits the window, so the lowest note need not be the
// root. F major with low = 60 starts as 65, 69, 72; the 72 drops to 60, giving 60, 65, 69.
std::vector<int> Voice(const Chord& chord, int low) {
    std::vector<int> out;
    for (int iv : chord.intervals) {
        int n = chord.root + iv;
        while (n < low) n += 12;
        while (n >= low + 12) n -= 12;
        out.push_back(n);
    }
    // Folding can break the ascending order, and Arp counts its tones from the lowest up.
    std::sort(out.begin(), out.end());
    return out;
}

size_t Piece::loopFrames() const {
    // Adding 0.5 rounds to the nearest frame. Eight bars at 120 bpm are 128 steps of 0.125 s, or
    // 16 s.
    return static_cast<size_t>(bars_ * 16 * stepSeconds() * kRate + 0.5);
}

double Piece::StepToSeconds(double step) const {
    double s = step;
    // floor lets a note placed inside an odd step swing along with it. With swing 0.33, step 3
    // starts at 3.33 steps; held lengths are not stretched.
    if (static_cast<long>(std::floor(step)) % 2 == 1) s += swing;
    return s * stepSeconds();
}

// Chorus stays at its default of 0 and the note list starts empty; the caller sets both through
// the returned reference.
Track& Piece::Add(Inst inst, float gainDb, float pan, float reverb) {
    Track t;
    t.inst = inst;
    t.gain = DbToGain(gainDb);
    t.pan = pan;
    t.reverb = reverb;
    tracks.push_back(t);
    return tracks.back();
}

// startStep counts 16ths, so bar 2 (from zero) starts at 32. From 0, "E5:2 G5 A5:4" places notes
// at 0, 2 and 4 and returns 8, which can be passed on as the next phrase's start.
double Piece::Melody(Track& t, double startStep, const std::string& text, float velocity, int transpose) {
    std::istringstream in(text);
    std::string tok;
    // Tokens last a quarter note until one gives a length.
    double step = startStep, len = 4;
    while (in >> tok) {
        std::string pitch = tok;
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            pitch = tok.substr(0, colon);
            len = std::atof(tok.c_str() + colon + 1);
            // atof yields 0 for text that is not a number, so "C4:x" is caught here as well as
            // "C4:0".
            if (len <= 0) Fail("bad length in \"" + tok + "\"");
        }
        if (pitch != ".") {
            float vel = velocity;
            // The mark goes before the colon and at the end of a chord, as in "C4+E4!:4", and
            // raises every note of that chord.
            if (!pitch.empty() && pitch.back() == '!') {  // accent
                vel = std::min(1.f, velocity * 1.25f);
                pitch.pop_back();
            }
            std::stringstream chord(pitch);
            std::string one;
            while (std::getline(chord, one, '+')) {
                int midi = ParseNote(one);
                if (midi < 0) Fail("bad note \"" + one + "\" in \"" + tok + "\"");
                // Holding 92% of the length releases a note just before the next one in straight
                // time, so repeated pitches are struck separately.
                t.notes.push_back({step, len * 0.92, static_cast<double>(midi + transpose), vel});
            }
        }
        // Rests advance the position too, using the same carried length.
        step += len;
    }
    return step;
}

namespace {

// Hits of one rhythm bar: (step, length in steps, velocity factor, symbol).
struct Hit {
    int step;
    int length;
    float vel;
    char symbol;
};

// Spaces are dropped before the count, so a bar may be grouped for reading.
std::vector<Hit> ParseBar(const std::string& text) {
    std::string bar;
    for (char c : text)
        if (c != ' ') bar.push_back(c);
    if (bar.size() != 16) Fail("a bar needs 16 steps: \"" + text + "\"");
    std::vector<Hit> hits;
    for (int i = 0; i < 16; ++i) {
        char c = bar[i];
        if (c == '.') continue;
        if (c == '-') {
            // A dash extends a hit that reaches right up to it: "x--." is one hit of length 3.
            // After a rest or at the start of the bar it is silence, so holds do not cross bar
            // lines.
            if (!hits.empty() && hits.back().step + hits.back().length == i) ++hits.back().length;
            continue;
        }
        // Any other character counts as a hit; the symbol is kept because Bassline picks its pitch
        // from it.
        hits.push_back({i, 1, c == 'o' ? 0.55f : 1.f, c});
    }
    return hits;
}

}  // namespace

void Piece::Rhythm(Track& t, int startBar, int bars, const std::string& bar, double midi, float velocity) {
    auto hits = ParseBar(bar);
    for (int b = startBar; b < startBar + bars; ++b)
        for (const Hit& h : hits)
            t.notes.push_back({b * 16.0 + h.step, h.length * 0.9, midi, velocity * h.vel});
}

void Piece::Chords(Track& t, const std::vector<std::string>& chords, const std::string& bar, int low,
                   float velocity, int fromBar, int toBar) {
    auto hits = ParseBar(bar);
    // A negative toBar means up to the end of the piece; toBar itself is not included.
    if (toBar < 0) toBar = bars_;
    for (int b = fromBar; b < toBar; ++b) {
        // Indexed by the bar's place in the piece, not from fromBar: with four chords, a part that
        // enters at bar 2 starts on the third. The list must not be empty.
        auto tones = Voice(ParseChord(chords[b % chords.size()]), low);
        for (const Hit& h : hits)
            for (int n : tones)
                t.notes.push_back(
                    {b * 16.0 + h.step, h.length * 0.9, static_cast<double>(n), velocity * h.vel});
    }
}

void Piece::Bassline(Track& t, const std::vector<std::string>& chords, const std::string& bar, int octaveRoot,
                     float velocity, int fromBar, int toBar) {
    auto hits = ParseBar(bar);
    if (toBar < 0) toBar = bars_;
    for (int b = fromBar; b < toBar; ++b) {
        Chord c = ParseChord(chords[b % chords.size()]);
        // Puts the root within the octave above octaveRoot; the double modulo handles an
        // octaveRoot above c.root. With the drop below, roots span octaveRoot - 5 to octaveRoot +
        // 6: for 36, F stays at 41 while G moves from 43 to 31.
        int root = octaveRoot + ((c.root - octaveRoot) % 12 + 12) % 12;
        if (root >= octaveRoot + 7) root -= 12;  // keep the bass in its lane
        for (const Hit& h : hits) {
            int n = root;
            switch (h.symbol) {
                case '3':
                    n = root + c.intervals[1];
                    break;
                case '5':
                    n = root + 7;
                    break;
                case '7':
                    // Takes the chord's fourth tone if it has one, 11 for maj7; a triad gets a
                    // minor seventh.
                    n = root + (c.intervals.size() > 3 ? c.intervals[3] : 10);
                    break;
                case 'O':
                    n = root + 12;
                    break;
                case 'L':
                    n = root - 5;
                    break;
                // 'R' and the plain rhythm symbols land here and play the root.
                default:
                    break;
            }
            t.notes.push_back({b * 16.0 + h.step, h.length * 0.85, static_cast<double>(n),
                               velocity * (h.symbol == 'o' ? 0.55f : 1.f)});
        }
    }
}

void Piece::Arp(Track& t, const std::vector<std::string>& chords, const std::string& order, int low,
                float velocity, int fromBar, int toBar) {
    std::string bar;
    for (char c : order)
        if (c != ' ') bar.push_back(c);
    if (bar.size() != 16) Fail("an arpeggio bar needs 16 steps: \"" + order + "\"");
    if (toBar < 0) toBar = bars_;
    for (int b = fromBar; b < toBar; ++b) {
        auto tones = Voice(ParseChord(chords[b % chords.size()]), low);
        size_t n = tones.size();
        for (int i = 0; i < 16; ++i) {
            // Anything but a digit is a rest, including '-'.
            if (!std::isdigit(static_cast<unsigned char>(bar[i]))) continue;
            size_t idx = static_cast<size_t>(bar[i] - '0');
            // Indices past the last tone continue an octave higher: on a triad, 3 is the lowest
            // tone plus 12 and 5 is the top tone plus 12.
            int note = tones[idx % n] + 12 * static_cast<int>(idx / n);
            float accent = (i % 4 == 0) ? 1.f : 0.8f;
            // Held for 1.6 steps, so each note overlaps a following 16th.
            t.notes.push_back({b * 16.0 + i, 1.6, static_cast<double>(note), velocity * accent});
        }
    }
}

void NormalisePeak(Stereo& buf, float peakDb) {
    float peak = buf.Peak();
    // A silent buffer is left alone, which avoids dividing by zero. Quiet buffers are raised as
    // well as loud ones lowered.
    if (peak > 0) buf.Scale(DbToGain(peakDb) / peak);
}

Stereo Piece::Render(float peakDb) const {
    const size_t loop = loopFrames();
    // Four seconds of room past the loop for releases and reverb to ring out before folding.
    const size_t tail = static_cast<size_t>(4.0 * kRate);
    Stereo dry(loop + tail), send(loop + tail), track(loop + tail);
    // Goes up by one per note across all tracks, so renders repeat exactly, but inserting a note
    // changes the seeds of those after it.
    uint32_t seed = 1;
    for (const Track& t : tracks) {
        track.Resize(loop + tail);
        for (const NoteEvent& n : t.notes) {
            double start = StepToSeconds(n.step);
            double held = n.length * stepSeconds();
            // Drum hits get slight random velocity so a loop of hats breathes.
            float vel = n.velocity;
            Noise jitter(seed * 2654435761u);
            if (IsDrum(t.inst)) vel *= 0.92f + 0.08f * jitter.Unit();
            auto mono = RenderNote(t.inst, MidiToHz(n.midi), held, vel, seed++);
            track.AddMono(mono, static_cast<long>(start * kRate), t.gain, t.pan);
        }
        // Applied to the whole track before it is split, so the reverb send carries the chorus
        // too.
        if (t.chorus > 0) Chorus(track, 2.5f, 0.35f, t.chorus);
        dry.Add(track, 1.f);
        send.Add(track, t.reverb);
    }
    // One reverb serves all tracks, each feeding it at its own level.
    Stereo wet = Reverb(send, reverbSize, reverbDamp);
    dry.Add(wet, 1.f);
    // Fold the ringing tail onto the start: the loop's end continues into its beginning.
    Stereo out(loop);
    // Frame i lands on i % loop, so a loop shorter than the tail wraps more than once. The piece
    // needs a non-zero length.
    for (size_t i = 0; i < loop + tail; ++i) {
        out.l[i % loop] += dry.l[i];
        out.r[i % loop] += dry.r[i];
    }
    // Done after folding, since the overlapped tail can raise the peak.
    NormalisePeak(out, peakDb);
    return out;
}

}  // namespace zsynth
