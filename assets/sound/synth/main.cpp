// zevora_synth: renders the game's sound clips as 44.1 kHz 16-bit stereo WAV files.
//   zevora_synth --list              prints every clip name
//   zevora_synth OUT_DIR NAME...     renders the named clips into OUT_DIR/NAME.wav
//   zevora_synth OUT_DIR --all       renders them all
// Output is deterministic: the same sources always give the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "synth/clips.h"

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
        std::fprintf(stderr, "usage: zevora_synth --list | OUT_DIR NAME... | OUT_DIR --all\n");
        return 2;
    }
    std::string dir = argv[1];
    std::vector<const ClipDef*> todo;
    for (int i = 2; i < argc; ++i) {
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
        std::string path = dir + "/" + c->name + ".wav";
        if (!WriteWav(path, s)) {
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
