// zevora_draw_ui <stage dir> <art out dir> <group>
//
// Draws the interface sheet ("ui") or the presenter ("sheep") as trimmed PNGs into
// <stage dir>/<group>/ for the packer, with a contact sheet beside it for review
// (<stage dir>/<group>_preview*.png). The sheep also writes <art out dir>/sheep.skel.json.
// Sprites are drawn on all cores; every sprite is a pure function of its code, so the
// output is the same on every run.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../packer/png_io.h"
#include "draw.h"

namespace fs = std::filesystem;
using namespace ui;

namespace {

// Draws one definition on a canvas of its own, crops the result to its visible pixels and re-bases
// the pivot. The caller owns the returned image; main destroys it once the previews and WriteSheep
// are done. Several workers run this at the same time, so a draw callback must not write to shared
// state.
Drawn Render(const SpriteDef& d) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.w, d.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    d.draw(cr);
    // A cairo context keeps its first error and ignores later drawing, so one check after the
    // callback is enough. The error is only reported; the sprite goes on with whatever was drawn.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "zevora_draw_ui: cairo error in %s: %s\n", d.name.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly below.
    cairo_surface_flush(s);

    Drawn out;
    out.name = d.name;
    int x0 = 0, y0 = 0, x1 = d.w - 1, y1 = d.h - 1;
    if (d.trim) {
        const uint8_t* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // The box starts inside out, so the first visible pixel sets all four edges, and x1 stays
        // -1 if there is none.
        x0 = d.w;
        y0 = d.h;
        x1 = -1;
        y1 = -1;
        for (int y = 0; y < d.h; ++y) {
            // Rows are stride bytes apart, which may be more than 4 * w. ARGB32 pixels are
            // native-endian words, so the top 8 bits are alpha on any machine.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = 0; x < d.w; ++x) {
                if ((row[x] >> 24) == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        // An empty sprite becomes one transparent pixel, which keeps w and h at 1 for the
        // divisions here and in Preview.
        if (x1 < 0) {
            std::fprintf(stderr, "zevora_draw_ui: %s drew nothing\n", d.name.c_str());
            x0 = y0 = x1 = y1 = 0;
        }
    }
    out.x0 = x0;
    out.y0 = y0;
    out.w = x1 - x0 + 1;
    out.h = y1 - y0 + 1;
    // A full-size result hands over the canvas itself; otherwise the crop is copied and the canvas
    // freed.
    if (out.w == d.w && out.h == d.h) {
        out.image = s;
    } else {
        out.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.w, out.h);
        cairo_t* c = cairo_create(out.image);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(c, s, -x0, -y0);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_destroy(s);
    }
    if (d.hasPivot) {
        // Canvas point to fraction of the trimmed image, with y flipped to count from the bottom:
        // pivotY 90, y0 10 and h 100 give 1 - 80/100 = 0.2. A pivot outside the trimmed box falls
        // outside 0..1.
        out.px = (d.pivotX - x0) / out.w;
        out.py = 1.0 - (d.pivotY - y0) / out.h;
    }
    return out;
}

// Keeps a name such as ui/white as one file, ui@white, instead of a path into a subfolder that
// main does not create.
std::string FileName(const std::string& name) {
    std::string f = name;
    std::replace(f.begin(), f.end(), '/', '@');
    return f;
}

// Contact sheet: every sprite fitted into a cell on a checkerboard, named below.
void Preview(const std::vector<Drawn>& all, const std::string& path, int cols, int cell) {
    const int label = 26;
    // Rounds up: 23 sprites in 10 columns need (23 + 9) / 10 = 3 rows.
    int rows = int((all.size() + size_t(cols) - 1) / size_t(cols));
    int W = cols * cell, H = rows * (cell + label);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    for (int y = 0; y < H; y += 16)
        for (int x = 0; x < W; x += 16) {
            bool dark = ((x / 16) + (y / 16)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    for (size_t i = 0; i < all.size(); ++i) {
        const Drawn& d = all[i];
        int cx = int(i % size_t(cols)) * cell, cy = int(i / size_t(cols)) * (cell + label);
        // The cap of 1 means small sprites are not enlarged. A 424 x 212 sprite in a 220 cell gets
        // k = 212/424 = 0.5.
        double k = std::min({1.0, (cell - 8.0) / d.w, (cell - 8.0) / d.h});
        cairo_save(cr);
        cairo_translate(cr, cx + (cell - d.w * k) / 2, cy + (cell - d.h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, d.image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.2);
        cairo_rectangle(cr, cx, cy + cell, cell, label);
        cairo_fill(cr);
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %dx%d", d.name.c_str(), d.w, d.h);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 15);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, cx + 4, cy + cell + 18);
        cairo_show_text(cr, buf);
    }
    cairo_destroy(cr);
    zvart::WritePng(s, path, 1);
    cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zevora_draw_ui <stage dir> <art out dir> <group>\n");
        return 2;
    }
    const std::string stage = argv[1], artOut = argv[2], group = argv[3];
    std::vector<SpriteDef> defs;
    if (group == "ui") {
        AddBackgrounds(defs);
        AddWidgets(defs);
        AddPopups(defs);
    } else if (group == "sheep") {
        AddSheepSprites(defs);
    } else {
        std::fprintf(stderr, "zevora_draw_ui: unknown group \"%s\" (ui, sheep)\n", group.c_str());
        return 2;
    }
    FontInit();
    const fs::path dir = fs::path(stage) / group;
    std::error_code ec;
    fs::create_directories(dir, ec);

    // Big canvases first, so one thread does not end up alone with a background.
    std::vector<size_t> order(defs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted rather than defs, so drawn keeps the definition order that is passed to
    // WriteSheep.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return defs[a].w * defs[a].h > defs[b].w * defs[b].h; });
    std::vector<Drawn> drawn(defs.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // The atomic counter hands each position to one worker, and each result has its own
        // preallocated slot in drawn, so no lock is needed.
        for (size_t n = next++; n < order.size(); n = next++) {
            size_t i = order[n];
            drawn[i] = Render(defs[i]);
            const std::string base = (dir / FileName(defs[i].name)).string();
            if (!zvart::WritePng(drawn[i].image, base + ".png", 1)) failed = true;
            if (defs[i].hasPivot) {
                std::ofstream p(base + ".json");
                p << "{\"px\": " << drawn[i].px << ", \"py\": " << drawn[i].py << "}\n";
            }
        }
    };
    // hardware_concurrency may return 0, which the clamp lifts to 1.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (failed) {
        std::fprintf(stderr, "zevora_draw_ui: cannot write into %s\n", dir.string().c_str());
        return 1;
    }

    // Copies the surface pointers, not the pixels. The images are destroyed once, through drawn,
    // after the last use.
    std::vector<Drawn> byName = drawn;
    std::sort(byName.begin(), byName.end(), [](const Drawn& a, const Drawn& b) { return a.name < b.name; });
    Preview(byName, (fs::path(stage) / (group + "_preview.png")).string(), 10, 220);
    // Backgrounds again, big enough to judge.
    std::vector<Drawn> big;
    for (const Drawn& d : byName)
        if (d.w >= 1000 && d.h >= 700) big.push_back(d);
    if (!big.empty()) Preview(big, (fs::path(stage) / (group + "_preview_bg.png")).string(), 5, 480);
    if (group == "sheep" && !WriteSheep(drawn, artOut, stage)) return 1;
    for (Drawn& d : drawn) cairo_surface_destroy(d.image);

    // Reached only when no earlier step returned an error.
    std::ofstream(fs::path(stage) / (group + ".stamp")) << defs.size() << " sprites\n";
    return 0;
}
