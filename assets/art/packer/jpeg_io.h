// JPEG writing for the opaque backgrounds (libjpeg-turbo): full-resolution chroma, so the
// soft gradients and outlines of the art keep their colour edges.
#pragma once

#include <cairo.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace zvart {

// Encodes an opaque cairo ARGB32/RGB24 image; empty on failure.
inline std::vector<uint8_t> EncodeJpeg(cairo_surface_t* surface, int quality) {
    // Finishes pending cairo drawing, since the loop below reads the pixel memory directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* src = cairo_image_surface_get_data(surface);
    if (!src || w <= 0 || h <= 0) return {};

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 makes libjpeg allocate and grow the buffer itself; it stays ours to
    // free.
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space already set, and resets quality and sampling, so both are set after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The defaults halve chroma both ways; 1x1 for all three components keeps it at full size.
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* px =
            reinterpret_cast<const uint32_t*>(src + size_t(cinfo.next_scanline) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            // Pixels are native-endian 0xAARRGGBB: 0xFF336699 gives 0x33, 0x66, 0x99. Dropping
            // alpha is right only for opaque input, as cairo's colours are premultiplied.
            row[size_t(x) * 3] = uint8_t(px[x] >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(px[x] >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(px[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        // Advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Flushes the last bytes and sets mem and memSize, so the copy must come after it.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + memSize);
    std::free(mem);
    return out;
}

inline bool WriteBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs first, so the file is closed even after a short write, and a failed final flush
    // also returns false.
    return (std::fclose(f) == 0) && ok;
}

}  // namespace zvart
