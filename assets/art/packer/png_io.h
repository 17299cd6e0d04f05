// Fast PNG writing for the art tools: cairo's own writer uses libpng's slowest settings,
// which made full-screen backgrounds and atlas pages the bulk of the content build.
// Input is a cairo ARGB32 image (premultiplied, native endian); output is straight RGBA.
#pragma once

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zvart {

namespace png_detail {

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

inline void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    PutBe32(out, uint32_t(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uint32_t crc = uint32_t(crc32(0, out.data() + start, uInt(out.size() - start)));
    PutBe32(out, crc);
}

}  // namespace png_detail

// Transparent pixels next to drawn ones take the colour of their drawn neighbours (alpha stays
// 0), two pixels deep. The game samples sprites with linear filtering in straight alpha, so a
// black transparent border would darken every edge into a visible hairline where pieces meet.
inline void BleedEdges(std::vector<uint8_t>& img, int w, int h) {
    std::vector<uint8_t> known(size_t(w) * size_t(h));
    for (size_t i = 0; i < known.size(); ++i) known[i] = img[i * 4 + 3] > 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = size_t(y) * size_t(w) + size_t(x);
                if (known[i]) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = size_t(ny) * size_t(w) + size_t(nx);
                        if (!known[j]) continue;
                        r += img[j * 4];
                        g += img[j * 4 + 1];
                        b += img[j * 4 + 2];
                        ++n;
                    }
                if (!n) continue;
                img[i * 4] = uint8_t(r / n);
                img[i * 4 + 1] = uint8_t(g / n);
                img[i * 4 + 2] = uint8_t(b / n);
                next[i] = 1;
            }
        known.swap(next);
    }
}

// level: zlib level (1 = fastest, for stage files; 6 for shipped atlases). `rgb`: an opaque
// image written without its alpha channel (colour type 2). Empty on failure.
// Straight RGBA rows of a cairo ARGB32 image, transparent pixels bled (BleedEdges); empty
// for an empty image.
inline std::vector<uint8_t> StraightRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* src = cairo_image_surface_get_data(surface);
    if (!src || w <= 0 || h <= 0) return {};

    const size_t rowBytes = size_t(w) * 4;
    std::vector<uint8_t> img(rowBytes * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            uint32_t p = px[x];
            uint32_t a = p >> 24;
            uint8_t* o = &img[size_t(y) * rowBytes + size_t(x) * 4];
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else if (a == 255) {
                o[0] = uint8_t(p >> 16);
                o[1] = uint8_t(p >> 8);
                o[2] = uint8_t(p);
                o[3] = 255;
            } else {
                o[0] = uint8_t((((p >> 16) & 255) * 255 + a / 2) / a);
                o[1] = uint8_t((((p >> 8) & 255) * 255 + a / 2) / a);
                o[2] = uint8_t(((p & 255) * 255 + a / 2) / a);
                o[3] = uint8_t(a);
            }
        }
    }
    BleedEdges(img, w, h);
    return img;
}

inline std::vector<uint8_t> EncodePng(cairo_surface_t* surface, int level, bool rgb = false) {
    std::vector<uint8_t> img = StraightRgba(surface);
    if (img.empty()) return {};
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    if (rgb) {
        size_t n = size_t(w) * size_t(h);
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) img[i * 3 + size_t(c)] = img[i * 4 + size_t(c)];
        img.resize(n * 3);
    }
    const size_t outRowBytes = size_t(w) * (rgb ? 3 : 4);

    // Rows with the "Up" filter: cheap, and it compresses gradients and flat areas well.
    // Shipped files (level 9) try every filter per row and keep the one whose bytes are
    // smallest as signed numbers (libpng's heuristic); that packs the art a good deal tighter.
    const size_t bpp = rgb ? 3 : 4;
    std::vector<uint8_t> raw((outRowBytes + 1) * size_t(h));
    std::vector<uint8_t> trial(outRowBytes);
    for (int y = 0; y < h; ++y) {
        const uint8_t* cur = &img[size_t(y) * outRowBytes];
        const uint8_t* up = y > 0 ? cur - outRowBytes : nullptr;
        uint8_t* row = &raw[size_t(y) * (outRowBytes + 1)];
        uint64_t best = ~uint64_t(0);
        for (int filter = (level >= 9 ? 0 : 2); filter <= (level >= 9 ? 4 : 2); ++filter) {
            uint64_t cost = 0;
            for (size_t i = 0; i < outRowBytes; ++i) {
                int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0,
                    c = (up && i >= bpp) ? up[i - bpp] : 0;
                int pred = 0;
                if (filter == 1) pred = a;
                if (filter == 2) pred = b;
                if (filter == 3) pred = (a + b) / 2;
                if (filter == 4) {
                    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                }
                trial[i] = uint8_t(cur[i] - pred);
                cost += uint64_t(std::abs(int(int8_t(trial[i]))));
            }
            if (cost < best) {
                best = cost;
                row[0] = uint8_t(filter);
                std::copy(trial.begin(), trial.end(), row + 1);
            }
        }
    }

    uLongf zsize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zsize);
    if (compress2(z.data(), &zsize, raw.data(), uLong(raw.size()), level) != Z_OK) return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t ihdr[13] = {uint8_t(w >> 24),
                        uint8_t(w >> 16),
                        uint8_t(w >> 8),
                        uint8_t(w),
                        uint8_t(h >> 24),
                        uint8_t(h >> 16),
                        uint8_t(h >> 8),
                        uint8_t(h),
                        8,
                        uint8_t(rgb ? 2 : 6),
                        0,
                        0,
                        0};
    png_detail::PutChunk(out, "IHDR", ihdr, sizeof ihdr);
    png_detail::PutChunk(out, "IDAT", z.data(), zsize);
    png_detail::PutChunk(out, "IEND", nullptr, 0);
    return out;
}

inline bool WritePng(cairo_surface_t* surface, const std::string& path, int level) {
    std::vector<uint8_t> out = EncodePng(surface, level);
    if (out.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace zvart
