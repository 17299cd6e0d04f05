// zevora_synth: renders the game's sound clips as 44.1 kHz stereo Ogg Vorbis files (what the
// game ships), or as 16-bit WAV files for listening checks.
//   zevora_synth --list                        prints every clip name
//   zevora_synth OUT_DIR [OPTIONS] NAME...     renders the named clips into OUT_DIR/NAME.ogg
//   zevora_synth OUT_DIR [OPTIONS] --all       renders them all
// Options: --wav (OUT_DIR/NAME.wav instead), --quality Q (Vorbis quality -0.1..1 for every
// clip instead of the shipped levels below).
// Output is deterministic: the same sources always give the same bytes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "synth/clips.h"
#include "synth/ogg_writer.h"

namespace zsynth {
namespace {

void Put16(FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(FILE* f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const Stereo& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t frames = static_cast<uint32_t>(s.frames());
    uint32_t dataBytes = frames * 4;
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 2);
    Put32(f, kRate);
    Put32(f, kRate * 4);
    Put16(f, 4);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    auto quantise = [](float x) {
        float c = std::clamp(x, -1.f, 1.f) * 32767.f;
        return static_cast<uint16_t>(static_cast<int16_t>(std::lrint(c)));
    };
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(f, quantise(s.l[i]));
        Put16(f, quantise(s.r[i]));
    }
    return std::fclose(f) == 0;
}

// Vorbis quality levels, chosen by comparing the decoded clips with the WAV renders
// (scripts/compare_sound, figures in docs/content_formats.md): music keeps its levels and its
// third-octave spectrum within 0.4 dB at q4; effects are short, so q7 keeps their sharp
// attacks (and their peaks under full scale) for a few kilobytes more.
constexpr float kMusicQuality = 0.4f;
constexpr float kEffectQuality = 0.7f;

std::vector<ClipDef> AllClips() {
    auto all = MusicClips();
    for (auto& c : EffectClips()) all.push_back(c);
    return all;
}

int Run(int argc, char** argv) {
    auto clips = AllClips();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (auto& c : clips) std::printf("%s\n", c.name.c_str());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: zevora_synth --list | OUT_DIR [--wav] [--quality Q] NAME... | --all\n");
        return 2;
    }
    std::string dir = argv[1];
    std::vector<const ClipDef*> todo;
    bool wav = false;
    float quality = -1;  // below -0.1: the shipped levels
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wav") == 0) {
            wav = true;
            continue;
        }
        if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
            quality = std::clamp(std::strtof(argv[++i], nullptr), -0.1f, 1.f);
            continue;
        }
        if (std::strcmp(argv[i], "--all") == 0) {
            for (auto& c : clips) todo.push_back(&c);
            continue;
        }
        const ClipDef* found = nullptr;
        for (auto& c : clips)
            if (c.name == argv[i]) found = &c;
        if (!found) {
            std::fprintf(stderr, "zevora_synth: no clip named \"%s\"\n", argv[i]);
            return 1;
        }
        todo.push_back(found);
    }
    for (const ClipDef* c : todo) {
        Stereo s = c->render();
        float q = quality >= -0.1f ? quality : (c->loop ? kMusicQuality : kEffectQuality);
        std::string path = dir + "/" + c->name + (wav ? ".wav" : ".ogg");
        if (!(wav ? WriteWav(path, s) : WriteOggVorbis(path, s, q, c->name))) {
            std::fprintf(stderr, "zevora_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace zsynth

int main(int argc, char** argv) {
    try {
        return zsynth::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zevora_synth: %s\n", e.what());
        return 1;
    }
}
