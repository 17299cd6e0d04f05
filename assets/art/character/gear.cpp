// Shoes and accessories.
#include <algorithm>
#include <cmath>

#include "pieces.h"

namespace art {

namespace {
// Turns degrees into radians for cairo_arc and the std trig functions, so 180 * kDeg is half a
// turn. The rotation given to ellipse is passed as plain degrees instead, so do not multiply that
// one by kDeg.
constexpr double kDeg = 3.14159265358979323846 / 180;

// Half width of the bare shin at height y, for socks and boot shafts hugging the leg.
double shinHalf(Side s, double y) {
    // The profile starts 10 above the knee joint, while shinAt measures from the joint itself, so
    // for one height the two helpers work with slightly different fractions.
    P k = kKnee[s] + P{0, 10}, a = kAnkle[s];
    // Heights grow upward, so t is 0 at the knee end and 1 at the ankle. The clamp makes heights
    // beyond either end reuse the end width: above the knee gives 29, below the ankle gives 16.
    double t = std::clamp((k.y - y) / (k.y - a.y), 0.0, 1.0);
    // Rows of fraction down the leg and half width, swelling to 31 at the calf and thinning to 16.
    // Fractions must rise from 0 to 1, because the loop takes the first row that is not below t.
    // For t = 0.5 that is the 0.7 row, giving 31 - 10 * (0.25 / 0.45), about 25.4.
    const double tab[][2] = {{0, 29}, {0.25, 31}, {0.7, 21}, {1, 16}};
    for (int i = 1; i < 4; ++i)
        if (t <= tab[i][0])
            return tab[i - 1][1] +
                   (tab[i][1] - tab[i - 1][1]) * (t - tab[i - 1][0]) / (tab[i][0] - tab[i - 1][0]);
    // The clamped t never exceeds the last row's 1, so ordinary heights return from inside the
    // loop. This value repeats the ankle width to keep both exits consistent.
    return 16;
}
// Centre of the leg at height y, on the straight line from knee to ankle. The fraction is not
// clamped as in shinHalf: drawShaft starts 6 below the ankle, where it comes out a little above 1.
P shinAt(Side s, double y) {
    P k = kKnee[s], a = kAnkle[s];
    return lerp(k, a, (k.y - y) / (k.y - a.y));
}

// Builds a tube round the leg by sampling shinAt for the centre and shinHalf for the width, with
// extra as the thickness of the cloth or leather on each side. The step is a fifth of top minus
// bottom, so top has to lie above bottom for the loops to advance: 110 and 60 sample every 10.
void shaftShape(cairo_t* cr, Side s, double top, double bottom, double extra, const Look& look) {
    shape(
        cr,
        [=](cairo_t* c) {
            std::vector<P> pts;
            for (double y = top; y >= bottom; y -= (top - bottom) / 5) {
                P m = shinAt(s, y);
                pts.push_back({m.x - shinHalf(s, y) - extra, y});
            }
            // The left edge was collected from top to bottom, so the right edge runs from bottom
            // to top. Joined in that order the points go once round the outline; running both
            // edges the same way would make it cross itself.
            std::vector<P> right;
            // The 0.1 absorbs rounding from the repeated additions, so the sample at the top is
            // not lost and the right corner stays level with the left one.
            for (double y = bottom; y <= top + 0.1; y += (top - bottom) / 5) {
                P m = shinAt(s, y);
                right.push_back({m.x + shinHalf(s, y) + extra, y});
            }
            for (P p : right) pts.push_back(p);
            poly(c, pts);
        },
        look);
}

void shoeBlob(cairo_t* cr, double ax, double hwTop, double hwBot, double top, double bottom,
              const Look& look) {
    shape(
        cr,
        [=](cairo_t* c) {
            // The points run from the left of the opening under the foot to the right. The middle
            // of the opening is lifted by 4 and the middle of the underside dropped by 1, so
            // neither edge is flat.
            blob(c,
                 {{ax - hwTop, top},
                  {ax - hwBot, bottom + 22},
                  {ax - hwBot * 0.86, bottom + 3},
                  {ax, bottom - 1},
                  {ax + hwBot * 0.86, bottom + 3},
                  {ax + hwBot, bottom + 22},
                  {ax + hwTop, top},
                  {ax, top + 4}},
                 0.85);
        },
        look);
}

// A slab centred on ax, with y0 as its lower edge and h its height. The corner radius is half the
// height but at most 10, so an 8 high sole gets fully round ends with radius 4, while a 34 high
// platform keeps straight sides.
void sole(cairo_t* cr, double ax, double hw, double y0, double h, Col c, Motif m = nullptr) {
    shape(
        cr, [=](cairo_t* k) { rrect(k, ax - hw, y0, 2 * hw, h, std::min(h / 2, 10.0)); },
        Look{c, std::move(m), 4, 3.5, 0.2});
}

// s is the reach of the bow to each side. Two triangles meet with their points at (x, y), and the
// knot is drawn last to cover that meeting point. With s = 14 the loops reach 8.4 up and down at
// their outer ends.
void bowAt(cairo_t* cr, double x, double y, double s, Col c) {
    for (int k = -1; k <= 1; k += 2)
        shape(
            cr,
            [=](cairo_t* q) {
                poly(q, {{x, y}, {x + k * s, y + s * 0.6}, {x + k * s, y - s * 0.6}});
            },
            c, nullptr, 2);
    shape(
        cr, [=](cairo_t* q) { ellipse(q, x, y, s * 0.3, s * 0.35); }, c, nullptr, 1);
}

// y is the centre line of the strap, not its lower edge, so y = 50 with w = 9 covers 45.5 to 54.5.
// Passing half the width as corner radius rounds the ends.
void strap(cairo_t* cr, double x0, double x1, double y, double w, Col c) {
    shape(
        cr, [=](cairo_t* k) { rrect(k, x0, y - w / 2, x1 - x0, w, w / 2); }, Look{c, nullptr, 2, 2.5, 0.3});
}

// Paints the foot and its shoe for one leg. Later shapes cover earlier ones, so the cases go from
// bare foot or sock to upper, then to straps, soles and trims. Where the skin would show, the case
// has to call drawBareFoot itself; types whose upper hides the foot leave it out.
void drawShoe(cairo_t* cr, const ShoeDef& d, Side s) {
    P A = kAnkle[s];
    double sg = sideSign(s);
    // The shoe is centred 4 to the side of the ankle, mirrored by the side's sign. Pieces that
    // ring the ankle use A.x instead, so they stay on the leg.
    double ax = A.x + sg * 4;
    // An alpha of zero in other means no odd pair. When it is set, only the right shoe takes it,
    // and drawShaft repeats the same test so that shoe and shaft of one leg agree.
    Col c1 = (s == R && d.other.a > 0) ? d.other : d.c1;
    Look l1{c1, d.motif, 7, 4, 0.35};
    switch (d.type) {
        case Shoe::Sneaker:
        case Shoe::Chunky:
        case Shoe::DadSneaker: {
            // Chunky and DadSneaker share the larger measures. Their sole is 24 high and reaches
            // 39 to each side, against 15 and 33 for the plain sneaker, and the bottom of the
            // upper rises from 8 to 14 so that it still dips behind the thicker sole.
            bool big = d.type != Shoe::Sneaker;
            double hb = big ? 36 : 30;
            shoeBlob(cr, ax, 23, hb, A.y + 8, big ? 14 : 8, l1);
            shape(
                cr, [=](cairo_t* k) { ellipse(k, ax, big ? 30 : 22, hb * 0.75, 14); }, d.c3, nullptr, 3);
            sole(cr, ax, hb + 3, 0, big ? 24 : 15, d.c2);
            // Height 12 is the middle of the 24 high sole, so the line runs along its centre. It
            // must follow the sole call, which would otherwise paint over it.
            if (big)
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_move_to(k, ax - hb, 12);
                        cairo_line_to(k, ax + hb, 12);
                    },
                    d.c3, 4);
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    // Three laces 9 apart, each climbing 4 from left to right: the left ends are
                    // at 50, 59 and 68, the right ends at 54, 63 and 72.
                    for (int i = 0; i < 3; ++i) {
                        cairo_move_to(k, ax - 12, 50 + i * 9);
                        cairo_line_to(k, ax + 12, 54 + i * 9);
                    }
                },
                hex(0xffffff), 3.5);
            break;
        }
        case Shoe::Flat:
        case Shoe::MaryJane: {
            // A positive shaft means a sock is worn, so the foot is filled in c3, the colour
            // drawShaft gives the sock on the shin. Without one the skin shows above the low shoe.
            if (d.shaft > 0)
                shoeBlob(cr, A.x + sg * 4, 18, 28, A.y + 8, 2, Look{d.c3, nullptr, 5, 3.5, 0.2});
            else
                drawBareFoot(cr, s);
            shoeBlob(cr, ax, 29, 30, 34, 0, l1);
            if (d.type == Shoe::MaryJane) {
                // The upper ends around 34 to 38, so a strap centred on 50 leaves a gap of foot or
                // sock showing between them. The button sits 14 off centre, on opposite sides for
                // the two feet.
                strap(cr, ax - 22, ax + 22, 50, 9, c1);
                shape(
                    cr, [=](cairo_t* k) { ellipse(k, ax + sg * 14, 50, 5, 5); }, d.c2, nullptr, 1);
                // Here the bow needs both a visible c2 and a sock, while the Flat below gets its
                // bow regardless.
                if (d.c2.a > 0 && d.shaft > 0) bowAt(cr, ax, 26, 14, d.c2);
            } else {
                bowAt(cr, ax, 28, 14, d.c2);
            }
            sole(cr, ax, 31, -2, 8, darker(c1, 0.3));
            break;
        }
        case Shoe::Espadrille:
            drawBareFoot(cr, s);
            // The upper stops at 10 and the sole drawn next spans -2 to 16, so the overlap hides
            // the lower edge of the upper. Changing one height means checking the other.
            shoeBlob(cr, ax, 28, 30, 46, 10, Look{c1, stripes(d.c2, 14, 6), 6, 4, 0.3});
            sole(cr, ax, 32, -2, 18, d.c3, stripes(darker(d.c3, 0.3), 6, 2, 60));
            break;
        case Shoe::Slipper:
            shoeBlob(cr, ax, 34, 38, 56, 0, l1);
            // The trim runs along the opening at 56 and goes 2 past the upper's half width of 34
            // on each side, so it wraps over the corners.
            fluff(cr, {ax - 36, 56}, {ax + 36, 56}, 10, d.c2);
            break;
        case Shoe::Wellie:
        case Shoe::Platform:
        case Shoe::GoGo:
        case Shoe::FurBoot:
        case Shoe::AnkleBoot:
        case Shoe::Hiker: {
            // The sole height drives the upper as well: the upper starts at soleH - 2 and so tucks
            // under the sole painted after it. For a platform that is a sole of 0 to 34 with the
            // upper starting at 32.
            double soleH = d.type == Shoe::Platform ? 34 : (d.type == Shoe::Hiker ? 18 : 12);
            shoeBlob(cr, ax, 26, 33, A.y + 24, soleH - 2, l1);
            sole(cr, ax, 35, 0, soleH, d.c2,
                 d.type == Shoe::Platform ? sparkle(hex(0xffffff), 16, 3) : nullptr);
            if (d.type == Shoe::Hiker)
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        // Four laces 12 apart, from 40 to 76 on the left, each rising 6 to the
                        // right. They follow the upper, as they lie on top of it.
                        for (int i = 0; i < 4; ++i) {
                            cairo_move_to(k, ax - 13, 40 + i * 12);
                            cairo_line_to(k, ax + 13, 46 + i * 12);
                        }
                    },
                    d.c3, 4);
            break;
        }
        case Shoe::Gladiator:
            drawBareFoot(cr, s);
            strap(cr, ax - 26, ax + 26, 18, 8, c1);
            strap(cr, ax - 22, ax + 22, 40, 8, c1);
            // The centre strap runs from the toe strap up to ankle height. The lacing in drawShaft
            // starts 6 below the ankle, so the two overlap when the sandal also has a shaft.
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    cairo_move_to(k, ax, 18);
                    cairo_line_to(k, ax, A.y);
                },
                c1, 7);
            sole(cr, ax, 30, -3, 8, d.c2);
            break;
        case Shoe::Pump:
        case Shoe::Stiletto:
            drawBareFoot(cr, s);
            shape(
                cr,
                [=](cairo_t* k) {
                    // Unlike shoeBlob, the middle of the opening dips, to 26 against 34 at the
                    // sides, which leaves the instep bare. The toe reaches down to -8, below the
                    // ground line the flat shoes keep to.
                    blob(k, {{ax - 26, 34}, {ax - 29, 14}, {ax, -8}, {ax + 29, 14}, {ax + 26, 34}, {ax, 26}},
                         0.7);
                },
                Look{c1, d.motif, 6, 4, 0.5});
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    // The sign puts the heel on opposite sides for left and right, so the pair is
                    // mirrored. It is drawn after the upper and starts at height 20, inside the
                    // upper's height range, so it looks attached.
                    cairo_move_to(k, ax + sg * 28, 20);
                    cairo_line_to(k, ax + sg * 30, -6);
                },
                darker(c1, 0.3), 6);
            // Centred on A.x rather than ax, because it circles the ankle and not the shifted
            // shoe.
            if (d.type == Shoe::Stiletto) strap(cr, A.x - 18, A.x + 18, A.y - 4, 7, c1);
            break;
        case Shoe::StrappyHeel:
            drawBareFoot(cr, s);
            for (double y : {14.0, 30.0}) strap(cr, ax - 26, ax + 26, y, 7, c1);
            strap(cr, A.x - 18, A.x + 18, A.y - 6, 7, c1);
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    // The line links the upper toe strap at 30 to the ankle strap, moving back
                    // from the shoe's centre to the ankle's on the way.
                    cairo_move_to(k, ax, 30);
                    cairo_line_to(k, A.x, A.y - 6);
                },
                c1, 5);
            sparkleAt(cr, ax - 8, 32, 9, d.c2);
            sparkleAt(cr, ax + 12, 14, 6, d.c2);
            break;
        case Shoe::SockSandal:
            // The sock is drawn in place of a bare foot, in the c3 that drawShaft uses for the
            // part above the ankle. The three straps then lie over it.
            shoeBlob(cr, ax, 19, 29, A.y + 8, 3, Look{d.c3, nullptr, 5, 3.5, 0.2});
            strap(cr, ax - 28, ax + 28, 22, 12, c1);
            strap(cr, ax - 24, ax + 24, 46, 12, c1);
            strap(cr, A.x - 20, A.x + 20, A.y - 4, 10, c1);
            sole(cr, ax, 31, -4, 12, d.c2);
            break;
        case Shoe::Clown: {
            // The big toe is centred 26 further out than the opening, which stays at ax. With a
            // sign of +1 the toe spans ax - 40 to ax + 94 while the ankle hole stays 40 wide, so
            // the foot still fits the leg. The sole follows cx and the bow follows ax.
            double cx = ax + sg * 26;
            drawBareFoot(cr, s);
            shape(
                cr,
                [=](cairo_t* k) {
                    blob(k,
                         {{ax - 20, 60},
                          {cx - 66, 34},
                          {cx - 60, 4},
                          {cx, -2},
                          {cx + 64, 4},
                          {cx + 68, 34},
                          {ax + 20, 60}},
                         0.9);
                },
                Look{c1, nullptr, 9, 4.5, 0.5});
            sole(cr, cx, 64, -4, 12, d.c2);
            bowAt(cr, ax, 48, 20, d.c3);
            break;
        }
        case Shoe::Clog:
            drawBareFoot(cr, s);
            shoeBlob(cr, ax, 30, 32, 50, 12, l1);
            sole(cr, ax, 33, 0, 16, d.c2, stripes(darker(d.c2, 0.2), 7, 2));
            for (int i = -1; i <= 1; ++i)
                shape(
                    cr, [=](cairo_t* k) { ellipse(k, ax + i * 12, 32, 4, 4); }, d.c3, nullptr, 1);
            break;
        case Shoe::Elf: {
            shape(
                cr,
                [=](cairo_t* k) {
                    // Each offset is multiplied by sg, so the whole outline flips for the other
                    // foot. It starts at the heel side of the opening, goes along the ground,
                    // curls up to a tip 80 out and 44 high, and comes back over the instep. The
                    // opening is at A.y + 8, like that of the sneakers.
                    blob(k,
                         {{ax - sg * 24, A.y + 8},
                          {ax - sg * 28, 24},
                          {ax - sg * 18, 2},
                          {ax + sg * 20, 2},
                          {ax + sg * 58, 14},
                          {ax + sg * 80, 44},
                          {ax + sg * 70, 52},
                          {ax + sg * 46, 34},
                          {ax + sg * 24, 40},
                          {ax + sg * 22, A.y + 8}},
                         0.7);
                },
                l1);
            // The bobble at 76 out and 56 high sits just above the curled tip and follows the same
            // sign. The sole below covers only 26 to each side, so the tip stays clear of it.
            shape(
                cr, [=](cairo_t* k) { ellipse(k, ax + sg * 76, 56, 9, 9); }, Look{d.c3, nullptr, 3, 2, 0.6});
            sole(cr, ax, 26, -2, 8, darker(c1, 0.35));
            break;
        }
    }
}

// Paints what covers the shin: socks, crossed lacing or a boot shaft. shoeParts adds this part
// only for a positive shaft. That value is the height of the top edge, not a length, so it has to
// lie above the ankle.
void drawShaft(cairo_t* cr, const ShoeDef& d, Side s) {
    Col c1 = (s == R && d.other.a > 0) ? d.other : d.c1;
    // Starting 6 below the ankle makes the shaft overlap the shoe, whose upper ends at A.y + 8 or
    // higher for most types with one, so no gap opens at the joint.
    double top = d.shaft, bottom = kAnkle[s].y - 6;
    switch (d.type) {
        case Shoe::SockSandal:
        case Shoe::DadSneaker:
        case Shoe::Hiker:
        case Shoe::MaryJane:
        case Shoe::Flat:
            // Socks stand 3 off the skin, boots in the default case 7. The colour is c3, matching
            // the sock foot in drawShoe.
            shaftShape(cr, s, top, bottom, 3, Look{d.c3, nullptr, 5, 3.5, 0.25});
            if (d.type == Shoe::MaryJane || d.type == Shoe::Flat) {
                P m = shinAt(s, top);
                // The frill goes 8 past the leg on each side, 5 beyond the sock's edge, so it
                // hides the cut top.
                ruffle(cr, {m.x - shinHalf(s, top) - 8, top}, {m.x + shinHalf(s, top) + 8, top}, 10,
                       hex(0xffffff));
            } else {
                // Two bands, 12 and 26 below the top edge. They stop 2 outside the leg, just
                // inside the sock's 3. m and the width are worked out for each band, as the leg
                // both leans and tapers.
                for (double y : {top - 12, top - 26}) {
                    P m = shinAt(s, y);
                    strokeLine(
                        cr,
                        [=](cairo_t* k) {
                            cairo_move_to(k, m.x - shinHalf(s, y) - 2, y);
                            cairo_line_to(k, m.x + shinHalf(s, y) + 2, y);
                        },
                        d.type == Shoe::Hiker ? darker(d.c3, 0.25) : d.c2, 6);
                }
            }
            break;
        case Shoe::Gladiator:
        case Shoe::Espadrille: {
            // The gladiator follows the odd pair colour, as its foot straps do. The espadrille
            // keeps c1 for its ribbons on both legs.
            Col c = d.type == Shoe::Gladiator ? c1 : d.c1;
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    // Each step draws an X 34 high. Its upper ends use the same centre and width
                    // formulas as the lower ends of the next X, so the ribbons run on without a
                    // break. Only the start of a cross is tested against top, so the last one can
                    // end almost 34 above it.
                    for (double y = bottom; y < top; y += 34) {
                        P a = shinAt(s, y), b = shinAt(s, y + 34);
                        double wa = shinHalf(s, y) + 2, wb = shinHalf(s, y + 34) + 2;
                        cairo_move_to(k, a.x - wa, y);
                        cairo_line_to(k, b.x + wb, y + 34);
                        cairo_move_to(k, a.x + wa, y);
                        cairo_line_to(k, b.x - wb, y + 34);
                    }
                },
                c, 6);
            break;
        }
        // Takes each type not listed above, so a sneaker or slipper given a shaft is drawn as a
        // boot. Another type meant to have a sock needs its own case.
        default: {
            Look l{c1, d.motif, 7, 4, 0.4};
            shaftShape(cr, s, top, bottom, 7, l);
            if (d.type == Shoe::FurBoot) {
                P m = shinAt(s, top);
                // The fur reaches 3 past the shaft, which stands 7 off the leg. An unset c2, with
                // zero alpha, falls back to a warm white rather than lightening a colour that was
                // never chosen.
                double w = shinHalf(s, top) + 10;
                fluff(cr, {m.x - w, top}, {m.x + w, top}, 14,
                      d.c2.a > 0 ? lighter(d.c2, 0.6) : hex(0xfbf7f2));
                // The two pompoms are optional and depend on c3 being visible. They hang at 30 and
                // 36 below the top, 8 to either side of the leg's centre, so they overlap
                // unevenly.
                if (d.c3.a > 0) {
                    shape(
                        cr, [=](cairo_t* k) { ellipse(k, m.x + 8, top - 30, 11, 11); }, d.c3, nullptr, 3);
                    shape(
                        cr, [=](cairo_t* k) { ellipse(k, m.x - 8, top - 36, 11, 11); }, d.c3, nullptr, 3);
                }
            } else {
                P m = shinAt(s, top);
                // A cuff from top - 10 to top + 2, reaching 1 beyond the shaft on each side, so it
                // covers the whole upper edge.
                double w = shinHalf(s, top) + 8;
                strap(cr, m.x - w, m.x + w, top - 4, 12, darker(c1, 0.12));
            }
            break;
        }
    }
}
}  // namespace

// Returns two parts, or four when there is a shaft. For tag "7" the left leg yields
// character/shoe7_shin_l and character/shoe7_l. Within a leg the shin comes before the foot.
std::vector<Part> shoeParts(const std::string& tag, const ShoeDef& d) {
    std::vector<Part> parts;
    const char* sn[] = {"l", "r"};
    for (int s = 0; s < 2; ++s) {
        // The cast depends on Side counting left as 0 and right as 1, the same order as the "l"
        // and "r" names. If they disagreed, a shoe would be drawn for one leg and hung on the
        // other.
        Side sd = static_cast<Side>(s);
        if (d.shaft > 0)
            parts.push_back({std::string("shoe_shin_") + sn[s], std::string("shoe_shin_") + sn[s],
                             std::string("shin_") + sn[s], "character/shoe" + tag + "_shin_" + sn[s],
                             [d, sd](cairo_t* cr) { drawShaft(cr, d, sd); }});
        // The lambda keeps its own copy of the definition, so a part can be drawn after the
        // caller's ShoeDef is gone. Capturing d by reference would leave it dangling.
        parts.push_back({std::string("foot_") + sn[s], std::string("foot_") + sn[s],
                         std::string("foot_") + sn[s], "character/shoe" + tag + "_" + sn[s],
                         [d, sd](cairo_t* cr) { drawShoe(cr, d, sd); }});
    }
    return parts;
}

// ------------------------------------------------------------------ accessories

namespace {
// Places n + 1 beads from the first point to the last. Beads are spread evenly by point number
// rather than by length, so they crowd where the points are close. It needs n of at least 1 and at
// least two points, since both the division and c.size() - 2 depend on that.
void pearlArc(cairo_t* cr, const std::vector<P>& c, int n, double r, Col col) {
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n * (c.size() - 1);
        // The cap matters for the last bead. With 5 points and n = 12, bead 3 has t = 1 and lands
        // on point 1, while bead 12 has t = 4, which would read past the end; capped to segment 3
        // with fraction 1 it lands on point 4.
        size_t k = std::min(static_cast<size_t>(t), c.size() - 2);
        P p = lerp(c[k], c[k + 1], t - double(k));
        shape(
            cr, [=](cairo_t* q) { ellipse(q, p.x, p.y, r, r); }, Look{col, nullptr, r * 0.4, 1.5, 0.7});
    }
}

// A butterfly around (x, y) with s as its scale. For each side k mirrors both the offset and the
// tilt of a large lobe in a and a smaller one in b. The body line comes last, so it covers the
// seam where the two sides meet.
void wing(cairo_t* cr, double x, double y, double s, Col a, Col b) {
    for (int k = -1; k <= 1; k += 2) {
        shape(
            cr, [=](cairo_t* q) { ellipse(q, x + k * s * 0.55, y + s * 0.25, s * 0.55, s * 0.42, k * 25); },
            Look{a, nullptr, 3, 2, 0.5});
        shape(
            cr, [=](cairo_t* q) { ellipse(q, x + k * s * 0.42, y - s * 0.3, s * 0.36, s * 0.3, -k * 25); },
            Look{b, nullptr, 2, 2, 0.5});
    }
    strokeLine(
        cr,
        [=](cairo_t* q) {
            cairo_move_to(q, x, y + s * 0.45);
            cairo_line_to(q, x, y - s * 0.5);
        },
        darker(a, 0.5), 3);
}

void sakura(cairo_t* cr, double x, double y, double r, Col petal, Col centre) {
    shape(
        cr,
        [=](cairo_t* q) {
            for (int i = 0; i < 5; ++i) {
                // The first petal points straight up and the others follow 72 degrees apart. The
                // angle is needed in radians for the position and again in degrees for the tilt of
                // the petal. Centres lie at 0.55 r with a half length of 0.5 r, so a flower
                // reaches slightly beyond r.
                double a = (90 + i * 72) * kDeg;
                ellipse(q, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.5, r * 0.38,
                        90 + i * 72);
            }
        },
        Look{petal, nullptr, 3, 2.5, 0.4});
    // The centre follows the petals because it covers the place where they run together.
    shape(
        cr, [=](cairo_t* q) { ellipse(q, x, y, r * 0.2, r * 0.2); }, centre, nullptr, 1);
}

// Heights grow upward, so the dome peaks at y + r and the widest part lies at y - 0.6 r. Shading
// depth scales with r, but outline and line widths are fixed, so small bells look relatively
// heavier.
void bell(cairo_t* cr, double x, double y, double r) {
    shape(
        cr,
        [=](cairo_t* q) {
            blob(q,
                 {{x - r, y - r * 0.6},
                  {x - r * 0.7, y + r * 0.5},
                  {x, y + r},
                  {x + r * 0.7, y + r * 0.5},
                  {x + r, y - r * 0.6}},
                 0.9);
        },
        Look{hex(0xf2c23a), nullptr, r * 0.3, 2.5, 0.6});
    strokeLine(
        cr,
        [=](cairo_t* q) {
            cairo_move_to(q, x - r * 0.5, y - r * 0.2);
            cairo_line_to(q, x + r * 0.5, y - r * 0.2);
        },
        hex(0x9a6a10), 2);
}

}  // namespace

// Draws one accessory at fixed coordinates in the same upward space as the shoes: hand items lie
// at about 150 to 600, neck pieces around 800 and hats above 1000. Only the two earring types
// move, by a.spread. What c1, c2 and c3 colour differs from case to case, and in each case the
// later shapes lie on top.
void drawAcc(cairo_t* cr, const AccDef& a) {
    Col c1 = a.c1, c2 = a.c2, c3 = a.c3;
    switch (a.type) {
        case Acc::Bag:
            // The strap ends at 392 and the bag's top edge is 300 + 96 = 396, so the body drawn
            // next hides both ends. The flap then covers 360 to 396, flush with that edge.
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{92, 392}, {104, 440}, {122, 452}, {140, 440}, {152, 392}});
                },
                c2, 7);
            shape(
                cr, [](cairo_t* k) { rrect(k, 74, 300, 100, 96, 16); }, Look{c1, a.motif, 8, 4, 0.3});
            shape(
                cr, [](cairo_t* k) { rrect(k, 74, 360, 100, 36, 14); }, Look{c3, nullptr, 4, 3, 0.3});
            break;
        case Acc::Handbag:
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{98, 384}, {104, 430}, {121, 442}, {138, 430}, {144, 384}});
                },
                darker(c1, 0.2), 8);
            shape(
                cr,
                [](cairo_t* k) {
                    poly(k, {{78, 300}, {164, 300}, {154, 386}, {88, 386}});
                },
                Look{c1, nullptr, 8, 4, 0.45});
            shape(
                cr,
                [](cairo_t* k) {
                    poly(k, {{86, 386}, {156, 386}, {150, 352}, {92, 352}});
                },
                Look{darker(c1, 0.1), nullptr, 4, 3, 0.3});
            // The clasp spans 344 to 358, across the flap's lower edge at 352, so it seems to hold
            // the flap shut. It has to come after both.
            shape(
                cr, [](cairo_t* k) { rrect(k, 112, 344, 18, 14, 3); }, Look{c2, nullptr, 2, 2, 0.6});
            break;
        case Acc::Clutch:
            shape(
                cr, [](cairo_t* k) { rrect(k, 64, 418, 116, 58, 10); }, Look{c1, a.motif, 6, 4, 0.5});
            // The flap hangs from the top edge, 418 + 58 = 476, with its point at x = 122, the
            // middle of the 116 wide body that starts at 64.
            shape(
                cr,
                [](cairo_t* k) {
                    poly(k, {{66, 476}, {178, 476}, {122, 440}});
                },
                Look{c2, nullptr, 3, 3, 0.5});
            sparkleAt(cr, 86, 466, 12, hex(0xffffff));
            sparkleAt(cr, 160, 430, 9, hex(0xffffff));
            break;
        case Acc::CandyCane:
            shape(
                cr,
                [](cairo_t* k) {
                    // The hook is half a ring: the outer arc goes over the top at radius 38 and
                    // the inner one comes back at 12. The shaft fits its left end exactly, from
                    // 150 - 38 = 112 to 150 - 12 = 138 and up to 560, so moving the ring means
                    // moving the rectangle too. The new sub path stops cairo joining the arc to an
                    // earlier point.
                    cairo_new_sub_path(k);
                    cairo_arc_negative(k, 150, 560, 38, 180 * kDeg, 0);
                    cairo_arc(k, 150, 560, 12, 0, 180 * kDeg);
                    cairo_close_path(k);
                    cairo_rectangle(k, 112, 150, 26, 410);
                },
                Look{c1, stripes(c2, 26, 12, 35), 5, 3.5, 0.5});
            break;
        case Acc::FlowerClip:
            for (int i = 0; i < 3; ++i) {
                // The middle flower is pulled in by 8 and raised by 20, so the three form a
                // cluster and not a row: (62, 1064), (76, 1078) and (106, 1052). Each leaf is
                // drawn before its own flower and peeps out from behind it.
                double x = 62 + i * 22 - (i == 1 ? 8 : 0), y = 1064 + (i == 1 ? 20 : 0) - i * 6;
                shape(
                    cr, [=](cairo_t* k) { ellipse(k, x + 14, y - 12, 14, 6, -30); }, c3, nullptr, 2);
                sakura(cr, x, y, 22, i == 1 ? c2 : c1, hex(0xf0c040));
            }
            break;
        case Acc::ShellNecklace:
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{-30, 846}, {-20, 808}, {0, 796}, {20, 808}, {30, 846}});
                },
                c2, 2.5);
            // Uses the same five points as the string, so the two lists must be changed together.
            // The beads follow straight lines between the points, close to the smooth curve. With
            // n = 12 there are 13 of them, one on each end.
            pearlArc(cr, {{-30, 846}, {-20, 808}, {0, 796}, {20, 808}, {30, 846}}, 12, 4.5, hex(0xfff8f0));
            shape(
                cr, [](cairo_t* k) { star(k, 0, 776, 20, 5, 0.5); }, Look{c1, nullptr, 4, 3, 0.4});
            break;
        case Acc::ReadingGlasses:
            for (int s = -1; s <= 1; s += 2) {
                shape(
                    cr,
                    [=](cairo_t* k) {
                        cairo_new_sub_path(k);
                        // With heights growing upward, 180 to 360 degrees is the lower half of the
                        // circle, and closing the path draws the flat upper edge of a half-moon
                        // lens. The glass is filled first so that the rim, drawn from the same
                        // arc, stays crisp over it.
                        cairo_arc(k, s * 40, 946, 25, 180 * kDeg, 360 * kDeg);
                        cairo_close_path(k);
                    },
                    Look{Col{0.85, 0.95, 1, 0.35}, nullptr, 0, 0, 0.0, false});
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_new_sub_path(k);
                        cairo_arc(k, s * 40, 946, 25, 180 * kDeg, 360 * kDeg);
                        cairo_close_path(k);
                        // The side arm starts at the rim's outer end, 40 + 25 = 65. The bridge
                        // further down spans -15 to 15, the inner ends at 40 - 25. Changing the
                        // lens radius or spacing affects both.
                        cairo_move_to(k, s * 65, 946);
                        cairo_line_to(k, s * 98, 956);
                    },
                    c1, 8);
            }
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{-15, 946}, {0, 952}, {15, 946}});
                },
                c1, 6);
            strokeLine(
                cr,
                [](cairo_t* k) {
                    // The cord begins near the ends of the side arms at 98 and falls behind the
                    // cheeks to 50 on each side.
                    curve(k, {{-98, 954}, {-86, 900}, {-50, 860}});
                    curve(k, {{98, 954}, {86, 900}, {50, 860}});
                },
                c2, 4);
            break;
        case Acc::Cap:
            shape(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    // Half a circle above 1030, so the crown peaks at 1030 + 112 = 1142; the seam
                    // below runs from just under that to just above the base. The peak of the cap
                    // is drawn afterwards and covers the flat lower edge.
                    cairo_arc(k, 0, 1030, 112, 0, 180 * kDeg);
                    cairo_close_path(k);
                },
                Look{c1, nullptr, 10, 4, 0.35});
            strokeLine(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 0, 1140);
                    cairo_line_to(k, 0, 1032);
                },
                darker(c1, 0.3), 3);
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k,
                         {{-118, 1036},
                          {-60, 1050},
                          {60, 1050},
                          {118, 1036},
                          {90, 1004},
                          {0, 996},
                          {-90, 1004}},
                         0.8);
                },
                Look{c2, nullptr, 6, 4, 0.3});
            shape(
                cr, [](cairo_t* k) { star(k, -40, 1086, 22); }, Look{c3, nullptr, 3, 2.5, 0.5});
            break;
        case Acc::ConeHat:
            shape(
                cr, [](cairo_t* k) { rrect(k, -126, 1034, 252, 24, 6); }, Look{c3, nullptr, 4, 3.5, 0.2});
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{-100, 1054}, {-14, 1296}, {0, 1300}, {14, 1296}, {100, 1054}}, 0.25);
                },
                Look{c1, nullptr, 10, 4, 0.4});
            // The bands are wider than the cone, so they are clipped to it to get slanted ends.
            // The clip repeats the cone's points and tension, and must change with them. Save and
            // restore keep the clip from cutting whatever is drawn next.
            cairo_save(cr);
            blob(cr, {{-100, 1054}, {-14, 1296}, {0, 1300}, {14, 1296}, {100, 1054}}, 0.25);
            cairo_clip(cr);
            src(cr, c2);
            cairo_rectangle(cr, -120, 1110, 240, 32);
            cairo_rectangle(cr, -120, 1190, 240, 26);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case Acc::FeatherEarrings:
            for (int s = -1; s <= 1; s += 2) {
                // The pieces hang edge to edge: the hoop's lowest point is 926 - 12 = 914, where
                // the first bead sits, the three beads step down to 896, and with radius 4 the
                // last one ends at 892, where the feather begins.
                double x = s * a.spread;
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_new_sub_path(k);
                        cairo_arc(k, x, 926, 12, 0, 6.2832);
                    },
                    c3, 3);
                pearlArc(cr, {{x, 914}, {x, 896}}, 2, 4, c2);
                shape(
                    cr,
                    [=](cairo_t* k) {
                        blob(k,
                             {{x, 892}, {x + 11, 860}, {x + 6, 822}, {x, 808}, {x - 6, 822}, {x - 11, 860}},
                             0.9);
                    },
                    Look{c1, stripes(darker(c1, 0.2), 7, 2, 40), 4, 3, 0.3});
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_move_to(k, x, 892);
                        cairo_line_to(k, x, 812);
                    },
                    darker(c1, 0.4), 2);
            }
            break;
        case Acc::BucketHat:
            // The brim goes down first and the crown over it, so the crown's base at 1030 hides
            // the brim's inner part. The two stitched lines then follow the crown's foot and the
            // brim.
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k,
                         {{-150, 1000},
                          {-110, 1050},
                          {0, 1060},
                          {110, 1050},
                          {150, 1000},
                          {110, 1020},
                          {0, 1024},
                          {-110, 1020}},
                         0.8);
                },
                Look{darker(c1, 0.06), nullptr, 6, 4, 0.2});
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{-112, 1030}, {-84, 1130}, {0, 1142}, {84, 1130}, {112, 1030}, {0, 1040}}, 0.6);
                },
                Look{c1, nullptr, 10, 4, 0.3});
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{-108, 1048}, {0, 1058}, {108, 1048}});
                    curve(k, {{-130, 1016}, {0, 1036}, {130, 1016}});
                },
                c2, 2.5);
            if (a.props) {  // fishing lures dangling off the brim, right in front of the eyes
                const double xs[] = {-120, -62, 70, 128};
                for (int i = 0; i < 4; ++i) {
                    // Odd lures hang 12 lower, so y alternates between 1006 and 994. All pieces of
                    // a lure are relative to y: the line goes down to y - 22, the body from y - 20
                    // to y - 58, and the hook hangs from the body's lower tip.
                    double x = xs[i], y = 1006 - (i % 2) * 12;
                    strokeLine(
                        cr,
                        [=](cairo_t* k) {
                            cairo_move_to(k, x, y + 14);
                            cairo_line_to(k, x, y - 22);
                        },
                        hex(0x8a8a96), 2.5);
                    shape(
                        cr,
                        [=](cairo_t* k) {
                            blob(k, {{x, y - 20}, {x + 11, y - 34}, {x, y - 58}, {x - 11, y - 34}}, 0.9);
                        },
                        Look{i % 2 ? c3 : hex(0xff3a8a), stripes(hex(0xffffff), 10, 3), 3, 2.5, 0.5});
                    strokeLine(
                        cr,
                        [=](cairo_t* k) {
                            curve(k, {{x, y - 58}, {x + 2, y - 70}, {x + 9, y - 66}});
                        },
                        hex(0x8a8a96), 3);
                }
            }
            break;
        case Acc::Butterflies: {
            P ps[] = {{-74, 1070}, {-22, 1100}, {40, 1094}, {88, 1046}};
            for (int i = 0; i < 4; ++i) {
                // Large lobes alternate, starting with c2, while the small ones stay in c3. A
                // sparkle sits up and to the right of each butterfly.
                wing(cr, ps[i].x, ps[i].y, 26, i % 2 ? c1 : c2, c3);
                sparkleAt(cr, ps[i].x + 20, ps[i].y + 18, 8, hex(0xffffff));
            }
            break;
        }
        case Acc::StrawHat:
            shape(
                cr, [](cairo_t* k) { ellipse(k, 0, 1060, 196, 42); },
                Look{c1, knit(darker(c1, 0.2), 14), 8, 4, 0.3});
            // The crown has its flat base at 1070 and radius 104. The ribbon below is therefore
            // 208 wide and starts at 1068, which covers the join with the brim. The flowers come
            // last, on the ribbon.
            shape(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_arc(k, 0, 1070, 104, 0, 180 * kDeg);
                    cairo_close_path(k);
                },
                Look{c1, knit(darker(c1, 0.2), 14), 10, 4, 0.3});
            shape(
                cr, [](cairo_t* k) { rrect(k, -104, 1068, 208, 26, 6); }, Look{c2, nullptr, 4, 3, 0.3});
            sakura(cr, 70, 1084, 20, c3, hex(0xf0c040));
            sakura(cr, 96, 1072, 16, hex(0xffffff), hex(0xf0c040));
            break;
        case Acc::BowTie:
            for (int s = -1; s <= 1; s += 2)
                shape(
                    cr,
                    [=](cairo_t* k) {
                        // The .0 is needed: s is an int, and an int product that is not a constant
                        // may not be narrowed to double inside braces. The same holds for the
                        // other brace lists below that multiply by a loop counter.
                        blob(k, {{0, 848}, {s * 70.0, 886}, {s * 84.0, 846}, {s * 70.0, 808}}, 0.6);
                    },
                    Look{c1, a.motif, 8, 4, 0.4});
            shape(
                cr, [](cairo_t* k) { ellipse(k, 0, 848, 16, 20); }, Look{c2, nullptr, 4, 3, 0.4});
            break;
        case Acc::StarEarrings:
            for (int s = -1; s <= 1; s += 2) {
                double x = s * a.spread;
                shape(
                    cr, [=](cairo_t* k) { ellipse(k, x, 938, 6, 6); }, Look{c1, nullptr, 2, 1.5, 0.6});
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_move_to(k, x, 932);
                        // The link leans 2 outward on each side, and the star is centred on its
                        // shifted end. The sparkle's extra 14 is not mirrored, so it sits to the
                        // right of both stars.
                        cairo_line_to(k, x + s * 2, 900);
                    },
                    c1, 3);
                shape(
                    cr, [=](cairo_t* k) { star(k, x + s * 2, 880, 26, 5, 0.48); },
                    Look{c1, nullptr, 5, 3.5, 0.6});
                sparkleAt(cr, x + s * 2 + 14, 900, 9, c2);
            }
            break;
        case Acc::Earmuffs:
            shape(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    // The outer arc runs from 8 to 172 degrees and the inner one back again, which
                    // closes into a band 126 - 114 = 12 thick. Running both the same way would
                    // send a line across the head.
                    cairo_arc(k, 0, 975, 126, 8 * kDeg, 172 * kDeg);
                    cairo_arc_negative(k, 0, 975, 114, 172 * kDeg, 8 * kDeg);
                    cairo_close_path(k);
                },
                Look{c2, nullptr, 4, 3, 0.4});
            for (int s = -1; s <= 1; s += 2)
                shape(
                    cr,
                    [s](cairo_t* k) {
                        std::vector<P> pts;
                        for (int i = 0; i < 16; ++i) {
                            // Sixteen points, 22.5 degrees apart, alternate between radius 40 and
                            // 34, which gives the cups a fluffy edge. They are drawn after the
                            // band to cover its ends.
                            double a = i * 22.5 * kDeg, r = (i % 2) ? 34 : 40;
                            pts.push_back({s * 112.0 + std::cos(a) * r, 962 + std::sin(a) * r});
                        }
                        blob(k, pts, 0.9);
                    },
                    Look{c1, nullptr, 9, 4, 0.35});
            break;
        case Acc::Hairnet: {
            // The order matters, as the hem further down picks points by index. Entries 0 to 8 go
            // from the left temple over the top to the right temple, and 9 to 13 come back along
            // the hairline.
            std::vector<P> net{{-118, 960}, {-130, 1060}, {-112, 1180}, {-64, 1250}, {0, 1264},
                               {64, 1250},  {112, 1180},  {130, 1060},  {118, 960},  {98, 992},
                               {60, 1034},  {0, 1046},    {-60, 1034},  {-98, 992}};
            // A faint fill and a mesh are laid inside the outline by clipping. Each start on the
            // line at 940 sends one thread up to the right and one up to the left, 330 across for
            // 330 up, so they cross as diamonds. All are gathered into one path and stroked
            // together.
            cairo_save(cr);
            blob(cr, net, 0.8);
            cairo_clip(cr);
            cairo_set_source_rgba(cr, c1.r, c1.g, c1.b, 0.35);
            cairo_paint(cr);
            src(cr, c1, 0.9);
            cairo_set_line_width(cr, 3.5);
            for (double x = -300; x < 300; x += 20) {
                cairo_move_to(cr, x, 940);
                cairo_line_to(cr, x + 330, 1270);
                cairo_move_to(cr, x, 940);
                cairo_line_to(cr, x - 330, 1270);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            // Drawn after the restore, so the clip does not shave off half of the thick hem. The
            // indices walk the hairline from left temple to right: 0, then 13 down to 8.
            strokeLine(
                cr,
                [&](cairo_t* k) {
                    curve(k, {net[0], net[13], net[12], net[11], net[10], net[9], net[8]});
                },
                c2, 10);
            break;
        }
        case Acc::Bandana:
            shape(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    // The outer edge covers 20 to 160 degrees but the inner one only 155 to 25, so
                    // the ends are cut at a slant. The two tails follow on the right, and the knot
                    // comes last to hide where they start.
                    cairo_arc(k, 0, 990, 118, 20 * kDeg, 160 * kDeg);
                    cairo_arc_negative(k, 0, 990, 96, 155 * kDeg, 25 * kDeg);
                    cairo_close_path(k);
                },
                Look{c1, dots(c2, 16, 3), 6, 4, 0.3});
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{96, 1070}, {140, 1096}, {150, 1060}, {120, 1040}}, 0.8);
                },
                Look{c1, dots(c2, 16, 3), 5, 3.5, 0.3});
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{100, 1060}, {150, 1030}, {134, 1004}, {108, 1040}}, 0.8);
                },
                Look{c1, dots(c2, 16, 3), 5, 3.5, 0.3});
            shape(
                cr, [](cairo_t* k) { ellipse(k, 104, 1056, 14, 14); }, darker(c1, 0.1), nullptr, 3);
            break;
        case Acc::PithHelmet:
            shape(
                cr, [](cairo_t* k) { ellipse(k, 0, 1036, 158, 26); },
                Look{darker(c1, 0.05), nullptr, 6, 4, 0.2});
            // The dome has radius 122 about height 1040, which fixes its neighbours: the band is 2
            // * 122 = 244 wide and starts at 1040, and the button at 1166 sits just above the top
            // at 1162.
            shape(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_arc(k, 0, 1040, 122, 0, 180 * kDeg);
                    cairo_close_path(k);
                },
                Look{c1, nullptr, 12, 4, 0.4});
            shape(
                cr, [](cairo_t* k) { rrect(k, -122, 1040, 244, 28, 5); }, Look{c2, a.motif, 4, 3, 0.2});
            shape(
                cr, [](cairo_t* k) { ellipse(k, 0, 1166, 14, 10); }, c1, nullptr, 3);
            if (a.props) {  // a feather-duster plume and a toy parrot, for the expedition
                // Five plumes fan out from one point above the button, their tips 44 apart. For i
                // = -1 the remainder is -1, which still counts as true, so the colours alternate
                // evenly on both sides.
                for (int i = -2; i <= 2; ++i)
                    shape(
                        cr,
                        [=](cairo_t* k) {
                            ribbon(k, {{0, 1168}, {i * 22.0, 1230}, {i * 44.0, 1280}}, 9, 14);
                        },
                        Look{i % 2 ? hex(0xff3aa0) : hex(0x3ad0f0), nullptr, 4, 3, 0.3});
                shape(
                    cr,
                    [](cairo_t* k) {
                        blob(k, {{60, 1130}, {92, 1168}, {124, 1160}, {118, 1118}, {96, 1090}, {70, 1100}},
                             0.9);
                    },
                    Look{hex(0x3ac04a), nullptr, 5, 3.5, 0.4});
                shape(
                    cr,
                    [](cairo_t* k) {
                        poly(k, {{118, 1150}, {142, 1140}, {120, 1130}});
                    },
                    Look{hex(0xffc020), nullptr, 2, 2, 0.4});
                shape(
                    cr, [](cairo_t* k) { ellipse(k, 106, 1150, 5, 5); },
                    Look{hex(0x202020), nullptr, 0, 0, 0.0, false});
                shape(
                    cr,
                    [](cairo_t* k) {
                        ribbon(k, {{72, 1098}, {56, 1060}, {48, 1030}}, 10, 4);
                    },
                    Look{hex(0xe8302a), nullptr, 3, 3, 0.3});
            }
            break;
        case Acc::MoonNecklace:
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{-28, 848}, {-18, 806}, {0, 792}, {18, 806}, {28, 848}});
                },
                c2, 2.5);
            shape(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_arc(k, 0, 768, 24, 0, 6.2832);
                    // Without a new sub path cairo would join the end of the first circle to the
                    // start of the second with a straight line.
                    cairo_new_sub_path(k);
                    cairo_arc_negative(k, 10, 774, 20, 6.2832, 0);
                },
                Look{c1, nullptr, 4, 3, 0.6});
            shape(
                cr, [](cairo_t* k) { star(k, 14, 760, 8); }, Look{c2, nullptr, 1, 1.5, 0.6});
            sparkleAt(cr, -24, 790, 8, hex(0xffffff));
            break;
        case Acc::ElfHat:
            // a long green point flopping to one side, a bell at its tip, a striped cuff
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k,
                         {{-112, 1046},
                          {-86, 1150},
                          {-10, 1236},
                          {90, 1300},
                          {170, 1296},
                          {188, 1262},
                          {120, 1250},
                          {60, 1190},
                          {112, 1046}},
                         0.6);
                },
                Look{c2, nullptr, 10, 4, 0.35});
            // The cuff covers 1030 to 1070 and so hides the hat's base at 1046. Here c2 colours
            // the hat and c1 the cuff. The bell afterwards hangs just outside the tip at (188,
            // 1262).
            shape(
                cr, [](cairo_t* k) { rrect(k, -124, 1030, 248, 40, 16); },
                Look{c1, stripes(hex(0xffffff), 30, 13, 60), 5, 4, 0.3});
            bell(cr, 192, 1266, 20);
            shape(
                cr,
                [](cairo_t* k) {
                    ellipse(k, -52, 1120, 12, 12);
                    ellipse(k, 10, 1190, 10, 10);
                },
                Look{hex(0xf3c43a), nullptr, 3, 2, 0.6});
            break;
        case Acc::BumBag:
            // The belt goes first so that the pouch covers its middle. The zip line and its tab
            // are placed on the pouch and have to follow it.
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{-104, 650}, {-40, 630}, {40, 612}, {106, 600}});
                },
                c2, 12);
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{-50, 636}, {52, 636}, {64, 596}, {40, 572}, {-40, 572}, {-64, 596}}, 0.8);
                },
                Look{c1, nullptr, 8, 4, 0.55});
            strokeLine(
                cr,
                [](cairo_t* k) {
                    curve(k, {{-44, 620}, {0, 626}, {44, 620}});
                },
                c3, 4);
            shape(
                cr, [](cairo_t* k) { rrect(k, 36, 612, 10, 20, 3); }, c3, nullptr, 2);
            if (a.props) {  // and a huge holiday camera on a strap round the neck
                // The neck strap ends at 730, behind the camera body, which spans 676 to 750 and
                // is drawn over it. The lens rings share one centre and go from large to small,
                // since each would hide a smaller one drawn before it.
                strokeLine(
                    cr,
                    [](cairo_t* k) {
                        curve(k, {{-40, 846}, {-62, 780}, {-40, 730}});
                        curve(k, {{40, 846}, {62, 780}, {40, 730}});
                    },
                    hex(0x2a2a30), 6);
                shape(
                    cr, [](cairo_t* k) { rrect(k, -56, 676, 112, 74, 12); },
                    Look{hex(0x3a3a44), nullptr, 6, 4, 0.4});
                shape(
                    cr, [](cairo_t* k) { rrect(k, -40, 744, 34, 14, 4); },
                    Look{hex(0x3a3a44), nullptr, 3, 3, 0.3});
                shape(
                    cr, [](cairo_t* k) { ellipse(k, 6, 712, 30, 30); },
                    Look{hex(0x22222a), nullptr, 5, 4, 0.5});
                shape(
                    cr, [](cairo_t* k) { ellipse(k, 6, 712, 18, 18); },
                    Look{hex(0x5a8ad0), nullptr, 4, 3, 0.8});
                shape(
                    cr, [](cairo_t* k) { ellipse(k, 40, 736, 7, 7); },
                    Look{hex(0xff4a4a), nullptr, 2, 2, 0.6});
            }
            break;
        case Acc::LaceBow: {
            // The bow sits off centre, and each piece is relative to this point, so moving it only
            // means changing x and y. Loops and tails all start here, and the knot is drawn last
            // over their meeting point.
            double x = 62, y = 1096;
            for (int s = -1; s <= 1; s += 2) {
                shape(
                    cr,
                    [=](cairo_t* k) {
                        blob(k, {{x, y}, {x + s * 62.0, y + 40}, {x + s * 74.0, y}, {x + s * 58.0, y - 30}},
                             0.7);
                    },
                    Look{c1, dots(c2, 12, 2.5), 6, 4, 0.3});
                shape(
                    cr,
                    [=](cairo_t* k) {
                        poly(k, {{x, y}, {x + s * 26.0, y - 70}, {x + s * 10.0, y - 74}});
                    },
                    c1, nullptr, 3);
            }
            ruffle(cr, {x - 70, y - 6}, {x - 56, y - 34}, 8, hex(0xffffff));
            ruffle(cr, {x + 70, y - 6}, {x + 56, y - 34}, 8, hex(0xffffff));
            shape(
                cr, [=](cairo_t* k) { ellipse(k, x, y, 14, 16); }, c3, nullptr, 3);
            break;
        }
        case Acc::GoldNecklace:
            for (int row = 0; row < 3; ++row) {
                // Each row hangs 16 lower, but the ends stay at 848, so the chains share their
                // fastening and spread out below: their lowest points are 790, 774 and 758.
                double dy = row * 16;
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        curve(k, {{-32, 848}, {-24, 806 - dy}, {0, 790 - dy}, {24, 806 - dy}, {32, 848}});
                    },
                    c1, 4);
                for (int i = -2; i <= 2; ++i) {
                    // Stones rise by 5 for each step from the middle to follow the chain. In the
                    // first row they start at 792 in the centre and 802 at x = 24 on either side,
                    // each hanging 18 down. The middle row uses c2.
                    double x = i * 12, y = 792 - dy + std::abs(i) * 5;
                    shape(
                        cr,
                        [=](cairo_t* k) {
                            poly(k, {{x, y}, {x + 5, y - 9}, {x, y - 18}, {x - 5, y - 9}});
                        },
                        Look{row == 1 ? c2 : c1, nullptr, 2, 1.5, 0.7});
                }
            }
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{0, 760}, {12, 744}, {0, 720}, {-12, 744}}, 0.5);
                },
                Look{c2, nullptr, 3, 2, 0.8});
            sparkleAt(cr, -30, 800, 10, hex(0xffffff));
            sparkleAt(cr, 20, 740, 12, hex(0xffffff));
            break;
        case Acc::Tiara:
            shape(
                cr,
                [](cairo_t* k) {
                    std::vector<P> pts{{-92, 1050}};
                    for (int i = 0; i <= 8; ++i) {
                        // Even points are spikes and odd ones the dips between them. Spikes grow
                        // toward the middle: h is 30, 50, 70, 50, 30, and dips get 10. With the
                        // small drop of a tenth of |x| the centre tip lands at 1132 and its
                        // neighbours at 1108.
                        double x = -80 + i * 20, h = (i % 2 == 0) ? 30 + (4 - std::abs(i - 4)) * 10 : 10;
                        pts.push_back({x, 1062 + h - std::abs(x) * 0.1});
                    }
                    // The outline returns along the base, with the middle lifted to 1066 so the
                    // lower edge curves with the head.
                    pts.push_back({92, 1050});
                    pts.push_back({0, 1066});
                    poly(k, pts);
                },
                Look{c1, nullptr, 4, 3, 0.6});
            for (int i = -2; i <= 2; ++i)
                shape(
                    cr,
                    [=](cairo_t* k) {
                        // Gems sit 40 apart, below the spikes at x = 0, 40 and 80 on each side,
                        // and go down 8 per step like a shallow arch. The first one is centred at
                        // 1080, 20 high and 14 wide.
                        poly(k, {{i * 40.0, 1090 - std::abs(i) * 8.0 + 10},
                                 {i * 40.0 + 7, 1080 - std::abs(i) * 8.0},
                                 {i * 40.0, 1070 - std::abs(i) * 8.0},
                                 {i * 40.0 - 7, 1080 - std::abs(i) * 8.0}});
                    },
                    Look{i == 0 ? c2 : c3, nullptr, 2, 1.5, 0.8});
            sparkleAt(cr, 0, 1132, 14, hex(0xffffff));
            sparkleAt(cr, -56, 1104, 9, hex(0xffffff));
            break;
        case Acc::SantaHat:
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k,
                         {{-112, 1052},
                          {-70, 1160},
                          {10, 1220},
                          {90, 1200},
                          {150, 1110},
                          {126, 1096},
                          {80, 1150},
                          {40, 1150},
                          {112, 1052}},
                         0.6);
                },
                Look{c1, nullptr, 10, 4, 0.35});
            // The fur band at 1048 lies over the hat's lower edge at 1052, so it comes after the
            // hat. The bobble then covers the drooping tip.
            fluff(cr, {-124, 1048}, {124, 1048}, 20, c2);
            shape(
                cr, [](cairo_t* k) { ellipse(k, 146, 1096, 26, 26); }, Look{c2, nullptr, 6, 3.5, 0.3});
            break;
        case Acc::Antlers:
            strokeLine(
                cr,
                [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_arc(k, 0, 990, 114, 20 * kDeg, 160 * kDeg);
                },
                c3, 10);
            // Each antler is one main beam and two thinner branches whose first points lie on or
            // near the beam, at about 1150 and 1196, so the joins do not show. Multiplying x and
            // the ear's tilt by s mirrors the set.
            for (int s = -1; s <= 1; s += 2) {
                shape(
                    cr,
                    [s](cairo_t* k) {
                        ribbon(k, {{s * 56.0, 1086}, {s * 80.0, 1150}, {s * 110.0, 1200}, {s * 140.0, 1230}},
                               11, 7);
                    },
                    Look{c1, nullptr, 5, 3.5, 0.3});
                shape(
                    cr,
                    [s](cairo_t* k) {
                        ribbon(k, {{s * 84.0, 1150}, {s * 66.0, 1196}, {s * 56.0, 1220}}, 8, 5);
                    },
                    Look{c1, nullptr, 4, 3, 0.3});
                shape(
                    cr,
                    [s](cairo_t* k) {
                        ribbon(k, {{s * 112.0, 1196}, {s * 108.0, 1236}, {s * 100.0, 1254}}, 7, 5);
                    },
                    Look{c1, nullptr, 4, 3, 0.3});
                shape(
                    cr, [s](cairo_t* k) { ellipse(k, s * 108.0, 1080, 20, 11, s * 30.0); },
                    Look{c1, nullptr, 4, 3, 0.3});
            }
            bell(cr, 0, 1092, 14);
            shape(
                cr,
                [](cairo_t* k) {
                    ellipse(k, -18, 1104, 14, 7, 20);
                    ellipse(k, 18, 1104, 14, 7, -20);
                },
                c2, nullptr, 2);
            break;
        case Acc::IceCrown:
            for (int i = -3; i <= 3; ++i) {
                // Spikes shrink by 14 per step from the centre, with tips at 1140, 1126, 1112 and
                // 1098. Each is 26 wide, the same as the spacing, so neighbours meet without gaps.
                // Feet drop 5 per step and are hidden by the curved band drawn next.
                double h = 70 - std::abs(i) * 14, x = i * 26;
                shape(
                    cr,
                    [=](cairo_t* k) {
                        poly(k, {{x - 13, 1060 - std::abs(i) * 5.0},
                                 {x, 1070 + h},
                                 {x + 13, 1060 - std::abs(i) * 5.0}});
                    },
                    Look{i % 2 ? c2 : c1, nullptr, 4, 3, 0.7});
            }
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{-96, 1036}, {0, 1064}, {96, 1036}, {96, 1054}, {0, 1082}, {-96, 1054}}, 0.6);
                },
                Look{c1, nullptr, 4, 3, 0.5});
            snowflake(cr, 0, 1092, 14, c3, 3);
            sparkleAt(cr, 40, 1136, 12, hex(0xffffff));
            sparkleAt(cr, -60, 1100, 8, hex(0xffffff));
            break;
        case Acc::BellCollar:
            shape(
                cr,
                [](cairo_t* k) {
                    blob(k, {{-30, 856}, {0, 846}, {30, 856}, {34, 838}, {0, 826}, {-34, 838}}, 0.6);
                },
                Look{c1, stripes(c2, 12, 6, 90), 3, 3, 0.3});
            // Three bells 22 apart, the middle one hung 6 lower at 812, so that they follow the
            // curve of the collar. They overlap the collar's lower edge and so come after it.
            for (int i = -1; i <= 1; ++i) bell(cr, i * 22, 818 - (i == 0 ? 6 : 0), 11);
            break;
    }
}

std::vector<Part> accParts(const std::string& tag, const AccDef& a) {
    // Head is the default, so only types worn elsewhere are listed below. A new accessory for the
    // hand, neck or waist needs a case here as well as in drawAcc, or it would be attached to the
    // head although drawn at its own height.
    std::string slot = "head_acc", bone = "head";
    switch (a.type) {
        case Acc::Bag:
        case Acc::Handbag:
        case Acc::Clutch:
        case Acc::CandyCane:
            slot = "hand_acc";
            bone = "hand_r";
            break;
        case Acc::ShellNecklace:
        case Acc::BowTie:
        case Acc::MoonNecklace:
        case Acc::GoldNecklace:
        case Acc::BellCollar:
            slot = "neck_acc";
            bone = "chest";
            break;
        case Acc::BumBag:
            slot = "waist_acc";
            bone = "hip";
            break;
        default:
            break;
    }
    // Gives a single part, with the slot name used twice; for tag "3" the path is character/acc3.
    // The lambda holds a copy of the definition, so drawing can happen after the caller's AccDef
    // has gone.
    return {{slot, slot, bone, "character/acc" + tag, [a](cairo_t* cr) { drawAcc(cr, a); }}};
}

}  // namespace art
