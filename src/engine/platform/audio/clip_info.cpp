/*
 * Finds the length, sample rate and channel count of a sound file without decoding it. WAV is
 * tried first, then Ogg Vorbis, on the same open file; both readers seek to the start themselves,
 * so the order leaves no stale position.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zv {

namespace {

// Little-endian: 44 AC 00 00 (hex) reads as 44100. The top byte is widened to unsigned first,
// since shifting it as an int could run into the sign bit.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Closes the file on every way out of ReadClipInfo; f is null when opening failed.
struct File {
    FILE* f;
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// Walks the chunks until "data", skipping unknown ones. "fmt " must come before it, as the byte
// count is divided by the block size: 176400 bytes in 4-byte blocks are 44100 frames.
bool ReadWav(FILE* f, ClipInfo& out) {
    unsigned char head[12];
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(head, 1, 12, f) != 12) return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
    int blockAlign = 0;
    for (;;) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, 8, f) != 8) return false;
        uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || std::fread(fmt, 1, 16, f) != 16) return false;
            out.channels = Le16(fmt + 2);
            out.sampleRate = static_cast<int>(Le32(fmt + 4));
            blockAlign = Le16(fmt + 12);
            // What is left of a longer format chunk is skipped by the seek below: 18 bytes leave
            // 2.
            size -= 16;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (blockAlign <= 0 || out.sampleRate <= 0 || out.channels <= 0) return false;
            out.frames = size / static_cast<uint32_t>(blockAlign);
            return true;
        }
        // Chunks are padded to an even size.
        if (std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) return false;
    }
}

bool ReadOgg(FILE* f, ClipInfo& out) {
    // Room for the largest case: the fixed page header, a full segment table of 255 bytes and the
    // first 16 bytes of the packet.
    unsigned char head[27 + 255 + 16];
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    size_t got = std::fread(head, 1, sizeof head, f);
    if (got < 27 || std::memcmp(head, "OggS", 4) != 0) return false;
    size_t packet = 27 + head[26];
    if (got < packet + 16 || head[packet] != 1 || std::memcmp(head + packet + 1, "vorbis", 6) != 0)
        return false;
    out.format = ClipFormat::OggVorbis;
    out.channels = head[packet + 11];
    out.sampleRate = static_cast<int>(Le32(head + packet + 12));
    // The last page's granule position is the total number of frames.
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    long size = std::ftell(f);
    // An Ogg page is shorter than 64 KiB, so the last page's header lies within this tail.
    long tail = std::min(size, 65536L);
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    if (std::fseek(f, size - tail, SEEK_SET) != 0 || std::fread(buf.data(), 1, buf.size(), f) != buf.size())
        return false;
    // Searches backwards so the last page is met first. Starting 14 bytes before the end keeps the
    // granule's last byte, at i + 13, inside the buffer; a shorter tail skips the loop and fails.
    for (long i = tail - 14; i >= 0; --i) {
        if (std::memcmp(&buf[static_cast<size_t>(i)], "OggS", 4) != 0) continue;
        uint64_t granule = Le32(&buf[static_cast<size_t>(i) + 6]) |
                           (static_cast<uint64_t>(Le32(&buf[static_cast<size_t>(i) + 10])) << 32);
        out.frames = static_cast<int64_t>(granule);
        return out.sampleRate > 0 && out.channels > 0;
    }
    return false;
}

}  // namespace

bool ReadClipInfo(const std::string& path, ClipInfo& out) {
    File file(path);
    if (!file.f) return false;
    out = ClipInfo{};
    if (ReadWav(file.f, out)) return true;
    // ReadWav may have filled some fields before it gave up. After a false return, out may
    // likewise be partly filled.
    out = ClipInfo{};
    return ReadOgg(file.f, out);
}

}  // namespace zv
