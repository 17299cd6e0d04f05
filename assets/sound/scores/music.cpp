// The game's music. Each piece is a loop: the idle stage's lounge tunes, the dressing
// level's bouncy theme, the catwalk results and the Christmas result.
//
// Melody lengths are in 16ths (see synth/score.h); chord lists give one chord per bar.

#include "synth/clips.h"
#include "synth/score.h"

namespace zsynth {

namespace {

// ---------------------------------------------------------------- home: lounge
// Lazy, swung keys in F over a walking-down progression; marimba sings on top.
Stereo HomeLounge() {
    // Sixteen bars of 16 sixteenths make 256 steps. Melody start offsets count sixteenths, so 128
    // is the start of the ninth bar. The other pieces use the same layout.
    Piece p(90, 16);
    p.swing = 0.22;
    p.reverbSize = 0.75f;
    // Eight chords at one per bar cover half of the 16 bars. The roots step down from F to G, then
    // C7 pulls back to the Fmaj7 that opens the list.
    const std::vector<std::string> chords = {"Fmaj7", "Em7", "Dm7", "Cmaj7", "Bbmaj7", "Am7", "Gm7", "C7"};
    // Each track is filled before the next Add, so no reference returned by Add is used after a
    // later one. Keep that order in all the pieces; nothing then depends on an earlier reference
    // staying valid.
    auto& keys = p.Add(Inst::EPiano, -9, -0.15f, 0.35f);
    keys.chorus = 0.4f;
    // Pattern strings are 16 characters long, one per sixteenth of a bar. Here the strokes start
    // on steps 0, 8 and 12.
    p.Chords(keys, chords, "x------.x--.x---", 55, 0.55f);
    auto& pad = p.Add(Inst::Pad, -20, 0.2f, 0.5f);
    p.Chords(pad, chords, "x---------------", 53, 0.5f);
    auto& bass = p.Add(Inst::Bass, -7, 0, 0.05f);
    p.Bassline(bass, chords, "R--.....5-.R--..", 41);
    auto& kick = p.Add(Inst::Kick, -10, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x.......x.x.....");
    auto& rim = p.Add(Inst::Rim, -17, 0.25f, 0.3f);
    p.Rhythm(rim, 0, 16, "....x.......x...");
    auto& shaker = p.Add(Inst::Shaker, -19, -0.3f, 0.2f);
    p.Rhythm(shaker, 0, 16, "o.x.o.x.o.x.o.xo");
    // Eight bars, 128 sixteenths; the first bar is 4 + 2 + 2 + 4 + 4. Keep each bar at 16, because
    // one changed length shifts all later notes against the chords.
    const std::string tune =
        "A5:4 C6:2 A5:2 G5:4 F5:4  E5:6 G5:2 B5:8  A5:4 F5:2 A5:2 C6:4 D6:4  E6:12 .:4 "
        "D6:4 C6:2 Bb5:2 A5:4 F5:4  G5:4 A5:2 C6:6 .:4  Bb5:4 A5:2 G5:2 F5:4 D5:4  E5:8 G5:4 .:4";
    auto& mallet = p.Add(Inst::Marimba, -9, 0.1f, 0.35f);
    Piece::Melody(mallet, 0, tune, 0.75f, -12);
    // The first pass ends at 128, where this one starts, and this one ends at 256. The
    // glockenspiel doubles only this second pass, so the loop grows fuller halfway through.
    Piece::Melody(mallet, 128, tune, 0.7f, -12);
    auto& bell = p.Add(Inst::Glock, -19, 0.35f, 0.5f);
    Piece::Melody(bell, 128, tune, 0.6f);
    // The pieces all render to the same peak, which keeps their levels comparable: -6 dB is about
    // half of full scale (10^(-6/20) = 0.501).
    return p.Render(kMusicPeakDb);
}

// ---------------------------------------------------------------- home: bubblegum
// Bright, sweet pop in C: plucked arpeggios, a glockenspiel tune and a soft beat.
Stereo HomeBubblegum() {
    Piece p(104, 16);
    p.swing = 0.08;
    // One round of chords lasts four bars, so the eight-bar tune spans two rounds. Adding or
    // dropping a bar of the tune would put its later phrases over the wrong chords.
    const std::vector<std::string> chords = {"C", "G", "Am", "F"};
    auto& arp = p.Add(Inst::Pluck, -12, -0.3f, 0.3f);
    p.Arp(arp, chords, "0.12.0.21.0.12.3", 60, 0.5f);
    auto& pad = p.Add(Inst::Pad, -21, 0.3f, 0.5f);
    p.Chords(pad, chords, "x---------------", 55, 0.5f);
    auto& bass = p.Add(Inst::Bass, -8, 0, 0.05f);
    p.Bassline(bass, chords, "R-.R..R.R-.R..5.", 36);
    auto& kick = p.Add(Inst::Kick, -11, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x.....x.x.......");
    auto& clap = p.Add(Inst::Clap, -16, 0.1f, 0.35f);
    p.Rhythm(clap, 0, 16, "....x.......x...");
    auto& shaker = p.Add(Inst::Shaker, -19, -0.35f, 0.2f);
    p.Rhythm(shaker, 0, 16, "..x...x...x...x.");
    // Two phrases of four bars, 64 sixteenths each, both opening with E5, G5, C6 on the C chord.
    // The second climbs to G6, then steps down from G5 to C5 to close.
    const std::string tune =
        "E5:2 G5:2 C6:4 B5:2 A5:2 G5:4  D5:2 G5:2 B5:4 A5:2 G5:2 D5:4  C5:2 E5:2 A5:4 G5:2 E5:2 C5:4  F5:4 "
        "A5:4 G5:8 "
        "E5:2 G5:2 C6:4 D6:2 E6:2 C6:4  B5:2 D6:2 G6:4 F6:2 D6:2 B5:4  C6:2 B5:2 A5:2 G5:2 E5:4 A5:4  G5:4 "
        "F5:4 E5:2 D5:2 C5:4";
    auto& bell = p.Add(Inst::Glock, -10, 0.2f, 0.4f);
    Piece::Melody(bell, 0, tune, 0.8f);
    Piece::Melody(bell, 128, tune, 0.75f);
    auto& mallet = p.Add(Inst::Marimba, -13, -0.15f, 0.3f);
    // The marimba joins only for the repeat at 128, so the loop opens lighter than it ends.
    Piece::Melody(mallet, 128, tune, 0.7f, -12);
    return p.Render(kMusicPeakDb);
}

// ---------------------------------------------------------------- level
// The dressing level: four-on-the-floor, staccato plucks and a perky pulse lead.
Stereo LevelDressup() {
    Piece p(122, 16);
    // One chord for each of the 16 bars. The first eight are D, Bm, Em, A twice and carry the
    // lead; the last eight carry the bridge, and the closing A leads back to D at the loop point.
    const std::vector<std::string> chords = {"D", "Bm", "Em",  "A",  "D", "Bm", "Em", "A",
                                             "G", "A",  "F#m", "Bm", "G", "A",  "D",  "A"};
    auto& bass = p.Add(Inst::SynthBass, -8, 0, 0.03f);
    p.Bassline(bass, chords, "R.R.O.R.R.5.O.R.", 38);
    auto& stabs = p.Add(Inst::Pluck, -12, 0.3f, 0.25f);
    // Hits on steps 2, 6, 10 and 14 land halfway between the kicks on 0, 4, 8 and 12.
    p.Chords(stabs, chords, "..x...x...x...x.", 62, 0.5f);
    auto& kick = p.Add(Inst::Kick, -9, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x...x...x...x...");
    auto& clap = p.Add(Inst::Clap, -14, -0.05f, 0.3f);
    p.Rhythm(clap, 0, 16, "....x.......x...");
    auto& hat = p.Add(Inst::HatClosed, -18, 0.35f, 0.1f);
    p.Rhythm(hat, 0, 16, "o.x.o.x.o.x.o.x.");
    auto& lead = p.Add(Inst::Lead, -12, -0.1f, 0.3f);
    // Eight bars, 128 sixteenths, so the lead hands over exactly where the bridge enters. A longer
    // lead would run into it.
    Piece::Melody(lead, 0,
                  "F#5:2 A5:2 .:2 A5:2 B5:2 A5:2 F#5:4  D5:2 F#5:2 .:2 B5:2 A5:2 F#5:2 D5:4 "
                  "E5:2 G5:2 .:2 B5:2 A5:2 G5:2 E5:4  C#5:2 E5:2 A5:4 G5:2 F#5:2 E5:4 "
                  "F#5:2 A5:2 .:2 A5:2 B5:2 A5:2 D6:4  D6:2 C#6:2 B5:4 A5:2 F#5:2 D5:4 "
                  "G5:2 F#5:2 E5:2 G5:2 B5:4 E6:4  C#6:4 A5:4 E5:4 .:4",
                  0.8f);
    auto& bell = p.Add(Inst::Glock, -11, 0.25f, 0.4f);
    // Another 128 sixteenths, filling 128 to 256. Its bars follow the second half of the chord
    // list: B, D and G over G, then C#, E and A over A. Change the chords and the notes together.
    const std::string bridge =
        "B5:6 D6:2 B5:4 G5:4  C#6:6 E6:2 C#6:4 A5:4  A5:6 C#6:2 A5:4 F#5:4  B5:4 C#6:4 D6:8 "
        "D6:4 B5:4 G5:4 B5:4  C#6:4 E6:4 A6:8  F#6:8 D6:8  E6:4 C#6:4 A5:4 E5:4";
    Piece::Melody(bell, 128, bridge, 0.8f);
    auto& mallet = p.Add(Inst::Marimba, -14, -0.25f, 0.3f);
    Piece::Melody(mallet, 128, bridge, 0.7f, -12);
    return p.Render(kMusicPeakDb);
}

// ---------------------------------------------------------------- results
// Catwalk house in A minor: offbeat bass and open hats, brass stabs, a strutting hook.
Stereo ResultRunway() {
    Piece p(120, 16);
    const std::vector<std::string> chords = {"Am", "F", "C", "G"};
    auto& kick = p.Add(Inst::Kick, -8, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x...x...x...x...");
    auto& open = p.Add(Inst::HatOpen, -18, 0.3f, 0.15f);
    p.Rhythm(open, 0, 16, "..x...x...x...x.");
    auto& clap = p.Add(Inst::Clap, -14, 0, 0.35f);
    p.Rhythm(clap, 0, 16, "....x.......x...");
    auto& bass = p.Add(Inst::SynthBass, -8, 0, 0.03f);
    // The bass rests on the kick's steps and enters two steps later, at 2, 6, 10 and 14, so the
    // two low sounds do not start together.
    p.Bassline(bass, chords, "..R-..R-..R-..O-", 33);
    auto& pad = p.Add(Inst::Strings, -20, -0.2f, 0.5f);
    p.Chords(pad, chords, "x---------------", 57, 0.5f);
    auto& stabs = p.Add(Inst::Brass, -14, 0.15f, 0.3f);
    p.Chords(stabs, chords, "x..x..x...x.....", 60, 0.6f, 4);
    auto& lead = p.Add(Inst::Lead, -12, -0.1f, 0.35f);
    // Four bars, 64 sixteenths, for one round of Am, F, C and G. In the first three bars the
    // opening notes last 3, 3 and 2, which pushes against the even kick.
    const std::string hook =
        "A5:3 C6:3 E6:2 D6:2 C6:2 A5:4  A5:3 C6:3 F6:2 E6:2 C6:2 A5:4 "
        "G5:3 C6:3 E6:2 D6:2 E6:2 G6:4  D6:6 B5:2 G5:8";
    // The first eight bars have no tune. The hook then fills 128 to 192 and 192 to 256, and the
    // glockenspiel doubles only the last pass, so the piece builds in steps.
    Piece::Melody(lead, 128, hook, 0.8f, -12);
    Piece::Melody(lead, 192, hook, 0.85f, -12);
    auto& bell = p.Add(Inst::Glock, -17, 0.3f, 0.45f);
    Piece::Melody(bell, 192, hook, 0.6f);
    return p.Render(kMusicPeakDb);
}

// Big and cheerful in C: brass fanfare tune, claps, tambourine, strings.
Stereo ResultConfetti() {
    Piece p(128, 16);
    // As long as the tune, so the repeat at 128 meets the same harmony. The two closing bars of G
    // lead back to C.
    const std::vector<std::string> chords = {"C", "F", "G", "C", "Am", "F", "G", "G"};
    auto& kick = p.Add(Inst::Kick, -9, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x...x...x...x...");
    auto& snare = p.Add(Inst::Snare, -15, 0.05f, 0.3f);
    p.Rhythm(snare, 0, 16, "....x.......x...");
    auto& clap = p.Add(Inst::Clap, -16, -0.05f, 0.3f);
    // Same backbeat as the snare, plus a stroke on the last step, 15, that leads into the next
    // bar.
    p.Rhythm(clap, 0, 16, "....x.......x..o");
    auto& hat = p.Add(Inst::HatClosed, -19, 0.3f, 0.1f);
    p.Rhythm(hat, 0, 16, "o.x.o.x.o.x.o.x.");
    auto& tamb = p.Add(Inst::Tambourine, -21, -0.4f, 0.2f);
    p.Rhythm(tamb, 0, 16, "..x...x...x...x.");
    auto& bass = p.Add(Inst::Bass, -8, 0, 0.04f);
    p.Bassline(bass, chords, "R.R.5.O.R.R.5.O.", 36);
    auto& strings = p.Add(Inst::Strings, -17, 0.2f, 0.45f);
    p.Chords(strings, chords, "x-------x-------", 55, 0.5f);
    // 128 sixteenths. The last bar holds G6 for 12 and rests for 4, leaving a breath before the
    // tune starts again.
    const std::string fanfare =
        "G5:2 C6:2 E6:4 E6:2 D6:2 C6:4  C6:2 F6:2 A6:4 G6:2 F6:2 C6:4  B5:2 D6:2 G6:4 F6:2 E6:2 D6:4  E6:4 "
        "C6:4 G5:8 "
        "A5:2 C6:2 E6:4 D6:2 C6:2 A5:4  A5:2 C6:2 F6:4 E6:2 D6:2 C6:4  D6:4 E6:4 F6:4 G6:4  G6:12 .:4";
    auto& brass = p.Add(Inst::Brass, -10, -0.1f, 0.35f);
    Piece::Melody(brass, 0, fanfare, 0.8f, -12);
    Piece::Melody(brass, 128, fanfare, 0.85f, -12);
    auto& bell = p.Add(Inst::Glock, -15, 0.3f, 0.45f);
    Piece::Melody(bell, 128, fanfare, 0.65f);
    return p.Render(kMusicPeakDb);
}

// Disco spotlight in D minor: octave bass, chopped plucks, keys then glockenspiel.
Stereo ResultSpotlight() {
    Piece p(112, 16);
    p.swing = 0.05;
    const std::vector<std::string> chords = {"Dm7", "G7", "Em7", "Am7"};
    auto& kick = p.Add(Inst::Kick, -9, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x...x...x...x...");
    auto& open = p.Add(Inst::HatOpen, -18, 0.3f, 0.15f);
    p.Rhythm(open, 0, 16, "..x...x...x...x.");
    auto& hat = p.Add(Inst::HatClosed, -21, -0.3f, 0.1f);
    p.Rhythm(hat, 0, 16, "x.o.x.o.x.o.x.o.");
    auto& clap = p.Add(Inst::Clap, -15, 0, 0.35f);
    p.Rhythm(clap, 0, 16, "....x.......x...");
    auto& bass = p.Add(Inst::SynthBass, -8, 0, 0.03f);
    p.Bassline(bass, chords, "R.O.R.O.R.O.R.O.", 38);
    auto& chops = p.Add(Inst::Pluck, -13, 0.35f, 0.25f);
    p.Chords(chops, chords, "..x...x.x..x..x.", 60, 0.5f);
    auto& strings = p.Add(Inst::Strings, -19, -0.25f, 0.5f);
    p.Chords(strings, chords, "x---------------", 57, 0.5f);
    // One pass is 64 sixteenths, a single round of the four chords. The first three bars each rest
    // for 2 after 8 sixteenths, which leaves the third beat open.
    const std::string line =
        "D6:4 C6:2 A5:2 .:2 F5:2 A5:4  B5:4 D6:2 F6:2 .:2 D6:2 B5:4 "
        "G5:4 B5:2 D6:2 .:2 E6:2 D6:4  C6:8 A5:4 E5:4";
    auto& keys = p.Add(Inst::EPiano, -10, -0.1f, 0.35f);
    keys.chorus = 0.35f;
    // Offsets are multiples of 64, so each pass starts on Dm7. The first four bars have no tune,
    // the keys play from 64 to 192, and the glockenspiel takes over until 256.
    Piece::Melody(keys, 64, line, 0.75f);
    Piece::Melody(keys, 128, line, 0.8f);
    auto& bell = p.Add(Inst::Glock, -15, 0.25f, 0.45f);
    Piece::Melody(bell, 192, line, 0.7f);
    return p.Render(kMusicPeakDb);
}

// Christmas result in G: sleigh bells on every eighth, a bell tune and warm strings.
Stereo ResultNoel() {
    Piece p(132, 16);
    // The two halves share G, G, C, G and differ in their last four bars: Em, C, A7, D stays open
    // on D, while C, D, G, G comes to rest.
    const std::vector<std::string> chords = {"G", "G", "C", "G", "Em", "C", "A7", "D",
                                             "G", "G", "C", "G", "C",  "D", "G",  "G"};
    auto& sleigh = p.Add(Inst::Sleigh, -13, 0.3f, 0.25f);
    p.Rhythm(sleigh, 0, 16, "x.o.x.o.x.o.x.o.");
    auto& kick = p.Add(Inst::Kick, -11, 0, 0.02f);
    p.Rhythm(kick, 0, 16, "x.......x.......");
    auto& snare = p.Add(Inst::Snare, -18, -0.05f, 0.35f);
    p.Rhythm(snare, 0, 16, "....o.......o...");
    auto& bass = p.Add(Inst::Bass, -8, 0, 0.05f);
    p.Bassline(bass, chords, "R...5...R...5...", 36);
    auto& chops = p.Add(Inst::Pluck, -14, -0.3f, 0.3f);
    p.Chords(chops, chords, "..x...x...x...x.", 59, 0.5f);
    auto& strings = p.Add(Inst::Strings, -19, 0.2f, 0.5f);
    p.Chords(strings, chords, "x---------------", 55, 0.45f);
    // The trailing space matters: both endings are appended directly, and without it D5:8 would
    // fuse with the next note. The verse is 64 sixteenths, over the four chords both halves share.
    const std::string verse =
        "D5:2 G5:2 B5:4 B5:2 A5:2 G5:4  A5:2 B5:2 D6:4 B5:8 "
        "C6:2 C6:2 E6:4 D6:2 C6:2 B5:4  B5:4 G5:4 D5:8 ";
    // Adds 64 to reach 128. Its C# belongs to the A7 bar and its F# to the D bar, so this ending
    // fits only the first half.
    const std::string first = verse +
                              "E5:2 G5:2 B5:4 B5:2 C6:2 B5:4  A5:2 G5:2 E5:4 G5:4 C6:4 "
                              "C#6:4 E6:4 G6:4 E6:4  F#6:6 E6:2 D6:8";
    // Also 128, but written over C, D, G, G. Swapping the two strings would set both endings
    // against the wrong chords.
    const std::string second = verse +
                               "E6:2 D6:2 C6:4 G5:4 E5:4  F#5:2 A5:2 D6:4 C6:2 A5:2 F#5:4 "
                               "G5:4 B5:4 D6:4 G6:4  G6:12 .:4";
    auto& bell = p.Add(Inst::Glock, -9, 0.15f, 0.45f);
    Piece::Melody(bell, 0, first, 0.8f);
    Piece::Melody(bell, 128, second, 0.8f);
    auto& keys = p.Add(Inst::EPiano, -14, -0.2f, 0.35f);
    Piece::Melody(keys, 128, second, 0.65f, -12);
    return p.Render(kMusicPeakDb);
}

}  // namespace

std::vector<ClipDef> MusicClips() {
    // Building the list renders nothing: each row holds a function, and audio is made only when
    // render is called. The functions above are local to this file, so a new piece needs a row
    // here to be reachable.
    return {
        {"home_lounge", true, HomeLounge},         {"home_bubblegum", true, HomeBubblegum},
        {"level_dressup", true, LevelDressup},     {"result_runway", true, ResultRunway},
        {"result_confetti", true, ResultConfetti}, {"result_spotlight", true, ResultSpotlight},
        {"result_noel", true, ResultNoel},
    };
}

}  // namespace zsynth
