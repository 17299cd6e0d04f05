// Full-screen backgrounds: loading, curtain, play screen, result backdrops, the three idle
// stages. Drawn 1440 wide so a 3:4 tablet is covered too; the game centres them, and a
// phone sees the middle 1080 (x 180..1260), where everything important sits.
#include <cmath>

#include "draw.h"

namespace ui {
namespace {

// The painters use these as a fixed coordinate space, and many also hard-code the matching
// numbers, such as 720 for the centre line or 250 and 1190 for the arch posts in Garden. Changing
// W or H alone leaves those literals behind.
constexpr int W = 1440, H = 1920;

// The two y values place the gradient but do not bound the paint: cairo_paint covers whatever the
// current clip allows. A caller that wants just a band must clip first, as the floor in PlayBg and
// StageFloorBoards do.
void PaintV(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Col>>& stops) {
    LinearV(cr, y0, y1, stops);
    cairo_paint(cr);
}

// Small motifs for wallpapers and scatter.
void MiniDress(cairo_t* cr, double x, double y, double s) {
    // Adds a closed outline centred on x, y without colouring it. Scatter clears the old path
    // before the call and does the fill afterwards.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - s * 0.18, y - s * 0.5);
    cairo_line_to(cr, x + s * 0.18, y - s * 0.5);
    cairo_line_to(cr, x + s * 0.14, y - s * 0.1);
    cairo_line_to(cr, x + s * 0.45, y + s * 0.5);
    cairo_line_to(cr, x - s * 0.45, y + s * 0.5);
    cairo_line_to(cr, x - s * 0.14, y - s * 0.1);
    cairo_close_path(cr);
}

// Lays motifs on a brick-like grid, then nudges each one by the seeded generator. With size 70 the
// rows are 168 apart, the columns 182, and odd rows start 91 further right, which is half a
// column.
void Scatter(cairo_t* cr, uint32_t seed, Col c, double size) {
    Rng r(seed);
    int i = 0;
    for (double y = 40; y < H; y += size * 2.4) {
        // Running to W + size lets a motif straddle the right edge, so the pattern does not stop
        // short of it.
        for (double x = (i % 2) * size * 1.3; x < W + size; x += size * 2.6) {
            // Separate declarators are evaluated left to right, so the x jitter is drawn before
            // the y jitter. The star branch draws once more for its tilt, so adding or removing a
            // draw shifts the motifs that follow.
            double jx = x + r.R(-10, 10), jy = y + r.R(-10, 10);
            int m = int(r.Next() % 4);
            cairo_new_path(cr);
            if (m == 0)
                Heart(cr, jx, jy, size * 0.5);
            else if (m == 1)
                Star(cr, jx, jy, size * 0.3, size * 0.14, 5, r.R(-0.3, 0.3));
            else if (m == 2)
                MiniDress(cr, jx, jy, size * 0.55);
            else
                Sparkle(cr, jx, jy, size * 0.25);
            Set(cr, c);
            cairo_fill(cr);
        }
        ++i;
    }
}

// The alpha of c is the upper limit, not the final value. A caller passing 0.5 gets spots between
// 0.2 and 0.5.
void Bokeh(cairo_t* cr, uint32_t seed, int n, double x0, double y0, double x1, double y1, double rmin,
           double rmax, Col c) {
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        double x = r.R(x0, x1), y = r.R(y0, y1), rad = r.R(rmin, rmax);
        Glow(cr, x, y, rad, Alpha(c, c.a * r.R(0.4, 1)));
    }
}

// About a quarter of the items become flakes and the rest plain dots. A dot takes one more random
// draw than a flake, for its alpha, so changing the 0.25 share also moves the later items.
void Snowfall(cairo_t* cr, uint32_t seed, int n, double y0, double y1, double rmin, double rmax) {
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        double x = r.R(0, W), y = r.R(y0, y1), rad = r.R(rmin, rmax);
        // The last argument is held at 2 or more: a radius of 4 would give 1.4 and is raised to 2,
        // while a radius of 10 gives 3.5.
        if (r.U() < 0.25)
            SnowFlake(cr, x, y, rad * 2.4, Alpha(pal::kWhite, 0.8), std::max(2.0, rad * 0.35));
        else
            Fill(
                cr, [&](cairo_t* k) { Circle(k, x, y, rad); }, Alpha(pal::kWhite, r.R(0.55, 0.95)));
    }
}

// A swag of pine along y with ornaments and little lights.
void Garland(cairo_t* cr, double y, double sag, uint32_t seed) {
    // Four loops of 360 px span the canvas. Each follows half a sine wave, so it starts and ends
    // at y and hangs to y + sag in the middle, which makes neighbouring loops meet at the same
    // height.
    Rng r(seed);
    const int loops = 4;
    const double span = double(W) / loops;
    for (int l = 0; l < loops; ++l) {
        double xa = l * span;
        std::vector<Pt> pts;
        // Both ends are included, giving 25 points 15 px apart. That is closer than the clumps are
        // wide, so the pine reads as one continuous rope.
        for (int i = 0; i <= 24; ++i) {
            double t = i / 24.0;
            pts.push_back({xa + t * span, y + std::sin(t * M_PI) * sag});
        }
        // A dark clump is followed by a smaller light one, shifted up and left as a highlight. The
        // random draw sits inside the path callback, so it happens when the helper runs that
        // callback.
        for (const Pt& p : pts) {
            Fill(
                cr, [&](cairo_t* k) { Fluffy(k, p.x, p.y, 30, 22, 7, 9, r.R(0, 1)); }, Hex(0x2f8f57));
            Fill(
                cr, [&](cairo_t* k) { Fluffy(k, p.x - 4, p.y - 6, 18, 12, 6, 6, r.R(0, 1)); }, Hex(0x46b070));
        }
        // Takes points 2, 6, 10, 14, 18 and 22. The integer i / 4 numbers them 0 to 5, so the
        // colours run red, gold, pink and then repeat.
        for (int i = 2; i < 24; i += 4) {
            const Pt& p = pts[size_t(i)];
            Col c = (i / 4) % 3 == 0 ? pal::kRed : ((i / 4) % 3 == 1 ? pal::kGold : Hex(0xff8fc4));
            double rad = 20;
            // The cap spans p.y + 14 to p.y + 24, and the ball is centred a radius below that, so
            // its top touches the cap. Change the cap height and the 24 in the ball's centre
            // together.
            Fill(
                cr, [&](cairo_t* k) { cairo_rectangle(k, p.x - 7, p.y + 14, 14, 10); }, Hex(0xd9a63a));
            Shaded(
                cr, [&](cairo_t* k) { Circle(k, p.x, p.y + 24 + rad, rad); }, c,
                Look{6, 5, 3.5, 0.6, 0.13, 0.32});
        }
        // Stops before point 24 because the next loop starts on the same spot and would put a
        // second light there. Stepping by 2 gives i % 3 the order 0, 2, 1, so the lights go
        // yellow, pink, blue.
        for (int i = 0; i < 24; i += 2) {
            const Pt& p = pts[size_t(i)];
            Col c = i % 3 == 0 ? Hex(0xfff3a0) : (i % 3 == 1 ? Hex(0xaee8ff) : Hex(0xffb3d1));
            Glow(cr, p.x, p.y + 12, 22, Alpha(c, 0.7));
            Fill(
                cr, [&](cairo_t* k) { Circle(k, p.x, p.y + 12, 6); }, c);
        }
    }
}

// Fills from a wavy top edge down to the canvas bottom. Segments are 180 px wide, with crests at y
// for odd i and dips at y + 25 for even i.
void SnowDrift(cairo_t* cr, double y) {
    Fill(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, 0, H);
            cairo_line_to(k, 0, y + 30);
            // The pass with i = 0 just makes a small curve off the left edge, from y + 30 to y +
            // 25, so that the later segments begin from a regular dip.
            for (int i = 0; i <= 8; ++i) {
                double x = i * W / 8.0;
                cairo_curve_to(k, x - 90, y + (i % 2 ? -40 : 30), x - 60, y + (i % 2 ? -50 : 10), x,
                               y + (i % 2 ? 0 : 25));
            }
            cairo_line_to(k, W, H);
            cairo_close_path(k);
        },
        Hex(0xf4f9ff));
    // The wavy edge stays at or above y + 30, so starting the bluish shade at y + 60 leaves a
    // strip of brighter snow at least 30 px deep along the top.
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y + 60, W, H - y); }, Hex(0xe3eefc));
}

// ---------------------------------------------------------------- loading

void LoadingBg(cairo_t* cr) {
    PaintV(cr, 0, H, {{0, Hex(0xffd9ea)}, {0.5, Hex(0xffe9f0)}, {1, Hex(0xe6dcff)}});
    Bokeh(cr, 11, 22, 0, 0, W, H, 80, 220, Alpha(pal::kWhite, 0.5));
    Scatter(cr, 3, Alpha(pal::kWhite, 0.45), 70);
    // Painted after the scatter on purpose: the white glow fades the motifs behind the middle of
    // the screen.
    Glow(cr, W / 2.0, 720, 620, Alpha(pal::kWhite, 0.75));
    // A soft stage floor for the bar to sit above.
    Fill(
        cr, [](cairo_t* k) { Ellipse(k, W / 2.0, 1780, 900, 260); }, Alpha(Hex(0xf7bfd8), 0.45));
}

// ---------------------------------------------------------------- curtain

void Curtain(cairo_t* cr, bool noel) {
    // The flag picks the colours here and adds the garland and snow at the end; the geometry of
    // the curtain itself is the same for both.
    Col deep = noel ? Hex(0xb8243f) : Hex(0xd94f8f);
    Col lightC = noel ? Hex(0xe8475c) : Hex(0xff8dc0);
    // Velvet folds: a repeating horizontal gradient.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 160, 0);
    // The first and last stops share one colour, so the dark valleys between folds match on both
    // sides.
    cairo_pattern_add_color_stop_rgb(g, 0, Dark(deep, 0.25).r, Dark(deep, 0.25).g, Dark(deep, 0.25).b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, lightC.r, lightC.g, lightC.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, Light(lightC, 0.2).r, Light(lightC, 0.2).g,
                                     Light(lightC, 0.2).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Dark(deep, 0.25).r, Dark(deep, 0.25).g, Dark(deep, 0.25).b);
    // Reflecting mirrors the 160 px gradient back and forth, so a full fold repeats every 320 px.
    // For example, x = 200 takes the colour of x = 120.
    cairo_pattern_set_extend(g, CAIRO_EXTEND_REFLECT);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // cairo_set_source holds its own reference, so this releases just the one returned by the
    // create call. Leaving it out would leak a pattern on each call.
    cairo_pattern_destroy(g);
    // Light from above, darker hem.
    LinearV(cr, 0, H,
            {{0, Alpha(pal::kWhite, 0.12)}, {0.55, Alpha(pal::kWhite, 0)}, {1, Alpha(Hex(0x3a0a2a), 0.35)}});
    cairo_paint(cr);
    Glow(cr, W / 2.0, 880, 700, Alpha(Hex(0xffe0ef), 0.4));
    // Valance with scallops and a gold fringe.
    Col val = noel ? Hex(0x9e1b35) : Hex(0xc43f80);
    // Height of the scallop joints. The fringe, the gold balls and the Christmas garland are
    // placed from it, so they move along when it changes.
    double vy = 170;
    // The outline runs along the top edge, down the right side and back from right to left in
    // eight scallops of 180 px. With control points 90 below vy, a scallop reaches three quarters
    // of that, so its lowest point is 170 + 67.5 = 237.5.
    auto valance = [&](cairo_t* k) {
        cairo_move_to(k, 0, 0);
        cairo_line_to(k, W, 0);
        cairo_line_to(k, W, vy);
        int n = 8;
        for (int i = n; i > 0; --i) {
            double x0 = i * W / double(n), x1 = (i - 1) * W / double(n);
            cairo_curve_to(k, x0 - 30, vy + 90, x1 + 30, vy + 90, x1, vy);
        }
        cairo_close_path(k);
    };
    Shadow(cr, valance, 0, 14, 18, Alpha(Hex(0x2a0018), 0.45));
    Shaded(cr, valance, val, Look{18, 10, 0, 0.35, 0.13, 0.32});
    cairo_save(cr);
    cairo_new_path(cr);
    // Repeats the scallop curves of the valance as open pieces, so the gold stroke follows the
    // lower edge without tracing the top and sides. The count, the 30 and the 90 must stay equal
    // to those in the valance outline.
    for (int i = 0; i < 8; ++i) {
        double x0 = (i + 1) * W / 8.0, x1 = i * W / 8.0;
        cairo_move_to(cr, x0, vy);
        cairo_curve_to(cr, x0 - 30, vy + 90, x1 + 30, vy + 90, x1, vy);
    }
    Set(cr, Hex(0xffd25a));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 8; ++i) {
        // The ball sits under the middle of a scallop. Centred at 248 with radius 16, it covers
        // 232 to 264 and so straddles the lowest point of the fringe.
        double x = (i + 0.5) * W / 8.0;
        Shaded(
            cr, [&](cairo_t* k) { Circle(k, x, vy + 78, 16); }, Hex(0xffd25a),
            Look{4, 3, 3, 0.6, 0.13, 0.32});
    }
    // Tie-backs gathering the curtain at both sides.
    for (int side : {-1, 1}) {
        // Gives x = 160 and x = 1280. The bands are 140 wide, so on a phone showing 180 to 1260
        // the inner 50 px of both remain visible.
        double x = W / 2.0 + side * 560;
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, x - 70, 1180, 140, 46, 22); }, Hex(0xffd25a),
            Look{8, 6, 4, 0.6, 0.13, 0.32});
        Shaded(
            cr, [&](cairo_t* k) { Circle(k, x, 1203, 30); }, Hex(0xffc23a), Look{6, 5, 4, 0.6, 0.13, 0.32});
    }
    // Comes last so the garland hangs over the finished valance. The drift follows the snowfall
    // and covers flakes that reach below its top edge.
    if (noel) {
        Garland(cr, vy + 40, 70, 5);
        Snowfall(cr, 21, 120, 300, H - 200, 4, 11);
        SnowDrift(cr, H - 190);
    }
}

// ---------------------------------------------------------------- play screen

void Bunting(cairo_t* cr, double y, double sag, const std::vector<Col>& cols) {
    // cols must hold at least one colour, since the flags pick theirs by taking the index modulo
    // its size. Fewer colours than the 16 flags simply repeat.
    const int n = 16;
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        double x = t * W, yy = y + std::sin(t * M_PI) * sag;
        if (i == 0)
            cairo_move_to(cr, x, yy);
        else
            cairo_line_to(cr, x, yy);
    }
    Set(cr, Hex(0xc98aa8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        // A flag takes the middle 80 percent of its slot: slots are 90 px wide, so flags are 72
        // wide with gaps of 18. Its upper corners are computed on the same sine as the string, so
        // it hangs from the string wherever that sags.
        double t0 = (i + 0.1) / n, t1 = (i + 0.9) / n, tm = (i + 0.5) / n;
        double y0 = y + std::sin(t0 * M_PI) * sag, y1 = y + std::sin(t1 * M_PI) * sag;
        double ym = y + std::sin(tm * M_PI) * sag;
        Shaded(
            cr,
            [&](cairo_t* k) {
                Poly(k, {{t0 * W, y0}, {t1 * W, y1}, {tm * W, ym + 70}});
            },
            cols[size_t(i) % cols.size()], Look{6, 4, 3.5, 0.5, 0.13, 0.32});
    }
}

void Mirror(cairo_t* cr, double x, double y, double w, double h) {
    // An arched shape: half a circle of radius w / 2 on top, straight sides below. As y grows
    // downwards, the arc from pi to 2 pi passes over the top. The height h has to exceed w / 2 for
    // the sides to run down.
    auto frame = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
        cairo_line_to(k, x + w, y + h);
        cairo_line_to(k, x, y + h);
        cairo_close_path(k);
    };
    Shadow(cr, frame, 8, 14, 20, Alpha(pal::kPlum, 0.22));
    Shaded(cr, frame, Hex(0xffdf8a), Look{12, 8, 5, 0.6, 0.13, 0.32});
    double b = 26;
    auto glass = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        // Uses the same centre as the frame but a radius smaller by b, which keeps the border 26
        // px wide all round the arch as well as along the sides.
        cairo_arc(k, x + w / 2, y + w / 2, w / 2 - b, M_PI, 2 * M_PI);
        cairo_line_to(k, x + w - b, y + h - b);
        cairo_line_to(k, x + b, y + h - b);
        cairo_close_path(k);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    glass(cr);
    // The clip trims both the gradient paint and the two slanted streaks, which run over the full
    // height y to y + h and would otherwise cross the frame.
    cairo_clip(cr);
    LinearV(cr, y, y + h, {{0, Hex(0xd9f1ff)}, {1, Hex(0xbfe0f5)}});
    cairo_paint(cr);
    Fill(
        cr,
        [&](cairo_t* k) {
            Poly(k, {{x + w * 0.2, y + h}, {x + w * 0.55, y}, {x + w * 0.72, y}, {x + w * 0.37, y + h}});
        },
        Alpha(pal::kWhite, 0.45));
    Fill(
        cr,
        [&](cairo_t* k) {
            Poly(k, {{x + w * 0.45, y + h}, {x + w * 0.8, y}, {x + w * 0.86, y}, {x + w * 0.51, y + h}});
        },
        Alpha(pal::kWhite, 0.35));
    cairo_restore(cr);
    // Stroked after the clip is lifted. The line is centred on the glass edge, so under the clip
    // its outer half would be cut off.
    Outline(cr, glass, Hex(0xd8a94a), 5);
    // Bulbs around the frame.
    for (int i = 0; i < 12; ++i) {
        double px, py;
        // The first five bulbs follow the arch at 198, 234, 270, 306 and 342 degrees, halfway
        // across the border. The rest go down the two sides.
        if (i < 5) {
            double a = M_PI + (i + 0.5) * M_PI / 5;
            px = x + w / 2 + std::cos(a) * (w / 2 - b / 2);
            py = y + w / 2 + std::sin(a) * (w / 2 - b / 2);
        } else {
            int j = i - 5;
            px = (j % 2 == 0) ? x + b / 2 : x + w - b / 2;
            // The integer division j / 2 puts bulbs in left and right pairs at one height. For the
            // 260 by 600 mirror in PlayBg the first pair sits 190 below y and the rows are about
            // 117 apart.
            py = y + w / 2 + 60 + (j / 2) * ((h - w / 2 - 120) / 3.0);
        }
        Glow(cr, px, py, 30, Alpha(Hex(0xfff4c2), 0.9));
        Fill(
            cr, [&](cairo_t* k) { Circle(k, px, py, 9); }, Hex(0xfffbe8));
    }
}

// Here y is a reference height above the garment: the hanger is drawn from y - 40 and the
// shoulders start at y + 30. Styles 0 and 1 have their own shapes, and other values fall through
// to the short flared one.
void DressOnHanger(cairo_t* cr, double x, double y, Col c, int style) {
    Hanger(cr, x, y - 40, 120, Hex(0xe0b86a));
    auto dress = [&](cairo_t* k) {
        if (style == 0) {
            Blob(k,
                 {{x - 32, y + 30},
                  {x + 32, y + 30},
                  {x + 28, y + 110},
                  {x + 80, y + 250},
                  {x, y + 262},
                  {x - 80, y + 250},
                  {x - 28, y + 110}},
                 0.6);
        } else if (style == 1) {
            Blob(k,
                 {{x - 44, y + 30},
                  {x + 44, y + 30},
                  {x + 50, y + 140},
                  {x + 46, y + 200},
                  {x, y + 206},
                  {x - 46, y + 200},
                  {x - 50, y + 140}},
                 0.6);
        } else {
            Blob(k,
                 {{x - 36, y + 30},
                  {x + 36, y + 30},
                  {x + 30, y + 100},
                  {x + 95, y + 200},
                  {x, y + 220},
                  {x - 95, y + 200},
                  {x - 30, y + 100}},
                 0.7);
        }
    };
    Shaded(cr, dress, c, Look{14, 8, 5, 0.5, 0.13, 0.32});
    cairo_save(cr);
    cairo_new_path(cr);
    dress(cr);
    cairo_clip(cr);
    // The belt is a plain rectangle 120 wide, broader than the waist in each of the three shapes.
    // The clip built from the same dress outline cuts it to fit, so the belt needs no shape per
    // style.
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x - 60, y + 98, 120, 14); }, Alpha(Dark(c, 0.15), 0.8));
    cairo_restore(cr);
}

// x0 and x1 are the centres of the two posts and y is the height of the rail, which is drawn after
// the posts to cover their tops. The garments come last and hang in front of the metal.
void ClothesRack(cairo_t* cr, double x0, double x1, double y) {
    Col metal = Hex(0xd9b36c);
    for (double x : {x0, x1}) {
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, x - 9, y - 10, 18, 640, 9); }, metal,
            Look{5, 3, 4, 0.6, 0.13, 0.32});
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, x - 50, y + 620, 100, 22, 11); }, metal,
            Look{5, 3, 4, 0.6, 0.13, 0.32});
    }
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, x0 - 20, y - 12, x1 - x0 + 40, 20, 10); }, metal,
        Look{5, 3, 4, 0.6, 0.13, 0.32});
    const Col cols[] = {Hex(0xff9ec7), Hex(0xa9d8ff), Hex(0xffe08a)};
    int n = 3;
    for (int i = 0; i < n; ++i) {
        // Centres a garment in each third of the rail. For posts at 930 and 1250 that gives about
        // 983, 1090 and 1197, close enough that a later dress overlaps its neighbour. Raising n
        // needs more entries in cols.
        double x = x0 + (x1 - x0) * (i + 0.5) / n;
        DressOnHanger(cr, x, y + 40, cols[i], i % 3);
    }
}

void Plant(cairo_t* cr, double x, double y, double s) {
    Col leaf = Hex(0x74c98a);
    for (int i = 0; i < 7; ++i) {
        // Seven leaves fan out around straight up, 0.32 radians apart, so the outermost lean about
        // 55 degrees. The length factor cycles through 0.9, 1.05 and 1.2 to keep the top uneven.
        double a = -M_PI / 2 + (i - 3) * 0.32;
        double len = s * (0.9 + 0.15 * ((i * 7) % 3));
        double tx = x + std::cos(a) * len, ty = y - s * 0.2 + std::sin(a) * len;
        Shaded(
            cr,
            [&](cairo_t* k) {
                // The two side points are pushed 0.16 s from the leaf's midpoint at a right angle
                // to its direction, so a leaf keeps the same width whichever way it leans.
                Blob(k,
                     {{x, y - s * 0.15},
                      {(x + tx) / 2 + std::sin(a) * s * 0.16, (y + ty) / 2 - std::cos(a) * s * 0.16},
                      {tx, ty},
                      {(x + tx) / 2 - std::sin(a) * s * 0.16, (y + ty) / 2 + std::cos(a) * s * 0.16}},
                     0.9);
            },
            i % 2 ? leaf : Light(leaf, 0.15), Look{6, 4, 4, 0.5, 0.13, 0.32});
    }
    // Drawn after the leaves: they start at y - 0.15 s, just below the pot's top edge at y - 0.2
    // s, so the pot hides where they meet.
    Shaded(
        cr,
        [&](cairo_t* k) {
            Poly(k, {{x - s * 0.42, y - s * 0.2},
                     {x + s * 0.42, y - s * 0.2},
                     {x + s * 0.32, y + s * 0.45},
                     {x - s * 0.32, y + s * 0.45}});
        },
        Hex(0xf7a0b8), Look{10, 6, 5, 0.5, 0.13, 0.32});
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x - s * 0.44, y - s * 0.22, s * 0.88, s * 0.1); },
        Hex(0xf58aa8));
}

void PlayBg(cairo_t* cr, bool noel) {
    // The line where wall meets floor. The wainscot, floor, rug, potted plants, Christmas tree and
    // presents are placed relative to it, but the mirror and the rack have fixed heights.
    const double floorY = 1380;
    // Striped wallpaper.
    PaintV(cr, 0, floorY, {{0, Hex(0xffdcea)}, {1, Hex(0xffeef4)}});
    for (double x = 0; x < W; x += 180)
        Fill(
            cr, [&](cairo_t* k) { cairo_rectangle(k, x + 90, 0, 90, floorY); }, Alpha(pal::kWhite, 0.45));
    // The white stripes cover x + 90 to x + 180 of every 180 px, so starting at 45 puts the hearts
    // in the middle of the plain stripes.
    for (double x = 45; x < W; x += 180)
        for (double y = 80; y < floorY; y += 160)
            Fill(
                cr, [&](cairo_t* k) { Heart(k, x, y, 22); }, Alpha(Hex(0xf7b6cf), 0.55));
    // Wainscot with panels.
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, floorY - 230, W, 230); }, Hex(0xfff5ee));
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, floorY - 236, W, 16); }, Hex(0xf1cfe0));
    for (double x = 30; x < W; x += 240)
        Outline(
            cr, [&](cairo_t* k) { RoundRect(k, x, floorY - 190, 200, 150, 14); }, Hex(0xf1cfe0), 6);
    // Wooden floor.
    cairo_save(cr);
    // The clip is needed because PaintV would otherwise paint over the finished wall. It also
    // trims the last row of planks, since 540 px of floor is not a multiple of 64.
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    cairo_clip(cr);
    PaintV(cr, floorY, H, {{0, Hex(0xf2c9a0)}, {1, Hex(0xe7b68c)}});
    Rng r(7);
    for (double y = floorY; y < H; y += 64) {
        Fill(
            cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y, W, 4); }, Alpha(Hex(0xc98f63), 0.5));
        // Starting at a random point up to 200 px left of the canvas staggers the joints, so they
        // do not line up from one plank row to the next.
        for (double x = r.R(-200, 0); x < W; x += r.R(260, 420))
            Fill(
                cr, [&](cairo_t* k) { cairo_rectangle(k, x, y, 4, 64); }, Alpha(Hex(0xc98f63), 0.4));
    }
    cairo_restore(cr);
    // Reaches 8 px to either side of the floor line, so it has to come after the restore; under
    // the floor's clip its upper half would be lost.
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, floorY - 8, W, 16); }, Hex(0xe8a6c2));
    // Round rug under the character.
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, W / 2.0, floorY + 170, 560, 130); }, Hex(0xffb7d2));
    Outline(
        cr, [&](cairo_t* k) { Ellipse(k, W / 2.0, floorY + 170, 520, 110); }, Alpha(pal::kWhite, 0.8), 6);
    // Decor: mirror on the left, rack on the right, bunting under an awning.
    Mirror(cr, 190, 470, 260, 600);
    ClothesRack(cr, 930, 1250, 560);
    Plant(cr, 110, floorY - 60, 150);
    Plant(cr, 1370, floorY - 50, 130);
    Glow(cr, W / 2.0, 720, 560, Alpha(pal::kWhite, 0.55));
    // Striped awning.
    for (int i = 0; i < 12; ++i) {
        // Twelve strips of 120 px, pink first. Their lower edge curves from 120 towards control
        // points at 170, which brings the deepest point to 157.5.
        double x = i * W / 12.0, w = W / 12.0;
        Col c = i % 2 ? pal::kWhite : Hex(0xff9cc4);
        Fill(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x, 0);
                cairo_line_to(k, x + w, 0);
                cairo_line_to(k, x + w, 120);
                cairo_curve_to(k, x + w, 170, x, 170, x, 120);
                cairo_close_path(k);
            },
            c);
    }
    Fill(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, 30); }, Hex(0xf27aab));
    if (noel) {
        Garland(cr, 150, 60, 9);
        // Snowy little tree by the mirror and presents on the floor.
        double tx = 1300, ty = floorY + 20;
        for (int i = 0; i < 3; ++i) {
            // Tiers are drawn from the bottom up, so a higher one covers the tip of the one below.
            // Each is 170 tall but only 110 above the last, which gives 60 px of overlap, and 50
            // px narrower.
            double w = 200 - i * 50, top = ty - 150 - i * 110;
            Shaded(
                cr,
                [&](cairo_t* k) {
                    Poly(k, {{tx - w / 2 - 20, top + 170}, {tx + w / 2 + 20, top + 170}, {tx, top}});
                },
                Hex(0x3aa865), Look{12, 8, 5, 0.5, 0.13, 0.32});
        }
        Shaded(
            cr, [&](cairo_t* k) { Star(k, tx, ty - 480, 34, 15, 5, 0); }, pal::kGold,
            Look{6, 4, 4, 0.6, 0.13, 0.32});
        GiftBox(cr, 170, floorY + 70, 130, Hex(0xe8475c), Hex(0xfff1c2));
        GiftBox(cr, 300, floorY + 100, 100, Hex(0x58b8e8), Hex(0xffffff));
        Snowfall(cr, 33, 60, 260, floorY - 300, 3, 7);
    }
}

// ---------------------------------------------------------------- result backdrops

void Spot(cairo_t* cr, double x, double y, double tx, double ty, double spread, Col c) {
    // The gradient runs along the beam's axis and fades to zero alpha at the target, so the far
    // end shows no hard edge. The beam is 40 px wide at its source and twice spread at its end,
    // and c.a sets the strength at the source.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, tx, ty);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 20, y);
    cairo_line_to(cr, x + 20, y);
    cairo_line_to(cr, tx + spread, ty);
    cairo_line_to(cr, tx - spread, ty);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Runway(cairo_t* cr) {
    PaintV(cr, 0, H, {{0, Hex(0x3b2456)}, {0.55, Hex(0x7a3c7e)}, {1, Hex(0x2d1b43)}});
    Bokeh(cr, 41, 40, 0, 200, W, 1100, 20, 70, Alpha(Hex(0xffc4e6), 0.5));
    // Back wall with the show's sign lights.
    for (int i = 0; i < 16; ++i) {
        double x = 60 + i * 88.0;
        Glow(cr, x, 260, 34, Alpha(Hex(0xfff1b8), 0.9));
        Fill(
            cr, [&](cairo_t* k) { Circle(k, x, 260, 9); }, Hex(0xfffbe6));
    }
    Spot(cr, 320, 0, 620, 1500, 260, Alpha(Hex(0xfff0fa), 0.35));
    Spot(cr, 1120, 0, 820, 1500, 260, Alpha(Hex(0xfff0fa), 0.35));
    Spot(cr, 720, 0, 720, 1500, 220, Alpha(Hex(0xffd6f0), 0.22));
    // Runway in perspective.
    auto runway = [](cairo_t* k) { Poly(k, {{620, 1020}, {820, 1020}, {1240, H}, {200, H}}); };
    // The floor is 200 px wide at y = 1020 and 1040 px wide at the bottom. The same outline then
    // serves as a clip, so the shading and the pale centre strip stay on the runway.
    Fill(cr, runway, Hex(0xff8dbd));
    cairo_save(cr);
    cairo_new_path(cr);
    runway(cr);
    cairo_clip(cr);
    LinearV(
        cr, 1020, H,
        {{0, Alpha(Hex(0x5a1f4a), 0.45)}, {0.5, Alpha(pal::kWhite, 0.12)}, {1, Alpha(Hex(0x5a1f4a), 0.2)}});
    cairo_paint(cr);
    Fill(
        cr,
        [](cairo_t* k) {
            Poly(k, {{700, 1020}, {740, 1020}, {760, H}, {680, H}});
        },
        Alpha(pal::kWhite, 0.25));
    cairo_restore(cr);
    // Edge lights.
    for (int i = 0; i < 10; ++i) {
        // Squaring t imitates perspective. The first two lights are about 11 px apart in height
        // and the last two about 185, while l and rr move out with the same factor to follow the
        // runway's edges. Glow and bulb sizes grow with it too.
        double t = i / 9.0, t2 = t * t;
        double y = 1040 + (H - 1040) * t2, l = 620 - 420 * t2, rr = 820 + 420 * t2;
        for (double x : {l, rr}) {
            Glow(cr, x, y, 18 + 30 * t2, Alpha(Hex(0xfff3b0), 0.85));
            Fill(
                cr, [&](cairo_t* k) { Circle(k, x, y, 4 + 7 * t2); }, Hex(0xfffbe6));
        }
    }
    // Audience silhouettes and camera flashes on both sides.
    Rng r(8);
    for (int side : {0, 1}) {
        // Rows go from far to near, so larger figures cover those behind. Each row is 190 px
        // lower, 30 px further out and 0.35 larger in scale.
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 6; ++i) {
                // The two formulas mirror each other about x = 720: the innermost figures of the
                // front-most column stand at 430 and 1010.
                double bx = side ? 1010 + i * 80 + row * 30 : 430 - i * 80 - row * 30;
                double by = 1250 + row * 190 + (i % 2) * 20;
                double s = 1 + row * 0.35;
                Col c = Alpha(Hex(0x1f1030), 0.85);
                Fill(
                    cr,
                    [&](cairo_t* k) {
                        Circle(k, bx, by - 60 * s, 30 * s);
                        RoundRect(k, bx - 45 * s, by - 28 * s, 90 * s, 200 * s, 40 * s);
                    },
                    c);
                // The draw happens for each figure whether it flashes or not, so the threshold
                // changes how many flashes appear without changing the numbers the other figures
                // get.
                if (r.U() < 0.3) {
                    Glow(cr, bx + 20, by - 70 * s, 60, Alpha(pal::kWhite, 0.9));
                    Fill(
                        cr, [&](cairo_t* k) { Sparkle(k, bx + 20, by - 70 * s, 30); }, pal::kWhite);
                }
            }
        }
    }
}

void CityNight(cairo_t* cr) {
    PaintV(cr, 0, H, {{0, Hex(0x1d2457)}, {0.5, Hex(0x5a3d8c)}, {0.75, Hex(0xe07aa8)}, {1, Hex(0x3b2f63)}});
    Rng r(12);
    for (int i = 0; i < 90; ++i) {
        double x = r.R(0, W), y = r.R(0, 900), s = r.R(2, 5);
        Fill(
            cr, [&](cairo_t* k) { Circle(k, x, y, s); }, Alpha(pal::kWhite, r.R(0.4, 0.9)));
    }
    Glow(cr, 1080, 300, 260, Alpha(Hex(0xfff3cf), 0.45));
    Shaded(
        cr, [](cairo_t* k) { Circle(k, 1080, 300, 96); }, Hex(0xfff1c9), Look{14, 0, 0, 0.5, 0.08, 0.32});
    Fill(
        cr,
        [](cairo_t* k) {
            Circle(k, 1050, 280, 18);
            Circle(k, 1110, 330, 12);
        },
        Alpha(Hex(0xeedfb0), 0.8));
    // Two rows of buildings, the far row hazier.
    for (int layer = 0; layer < 2; ++layer) {
        // A generator of its own per row keeps the buildings independent of the stars above:
        // changing the star count leaves the skyline as it is.
        Rng b(100 + layer);
        double base = layer ? 1500 : 1300;
        Col c = layer ? Hex(0x2b2150) : Hex(0x4b3a78);
        double x = -40;
        while (x < W) {
            // The loop starts at x = -40 and runs until a building passes the right edge, so both
            // sides end in cut-off buildings instead of sky. The nearer row gets 120 px of extra
            // height.
            double w = b.R(110, 200), h = b.R(260, 640) + layer * 120;
            Fill(
                cr, [&](cairo_t* k) { RoundRect(k, x, base - h, w, h + 500, 10); }, c);
            // Windows stop 30 px before the right wall; being 22 wide, they keep more than 8 px of
            // margin. A building 110 wide therefore gets two columns, at x + 22 and x + 66.
            for (double wy = base - h + 40; wy < base + 400; wy += 60)
                for (double wx = x + 22; wx < x + w - 30; wx += 44)
                    if (b.U() < 0.55)
                        Fill(
                            cr, [&](cairo_t* k) { RoundRect(k, wx, wy, 22, 30, 5); },
                            Alpha(b.U() < 0.5 ? Hex(0xffe38a) : Hex(0xffb0d4), layer ? 0.95 : 0.6));
            x += w + b.R(6, 30);
        }
    }
    // A glowing street and lamps.
    LinearV(cr, 1600, H, {{0, Alpha(Hex(0x2a1f48), 0)}, {0.1, Hex(0x2a1f48)}, {1, Hex(0x3c2c66)}});
    // The gradient goes from clear at 1600 to solid a tenth of the way down, at 1632, so the
    // buildings fade into the street. Filling a rectangle rather than painting leaves everything
    // above 1600 untouched.
    cairo_rectangle(cr, 0, 1600, W, H - 1600);
    cairo_fill(cr);
    for (double lx : {220.0, 1220.0}) {
        Fill(
            cr, [&](cairo_t* k) { RoundRect(k, lx - 8, 1120, 16, 560, 8); }, Hex(0x1c1436));
        Glow(cr, lx, 1120, 140, Alpha(Hex(0xffe7a8), 0.6));
        Fill(
            cr, [&](cairo_t* k) { Circle(k, lx, 1120, 24); }, Hex(0xfff4d0));
    }
    Glow(cr, W / 2.0, 1700, 520, Alpha(Hex(0xff9ccc), 0.35));
}

void BeachSunset(cairo_t* cr) {
    PaintV(cr, 0, 1150, {{0, Hex(0x8f7be0)}, {0.45, Hex(0xff9fc0)}, {1, Hex(0xffd08a)}});
    Glow(cr, 720, 1080, 520, Alpha(Hex(0xfff0b0), 0.7));
    Fill(
        cr, [](cairo_t* k) { Circle(k, 720, 1100, 190); }, Hex(0xffe07a));
    for (int i = 0; i < 5; ++i)
        Fill(
            cr,
            [&](cairo_t* k) {
                Fluffy(k, 200 + i * 300 + (i % 2) * 60, 300 + (i % 3) * 130, 130, 40, 9, 24, i);
            },
            Alpha(Hex(0xffe3ef), 0.7));
    // Sea with glitter on the sun's path.
    LinearV(cr, 1100, 1500, {{0, Hex(0x7d8fe0)}, {1, Hex(0xa8d4f0)}});
    // The sea starts at y = 1100, exactly the centre of the sun drawn earlier, so it hides the
    // lower half and leaves a setting half disc on the horizon.
    cairo_rectangle(cr, 0, 1100, W, 420);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // Bars widen from 120 to 510 towards the viewer while their alpha drops from 0.9 to 0.38.
        // Shifting them 30 px left and right in turn breaks up the reflection.
        double y = 1120 + i * 26, w = 120 + i * 30;
        Fill(
            cr, [&](cairo_t* k) { RoundRect(k, 720 - w / 2 + ((i % 2) ? 30 : -30), y, w, 8, 4); },
            Alpha(Hex(0xfff4c4), 0.9 - i * 0.04));
    }
    // Sand with a foam edge.
    auto sand = [](cairo_t* k) {
        cairo_move_to(k, 0, 1520);
        cairo_curve_to(k, 400, 1470, 900, 1560, W, 1490);
        cairo_line_to(k, W, H);
        cairo_line_to(k, 0, H);
        cairo_close_path(k);
    };
    // The foam's upper curve is the sand's curve moved up by 20 px. The sand is drawn over it
    // afterwards, leaving just that strip showing, so the two curves must be edited together.
    Fill(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, 1500);
            cairo_curve_to(k, 400, 1450, 900, 1540, W, 1470);
            cairo_line_to(k, W, 1530);
            cairo_line_to(k, 0, 1560);
            cairo_close_path(k);
        },
        Alpha(pal::kWhite, 0.85));
    Shaded(cr, sand, Hex(0xffd9a8), Look{0, 18, 0, 0.5, 0.13, 0.32});
    // Palms, shells, a starfish.
    for (int side : {-1, 1}) {
        // side mirrors the palm about x = 720, with trunks at 160 and 1280 that lean by the same
        // amounts in opposite directions.
        double bx = 720 + side * 560, by = 1700;
        cairo_new_path(cr);
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + side * 10, by - 300, bx - side * 60, by - 560, bx - side * 10, by - 800);
        Set(cr, Hex(0x8a5a48));
        cairo_set_line_width(cr, 44);
        cairo_stroke(cr);
        double tx = bx - side * 10, ty = by - 800;
        for (int i = 0; i < 6; ++i) {
            // Six fronds spread over the upper half circle in steps of 36 degrees. Their tips lie
            // on a flat ellipse, 280 by 110, moved 60 px down, so the outer fronds droop below the
            // crown: the first one ends about 49 px lower than ty.
            double a = -M_PI + i * M_PI / 5 + 0.1;
            double ex = tx + std::cos(a) * 280, ey = ty + std::sin(a) * 110 + 60;
            Fill(
                cr,
                [&](cairo_t* k) {
                    Blob(k,
                         {{tx, ty},
                          {(tx + ex) / 2, (ty + ey) / 2 - 50},
                          {ex, ey},
                          {(tx + ex) / 2, (ty + ey) / 2 + 10}},
                         0.9);
                },
                Hex(0x3f7a5a));
        }
    }
    Shaded(
        cr, [](cairo_t* k) { Star(k, 380, 1760, 50, 24, 5, 0.2); }, Hex(0xff8f7a),
        Look{8, 5, 4, 0.5, 0.13, 0.32});
    Shaded(
        cr, [](cairo_t* k) { Fluffy(k, 1080, 1800, 34, 26, 6, 6, 0); }, Hex(0xffc2d4),
        Look{6, 4, 4, 0.5, 0.13, 0.32});
}

void Garden(cairo_t* cr) {
    PaintV(cr, 0, 1200, {{0, Hex(0x9fd8ff)}, {1, Hex(0xe9f7ff)}});
    for (int i = 0; i < 4; ++i)
        Fill(
            cr, [&](cairo_t* k) { Fluffy(k, 180 + i * 380, 240 + (i % 2) * 120, 120, 46, 9, 26, i); },
            pal::kWhite);
    // Rolling hills.
    Fill(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, 1050);
            cairo_curve_to(k, 300, 900, 600, 980, 800, 1060);
            cairo_curve_to(k, 1000, 960, 1300, 920, W, 1000);
            cairo_line_to(k, W, H);
            cairo_line_to(k, 0, H);
            cairo_close_path(k);
        },
        Hex(0xa8e08e));
    Fill(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, 1240);
            cairo_curve_to(k, 400, 1150, 900, 1250, W, 1180);
            cairo_line_to(k, W, H);
            cairo_line_to(k, 0, H);
            cairo_close_path(k);
        },
        Hex(0x86cf78));
    // Rose arch framing the character.
    Col green = Hex(0x4ea865);
    cairo_new_path(cr);
    // The arc ends at the top of the right post, so the next line continues down it. The left post
    // needs its own move, or a line would cut across the arch.
    cairo_arc(cr, 720, 900, 470, M_PI, 2 * M_PI);
    cairo_line_to(cr, 1190, 1500);
    cairo_move_to(cr, 250, 900);
    cairo_line_to(cr, 250, 1500);
    Set(cr, Hex(0xf4f0e8));
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    Rng r(17);
    for (int i = 0; i < 60; ++i) {
        // Walks the foliage along the arch: the first quarter of t climbs the left post, the
        // middle half follows the arc and the last quarter descends on the right. Dividing by 59
        // makes the last clump land on t = 1, y = 1500. The coordinates repeat those of the
        // stroked arch.
        double t = i / 59.0;
        double x, y;
        if (t < 0.25) {
            x = 250;
            y = 1500 - t / 0.25 * 600;
        } else if (t < 0.75) {
            double a = M_PI + (t - 0.25) / 0.5 * M_PI;
            x = 720 + std::cos(a) * 470;
            y = 900 + std::sin(a) * 470;
        } else {
            x = 1190;
            y = 900 + (t - 0.75) / 0.25 * 600;
        }
        x += r.R(-20, 20);
        y += r.R(-20, 20);
        // The colour draw is an argument and so is evaluated before Fill is entered; the draw
        // inside the callback comes after it. Moving either one changes the sequence for the
        // clumps that follow.
        Fill(
            cr, [&](cairo_t* k) { Fluffy(k, x, y, 30, 24, 6, 8, r.R(0, 3)); },
            r.U() < 0.5 ? green : Light(green, 0.15));
        if (i % 3 == 0) {
            Col fc = (i / 3) % 3 == 0 ? Hex(0xff7fae) : ((i / 3) % 3 == 1 ? Hex(0xffb3cf) : Hex(0xfff0f6));
            Shaded(
                cr, [&](cairo_t* k) { Fluffy(k, x + 10, y - 6, 16, 16, 5, 8, 0.3); }, fc,
                Look{5, 3, 3, 0.5, 0.13, 0.32});
            Fill(
                cr, [&](cairo_t* k) { Circle(k, x + 10, y - 6, 6); }, Dark(fc, 0.15));
        }
    }
    // Flower beds in front.
    for (int i = 0; i < 18; ++i) {
        // A bed and its four flowers are finished before the next bed starts, so a later bush may
        // cover earlier blossoms. The random heights are not sorted by depth.
        double x = r.R(0, W), y = r.R(1560, 1900);
        Fill(
            cr, [&](cairo_t* k) { Fluffy(k, x, y, 70, 40, 8, 14, r.R(0, 3)); }, Hex(0x5cb86e));
        for (int j = 0; j < 4; ++j) {
            double fx = x + r.R(-50, 50), fy = y + r.R(-30, 10);
            const Col cs[] = {Hex(0xff8fbf), Hex(0xffe066), Hex(0xb9a2f5), pal::kWhite};
            // The modulus must match the number of colours in cs, or the index would run past the
            // array or leave a colour out.
            Col c = cs[r.Next() % 4];
            for (int p = 0; p < 5; ++p) {
                double a = p * 2 * M_PI / 5;
                Fill(
                    cr, [&](cairo_t* k) { Circle(k, fx + std::cos(a) * 11, fy + std::sin(a) * 11, 9); }, c);
            }
            Fill(
                cr, [&](cairo_t* k) { Circle(k, fx, fy, 7); }, Hex(0xffc23a));
        }
    }
    // Butterflies.
    for (auto [bx, by] : std::vector<Pt>{{360, 640}, {1100, 760}, {980, 420}}) {
        Col c = Hex(0xc49cf7);
        for (int side : {-1, 1}) {
            // bx and by are structured bindings, which C++17 does not let a lambda capture
            // directly. The bx = bx form copies them into ordinary captures.
            Shaded(
                cr, [&, bx = bx, by = by](cairo_t* k) { Ellipse(k, bx + side * 20, by - 10, 20, 24); }, c,
                Look{4, 3, 3, 0.5, 0.13, 0.32});
            Shaded(
                cr, [&, bx = bx, by = by](cairo_t* k) { Ellipse(k, bx + side * 16, by + 16, 13, 14); },
                Light(c, 0.2), Look{3, 2, 3, 0.5, 0.13, 0.32});
        }
        // Comes after both pairs of wings, so the body covers the place where they meet at bx.
        Fill(
            cr, [&, bx = bx, by = by](cairo_t* k) { RoundRect(k, bx - 4, by - 26, 8, 52, 4); },
            Hex(0x6b4a7a));
    }
}

void NoelResult(cairo_t* cr) {
    PaintV(cr, 0, H, {{0, Hex(0x23336e)}, {0.6, Hex(0x5770b8)}, {1, Hex(0x9db6e8)}});
    Glow(cr, 720, 820, 700, Alpha(Hex(0xffe7c2), 0.3));
    // Snowy hills and pines.
    Fill(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, 1180);
            cairo_curve_to(k, 400, 1050, 900, 1160, W, 1080);
            cairo_line_to(k, W, H);
            cairo_line_to(k, 0, H);
            cairo_close_path(k);
        },
        Hex(0xdbe7fb));
    Rng r(51);
    // y is the ground line and s the scale. Three tiers rise from y + 0.05 s, their tips at 0.7,
    // 1.15 and 1.6 s above y, which is why the star sits at 1.62 s. Lit trees draw from the shared
    // generator, unlit ones do not.
    auto pine = [&](double x, double y, double s, bool lit) {
        for (int i = 0; i < 3; ++i) {
            double w = s * (1 - i * 0.25), top = y - s * 0.7 - i * s * 0.45;
            Shaded(
                cr,
                [&](cairo_t* k) {
                    Poly(k, {{x - w / 2, top + s * 0.75}, {x + w / 2, top + s * 0.75}, {x, top}});
                },
                Hex(0x2f8a5c), Look{s * 0.05, s * 0.04, std::max(3.0, s * 0.02), 0.5, 0.13, 0.32});
            // The snow cap shares the tier's tip and stops about halfway down. At that depth the
            // tier's half width is about 0.253 w, so the cap's 0.25 w just stays inside the green.
            Fill(
                cr,
                [&](cairo_t* k) {
                    Poly(k, {{x - w * 0.25, top + s * 0.38}, {x + w * 0.25, top + s * 0.38}, {x, top}});
                },
                Alpha(pal::kWhite, 0.9));
        }
        Fill(
            cr, [&](cairo_t* k) { cairo_rectangle(k, x - s * 0.06, y, s * 0.12, s * 0.18); }, Hex(0x7a4a3a));
        if (lit) {
            for (int i = 0; i < 10; ++i) {
                // The height is drawn first because the sideways range depends on it. For s = 420
                // a light 0.1 s up may stray about 164 px, and one 1.3 s up about 13 px, so the
                // lights keep to the shape of the tree.
                double ly = y - r.R(0.1, 1.3) * s, lx = x + r.R(-0.3, 0.3) * s * (1.4 - (y - ly) / s);
                Col c = i % 3 == 0 ? pal::kRed : (i % 3 == 1 ? pal::kGold : Hex(0x8fe0ff));
                Glow(cr, lx, ly, s * 0.06, Alpha(c, 0.8));
                Fill(
                    cr, [&](cairo_t* k) { Circle(k, lx, ly, s * 0.022); }, c);
            }
            Shaded(
                cr, [&](cairo_t* k) { Star(k, x, y - s * 1.62, s * 0.12, s * 0.05, 5, 0); }, pal::kGold,
                Look{4, 3, 3, 0.6, 0.13, 0.32});
        }
    };
    for (int i = 0; i < 9; ++i) pine(80 + i * 160 + r.R(-30, 30), 1150 + r.R(-20, 40), r.R(160, 230), false);
    // Stands in front of the small pines. The snow bank drawn next buries its trunk, which spans
    // 1520 to about 1596.
    pine(1210, 1520, 420, true);
    Fill(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, 1500);
            cairo_curve_to(k, 500, 1400, 1000, 1560, W, 1480);
            cairo_line_to(k, W, H);
            cairo_line_to(k, 0, H);
            cairo_close_path(k);
        },
        Hex(0xf3f8ff));
    GiftBox(cr, 260, 1620, 160, Hex(0xe8475c), Hex(0xfff1c2));
    GiftBox(cr, 420, 1660, 120, Hex(0x3aa865), Hex(0xffd25a));
    Snowfall(cr, 61, 200, 0, H, 3, 10);
}

// ---------------------------------------------------------------- idle stages (1440 x 1200)

constexpr int SH = 1200;

// Relies on the stage height SH, not H, so it suits the stage painters alone. y is the back edge
// of the floor, and a is also darkened for the seams and the edge strip.
void StageFloorBoards(cairo_t* cr, double y, Col a, Col b) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, W, SH - y);
    cairo_clip(cr);
    PaintV(cr, y, SH, {{0, a}, {1, b}});
    // Boards converging to a vanishing point above the stage.
    for (int i = -12; i <= 12; ++i) {
        // Seams are 40 px apart at the back and 190 px at the front. For StageClub's y = 820 their
        // extensions meet near y = 719. The outermost ones end far outside the canvas, where the
        // clip cuts them.
        cairo_new_path(cr);
        cairo_move_to(cr, W / 2.0 + i * 40, y);
        cairo_line_to(cr, W / 2.0 + i * 190, SH);
        Set(cr, Alpha(Dark(a, 0.3), 0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y - 6, W, 14); }, Dark(a, 0.2));
}

void StageClub(cairo_t* cr) {
    // Warm lounge: panelled wall, string lights, a neon heart.
    PaintV(cr, 0, SH, {{0, Hex(0xb6627f)}, {0.7, Hex(0xe39aa8)}, {1, Hex(0xf0b6a0)}});
    for (double x = 0; x < W; x += 120)
        Fill(
            cr, [&](cairo_t* k) { cairo_rectangle(k, x, 0, 8, 820); }, Alpha(Hex(0x7f3455), 0.25));
    for (int l = 0; l < 2; ++l) {
        double y0 = 120 + l * 90;
        std::vector<Pt> pts;
        for (int i = 0; i <= 30; ++i) {
            double t = i / 30.0;
            pts.push_back({t * W, y0 + std::sin(t * M_PI * 3) * 40 + 40});
        }
        cairo_new_path(cr);
        Curve(cr, pts);
        Set(cr, Hex(0x5a2440));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Hangs a bulb at alternate points, 16 per wire, 10 px below it. Both ends of the wire get
        // one.
        for (size_t i = 0; i < pts.size(); i += 2) {
            Glow(cr, pts[i].x, pts[i].y + 10, 30, Alpha(Hex(0xffe29a), 0.8));
            Fill(
                cr, [&](cairo_t* k) { Circle(k, pts[i].x, pts[i].y + 10, 8); }, Hex(0xfff4d2));
        }
    }
    // Neon heart sign.
    for (double w : {40.0, 22.0, 9.0}) {
        // Widest line first: a translucent 40 px halo, then 22 px of pink, then a pale 9 px core.
        // In another order the wide strokes would cover the core and the tube would lose its glow.
        Outline(
            cr, [](cairo_t* k) { Heart(k, 720, 420, 240); },
            w > 30 ? Alpha(Hex(0xff6fb0), 0.25) : (w > 10 ? Hex(0xff74b4) : Hex(0xffe3f1)), w);
    }
    // Two armchairs at the sides.
    for (int side : {-1, 1}) {
        // Gives chairs at x = 160 and 1280. Their seats reach y = 850, and the floor painted
        // afterwards from 820 cuts off the lower part so that they stand behind its edge.
        double cx = 720 + side * 560;
        Col c = Hex(0xf1a94f);
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, cx - 120, 560, 240, 260, 70); }, c,
            Look{16, 10, 6, 0.5, 0.13, 0.32});
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, cx - 150, 700, 300, 150, 50); }, Light(c, 0.1),
            Look{16, 10, 6, 0.5, 0.13, 0.32});
    }
    // Round stage.
    StageFloorBoards(cr, 820, Hex(0xc88a5f), Hex(0xa66c48));
    Shaded(
        cr, [](cairo_t* k) { Ellipse(k, 720, 980, 620, 150); }, Hex(0xf7c6d9),
        Look{24, 12, 6, 0.5, 0.13, 0.32});
    Outline(
        cr, [](cairo_t* k) { Ellipse(k, 720, 975, 560, 120); }, Alpha(pal::kWhite, 0.7), 5);
}

void StageDisco(cairo_t* cr) {
    PaintV(cr, 0, SH, {{0, Hex(0x1e1442)}, {1, Hex(0x4c2a80)}});
    // Coloured beams from the ball.
    const Col beams[] = {Hex(0xff6fd0), Hex(0x6fe0ff), Hex(0xfff06f), Hex(0x9d7bff), Hex(0x7bffb0)};
    for (int i = 0; i < 10; ++i) {
        // Angles run from 27 to 153 degrees in steps of 14. With y pointing down they fan towards
        // the floor, and the five colours are used twice.
        double a = M_PI * (0.15 + 0.7 * i / 9.0);
        Spot(cr, 720, 200, 720 + std::cos(a) * 1400, 200 + std::sin(a) * 1400, 160,
             Alpha(beams[i % 5], 0.28));
    }
    // Disco ball.
    Fill(
        cr, [](cairo_t* k) { cairo_rectangle(k, 716, 0, 8, 110); }, Hex(0xb0a8c8));
    Glow(cr, 720, 200, 260, Alpha(Hex(0xd8ccff), 0.5));
    cairo_save(cr);
    Circle(cr, 720, 200, 96);
    cairo_clip(cr);
    // An 11 by 11 grid of 18 px tiles on a 20 px pitch reaches 109 px from the centre, more than
    // the radius of 96, so the circular clip always cuts tiles rather than leaving bare rim.
    for (int yy = -5; yy <= 5; ++yy)
        for (int xx = -5; xx <= 5; ++xx) {
            // The brightness comes from a sine of the tile's position, between 0.1 and 1, not from
            // the generator, so the facets do not affect the sparkles drawn later.
            double v = 0.55 + 0.45 * std::sin(xx * 1.7 + yy * 2.3);
            Col c = Mix(Hex(0x9c94c8), pal::kWhite, v);
            Fill(
                cr, [&](cairo_t* k) { cairo_rectangle(k, 720 + xx * 20 - 9, 200 + yy * 20 - 9, 18, 18); }, c);
        }
    cairo_restore(cr);
    Outline(
        cr, [](cairo_t* k) { Circle(k, 720, 200, 96); }, Hex(0x5d548a), 5);
    Fill(
        cr, [](cairo_t* k) { Sparkle(k, 680, 160, 34); }, pal::kWhite);
    Rng r(77);
    for (int i = 0; i < 40; ++i) {
        double x = r.R(0, W), y = r.R(0, 800);
        // The alpha is drawn as an argument, before Fill runs the callback that draws the size.
        Fill(
            cr, [&](cairo_t* k) { Sparkle(k, x, y, r.R(6, 16)); }, Alpha(pal::kWhite, r.R(0.4, 0.9)));
    }
    // Speakers.
    for (int side : {-1, 1}) {
        double cx = 720 + side * 590;
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, cx - 90, 520, 180, 320, 24); }, Hex(0x3a2c5e),
            Look{12, 8, 5, 0.35, 0.13, 0.32});
        for (double cy : {610.0, 750.0}) {
            Fill(
                cr, [&](cairo_t* k) { Circle(k, cx, cy, 52); }, Hex(0x221a3c));
            Fill(
                cr, [&](cairo_t* k) { Circle(k, cx, cy, 20); }, Hex(0x6e5aa8));
        }
    }
    // Glowing tiles in perspective.
    const double y0 = 840;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, W, SH - y0);
    cairo_clip(cr);
    PaintV(cr, y0, SH, {{0, Hex(0x2a1c52)}, {1, Hex(0x3a2670)}});
    const int rows = 5, cols = 9;
    for (int ry = 0; ry < rows; ++ry) {
        double t0 = ry / double(rows), t1 = (ry + 1) / double(rows);
        // Squaring the row fraction makes rows deepen towards the viewer: with 360 px of floor the
        // first is 14.4 px high and the last 129.6.
        double ya = y0 + (SH - y0) * t0 * t0, yb = y0 + (SH - y0) * t1 * t1;
        // Keeps a row at least 4 px high. With five rows this has no effect; with ten the first
        // would be 3.6 and be raised.
        if (yb - ya < 4) yb = ya + 4;
        for (int cx = 0; cx < cols; ++cx) {
            // Returns the x of column border c at depth t. Borders are 140 px apart at the back
            // and 320 at the front, centred on the canvas. A row's front edge uses the same t as
            // the next row's back edge, so the tiles line up.
            auto xAt = [&](double t, int c) { return W / 2.0 + (c - cols / 2.0) * (140 + 180 * t); };
            Col c = beams[size_t((cx + ry * 2) % 5)];
            // Dims tiles in a checkerboard by mixing in the floor colour. The row's shift of 2 in
            // the line above keeps equal colours from stacking in one column.
            if ((cx + ry) % 2) c = Mix(c, Hex(0x2a1c52), 0.6);
            Fill(
                cr,
                [&](cairo_t* k) {
                    Poly(k, {{xAt(t0, cx) + 4, ya + 3},
                             {xAt(t0, cx + 1) - 4, ya + 3},
                             {xAt(t1, cx + 1) - 4, yb - 3},
                             {xAt(t1, cx) + 4, yb - 3}});
                },
                Alpha(c, 0.8));
        }
    }
    cairo_restore(cr);
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y0 - 6, W, 12); }, Hex(0xff6fd0));
}

void StageGardenParty(cairo_t* cr) {
    PaintV(cr, 0, SH, {{0, Hex(0xffd1a6)}, {0.6, Hex(0xffe7c9)}, {1, Hex(0xfff4e0)}});
    Glow(cr, 720, 560, 520, Alpha(Hex(0xfff8d8), 0.8));
    // Hedge wall with flowers.
    Fill(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 520, W, 340); }, Hex(0x5fb874));
    Rng r(91);
    // The flat green rectangle underneath is needed because the clumps land at random and may
    // leave gaps.
    for (int i = 0; i < 60; ++i) {
        double x = r.R(0, W), y = r.R(520, 820);
        Fill(
            cr, [&](cairo_t* k) { Fluffy(k, x, y, 60, 40, 7, 14, r.R(0, 3)); },
            r.U() < 0.5 ? Hex(0x6cc47f) : Hex(0x54a868));
    }
    Fill(
        cr,
        [](cairo_t* k) {
            // Nineteen tufts 80 px apart run from 0 to 1440 and hide the straight top edge of the
            // hedge.
            for (int i = 0; i < 19; ++i) Fluffy(k, i * 80.0, 520, 46, 30, 6, 12, i);
        },
        Hex(0x6cc47f));
    for (int i = 0; i < 40; ++i) {
        double x = r.R(0, W), y = r.R(540, 840);
        Col c = i % 3 == 0 ? Hex(0xffffff) : (i % 3 == 1 ? Hex(0xff9cc4) : Hex(0xffe066));
        Fill(
            cr, [&](cairo_t* k) { Fluffy(k, x, y, 9, 9, 5, 5, 0); }, c);
    }
    // Paper lanterns on a string.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 150);
    // The control points sit at one and two thirds of W, so x along the curve is exactly t * W.
    // The lantern positions below depend on this.
    cairo_curve_to(cr, 480, 330, 960, 330, W, 150);
    Set(cr, Hex(0x8a6a5a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const Col lan[] = {Hex(0xff8fb8), Hex(0xffd166), Hex(0x8fd0ff), Hex(0xc4a6ff), Hex(0x9be3a4)};
    for (int i = 0; i < 7; ++i) {
        double t = (i + 0.5) / 7, x = t * W;
        // The same curve in closed form: 4 * 180 * 0.75 equals the Bezier's 3 * 180. At the middle
        // lantern t = 0.5 gives 150 + 135, plus 30 to hang below the string, so y = 315. Change it
        // whenever the string's points change.
        double y = 150 + 4 * t * (1 - t) * 180 * 0.75 + 30;
        Glow(cr, x, y + 40, 90, Alpha(Hex(0xfff0c0), 0.6));
        Shaded(
            cr, [&](cairo_t* k) { Ellipse(k, x, y + 40, 46, 56); }, lan[i % 5],
            Look{10, 6, 4, 0.6, 0.13, 0.32});
        Fill(
            cr,
            [&](cairo_t* k) {
                cairo_rectangle(k, x - 20, y - 20, 40, 10);
                cairo_rectangle(k, x - 20, y + 92, 40, 10);
            },
            Hex(0xc9905a));
    }
    Bunting(cr, 40, 110, {Hex(0xff8fb8), Hex(0xffe08a), Hex(0x9fd8ff), Hex(0xc9b3ff)});
    // Wooden deck.
    const double y0 = 850;
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y0, W, SH - y0); }, Hex(0xe8c193));
    // Plank lines every 50 px from the back edge. The spacing is even here, unlike the converging
    // seams of StageFloorBoards.
    for (double y = y0; y < SH; y += 50) {
        Fill(
            cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y, W, 5); }, Hex(0xc99b6c));
    }
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, y0 - 4, W, 12); }, Hex(0xb98a5c));
    // Flower pots at the deck edge.
    for (double x : {120.0, 1320.0}) Plant(cr, x, y0 + 10, 150);
}

// Lower part of the idle screen behind the list of waiting looks.
void IdleBottom(cairo_t* cr) {
    // The 760 repeats the height given for this sprite in AddBackgrounds; change both together.
    // Scatter runs its rows to H, past that height.
    PaintV(cr, 0, 760, {{0, Hex(0xffe3ef)}, {1, Hex(0xf1e6ff)}});
    Scatter(cr, 19, Alpha(pal::kWhite, 0.5), 60);
    Fill(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, 18); }, Hex(0xf49bc2));
    Fill(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 18, W, 8); }, Hex(0xffd0e3));
}

}  // namespace

// Appends the entries to out and paints nothing yet: each one stores a function to be run later on
// a cairo context. The painters lay an opaque base over the canvas first, so they do not depend on
// what was there.
void AddBackgrounds(std::vector<SpriteDef>& out) {
    auto add = [&](std::string name, int w, int h, std::function<void(cairo_t*)> f) {
        SpriteDef d;
        d.name = std::move(name);
        d.w = w;
        d.h = h;
        d.draw = std::move(f);
        // Switched off for every entry added here, so a backdrop keeps the size declared for it.
        d.trim = false;
        out.push_back(std::move(d));
    };
    add("ui/loading_bg", W, H, LoadingBg);
    // Curtain and PlayBg take a second argument, so a small lambda fixes the flag. These lambdas
    // capture nothing and stay valid after this function returns.
    add("ui/curtain_bg", W, H, [](cairo_t* cr) { Curtain(cr, false); });
    add("ui/curtain_bg_noel", W, H, [](cairo_t* cr) { Curtain(cr, true); });
    add("ui/play_bg", W, H, [](cairo_t* cr) { PlayBg(cr, false); });
    add("ui/play_bg_noel", W, H, [](cairo_t* cr) { PlayBg(cr, true); });
    add("ui/result_bg_runway", W, H, Runway);
    add("ui/result_bg_city", W, H, CityNight);
    add("ui/result_bg_beach", W, H, BeachSunset);
    add("ui/result_bg_garden", W, H, Garden);
    add("ui/result_bg_noel", W, H, NoelResult);
    // The stages are registered with SH, the height their painters use for gradients and floors;
    // passing H would leave the extra height without proper content.
    add("ui/stage_bg_club", W, SH, StageClub);
    add("ui/stage_bg_disco", W, SH, StageDisco);
    add("ui/stage_bg_garden", W, SH, StageGardenParty);
    add("ui/idle_bottom_bg", W, 760, IdleBottom);
}

}  // namespace ui
