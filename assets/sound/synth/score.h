// Scores: tracks of notes on a 16-step-per-bar grid, written as short text patterns, and
// their rendering into a seamless loop.
//
// Pattern texts (one string per bar or a whole phrase, spaces ignored where noted):
//   melody   "E5:2 G5 A5:4 .:2 C6:8"  pitch[:length in 16ths], '.' a rest; a length carries
//            over to the next token; chords as "C4+E4+G4:16"
//   rhythm   "x-..x-..x-..x-.."       one bar, 16 steps: 'x' loud hit, 'o' soft hit,
//            '-' holds the previous hit, '.' silence
//   bass     "R-..R-.5-.O-R-.."       like rhythm, but the symbol picks the bar's chord
//            tone: R root, 3 third, 5 fifth, 7 seventh, O octave, L fifth below
// Chords: root name with quality: C, Cm, C7, Cmaj7, Cm7, Csus4, Cadd9, C6, Cm6, Cdim.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "synth/dsp.h"
#include "synth/instruments.h"

namespace zsynth {

struct NoteEvent {
    double step = 0;    // start, in 16ths from the piece's start
    double length = 1;  // held length in 16ths
    double midi = 60;
    float velocity = 1;
};

struct Track {
    Inst inst = Inst::EPiano;
    float gain = 1;  // linear
    float pan = 0;   // -1 left .. 1 right
    float reverb = 0.2f;
    float chorus = 0;  // chorus mix on this track
    std::vector<NoteEvent> notes;
};

struct Chord {
    int root = 60;               // MIDI root in octave 4
    std::vector<int> intervals;  // from the root
};

// Parses a note name ("C4", "F#3", "Bb5") to MIDI; -1 if it is not one.
int ParseNote(const std::string& name);
Chord ParseChord(const std::string& name);
// The chord's tones placed within [low, low + 12), ascending: close voicing.
std::vector<int> Voice(const Chord& chord, int low);

class Piece {
  public:
    Piece(double bpm, int bars) : bpm_(bpm), bars_(bars) {}

    double bpm() const { return bpm_; }
    int bars() const { return bars_; }
    double stepSeconds() const { return 60.0 / bpm_ / 4.0; }
    size_t loopFrames() const;

    // Off-beat 16ths land later by this fraction of a step (0 straight, 0.33 lazy).
    double swing = 0;
    float reverbSize = 0.6f;
    float reverbDamp = 0.4f;

    Track& Add(Inst inst, float gainDb, float pan = 0, float reverb = 0.2f);

    // Melody text from `startBar`; returns the 16th after its last note.
    static double Melody(Track& t, double startStep, const std::string& text, float velocity = 0.8f,
                         int transpose = 0);
    // A rhythm bar repeated over `bars` bars from `startBar`, at pitch `midi` (drums ignore it).
    void Rhythm(Track& t, int startBar, int bars, const std::string& bar, double midi = 60,
                float velocity = 0.9f);
    // One chord per bar (the list loops over the piece): the rhythm voices close chords
    // from `low`.
    void Chords(Track& t, const std::vector<std::string>& chords, const std::string& bar, int low,
                float velocity = 0.6f, int fromBar = 0, int toBar = -1);
    void Bassline(Track& t, const std::vector<std::string>& chords, const std::string& bar, int octaveRoot,
                  float velocity = 0.85f, int fromBar = 0, int toBar = -1);
    // Broken chords: `order` lists chord-tone indices per 16th ('.' rests), over two octaves.
    void Arp(Track& t, const std::vector<std::string>& chords, const std::string& order, int low,
             float velocity = 0.55f, int fromBar = 0, int toBar = -1);

    // Renders every track and folds what rings past the loop end back onto its start,
    // so the last bar flows into the first without a seam. Peak-normalised to `peakDb`.
    Stereo Render(float peakDb) const;

    // A deque: Add hands out references that must survive later Adds.
    std::deque<Track> tracks;

  private:
    double StepToSeconds(double step) const;

    double bpm_;
    int bars_;
};

void NormalisePeak(Stereo& buf, float peakDb);

}  // namespace zsynth
