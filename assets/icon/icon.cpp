// The game's icon: a party dress on the golden hanger of the logo, on a rounded pink tile,
// drawn with the interface art's own kit at every size a desktop asks for.
// Usage: zevora_draw_icon <out dir> <size>...   writes <out dir>/<size>.png for each size.
#include <cairo.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw.h"

namespace {

using namespace ui;

// Drawn on a 512-unit tile; small sizes leave out the sparkles, which would only blur.
void DrawIcon(cairo_t* cr, int size) {
    const double s = size / 512.0;
    cairo_scale(cr, s, s);
    const bool detailed = size >= 48;

    auto tile = [](cairo_t* k) { RoundRect(k, 24, 24, 464, 464, 104); };
    cairo_save(cr);
    cairo_new_path(cr);
    tile(cr);
    LinearV(cr, 24, 488, {{0, pal::kPinkLight}, {0.55, pal::kPink}, {1, pal::kLilac}});
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, tile, Dark(pal::kPink, 0.35), 14);

    if (detailed) {
        Glow(cr, 256, 300, 190, Alpha(pal::kWhite, 0.55));
        for (auto [x, y, r] : {std::array{110.0, 130.0, 30.0}, {402.0, 176.0, 24.0}, {396.0, 388.0, 18.0}})
            Fill(
                cr, [&](cairo_t* k) { Sparkle(k, x, y, r); }, pal::kWhite);
    }

    Hanger(cr, 256, 62, 250, pal::kGold);
    auto dress = [](cairo_t* k) {
        Blob(k, {{212, 222}, {300, 222}, {292, 300}, {380, 436}, {256, 452}, {132, 436}, {220, 300}}, 0.6);
    };
    Shaded(cr, dress, pal::kRose, Look{22, 14, detailed ? 10.0 : 16.0, 0.5, 0.13, 0.32});
    // A waist ribbon with a heart on it.
    cairo_save(cr);
    cairo_new_path(cr);
    dress(cr);
    cairo_clip(cr);
    Fill(
        cr, [](cairo_t* k) { cairo_rectangle(k, 150, 288, 212, 26); }, Dark(pal::kRose, 0.2));
    cairo_restore(cr);
    Shaded(
        cr, [](cairo_t* k) { Heart(k, 256, 300, 58); }, pal::kGold, Look{6, 5, 6, 0.6, 0.13, 0.32});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <out dir> <size>...\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "zevora_draw_icon: bad size '%s'\n", argv[i]);
            return 2;
        }
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(img);
        DrawIcon(cr, size);
        cairo_destroy(cr);
        std::string path = out + "/" + std::to_string(size) + ".png";
        cairo_status_t st = cairo_surface_write_to_png(img, path.c_str());
        cairo_surface_destroy(img);
        if (st != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "zevora_draw_icon: cannot write %s: %s\n", path.c_str(),
                         cairo_status_to_string(st));
            return 1;
        }
    }
    return 0;
}
