/*
 * Builds a PNG in memory: the pixel rows are filtered, compressed as one zlib stream and written
 * after the signature as a single IDAT chunk between IHDR and IEND.
 */
#include "platform/image/png_encoder.h"

#include <zlib.h>

#include "platform/resources/sprite.h"

namespace zv {

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data, so `start` is taken after
// the length is written. With no data, as for IEND, a chunk is 12 bytes.
void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    PutBe32(out, static_cast<uint32_t>(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Texture& texture) {
    const int w = texture.width, h = texture.height;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    if (w <= 0 || h <= 0 || texture.pixels.size() != rowBytes * static_cast<size_t>(h)) return {};

    // Every row with the "Up" filter: cheap, and screens of flat colour compress well.
    std::vector<uint8_t> raw((rowBytes + 1) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* cur = texture.pixels.data() + static_cast<size_t>(y) * rowBytes;
        const uint8_t* prev = y > 0 ? cur - rowBytes : nullptr;
        // Each row is one byte longer than its pixels, for the filter type in front: a 2x3 image
        // takes 3 rows of 9 bytes, 27 in all.
        uint8_t* row = &raw[static_cast<size_t>(y) * (rowBytes + 1)];
        row[0] = 2;
        // Differences wrap modulo 256: 5 under a 10 is stored as 251, and the decoder adds 10 back
        // to get 5. The first row is taken against zeros.
        for (size_t i = 0; i < rowBytes; ++i)
            row[1 + i] = static_cast<uint8_t>(cur[i] - (prev ? prev[i] : 0));
    }
    // zsize goes in as the buffer's capacity and comes back as the compressed length, so IDAT is
    // cut at zsize, not z.size().
    uLongf zsize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zsize);
    if (compress2(z.data(), &zsize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, static_cast<uint32_t>(w));
    PutBe32(ihdr, static_cast<uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", ihdr.data(), ihdr.size());
    PutChunk(out, "IDAT", z.data(), zsize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace zv
