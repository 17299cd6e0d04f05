/*
 * Encodes a stereo buffer to a file in a single pass. Samples go into the Vorbis analysis in
 * blocks, come out as packets, are gathered into Ogg pages and reach the disk through WritePage.
 * Encoder holds the library state that these steps share and releases it on every return path. The
 * three header packets must go out before audio, and a failed page write clears ok, which stops
 * the loops.
 */
#include "synth/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace zsynth {

namespace {

// The two flags record how far setup got, so the destructor clears just the parts that were
// initialised.
struct Encoder {
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    bool dspReady = false;
    bool streamReady = false;
    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    // Teardown runs in reverse of setup: the block belongs to the dsp state, which points at vi,
    // so vi goes last.
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&os);
        if (dspReady) {
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
    // The library structs point at each other, so a copy would refer to the original's members and
    // free them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}

int Serial(const std::string& seed) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : seed) h = (h ^ c) * 16777619u;
    // Masking the top bit keeps the serial non-negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const Stereo& s, float quality, const std::string& serialSeed) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.vi, 2, kRate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.vc, "ENCODER", "zevora_synth");
    if (vorbis_analysis_init(&e.vd, &e.vi) != 0) return false;
    vorbis_block_init(&e.vd, &e.vb);
    e.dspReady = true;
    ogg_stream_init(&e.os, Serial(serialSeed));
    e.streamReady = true;

    // Opened after the encoder accepts the settings, so a rejected quality leaves an existing file
    // untouched.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.vd, &e.vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.os, &header);
    ogg_stream_packetin(&e.os, &comments);
    ogg_stream_packetin(&e.os, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, so audio starts on a fresh page.
    while (ok && ogg_stream_flush(&e.os, &page) != 0) ok = WritePage(f, page);

    constexpr size_t kBlock = 1024;
    size_t frames = s.frames();
    // The loop runs one extra time with n at 0 to end the stream: 2500 frames go in as 1024, 1024,
    // 452, then 0.
    for (size_t at = 0; ok; at += kBlock) {
        size_t n = at < frames ? std::min(kBlock, frames - at) : 0;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
            std::copy_n(s.l.begin() + static_cast<long>(at), n, buf[0]);
            std::copy_n(s.r.begin() + static_cast<long>(at), n, buf[1]);
        }
        vorbis_analysis_wrote(&e.vd, static_cast<int>(n));  // 0: end of stream
        // One push can complete no block or several, so everything ready is drained before the
        // next push.
        while (ok && vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
            vorbis_analysis(&e.vb, nullptr);
            vorbis_bitrate_addblock(&e.vb);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&e.vd, &packet) == 1) {
                ogg_stream_packetin(&e.os, &packet);
                while (ok && ogg_stream_pageout(&e.os, &page) != 0) ok = WritePage(f, page);
            }
        }
        if (n == 0) break;
    }
    while (ok && ogg_stream_flush(&e.os, &page) != 0) ok = WritePage(f, page);
    // fclose comes first so the file is closed even after a failed write; its result also catches
    // errors in flushing buffered data.
    return std::fclose(f) == 0 && ok;
}

}  // namespace zsynth
