// Interface pieces of the loading screen, curtain, play screen, result screen and idle
// stage: logo, bars, cards, slots, kind pictograms, buttons, counters and icons.
// Labels are not baked in (the game sets them), except the "NO ADS" badge and "x2" boost.
#include <cmath>

#include "draw.h"

namespace ui {
namespace {

// Destination of Add, set by AddWidgets for the duration of its four builder calls and null
// otherwise. Sharing it this way keeps the output vector out of every sprite entry, but the
// builders can't be called on their own.
std::vector<SpriteDef>* gOut = nullptr;

// Records a sprite without drawing it; f runs later, after the builder has returned. Closures
// passed here must therefore own what they use and capture by value. The nested ones that capture
// by reference are created inside the drawing call itself.
void Add(const std::string& name, int w, int h, std::function<void(cairo_t*)> f) {
    SpriteDef d;
    d.name = name;
    d.w = w;
    d.h = h;
    d.draw = std::move(f);
    gOut->push_back(std::move(d));
}
// Relies on Add having just appended the entry, so back() is the new sprite. The pivot uses the
// same canvas coordinates as the drawing.
void AddPivot(const std::string& name, int w, int h, double px, double py, std::function<void(cairo_t*)> f) {
    Add(name, w, h, std::move(f));
    gOut->back().hasPivot = true;
    gOut->back().pivotX = px;
    gOut->back().pivotY = py;
}

// Shading settings in proportion to a shape's size. The third value has a floor of 3, which takes
// effect below s = 75: L(60) gives 4.8, 3.6 and 3, while L(120) gives 9.6, 7.2 and 4.8. Callers
// pass a smaller s for small details so their shading stays in scale.
Look L(double s) {
    return Look{s * 0.08, s * 0.06, std::max(3.0, s * 0.04), 0.55, 0.13, 0.32};
}

// Round button with a bottom lip, icon drawn by `icon` centred on (cx, cy).
void RoundButton(cairo_t* cr, double cx, double cy, double r, Col c,
                 const std::function<void(cairo_t*)>& icon) {
    // The lip is the same disc moved down, so the button needs more room below than above. For r =
    // 78 it is 10.92, and with cy = 90 the button ends near 179.
    double lip = r * 0.14;
    Shadow(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + lip, r); }, 0, 6, 12, Alpha(pal::kPlum, 0.3));
    // The darker disc has to go down before the face, which then hides all but the crescent at the
    // bottom.
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + lip, r); }, Dark(c, 0.3));
    Look l{0, r * 0.1, 0, 0.5, 0.13, 0.32};
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx, cy, r); }, c, l);
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, cx - r * 0.35, cy - r * 0.55, r * 0.3, r * 0.13); },
        Alpha(pal::kWhite, 0.7));
    // Traces face and lip as one silhouette: the upper half circle sits at cy, the lower one at cy
    // + lip, and cairo joins them with short straight sides. The line width is 6 percent of the
    // radius, with a floor of 4 for radii under about 67.
    Outline(
        cr,
        [&](cairo_t* k) {
            // Begins a fresh subpath so that the arc isn't linked to a point left over from
            // before.
            cairo_new_sub_path(k);
            cairo_arc(k, cx, cy, r, M_PI, 2 * M_PI);
            cairo_arc(k, cx, cy + lip, r, 0, M_PI);
            cairo_close_path(k);
        },
        Dark(c, 0.42), std::max(4.0, r * 0.06));
    // Goes last so that the gloss doesn't cover the symbol. The callback receives just the
    // context, so callers repeat the button's centre inside it.
    icon(cr);
}

// White icon with a soft darker rim, for use on coloured buttons.
void WhiteIcon(cairo_t* cr, const Path& p, Col rim, double w) {
    // The path is built twice, once for each call, so p must give the same shape every time.
    // Filling second covers any part of the line that falls inside the shape, including edges
    // where overlapping pieces cross.
    Outline(cr, p, Alpha(rim, 0.9), w);
    Fill(cr, p, pal::kWhite);
}

// ---------------------------------------------------------------- kind pictograms

void IconHair(cairo_t* cr, double cx, double cy, double s) {
    // Long wavy hair with side-swept bangs around a small face.
    Col hair = Hex(0xd07a52), skin = Hex(0xffdcc6);
    // The hair goes behind everything. Its outline falls to 0.48 at the two side locks but rises
    // to 0.2 in the middle, so the face, which reaches 0.27, shows its chin below the hair.
    Shaded(
        cr,
        [&](cairo_t* k) {
            Blob(k, {{cx, cy - s * 0.46},
                     {cx + s * 0.34, cy - s * 0.34},
                     {cx + s * 0.4, cy},
                     {cx + s * 0.46, cy + s * 0.3},
                     {cx + s * 0.3, cy + s * 0.48},
                     {cx + s * 0.18, cy + s * 0.3},
                     {cx, cy + s * 0.2},
                     {cx - s * 0.18, cy + s * 0.3},
                     {cx - s * 0.3, cy + s * 0.48},
                     {cx - s * 0.46, cy + s * 0.3},
                     {cx - s * 0.4, cy},
                     {cx - s * 0.34, cy - s * 0.34}});
        },
        hair, L(s));
    Shaded(
        cr, [&](cairo_t* k) { Ellipse(k, cx, cy + s * 0.02, s * 0.22, s * 0.25); }, skin, L(s * 0.6));
    // The fringe is painted over the face to cover the forehead, and its lower edge is uneven on
    // purpose of shape: -0.14 on the right against -0.08 on the left.
    Shaded(
        cr,
        [&](cairo_t* k) {
            Blob(k, {{cx - s * 0.3, cy - s * 0.02},
                     {cx - s * 0.28, cy - s * 0.3},
                     {cx, cy - s * 0.4},
                     {cx + s * 0.28, cy - s * 0.3},
                     {cx + s * 0.3, cy + s * 0.02},
                     {cx + s * 0.14, cy - s * 0.14},
                     {cx - s * 0.08, cy - s * 0.08}});
        },
        Light(hair, 0.06), L(s * 0.7));
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, cx - s * 0.12, cy - s * 0.28, s * 0.1, s * 0.04); },
        Alpha(pal::kWhite, 0.6));
    // Offsets are shares of s, as in all the pictograms. At the size of 96 used below, the eyes
    // sit 8.64 to either side of the centre.
    for (int side : {-1, 1})
        Fill(
            cr, [&](cairo_t* k) { Circle(k, cx + side * s * 0.09, cy + s * 0.05, s * 0.03); }, Hex(0x5a3448));
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, cx, cy + s * 0.15, s * 0.05, s * 0.025); }, Hex(0xf0648e));
    Shaded(
        cr, [&](cairo_t* k) { Heart(k, cx + s * 0.27, cy - s * 0.26, s * 0.2); }, pal::kPink, L(s * 0.4));
}

void IconShirt(cairo_t* cr, double cx, double cy, double s) {
    Col c = Hex(0x7cc4f5);
    Shaded(
        cr,
        [&](cairo_t* k) {
            // Runs clockwise from the left of the collar, around the sleeve and hem to the right
            // side. The last point, at -0.3, dips below the shoulders at -0.4 and forms the
            // neckline.
            Poly(k, {{cx - s * 0.16, cy - s * 0.4},
                     {cx - s * 0.46, cy - s * 0.24},
                     {cx - s * 0.36, cy - s * 0.02},
                     {cx - s * 0.26, cy - s * 0.07},
                     {cx - s * 0.26, cy + s * 0.42},
                     {cx + s * 0.26, cy + s * 0.42},
                     {cx + s * 0.26, cy - s * 0.07},
                     {cx + s * 0.36, cy - s * 0.02},
                     {cx + s * 0.46, cy - s * 0.24},
                     {cx + s * 0.16, cy - s * 0.4},
                     {cx, cy - s * 0.3}});
        },
        c, L(s));
    Fill(
        cr, [&](cairo_t* k) { Heart(k, cx, cy + s * 0.08, s * 0.22); }, Hex(0xff8fbf));
}

void IconPant(cairo_t* cr, double cx, double cy, double s) {
    Col c = Hex(0xff8fbf);
    Shaded(
        cr,
        [&](cairo_t* k) {
            // The sides widen from 0.24 at the waist to 0.46 at the hem.
            cairo_move_to(k, cx - s * 0.24, cy - s * 0.32);
            cairo_line_to(k, cx + s * 0.24, cy - s * 0.32);
            cairo_line_to(k, cx + s * 0.46, cy + s * 0.3);
            // Both control points lie at 0.42 and the ends at 0.3, so the hem sags to (0.3 + 6 *
            // 0.42 + 0.3) / 8 = 0.39 in the middle.
            cairo_curve_to(k, cx + s * 0.2, cy + s * 0.42, cx - s * 0.2, cy + s * 0.42, cx - s * 0.46,
                           cy + s * 0.3);
            cairo_close_path(k);
        },
        c, L(s));
    // The band spans -0.42 to -0.28 and so covers the upper edge of the cloth at -0.32. It must
    // follow the cloth.
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - s * 0.27, cy - s * 0.42, s * 0.54, s * 0.14, s * 0.05); },
        Dark(c, 0.08), L(s * 0.5));
    // Each fold starts at 0.7 and ends at 1.6 times its offset, so the outer two go from 0.14 to
    // 0.32 and spread with the cloth. The middle one has offset 0 and stays vertical.
    for (double dx : {-0.2, 0.0, 0.2}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + dx * s * 0.7, cy - s * 0.24);
        cairo_line_to(cr, cx + dx * s * 1.6, cy + s * 0.34);
        Set(cr, Alpha(Dark(c, 0.25), 0.6));
        cairo_set_line_width(cr, s * 0.03);
        cairo_stroke(cr);
    }
}

void IconAccessory(cairo_t* cr, double cx, double cy, double s) {
    Col c = Hex(0xb58cf2);
    // One half of the bow is described and side mirrors it. Each pass paints a loop and then its
    // ribbon tail, so a tail lies over its own loop.
    for (int side : {-1, 1}) {
        Shaded(
            cr,
            [&](cairo_t* k) {
                Blob(k, {{cx, cy},
                         {cx + side * s * 0.2, cy - s * 0.3},
                         {cx + side * s * 0.46, cy - s * 0.28},
                         {cx + side * s * 0.44, cy + s * 0.22},
                         {cx + side * s * 0.2, cy + s * 0.26}});
            },
            c, L(s));
        Shaded(
            cr,
            [&](cairo_t* k) {
                Poly(k, {{cx + side * s * 0.04, cy + s * 0.08},
                         {cx + side * s * 0.2, cy + s * 0.46},
                         {cx + side * s * 0.1, cy + s * 0.4},
                         {cx + side * s * 0.0, cy + s * 0.48}});
            },
            Dark(c, 0.08), L(s * 0.5));
    }
    // Painted after both halves because it has to cover the centre, where the loops meet at a
    // point.
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - s * 0.1, cy - s * 0.13, s * 0.2, s * 0.26, s * 0.08); },
        Light(c, 0.1), L(s * 0.5));
    Fill(
        cr, [&](cairo_t* k) { Sparkle(k, cx + s * 0.3, cy - s * 0.38, s * 0.1); }, pal::kGold);
}

void IconShoe(cairo_t* cr, double cx, double cy, double s) {
    Col c = Hex(0xf25f8a);
    Shaded(
        cr,
        [&](cairo_t* k) {
            // One closed outline: down over the instep to the toe, back along the sole, then
            // around the heel. Closing the path draws the back edge up to the starting point.
            cairo_move_to(k, cx - s * 0.4, cy - s * 0.22);
            cairo_curve_to(k, cx - s * 0.3, cy - s * 0.3, cx - s * 0.2, cy - s * 0.24, cx - s * 0.12,
                           cy - s * 0.1);
            cairo_curve_to(k, cx, cy + s * 0.06, cx + s * 0.3, cy + s * 0.02, cx + s * 0.44, cy + s * 0.12);
            cairo_curve_to(k, cx + s * 0.52, cy + s * 0.18, cx + s * 0.48, cy + s * 0.3, cx + s * 0.36,
                           cy + s * 0.3);
            cairo_line_to(k, cx - s * 0.14, cy + s * 0.3);
            cairo_curve_to(k, cx - s * 0.24, cy + s * 0.18, cx - s * 0.32, cy + s * 0.08, cx - s * 0.34,
                           cy + s * 0.02);
            // The heel is a narrow post from x = -0.42 to -0.34, reaching 0.42 while the sole
            // stays at 0.3. At s = 96 that makes it 7.68 wide.
            cairo_line_to(k, cx - s * 0.34, cy + s * 0.42);
            cairo_line_to(k, cx - s * 0.42, cy + s * 0.42);
            cairo_close_path(k);
        },
        c, L(s));
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx - s * 0.02, cy - s * 0.02, s * 0.08); }, pal::kGold, L(s * 0.3));
}

void IconFace(cairo_t* cr, double cx, double cy, double s) {
    Col skin = Hex(0xffd5bd);
    Shaded(
        cr, [&](cairo_t* k) { Ellipse(k, cx, cy, s * 0.38, s * 0.44); }, skin, L(s));
    Col ink = Hex(0x6b3a4c);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // From pi down to 0 the sweep passes pi / 2, the lowest point with y down, so each eye is
        // the lower half of a circle and reads as closed.
        cairo_arc_negative(cr, cx + side * s * 0.15, cy - s * 0.04, s * 0.08, M_PI, 0);
        Set(cr, ink);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
        for (int l = 0; l < 3; ++l) {
            double a = M_PI + (l + 0.5) * M_PI / 3;
            double ex = cx + side * s * 0.15 + std::cos(a) * s * 0.08,
                   ey = cy - s * 0.04 + std::sin(a) * s * 0.08;
            cairo_new_path(cr);
            cairo_move_to(cr, ex, ey);
            cairo_line_to(cr, ex + std::cos(a) * s * 0.06, ey + std::sin(a) * s * 0.06);
            cairo_stroke(cr);
        }
        Fill(
            cr, [&](cairo_t* k) { Ellipse(k, cx + side * s * 0.24, cy + s * 0.12, s * 0.07, s * 0.045); },
            Alpha(Hex(0xff8fa8), 0.7));
    }
    // The mouth is a small heart on the centre line, below the level of the cheeks.
    Shaded(
        cr, [&](cairo_t* k) { Heart(k, cx, cy + s * 0.22, s * 0.18); }, Hex(0xf0477a), L(s * 0.3));
}

using IconFn = void (*)(cairo_t*, double, double, double);

// ---------------------------------------------------------------- misc icons

void HouseIcon(cairo_t* cr, double cx, double cy, double s, Col rim) {
    WhiteIcon(
        cr,
        [&](cairo_t* k) {
            // The roof spreads to 0.46 while the walls stand at 0.32, leaving eaves of 0.14 on
            // each side. The points are mirrored about cx, so change them in pairs.
            Poly(k, {{cx, cy - s * 0.45},
                     {cx + s * 0.46, cy - s * 0.02},
                     {cx + s * 0.32, cy - s * 0.02},
                     {cx + s * 0.32, cy + s * 0.4},
                     {cx - s * 0.32, cy + s * 0.4},
                     {cx - s * 0.32, cy - s * 0.02},
                     {cx - s * 0.46, cy - s * 0.02}});
        },
        rim, s * 0.12);
    Fill(
        cr, [&](cairo_t* k) { Heart(k, cx, cy + s * 0.14, s * 0.26); }, Hex(0xff8fbf));
}

void CameraIcon(cairo_t* cr, double cx, double cy, double s, Col rim) {
    WhiteIcon(
        cr,
        [&](cairo_t* k) {
            // Body and viewfinder hump are one path. The hump ends at -0.16 and the body starts at
            // -0.24, so they overlap, and WhiteIcon's fill hides the outline inside that overlap.
            RoundRect(k, cx - s * 0.46, cy - s * 0.24, s * 0.92, s * 0.62, s * 0.12);
            RoundRect(k, cx - s * 0.18, cy - s * 0.36, s * 0.36, s * 0.2, s * 0.06);
        },
        rim, s * 0.12);
    // The lens is three stacked discs, largest first. Radii of 0.2 and 0.12 leave a ring of rim
    // colour 0.08 wide, about 6.7 at s = 84.
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + s * 0.07, s * 0.2); }, rim);
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + s * 0.07, s * 0.12); }, Hex(0x9fd8ff));
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx - s * 0.04, cy + s * 0.03, s * 0.04); }, pal::kWhite);
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx + s * 0.32, cy - s * 0.1, s * 0.05); }, Hex(0xffd25a));
}

void Eye(cairo_t* cr, double cx, double cy, double s) {
    Col c = Hex(0x8c6ee8);
    Shaded(
        cr,
        [&](cairo_t* k) {
            // Two curves meet in points at the left and right corners, which are s apart. With
            // control points at 0.4 the lids reach (3 * 0.4 + 3 * 0.4) / 8 = 0.3 from the centre,
            // so the eye is 0.6 s tall.
            cairo_move_to(k, cx - s * 0.5, cy);
            cairo_curve_to(k, cx - s * 0.25, cy - s * 0.4, cx + s * 0.25, cy - s * 0.4, cx + s * 0.5, cy);
            cairo_curve_to(k, cx + s * 0.25, cy + s * 0.4, cx - s * 0.25, cy + s * 0.4, cx - s * 0.5, cy);
            cairo_close_path(k);
        },
        pal::kWhite, Look{0, 0, s * 0.07, 0.5, 0.13, 0.55});
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx, cy, s * 0.2); }, c, L(s * 0.5));
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx, cy, s * 0.09); }, Hex(0x3b2456));
    // The highlight is placed last and off centre, overlapping both iris and pupil.
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx - s * 0.07, cy - s * 0.07, s * 0.05); }, pal::kWhite);
}

void Padlock(cairo_t* cr, double cx, double cy, double s) {
    Col metal = Hex(0xc9c2d8), body = pal::kGold;
    cairo_new_path(cr);
    // From pi to 2 pi the arc goes over the top, left to right, and continues into the right leg.
    // The left leg is a separate stroke because the path has to jump back to the other side.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.26, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.26, cy - s * 0.1);
    Set(cr, Dark(metal, 0.4));
    cairo_set_line_width(cr, s * 0.16);
    // Keeps the path so that the same shackle can be stroked again. The wide dark line under the
    // narrower metal one leaves an edge of (0.16 - 0.09) / 2 = 0.035 s on each side.
    cairo_stroke_preserve(cr);
    Set(cr, metal);
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    // The body starts at -0.02 and the shackle legs end at 0.05, so painting it afterwards hides
    // their cut ends.
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - s * 0.4, cy - s * 0.02, s * 0.8, s * 0.6, s * 0.14); }, body,
        L(s));
    Fill(
        cr,
        [&](cairo_t* k) {
            // Round hole and widening slot share one path and one fill, so no seam shows between
            // them.
            Circle(k, cx, cy + s * 0.22, s * 0.08);
            Poly(k, {{cx - s * 0.04, cy + s * 0.24},
                     {cx + s * 0.04, cy + s * 0.24},
                     {cx + s * 0.06, cy + s * 0.4},
                     {cx - s * 0.06, cy + s * 0.4}});
        },
        Dark(body, 0.45));
}

void CoinStack(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 4; ++i) {
        // Counts upward from the bottom coin so that each one overlaps the coin below. With cy =
        // 92 and s = 100 the heights are 122, 107, 92 and 77; the ellipses are 20 tall, so
        // neighbours overlap by 5.
        double y = cy + s * 0.3 - i * s * 0.15;
        Shaded(
            cr, [&](cairo_t* k) { Ellipse(k, cx - s * 0.14, y, s * 0.26, s * 0.1); }, pal::kGold, L(s * 0.4));
    }
    // The upright coin goes in front of the pile, so it has to be painted after the loop.
    CoinDisc(cr, cx + s * 0.18, cy + s * 0.02, s * 0.28);
}

void TapHand(cairo_t* cr, double cx, double cy, double s) {
    // Pointing finger up-left with a wrist cuff; tip at (cx, cy).
    Col skin = Hex(0xffe1cf);
    // From here on the tip is the origin and all coordinates are shares of s. The restore at the
    // end undoes both the move and the turn for whatever the caller draws next.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative angle turns counterclockwise on screen, which tilts the upright finger to the
    // left about its tip.
    cairo_rotate(cr, -0.45);
    auto hand = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -s * 0.09, s * 0.05);
        // The rounded fingertip has its centre at 0.05 and radius 0.09, so the finger reaches 0.04
        // s past the tapped point.
        cairo_arc(k, 0, s * 0.05, s * 0.09, M_PI, 2 * M_PI);
        cairo_line_to(k, s * 0.09, s * 0.42);
        cairo_curve_to(k, s * 0.14, s * 0.36, s * 0.3, s * 0.36, s * 0.32, s * 0.46);
        cairo_curve_to(k, s * 0.38, s * 0.44, s * 0.48, s * 0.48, s * 0.46, s * 0.58);
        cairo_curve_to(k, s * 0.52, s * 0.58, s * 0.58, s * 0.64, s * 0.54, s * 0.76);
        cairo_curve_to(k, s * 0.5, s * 0.95, s * 0.36, s * 1.02, s * 0.16, s * 1.0);
        cairo_curve_to(k, -s * 0.06, s * 0.98, -s * 0.16, s * 0.86, -s * 0.22, s * 0.7);
        cairo_curve_to(k, -s * 0.28, s * 0.56, -s * 0.24, s * 0.46, -s * 0.09, s * 0.5);
        cairo_close_path(k);
    };
    Shadow(cr, hand, 6, 8, 10, Alpha(pal::kPlum, 0.3));
    Shaded(cr, hand, skin, Look{s * 0.06, s * 0.04, s * 0.035, 0.6, 0.1, 0.45});
    // Short creases between the folded fingers. For y = 0.5 the line starts at x = 0.32, and for y
    // = 0.62 at x = 0.2, so the creases step inwards as they go down.
    for (double y : {0.5, 0.62}) {
        cairo_new_path(cr);
        cairo_move_to(cr, s * (0.32 - (y - 0.5)), s * y);
        cairo_line_to(cr, s * (0.34 - (y - 0.5)), s * (y + 0.07));
        Set(cr, Dark(skin, 0.35));
        cairo_set_line_width(cr, s * 0.022);
        cairo_stroke(cr);
    }
    // The cuff starts at 0.96, above the lower edge of the hand near 1.0, and must come after the
    // hand to cover that edge.
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, -s * 0.12, s * 0.96, s * 0.62, s * 0.18, s * 0.06); },
        Hex(0xff8fbf), L(s * 0.6));
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, -s * 0.03, s * 0.04, s * 0.04, s * 0.05); },
        Alpha(pal::kWhite, 0.8));
    cairo_restore(cr);
}

void Arrow(cairo_t* cr, double cx, double cy, double s, int dir, Col rim) {
    WhiteIcon(
        cr,
        [&](cairo_t* k) {
            // dir is 1 for right and -1 for left; it flips the x offsets, and the heights stay as
            // they are. The tip is 0.3 from cx but the back only 0.2, so the shape is not centred
            // on cx.
            Poly(k, {{cx - dir * s * 0.2, cy - s * 0.42},
                     {cx + dir * s * 0.3, cy},
                     {cx - dir * s * 0.2, cy + s * 0.42}});
        },
        rim, s * 0.14);
}

// ---------------------------------------------------------------- sprites

void LoadingPieces() {
    Add("ui/logo", 1000, 620, [](cairo_t* cr) { Logo(cr, 500, 330, 1.0); });
    Add("ui/curtain_logo", 1120, 700, [](cairo_t* cr) {
        // A ribbon banner under the logo, so it reads over any curtain colour.
        Col rib = Hex(0xfff3f8);
        // The folded tails go first so that the band overlaps their inner ends at x = 140 and 980.
        // They extend to 10 and 1110 on the 1120 canvas, and the point at 90 cuts the notch into
        // each end.
        for (int side : {-1, 1}) {
            Shaded(
                cr,
                [&](cairo_t* k) {
                    double x = 560 + side * 420;
                    Poly(k, {{x, 430},
                             {x + side * 130, 420},
                             {x + side * 90, 490},
                             {x + side * 130, 560},
                             {x, 550}});
                },
                Hex(0xf7a8cb), L(120));
        }
        Shaded(
            cr,
            [&](cairo_t* k) {
                // Upper and lower edges bend by the same amount, so the band is 120 thick
                // throughout. In the middle it rises from 420 to (840 + 6 * 380) / 8 = 390.
                cairo_move_to(k, 140, 420);
                cairo_curve_to(k, 400, 380, 720, 380, 980, 420);
                cairo_line_to(k, 980, 540);
                cairo_curve_to(k, 720, 500, 400, 500, 140, 540);
                cairo_close_path(k);
            },
            rib, Look{14, 8, 6, 0.5, 0.13, 0.3});
        // The logo follows the ribbon so that it stands in front of it.
        Logo(cr, 560, 340, 1.0);
    });
    Add("ui/loading_bar_frame", 540, 110, [](cairo_t* cr) {
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 20, 17, 500, 76, 38); }, 0, 8, 14, Alpha(pal::kPlum, 0.3));
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 20, 17, 500, 76, 38); }, pal::kWhite,
            Look{8, 0, 5, 0.5, 0.06, 0.22});
        // The groove is 464 by 44 and centred on the canvas at (270, 55). The 460 by 40 fill
        // sprite, centred there too, leaves an even gap of 2. Change the two sizes together.
        Fill(
            cr, [](cairo_t* k) { RoundRect(k, 38, 33, 464, 44, 22); }, Hex(0xf3d5e6));
        Fill(
            cr, [](cairo_t* k) { RoundRect(k, 38, 33, 464, 12, 6); }, Alpha(Hex(0xd8a8c6), 0.6));
    });
    Add("ui/loading_bar_fill", 460, 40, [](cairo_t* cr) {
        cairo_save(cr);
        // The pill covers the whole canvas without a margin. Clipping to it lets the gradient,
        // stripes and shading run past the ends without squaring off the round corners.
        RoundRect(cr, 0, 0, 460, 40, 20);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 460, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.75);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.55, 0.98);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this releases just the one taken
        // by creating it.
        cairo_pattern_destroy(g);
        // Starts left of the canvas so that the slanted stripes also reach the first corner. Each
        // is 20 wide at a pitch of 44 and leans 24 to the right over the height of 40.
        for (double x = -40; x < 500; x += 44)
            Fill(
                cr,
                [&](cairo_t* k) {
                    Poly(k, {{x, 40}, {x + 20, 40}, {x + 44, 0}, {x + 24, 0}});
                },
                Alpha(pal::kWhite, 0.18));
        Fill(
            cr, [](cairo_t* k) { RoundRect(k, 10, 5, 440, 11, 6); }, Alpha(pal::kWhite, 0.55));
        Fill(
            cr, [](cairo_t* k) { cairo_rectangle(k, 0, 30, 460, 10); }, Alpha(Hex(0x9a3f7a), 0.18));
        cairo_restore(cr);
    });
    Add("ui/loading_rider", 130, 130, [](cairo_t* cr) {
        Hanger(cr, 65, 14, 110, pal::kGold);
        Col bow = Hex(0xff5d95);
        for (int side : {-1, 1})
            Shaded(
                cr,
                [&](cairo_t* k) {
                    // Writing 65.0 makes the sums doubles. A computed int inside braces would be a
                    // narrowing conversion and wouldn't compile here.
                    Blob(k, {{65, 88},
                             {65.0 + side * 20, 70},
                             {65.0 + side * 40, 72},
                             {65.0 + side * 38, 104},
                             {65.0 + side * 18, 102}});
                },
                bow, L(60));
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 65, 88, 10); }, bow, L(30));
    });
}

void PlayPieces() {
    Add("ui/option_card", 440, 520, [](cairo_t* cr) {
        Card(cr, 20, 14, 400, 480, 56, pal::kWhite, Hex(0xffb3d1), 10);
        cairo_save(cr);
        // Lies 10 inside the card on each side, and the corner radius drops by the same 10, from
        // 56 to 46, so the corners run parallel. The clip holds gradient, glow and floor patch
        // within it.
        RoundRect(cr, 30, 24, 380, 460, 46);
        cairo_clip(cr);
        LinearV(cr, 24, 484, {{0, Hex(0xfff0f6)}, {1, Hex(0xf3ecff)}});
        cairo_paint(cr);
        Glow(cr, 220, 250, 200, Alpha(pal::kWhite, 0.9));
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 220, 430, 130, 26); }, Alpha(Hex(0xf3c6dc), 0.7));
        // Ends the clip before the sparkles are drawn.
        cairo_restore(cr);
        Fill(
            cr,
            [](cairo_t* k) {
                Sparkle(k, 72, 70, 18);
                Sparkle(k, 368, 440, 14);
                Sparkle(k, 360, 76, 10);
            },
            Hex(0xffc2dc));
    });
    Add("ui/option_card_glow", 500, 580, [](cairo_t* cr) {
        // Selection glow drawn behind a card.
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 50, 50, 400, 480, 56); }, 0, 0, 40, Alpha(Hex(0xffd84a), 0.95));
        // The glow's rectangle repeats the card body's 400 by 480 and radius 56, so it fits when
        // the two coincide. The body starts at (20, 14) in its sprite but at (50, 50) here. This
        // line runs 8 outside it: 400 + 2 * 8 = 416.
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 42, 42, 416, 496, 62); }, Hex(0xffe27a), 10);
    });
    Add("ui/option_ad_badge", 200, 120, [](cairo_t* cr) {
        Button(cr, 10, 10, 180, 96, Hex(0xff6f91), 12);
        // The plate's middle is (26 + 37, 22 + 30) = (63, 52), which is also the icon's position,
        // so move them together.
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 26, 22, 74, 60, 20); }, pal::kWhite, L(60));
        AdIcon(cr, 63, 52, 52);
        Text(cr, "AD", 136, 52, 46, pal::kWhite, Dark(Hex(0xff6f91), 0.45), 8);
    });
    Add("ui/button_refresh", 190, 190, [](cairo_t* cr) {
        RoundButton(cr, 95, 90, 78, Hex(0x62c8f0), [](cairo_t* c) {
            Col rim = Dark(Hex(0x62c8f0), 0.45);
            // Two arcs half a turn apart make the circular arrow. Each covers pi - 0.7, about 140
            // degrees, which leaves gaps of 0.7 radians for the arrowheads.
            for (int h = 0; h < 2; ++h) {
                double a0 = h * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
                cairo_new_path(c);
                cairo_arc(c, 95, 90, 40, a0, a1);
                Set(c, rim);
                cairo_set_line_width(c, 22);
                cairo_stroke(c);
                // cairo_stroke empties the path, so the arc is built again for the white pass.
                // Widths of 22 and 13 leave a rim of 4.5 on each side.
                cairo_new_path(c);
                cairo_arc(c, 95, 90, 40, a0, a1);
                Set(c, pal::kWhite);
                cairo_set_line_width(c, 13);
                cairo_stroke(c);
                double ex = 95 + std::cos(a1) * 40, ey = 90 + std::sin(a1) * 40;
                // (tx, ty) is the direction of travel at the arc's end and (nx, ny) points away
                // from the centre. The head is 36 across along the second and extends 22 along the
                // first, about 0.5 radians at radius 40, so it fits the gap.
                double tx = -std::sin(a1), ty = std::cos(a1);
                double nx = std::cos(a1), ny = std::sin(a1);
                WhiteIcon(
                    c,
                    [&](cairo_t* k) {
                        Poly(k, {{ex + nx * 18, ey + ny * 18},
                                 {ex - nx * 18, ey - ny * 18},
                                 {ex + tx * 22, ey + ty * 22}});
                    },
                    rim, 8);
            }
        });
        // Added after the button so that the ad mark sits on top of its lower right edge.
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 150, 148, 30); }, pal::kWhite, L(60));
        AdIcon(cr, 150, 148, 40);
    });
    // All three slot states draw a tile of 110 by 110 at the middle of the canvas. This canvas is
    // 150 rather than 130 to make room for the glow, so aligning sprites by centre keeps the tile
    // still when the state changes.
    Add("ui/slot_wait", 150, 150, [](cairo_t* cr) {
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 110, 110, 32); }, 0, 0, 18, Alpha(Hex(0xffc93d), 0.9));
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 110, 110, 32); }, Hex(0xfff6d6),
            Look{6, 0, 0, 0.5, 0.08, 0.32});
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 110, 110, 32); }, Hex(0xffb72e), 8);
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 29, 29, 92, 92, 25); }, Alpha(pal::kWhite, 0.9), 3);
    });
    Add("ui/slot_done", 130, 130, [](cairo_t* cr) {
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 10, 10, 110, 110, 32); }, 0, 4, 8, Alpha(pal::kPlum, 0.2));
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 10, 10, 110, 110, 32); }, Hex(0xe3f7e6),
            Look{6, 0, 0, 0.5, 0.08, 0.32});
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 10, 10, 110, 110, 32); }, Hex(0x7fd191), 6);
    });
    Add("ui/slot_idle", 130, 130, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 10, 10, 110, 110, 32); }, Alpha(pal::kWhite, 0.8),
            Look{6, 0, 0, 0.5, 0.08, 0.32});
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 10, 10, 110, 110, 32); }, Hex(0xf0c4d8), 5);
    });
    Add("ui/slot_tick", 80, 80, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 40, 40, 30); }, pal::kMint, L(60));
        WhiteIcon(
            cr,
            [](cairo_t* k) {
                // The tick is a closed outline with six corners, not a stroked line, because
                // WhiteIcon fills the path.
                cairo_move_to(k, 24, 41);
                cairo_line_to(k, 36, 53);
                cairo_line_to(k, 57, 29);
                cairo_line_to(k, 52, 24);
                cairo_line_to(k, 36, 43);
                cairo_line_to(k, 29, 36);
                cairo_close_path(k);
            },
            Dark(pal::kMint, 0.4), 5);
    });
    // Pairs a sprite name suffix with its drawing function, so the six pictograms can be
    // registered in one loop.
    struct KindIcon {
        const char* name;
        IconFn fn;
    };
    for (KindIcon k :
         {KindIcon{"hair", IconHair}, KindIcon{"shirt", IconShirt}, KindIcon{"pant", IconPant},
          KindIcon{"accessory", IconAccessory}, KindIcon{"shoe", IconShoe}, KindIcon{"face", IconFace}}) {
        // Copies the function pointer out of k, since k is gone by the time the sprite is drawn. A
        // pictogram of 96 centred at 60 leaves 12 free on each side of the canvas.
        Add(std::string("ui/kind_") + k.name, 120, 120, [fn = k.fn](cairo_t* cr) { fn(cr, 60, 60, 96); });
    }
    Add("ui/button_home", 170, 170, [](cairo_t* cr) {
        RoundButton(cr, 85, 80, 70, Hex(0xff8fbf),
                    [](cairo_t* c) { HouseIcon(c, 85, 80, 70, Dark(Hex(0xff8fbf), 0.45)); });
    });
    Add("ui/button_remove_ads", 240, 170, [](cairo_t* cr) {
        Button(cr, 14, 30, 212, 120, pal::kGold, 14);
        Text(cr, "NO ADS", 128, 84, 44, pal::kWhite, Dark(pal::kGold, 0.5), 10);
        // Crossed video badge on the corner, clear of the label's first letter.
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 30, 26, 24); }, pal::kWhite, L(60));
        AdIcon(cr, 30, 26, 29);
        cairo_new_path(cr);
        // The red stroke's midpoint is ((14 + 46) / 2, (42 + 10) / 2) = (30, 26), the centre of
        // the badge. It comes last in order to cross out the icon.
        cairo_move_to(cr, 14, 42);
        cairo_line_to(cr, 46, 10);
        Set(cr, pal::kRed);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    // The pivot repeats the fingertip position given to TapHand. Keep both pairs equal, or the
    // hand will no longer be anchored at the point it taps.
    AddPivot("ui/tutorial_hand", 260, 300, 50, 40, [](cairo_t* cr) { TapHand(cr, 50, 40, 220); });
    Add("ui/spotlight", 760, 260, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 380, 130);
        // Flattens a round glow into a pool of light: radius 370 stays across but becomes 111 in
        // height, which fits the 260 tall canvas.
        cairo_scale(cr, 1, 0.3);
        Glow(cr, 0, 0, 370, Alpha(Hex(0xfff6d8), 0.9));
        cairo_restore(cr);
    });
    Add("ui/podium", 680, 240, [](cairo_t* cr) {
        // A low round stage: the front wall between the top ellipse and the one 40 below.
        auto side = [](cairo_t* k) {
            // Starts at the left end of the top ellipse, follows the front of the lower one to the
            // right, climbs to (660, 100) and returns along the front of the top ellipse. Each
            // scale is undone straight after its arc, so later strokes keep an even width.
            cairo_move_to(k, 20, 100);
            cairo_save(k);
            cairo_translate(k, 340, 140);
            cairo_scale(k, 320, 80);
            cairo_arc_negative(k, 0, 0, 1, M_PI, 0);
            cairo_restore(k);
            cairo_line_to(k, 660, 100);
            cairo_save(k);
            cairo_translate(k, 340, 100);
            cairo_scale(k, 320, 80);
            cairo_arc(k, 0, 0, 1, 0, M_PI);
            cairo_restore(k);
            cairo_close_path(k);
        };
        Shadow(
            cr, [](cairo_t* k) { Ellipse(k, 340, 150, 330, 80); }, 0, 8, 16, Alpha(pal::kPlum, 0.3));
        Fill(cr, side, Hex(0xe0649f));
        for (int i = 0; i < 9; ++i) {
            double x = 60 + i * 70;
            // Height of the top ellipse's front edge at this x: 180 in the middle, about 139 at x
            // = 60. Adding 22 puts the lamp about halfway down the 40 high wall. The max keeps the
            // root's argument from going below zero.
            double y = 100 + 80 * std::sqrt(std::max(0.0, 1 - std::pow((x - 340) / 320, 2)));
            Glow(cr, x, y + 22, 16, Alpha(Hex(0xfff3b0), 0.9));
            Fill(
                cr, [&](cairo_t* k) { Circle(k, x, y + 22, 6); }, Hex(0xfffbe6));
        }
        Outline(cr, side, Hex(0xa8416f), 5);
        // The floor is painted after wall and lamps, so it covers the wall's outline along the
        // front edge and any lamp glow reaching onto it.
        Shaded(
            cr, [](cairo_t* k) { Ellipse(k, 340, 100, 320, 80); }, Hex(0xffa6cb),
            Look{12, 8, 5, 0.5, 0.13, 0.32});
        Outline(
            cr, [](cairo_t* k) { Ellipse(k, 340, 100, 285, 62); }, Hex(0xffe08a), 6);
    });
}

void ResultPieces() {
    Add("ui/photo_frame", 800, 1040, [](cairo_t* cr) {
        // Polaroid with a clear window for the captured picture.
        auto frame = [](cairo_t* k) {
            // Paper and window in a single path, which the even-odd rule turns into a sheet with a
            // hole. The margins are 40 at the top and sides and 180 at the bottom, where the
            // hearts go.
            RoundRect(k, 20, 20, 760, 980, 24);
            RoundRect(k, 60, 60, 680, 760, 10);
        };
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 760, 980, 24); }, 0, 12, 24, Alpha(pal::kPlum, 0.3));
        // Only the paper gets a shadow: clear the window again.
        cairo_save(cr);
        // The shadow shape covers the window too, so its pixels are erased to full transparency.
        // The save and restore confine the operator to this step; left in place, it would erase
        // what follows.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        RoundRect(cr, 60, 60, 680, 760, 10);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Fill(cr, frame, Hex(0xfffdfb));
        // Set back to the default so that the hearts and tapes below are not filled by the
        // even-odd rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 760, 980, 24); }, Hex(0xf0cfe0), 5);
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 60, 60, 680, 760, 10); }, Hex(0xf0cfe0), 4);
        // The five hearts run from x = 260 to 540, centred on 400, and y = 910 is halfway down the
        // strip between 820 and 1000.
        for (int i = 0; i < 5; ++i)
            Fill(
                cr, [&](cairo_t* k) { Heart(k, 260 + i * 70, 910, 36); }, Hex(0xffb6d2));
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 400 + side * 300, 40);
            // side gives the two tapes opposite angles, so they mirror each other across the upper
            // corners.
            cairo_rotate(cr, side * 0.6);
            Fill(
                cr, [](cairo_t* k) { cairo_rectangle(k, -70, -22, 140, 44); }, Alpha(Hex(0xffd6e6), 0.85));
            cairo_restore(cr);
        }
    });
    Add("ui/button_camera", 190, 190, [](cairo_t* cr) {
        RoundButton(cr, 95, 88, 78, Hex(0xb38cf2),
                    [](cairo_t* c) { CameraIcon(c, 95, 88, 84, Dark(Hex(0xb38cf2), 0.45)); });
    });
    Add("ui/view_panel", 560, 160, [](cairo_t* cr) {
        // A radius of 58 is half of the height 116, which makes the ends full half circles. The
        // disc at y = 20 + 58 = 78 is centred in the left one.
        Card(cr, 20, 20, 520, 116, 58, pal::kWhite, Hex(0xc7b2ff), 8);
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 86, 78, 46); }, Hex(0xefe8ff), Look{5, 0, 0, 0.5, 0.1, 0.32});
        Eye(cr, 86, 78, 80);
    });
    Add("ui/icon_eye", 110, 80, [](cairo_t* cr) { Eye(cr, 55, 40, 96); });
    Add("ui/heart_big", 140, 130, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Heart(k, 70, 66, 118); }, Hex(0xff5f94), L(118));
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 44, 42, 14, 8); }, Alpha(pal::kWhite, 0.85));
    });
    // Drawn afresh and not as a scaled copy of the large heart. At this size L applies its floor
    // of 3, where plain scaling would give 58 * 0.04 = 2.32.
    Add("ui/heart_small", 70, 66, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Heart(k, 35, 33, 58); }, Hex(0xff7fac), L(58));
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 23, 22, 7, 4); }, Alpha(pal::kWhite, 0.85));
    });
    // View milestones: each tier grander than the last.
    const Col boxes[] = {Hex(0xffa6c9), Hex(0x7cc7f5), Hex(0xb58cf2), Hex(0xffc83d)};
    const Col ribbons[] = {Hex(0xffffff), Hex(0xffe27a), Hex(0xff7fb3), Hex(0xff5d7a)};
    for (int t = 0; t < 4; ++t) {
        // Boxes grow through 110, 128, 146 and 164, and the canvas is 70 larger to hold the glow
        // and sparkles. Names count from 1 although t starts at 0.
        int size = 110 + t * 18;
        Add("ui/milestone_" + std::to_string(t + 1), size + 70, size + 70,
            [t, size, boxes, ribbons](cairo_t* cr) {
                double c = (size + 70) / 2.0;
                // Decorations add up with the tier: a star from the second, this glow from the
                // third and sparkles on the fourth. The glow comes first so that it stays behind
                // the box.
                if (t >= 2) Glow(cr, c, c, c, Alpha(Hex(0xfff3b0), 0.8));
                GiftBox(cr, c, c + size * 0.06, size, boxes[t], ribbons[t]);
                if (t >= 1)
                    Fill(
                        cr, [&](cairo_t* k) { Star(k, c, c + size * 0.24, size * 0.12, size * 0.055, 5, 0); },
                        pal::kWhite);
                if (t >= 3) {
                    Fill(
                        cr,
                        [&](cairo_t* k) {
                            Sparkle(k, c - size * 0.5, c - size * 0.3, size * 0.12);
                            Sparkle(k, c + size * 0.52, c - size * 0.1, size * 0.09);
                            Sparkle(k, c + size * 0.4, c + size * 0.45, size * 0.08);
                        },
                        pal::kWhite);
                }
            });
    }
    Add("ui/button_next", 460, 180, [](cairo_t* cr) {
        Button(cr, 20, 16, 420, 140, pal::kMint, 16);
        // Placed near the right end, which leaves the rest of the button free for the label.
        Arrow(cr, 372, 78, 56, 1, Dark(pal::kMint, 0.5));
    });
    Add("ui/button_to_stage", 460, 180, [](cairo_t* cr) {
        Button(cr, 20, 16, 420, 140, Hex(0xb38cf2), 16);
        Fill(
            cr, [](cairo_t* k) { Star(k, 378, 76, 34, 15, 5, 0); }, pal::kWhite);
        // Here the line is added after the fill, unlike in WhiteIcon, so the whole of its width
        // shows.
        Outline(
            cr, [](cairo_t* k) { Star(k, 378, 76, 34, 15, 5, 0); }, Dark(Hex(0xb38cf2), 0.45), 5);
    });
    Add("ui/button_save_photo", 190, 190, [](cairo_t* cr) {
        RoundButton(cr, 95, 88, 78, pal::kMint, [](cairo_t* c) {
            Col rim = Dark(pal::kMint, 0.45);
            WhiteIcon(
                c,
                [](cairo_t* k) {
                    // A downward arrow mirrored about x = 95, the button's centre: the shaft is 30
                    // wide, the head 70, with the tip at y = 122. The bar below starts at 126, so
                    // the two white shapes stay separate.
                    Poly(k, {{80, 48}, {110, 48}, {110, 86}, {130, 86}, {95, 122}, {60, 86}, {80, 86}});
                },
                rim, 10);
            WhiteIcon(
                c, [](cairo_t* k) { RoundRect(k, 56, 126, 78, 12, 6); }, rim, 8);
        });
    });
}

void IdlePieces() {
    Add("ui/padlock", 200, 220, [](cairo_t* cr) { Padlock(cr, 100, 120, 180); });
    Add("ui/stage_locked_board", 620, 380, [](cairo_t* cr) {
        // Plate under the padlock on a locked stage, with room for the price.
        Card(cr, 20, 80, 580, 270, 60, Alpha(pal::kWhite, 0.94), Hex(0xc7b2ff), 10);
        // The lock's body runs from 83 to 173, just inside the card's top at 80, while the shackle
        // rises above the card. That leaves the lower part, down to 350, for the price.
        Padlock(cr, 310, 86, 150);
    });
    Add("ui/slot_empty", 260, 150, [](cairo_t* cr) {
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 130, 75, 110, 46); }, Alpha(pal::kWhite, 0.35));
        cairo_save(cr);
        double dash[] = {18, 14};
        // Dashes of 18 with gaps of 14. The dash setting stays in the context until changed, so
        // the restore is needed to give the plus sign a solid rim.
        cairo_set_dash(cr, dash, 2, 0);
        Outline(
            cr, [](cairo_t* k) { Ellipse(k, 130, 75, 110, 46); }, Alpha(pal::kWhite, 0.95), 7);
        cairo_restore(cr);
        WhiteIcon(
            cr,
            [](cairo_t* k) {
                // Two bars crossing at (130, 75), the centre of the ellipse. WhiteIcon fills after
                // outlining, which hides the lines where the bars overlap.
                RoundRect(k, 120, 50, 20, 50, 10);
                RoundRect(k, 105, 65, 50, 20, 10);
            },
            Hex(0xd86aa0), 6);
    });
    Add("ui/recycle_bin", 160, 180, [](cairo_t* cr) {
        Col c = Hex(0x8fb8f0);
        Shaded(
            cr,
            [&](cairo_t* k) {
                // Tapers from 92 wide at the top to 72 at the bottom. The lid starts at 36 and
                // ends at 58, so it covers the upper edge at 56 when painted afterwards.
                Poly(k, {{34, 56}, {126, 56}, {116, 166}, {44, 166}});
            },
            c, L(120));
        for (double x : {62.0, 80.0, 98.0})
            Fill(
                cr, [&](cairo_t* k) { RoundRect(k, x - 4, 76, 8, 70, 4); }, Alpha(Dark(c, 0.3), 0.6));
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, 22, 36, 116, 22, 10); }, Light(c, 0.1), L(80));
        Shaded(
            cr, [&](cairo_t* k) { RoundRect(k, 62, 20, 36, 20, 8); }, Light(c, 0.1), L(40));
    });
    Add("ui/coin", 96, 96, [](cairo_t* cr) { CoinDisc(cr, 48, 46, 40); });
    Add("ui/coin_panel", 440, 140, [](cairo_t* cr) {
        // The radius of 45 is half the height, so the panel is a pill. The dark fill is partly
        // transparent and lets the scene show through, and the coin sits at the left to leave
        // space for the amount.
        Card(cr, 30, 26, 390, 90, 45, Alpha(Hex(0x4a2a5a), 0.55), Alpha(pal::kWhite, 0.85), 5);
        CoinDisc(cr, 56, 70, 46);
    });
    Add("ui/income_panel", 440, 130, [](cairo_t* cr) {
        Card(cr, 30, 24, 390, 80, 40, Alpha(Hex(0x4a2a5a), 0.55), Alpha(pal::kWhite, 0.85), 5);
        CoinDisc(cr, 60, 64, 32);
        Shaded(
            cr,
            [](cairo_t* k) {
                // An upward arrow in seven points, mirrored about x = 86, with its head from 26 to
                // 48 and its shaft down to 64. It comes after the coin so that it stays visible
                // where they meet.
                Poly(k, {{86, 26}, {104, 48}, {94, 48}, {94, 64}, {78, 64}, {78, 48}, {68, 48}});
            },
            pal::kMint, L(30));
    });
    Add("ui/boost_x2", 200, 200, [](cairo_t* cr) {
        // The three boost buttons share centre (100, 94) and radius 80, so they are
        // interchangeable in a layout. The lip adds 11.2, which puts the lower edge at 185.2 on
        // the 200 canvas.
        RoundButton(cr, 100, 94, 80, Hex(0xff9d5c), [](cairo_t* c) {
            CoinDisc(c, 74, 82, 30);
            Text(c, "x2", 118, 100, 60, pal::kWhite, Dark(Hex(0xff9d5c), 0.5), 12);
        });
    });
    Add("ui/boost_autotap", 200, 200, [](cairo_t* cr) {
        RoundButton(cr, 100, 94, 80, Hex(0x62c8f0), [](cairo_t* c) {
            // Two ripples around the point being tapped. From 1.05 to 1.95 pi they pass over the
            // top, and the hand, whose tip is at the same (84, 66), is then drawn over them.
            for (double r : {24.0, 40.0})
                Outline(
                    c, [&](cairo_t* k) { cairo_arc(k, 84, 66, r, M_PI * 1.05, M_PI * 1.95); },
                    Alpha(pal::kWhite, 0.9), 6);
            TapHand(c, 84, 66, 90);
        });
    });
    Add("ui/boost_coin", 200, 200, [](cairo_t* cr) {
        RoundButton(cr, 100, 94, 80, Hex(0xb38cf2), [](cairo_t* c) { CoinStack(c, 100, 92, 100); });
    });
    Add("ui/boost_fade", 170, 170, [](cairo_t* cr) {
        // Cooldown veil laid over a boost button (filled radially by the game).
        Fill(
            cr, [](cairo_t* k) { Circle(k, 85, 85, 80); }, Alpha(Hex(0x2a1836), 0.6));
    });
    Add("ui/icon_ad", 80, 64, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 4, 4, 72, 56, 20); }, pal::kWhite, L(60));
        AdIcon(cr, 40, 32, 48);
    });
    Add("ui/button_play", 360, 190, [](cairo_t* cr) {
        Button(cr, 20, 16, 320, 150, pal::kMint, 18);
        WhiteIcon(
            cr,
            [](cairo_t* k) {
                // The tip's height, 82, is midway between 42 and 122, which keeps the triangle
                // symmetrical from top to bottom.
                Poly(k, {{152, 42}, {216, 82}, {152, 122}});
            },
            Dark(pal::kMint, 0.5), 14);
    });
    Add("ui/arrow_left", 130, 150, [](cairo_t* cr) {
        Button(cr, 12, 12, 106, 120, Alpha(pal::kWhite, 0.95), 12);
        Shaded(
            cr,
            [](cairo_t* k) {
                // Mirror image of the triangle in "ui/arrow_right" about x = 65, the middle of the
                // canvas: 82 pairs with 48 and 40 with 90. Adjust both when changing either.
                Poly(k, {{82, 34}, {40, 66}, {82, 98}});
            },
            Hex(0xff8fbf), L(60));
    });
    Add("ui/arrow_right", 130, 150, [](cairo_t* cr) {
        Button(cr, 12, 12, 106, 120, Alpha(pal::kWhite, 0.95), 12);
        Shaded(
            cr,
            [](cairo_t* k) {
                Poly(k, {{48, 34}, {90, 66}, {48, 98}});
            },
            Hex(0xff8fbf), L(60));
    });
    Add("ui/roster_card", 240, 300, [](cairo_t* cr) {
        Card(cr, 20, 16, 200, 260, 36, Hex(0xfffafc), Hex(0xffc6dc), 7);
        // A soft patch of floor near the card's lower edge, for a figure to stand on; it spans 220
        // to 252 while the card ends at 276.
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 120, 236, 70, 16); }, Alpha(Hex(0xf3c6dc), 0.8));
    });
}

}  // namespace

// Appends the definitions to out, leaving earlier entries alone, in the order of the calls below.
// gOut refers to the caller's vector just for this time, so two overlapping calls would mix up
// their output.
void AddWidgets(std::vector<SpriteDef>& out) {
    gOut = &out;
    LoadingPieces();
    PlayPieces();
    ResultPieces();
    IdlePieces();
    gOut = nullptr;
}

}  // namespace ui
