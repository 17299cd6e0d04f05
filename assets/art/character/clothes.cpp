// Tops and bottoms: torso cuts, sleeves, skirts and trouser legs.
#include <algorithm>
#include <cmath>

#include "pieces.h"

namespace art {

namespace {
constexpr double kOff = 7;  // clothes sit a little proud of the body

double clothHalf(const TopDef& t, double y) {
    double h = torsoHalf(y) + kOff;
    if (y < 690 && t.hem < 690) h += t.flare * (690 - y) / (690 - t.hem);
    return h;
}

// Decides whether topOutline begins with shoulder points beside the neck. Necklines not listed
// here start at the side of the chest, at y = 798 or 782.
bool fullShoulders(Neck n) {
    return n == Neck::Crew || n == Neck::Scoop || n == Neck::V || n == Neck::Turtle || n == Neck::Square;
}

// Builds one closed loop: down the left side, along the hem to the right, up the mirrored right
// side, then across the neckline from right to left. Neckline points must therefore be listed from
// positive x to negative x, or the outline crosses itself.
std::vector<P> topOutline(const TopDef& t) {
    std::vector<P> left;
    if (fullShoulders(t.neck)) {
        left = {{-32, 852}, {-60, 840}, {-86, 826}, {-98, 802}};
    } else if (t.neck == Neck::OffShoulder) {
        left = {{-104, 798}};
    } else {
        left = {{-clothHalf(t, 782), 782}};
    }
    // Stopping more than 8 above the hem keeps the last sample from crowding the hem corner added
    // next. With hem 600 the samples are 770 down to 620, and the corner follows at 600.
    for (double y = 770; y > t.hem + 8; y -= 30) left.push_back({-clothHalf(t, y), y});
    left.push_back({-clothHalf(t, t.hem), t.hem});
    std::vector<P> pts = left;
    double w = clothHalf(t, t.hem);
    int n = 10;
    // Only the nine inner points are added, since the left corner is already in the list and the
    // mirrored side brings the right one. With w = 90 they run from -72 to 72 in steps of 18.
    for (int i = 1; i < n; ++i) {
        double x = -w + 2 * w * i / n;
        double y = t.hem;
        // y points up, so the odd points hang 30 below the hem. Points 1, 3, 5, 7 and 9 are odd,
        // which gives five teeth.
        if (t.hemStyle == Hem::Zigzag) y += (i % 2) ? -30 : 0;
        if (t.hemStyle == Hem::Scallop) y += (i % 2) ? -8 : 2;
        pts.push_back({x, y});
    }
    for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({-it->x, it->y});
    switch (t.neck) {
        case Neck::Crew:
        // A turtleneck uses the crew cut because topExtras lays its collar over the opening.
        case Neck::Turtle:
            pts.push_back({0, 834});
            break;
        case Neck::Scoop:
            pts.push_back({18, 812});
            pts.push_back({0, 800});
            pts.push_back({-18, 812});
            break;
        case Neck::V:
            pts.push_back({14, 806});
            pts.push_back({0, 772});
            pts.push_back({-14, 806});
            break;
        case Neck::Square:
            pts.push_back({40, 838});
            pts.push_back({40, 806});
            pts.push_back({-40, 806});
            pts.push_back({-40, 838});
            break;
        case Neck::Cami:
            pts.push_back({40, 790});
            pts.push_back({0, 780});
            pts.push_back({-40, 790});
            break;
        case Neck::Halter:
            pts.push_back({36, 800});
            pts.push_back({0, 786});
            pts.push_back({-36, 800});
            break;
        case Neck::Sweetheart:
            pts.push_back({56, 796});
            pts.push_back({28, 794});
            pts.push_back({0, 774});
            pts.push_back({-28, 794});
            pts.push_back({-56, 796});
            break;
        case Neck::OffShoulder:
            pts.push_back({50, 792});
            pts.push_back({0, 788});
            pts.push_back({-50, 792});
            break;
    }
    return pts;
}

// Draws a horizontal strip centred on y, with ends rounded by half its height. x0 must be the
// smaller x, because the width is taken as x1 - x0.
void band(cairo_t* cr, double x0, double x1, double y, double h, Col c, Motif m = nullptr) {
    shape(
        cr, [=](cairo_t* k) { rrect(k, x0, y - h / 2, x1 - x0, h, h / 2); },
        Look{c, std::move(m), 4, 3.5, 0.3});
}

}  // namespace

// Draws a fur trim as a closed loop, out along one side of a to b and back along the other. The
// number of steps follows the length, with at least three: a length of 200 with r = 14 gives 15.
void fluff(cairo_t* cr, P a, P b, double r, Col c) {
    shape(
        cr,
        [=](cairo_t* k) {
            double len = dist(a, b);
            int n = std::max(3, static_cast<int>(len / (r * 0.9)));
            P nn = normal(a, b);
            std::vector<P> pts;
            for (int i = 0; i <= n; ++i)
                pts.push_back(lerp(a, b, double(i) / n) + nn * (r * ((i % 2) ? 1.15 : 0.95)));
            // The long and short offsets are swapped against the first side, so a bulge faces a
            // dip and the trim stays 2.1 r thick at each step.
            for (int i = n; i >= 0; --i)
                pts.push_back(lerp(a, b, double(i) / n) - nn * (r * ((i % 2) ? 0.95 : 1.15)));
            blob(k, pts, 0.9);
        },
        Look{c, nullptr, 5, 3, 0.3});
}

// Unlike fluff, one edge is straight at 0.6 r on the side of normal(a, b), and the opposite edge
// waves between 0.4 r and 1.1 r. The straight edge is the one meant to lie against the cloth, so
// the order of a and b matters.
void ruffle(cairo_t* cr, P a, P b, double r, Col c) {
    shape(
        cr,
        [=](cairo_t* k) {
            double len = dist(a, b);
            int n = std::max(3, static_cast<int>(len / (r * 1.2)));
            P nn = normal(a, b);
            std::vector<P> pts;
            pts.push_back(a + nn * r * 0.6);
            pts.push_back(b + nn * r * 0.6);
            for (int i = n; i >= 0; --i)
                pts.push_back(lerp(a, b, double(i) / n) - nn * (r * ((i % 2) ? 0.4 : 1.1)));
            blob(k, pts, 0.7);
        },
        Look{c, nullptr, 4, 3, 0.3});
}

namespace {
void stain(cairo_t* cr, double x, double y, double r, Col c) {
    cairo_save(cr);
    src(cr, c, 0.75);
    // Seeding from the position gives a stain the same shape on each draw. The sum must not be
    // negative, since converting a negative double to an unsigned integer is undefined; x = -40, y
    // = 520 gives 240.
    Rng rng(static_cast<uint32_t>(x * 7 + y));
    std::vector<P> pts;
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 0.698 radians, about 40 degrees, go once around, and the random radius
        // makes the edge uneven.
        double a = i * 0.698, rr = r * rng.range(0.6, 1.2);
        pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    blob(cr, pts, 1.0);
    cairo_fill(cr);
    // A small separate drop beside the stain. The fill before it cleared the path, so no line
    // joins the two.
    cairo_arc(cr, x + r * 1.5, y - r * 0.8, r * 0.25, 0, 6.2832);
    cairo_fill(cr);
    cairo_restore(cr);
}

void button(cairo_t* cr, double x, double y, double r, Col c) {
    shape(
        cr, [=](cairo_t* k) { ellipse(k, x, y, r, r); }, Look{c, nullptr, r * 0.4, 2, 0.5});
}

// Finishes a sleeve that runs from a to b: the cuff sits across b, and w should match the sleeve's
// half width there. The sleeve colour sc affects only the ribbed cuff; the others use the accent
// or a fixed pale colour.
void cuffAt(cairo_t* cr, const TopDef& t, P a, P b, double w, Col sc) {
    P n = normal(a, b);
    P m = b;
    switch (t.cuff) {
        case Cuff::None:
            break;
        case Cuff::Rib:
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    cairo_move_to(k, (m + n * w).x, (m + n * w).y);
                    cairo_line_to(k, (m - n * w).x, (m - n * w).y);
                },
                darker(sc, 0.25), 12);
            break;
        case Cuff::Fur:
            // Fur, ruffle and lace reach a little past w on both sides, so the sleeve's own edge
            // does not show beside them.
            fluff(cr, m + n * (w + 6), m - n * (w + 6), 12, hex(0xfbf7f2));
            break;
        case Cuff::Ruffle:
            ruffle(cr, m + n * (w + 10), m - n * (w + 10), 14, t.accent);
            break;
        case Cuff::Lace:
            ruffle(cr, m + n * (w + 6), m - n * (w + 6), 9, hex(0xffffff));
            break;
        case Cuff::Fringe:
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    // Nine strands spread evenly from one edge of the sleeve to the other, each
                    // hanging 26 units on in the sleeve's direction.
                    for (int i = -4; i <= 4; ++i) {
                        P s = m + n * (w * i / 4.0);
                        P d = (b - a) * (1.0 / dist(a, b));
                        cairo_move_to(k, s.x, s.y);
                        cairo_line_to(k, s.x + d.x * 26, s.y + d.y * 26);
                    }
                },
                t.accent, 4);
            break;
    }
}

// Draws one half of a sleeve, above or below the elbow, as its own piece. Short and Puff draw
// nothing for the lower half, and topParts creates lower pieces only for the other sleeved cuts,
// so the two must agree when a cut is added.
void sleevePiece(cairo_t* cr, const TopDef& t, Side s, bool upper) {
    P S = kShoulder[s], E = kElbow[s], W = kWrist[s];
    P du = (E - S) * (1.0 / dist(S, E)), df = (W - E) * (1.0 / dist(E, W));
    Col c = t.sleeveCol[s];
    Motif m = t.sleeveMotif[s];
    Look look{c, m, 7, 4, 0.3};
    // The upper half gets a full outline, while the lower half goes through openLimb so that no
    // line is drawn across the elbow.
    auto drawLimb = [&](P a, P b, std::vector<std::pair<double, double>> w) {
        if (upper)
            shape(
                cr, [=](cairo_t* k) { blob(k, limbOutline(a, b, w), 0.9); }, look);
        else
            openLimb(cr, a, b, w, look);
    };
    switch (t.sleeve) {
        case Sleeve::None:
            return;
        case Sleeve::Short:
            if (!upper) return;
            // Begins 14 units behind the shoulder joint to overlap the top's body, and ends 42
            // percent of the way to the elbow. The final half width of 30 is repeated in the cuff
            // call below.
            drawLimb(S - du * 14, lerp(S, E, 0.42), {{0, 34}, {0.5, 32}, {1, 30}});
            cuffAt(cr, t, S, lerp(S, E, 0.44), 30, c);
            if (t.extras & kTrackStripe)
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_move_to(k, S.x, S.y + 10);
                        cairo_line_to(k, lerp(S, E, 0.44).x, lerp(S, E, 0.44).y);
                    },
                    t.accent, 8);
            return;
        case Sleeve::Puff:
            if (!upper) return;
            drawLimb(S - du * 16, lerp(S, E, 0.46), {{0, 32}, {0.4, 46}, {0.85, 40}, {1, 26}});
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    // Three gathers fan out from 18 apart at the shoulder to 26 apart lower down,
                    // each bent slightly by shifting its middle point along the arm.
                    for (int i = -1; i <= 1; ++i) {
                        P a = S + normal(S, E) * (i * 18.0), b = lerp(S, E, 0.4) + normal(S, E) * (i * 26.0);
                        curve(k, {a, lerp(a, b, 0.5) + du * 4, b});
                    }
                },
                darker(c, 0.25), 2.5);
            if (t.cuff != Cuff::None) cuffAt(cr, t, S, lerp(S, E, 0.5), 26, c);
            return;
        case Sleeve::BigPuff:
            // The upper puff runs 16 past the elbow and the lower one starts 18 before it, so they
            // still overlap when the elbow bends.
            if (upper)
                drawLimb(S - du * 16, E + du * 16, {{0, 36}, {0.5, 50}, {1, 34}});
            else {
                drawLimb(E - df * 18, W, {{0, 32}, {0.5, 42}, {1, 28}});
                cuffAt(cr, t, E, W + df * 4, 28, c);
            }
            return;
        case Sleeve::Long:
        case Sleeve::Bell:
            if (upper) {
                // Both halves are 26 wide on each side where they meet and overlap by 14 in each
                // direction, so the sleeve keeps its width through the elbow.
                drawLimb(S - du * 14, E + du * 14, {{0, 32}, {0.5, 29}, {1, 26}});
                // The patch belongs to the upper piece and so follows the upper arm bone.
                // Multiplying by 57.3 turns the angle of the arm from radians into degrees.
                if (t.extras & kElbowPatch)
                    shape(
                        cr,
                        [=](cairo_t* k) { ellipse(k, E.x, E.y + 6, 16, 24, std::atan2(du.y, du.x) * 57.3); },
                        t.accent, nullptr, 4);
            } else {
                if (t.sleeve == Sleeve::Bell)
                    drawLimb(E - df * 14, W + df * 18, {{0, 26}, {0.5, 30}, {1, 46}});
                else
                    drawLimb(E - df * 14, W + df * 2, {{0, 26}, {1, 21}});
                // The cuff sits 2 units beyond the end of the sleeve. Its half width is 21 for a
                // long sleeve, the same as the sleeve's end, and 44 for a bell, just inside its
                // 46.
                cuffAt(cr, t, E, W + df * (t.sleeve == Sleeve::Bell ? 20 : 2),
                       t.sleeve == Sleeve::Bell ? 44 : 21, c);
            }
            // Only Long and Bell get this far, because the other cuts return earlier. Changing the
            // sign of the offset with the side mirrors the stripe between the arms.
            if (t.extras & kTrackStripe) {
                P a = upper ? S : E, b = upper ? E : W;
                P n = normal(a, b) * (s == L ? 20.0 : -20.0);
                strokeLine(
                    cr,
                    [=](cairo_t* k) {
                        cairo_move_to(k, (a + n).x, (a + n).y);
                        cairo_line_to(k, (b + n).x, (b + n).y);
                    },
                    t.accent, 7);
            }
            return;
    }
}

// The flags can be combined freely, and the order of the blocks is the painting order: stains land
// on an apron, and buttons land on an open front. Hem and neckline finishes come last and cover
// what lies beneath them. Moving a block changes which detail is on top.
void topExtras(cairo_t* cr, const TopDef& t) {
    const int e = t.extras;
    double hem = t.hem;
    Col ac = t.accent, tr = t.trim;
    if (e & kOpenFront) {
        shape(
            cr,
            [=](cairo_t* k) {
                poly(k, {{-26, 848}, {26, 848}, {24, hem + 4}, {-24, hem + 4}});
            },
            t.inner, nullptr, 5);
        // Lines along both edges of the inner panel make it read as an opening between the two
        // halves of a jacket.
        strokeLine(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, -24, 848);
                cairo_line_to(k, -24, hem);
                cairo_move_to(k, 24, 848);
                cairo_line_to(k, 24, hem);
            },
            darker(t.body, 0.3), 9);
    }
    if (e & kLapels) {
        shape(
            cr,
            [](cairo_t* k) {
                poly(k, {{-32, 852}, {32, 852}, {0, 712}});
            },
            t.inner, nullptr, 4);
        for (int s = -1; s <= 1; s += 2)
            shape(
                cr,
                [s](cairo_t* k) {
                    poly(
                        k,
                        {{s * 32.0, 852}, {s * 60.0, 830}, {s * 44.0, 790}, {s * 56.0, 775}, {s * 2.0, 700}});
                },
                darker(t.body, 0.12), nullptr, 5);
    }
    if (e & kFishVest) {
        for (int s = -1; s <= 1; s += 2) {
            shape(
                cr,
                [=](cairo_t* k) {
                    // The outer edge is taken from clothHalf at 740 and at the hem, so the vest
                    // widens with the flare of the top under it.
                    poly(k, {{s * 30.0, 850},
                             {s * 70.0, 820},
                             {s * clothHalf(t, 740), 740},
                             {s * clothHalf(t, hem), hem},
                             {s * 20.0, hem}});
                },
                ac, nullptr, 6);
            for (int r = 0; r < 2; ++r)
                shape(
                    cr, [=](cairo_t* k) { rrect(k, s * 52.0 - 20, 690 + r * 60, 40, 38, 5); },
                    darker(ac, 0.08), nullptr, 3);
        }
    }
    if (e & kHiVis) {
        for (int s = -1; s <= 1; s += 2)
            shape(
                cr,
                [=](cairo_t* k) {
                    poly(k, {{s * 30.0, 850},
                             {s * 66.0, 830},
                             {s * clothHalf(t, 770), 770},
                             {s * clothHalf(t, hem), hem},
                             {s * 14.0, hem},
                             {s * 14.0, 800}});
                },
                ac, nullptr, 6);
        for (double y : {735.0, 690.0}) {
            for (int s = -1; s <= 1; s += 2) {
                // Each strip stops 2 units inside the side and 14 short of the middle, which
                // leaves the front opening clear. At y = 690 the cloth is 70 wide on each side, so
                // the left strip runs from -68 to -14, with x0 still the smaller value as band
                // needs.
                double x0 = s < 0 ? -clothHalf(t, y) + 2 : 14, x1 = s < 0 ? -14 : clothHalf(t, y) - 2;
                band(cr, x0, x1, y, 14, hex(0xf4f4f0));
            }
        }
    }
    if (e & kApron) {
        // The height of 800 - hem, measured from hem - 4, puts the top edge at 796 for any hem,
        // and that is where the straps start.
        shape(
            cr, [=](cairo_t* k) { rrect(k, -52, hem - 4, 104, 800 - hem, 10); }, ac, nullptr, 6);
        strokeLine(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, -46, 796);
                cairo_line_to(k, -28, 850);
                cairo_move_to(k, 46, 796);
                cairo_line_to(k, 28, 850);
            },
            darker(ac, 0.2), 8);
        shape(
            cr, [=](cairo_t* k) { rrect(k, -26, 712, 52, 38, 6); }, darker(ac, 0.1), nullptr, 3);
    }
    if (e & kStains) {
        stain(cr, -20, 760, 12, hex(0xb8442a));
        stain(cr, 34, 705, 9, hex(0x8a6a20));
    }
    if (e & kSailor) {
        shape(
            cr,
            [](cairo_t* k) {
                poly(k, {{-34, 852},
                         {-100, 820},
                         {-92, 770},
                         {-40, 775},
                         {0, 740},
                         {40, 775},
                         {92, 770},
                         {100, 820},
                         {34, 852},
                         {0, 800}});
            },
            Look{hex(0xffffff), nullptr, 5, 4, 0.2});
        strokeLine(
            cr,
            [=](cairo_t* k) {
                poly(k, {{-92, 782}, {-44, 786}, {0, 754}, {44, 786}, {92, 782}});
                cairo_new_path(k);
                curve(k, {{-90, 782}, {-44, 786}, {0, 754}});
                curve(k, {{0, 754}, {44, 786}, {90, 782}});
            },
            tr, 5);
        shape(
            cr,
            [=](cairo_t* k) {
                poly(k, {{-20, 790}, {20, 790}, {8, 760}, {16, 720}, {0, 735}, {-16, 720}, {-8, 760}});
            },
            ac, nullptr, 4);
    }
    if (e & kHood) {
        shape(
            cr,
            [=](cairo_t* k) {
                blob(
                    k,
                    {{-78, 830}, {-60, 866}, {0, 880}, {60, 866}, {78, 830}, {40, 836}, {0, 822}, {-40, 836}},
                    0.9);
            },
            darker(t.body, 0.08), nullptr, 6);
        strokeLine(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, -14, 828);
                cairo_line_to(k, -18, 770);
                cairo_move_to(k, 14, 828);
                cairo_line_to(k, 18, 772);
            },
            hex(0xffffff), 4);
    }
    // Placed relative to the hem, so the pocket moves up with a shorter top.
    if (e & kPocket) {
        shape(
            cr,
            [=](cairo_t* k) {
                poly(k, {{-56, hem + 10}, {56, hem + 10}, {40, hem + 70}, {-40, hem + 70}});
            },
            darker(t.body, 0.08), nullptr, 4);
    }
    if (e & kBolt) {
        shape(
            cr,
            [](cairo_t* k) {
                poly(k, {{6, 800}, {-24, 750}, {-2, 750}, {-12, 706}, {24, 762}, {2, 762}});
            },
            ac, nullptr, 3);
    }
    if (e & kZip) {
        strokeLine(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, 0, 840);
                cairo_line_to(k, 0, hem + 2);
            },
            hex(0xd8d8e0), 5);
        shape(
            cr, [](cairo_t* k) { rrect(k, -5, 790, 10, 18, 3); }, hex(0xd8d8e0), nullptr, 2);
        shape(
            cr,
            [=](cairo_t* k) {
                blob(k, {{-40, 836}, {-34, 868}, {0, 874}, {34, 868}, {40, 836}, {0, 846}}, 0.8);
            },
            t.body, nullptr, 4);
    }
    if (e & kTrackStripe) {
        for (int s = -1; s <= 1; s += 2)
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    cairo_move_to(k, s * (clothHalf(t, 770) - 6), 770);
                    cairo_line_to(k, s * (clothHalf(t, hem) - 6), hem + 4);
                },
                ac, 8);
    }
    if (e & kPolo) {
        for (int s = -1; s <= 1; s += 2)
            shape(
                cr,
                [s](cairo_t* k) {
                    poly(k, {{s * 2.0, 832}, {s * 36.0, 852}, {s * 40.0, 820}, {s * 10.0, 806}});
                },
                lighter(t.body, 0.2), nullptr, 3);
        button(cr, 0, 800, 4, hex(0xffffff));
        button(cr, 0, 780, 4, hex(0xffffff));
    }
    if (e & kRuffleCollar) {
        shape(
            cr,
            [](cairo_t* k) {
                std::vector<P> pts;
                // Twenty-four points 15 degrees apart alternate between radius 80 and 62, which
                // makes twelve frills. Stretching x by 1.25 and flattening y by 0.55 turns the
                // ring into an oval of 200 by 88 around the neck.
                for (int i = 0; i < 24; ++i) {
                    double a = i * 0.2618, r = (i % 2) ? 62 : 80;
                    pts.push_back({std::cos(a) * r * 1.25, 846 + std::sin(a) * r * 0.55});
                }
                blob(k, pts, 0.8);
            },
            Look{hex(0xffffff), nullptr, 6, 4, 0.2});
    }
    if (e & kLaceCollar) {
        for (int s = -1; s <= 1; s += 2)
            shape(
                cr,
                [s](cairo_t* k) {
                    blob(k,
                         {{s * 4.0, 836}, {s * 34.0, 852}, {s * 62.0, 834}, {s * 50.0, 806}, {s * 20.0, 800}},
                         0.9);
                },
                Look{hex(0xffffff), dots(hex(0xf2d6e4), 10, 2.5), 4, 3, 0.2});
    }
    if (e & kStandCollar) {
        shape(
            cr,
            [=](cairo_t* k) {
                poly(k, {{-44, 840},
                         {-80, 930},
                         {-46, 905},
                         {-30, 960},
                         {-10, 905},
                         {10, 905},
                         {30, 960},
                         {46, 905},
                         {80, 930},
                         {44, 840}});
            },
            Look{lighter(tr, 0.3), nullptr, 6, 3, 0.5});
    }
    if (e & kEmbroidery) {
        cairo_save(cr);
        for (int i = -3; i <= 3; ++i) {
            double x = i * 20, y = 790 - std::abs(i) * 2;
            // For negative odd i the remainder is -1, which still counts as true, so the colours
            // alternate evenly on both sides of the middle dot.
            src(cr, i % 2 ? ac : tr);
            // Starting a new sub path keeps cairo from joining the arc to an earlier point with a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 6, 0, 6.2832);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (e & kFairIsle) {
        shape(
            cr,
            [=](cairo_t* k) {
                cairo_rectangle(k, -clothHalf(t, 770) + 2, 745, 2 * clothHalf(t, 770) - 4, 44);
            },
            Look{ac, nullptr, 3, 3, 0.2});
        cairo_save(cr);
        src(cr, hex(0xffffff));
        // Eight diamonds from -70 to 70, centred on y = 767, the middle of the 44 high band.
        for (double x = -70; x <= 70; x += 20) {
            poly(cr, {{x, 756}, {x + 7, 767}, {x, 778}, {x - 7, 767}});
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (e & kLacing) {
        strokeLine(
            cr,
            [](cairo_t* k) {
                // Five crosses, starting at 790 and ending with the one at 702. Each drops 18
                // while the step is 22, so a gap of 4 stays between them.
                for (double y = 790; y > 700; y -= 22) {
                    cairo_move_to(k, -12, y);
                    cairo_line_to(k, 12, y - 18);
                    cairo_move_to(k, 12, y);
                    cairo_line_to(k, -12, y - 18);
                }
            },
            ac, 3.5);
    }
    if (e & kButtons) {
        // The spacing shrinks with the length of the top: hem 600 gives a step of 45 and buttons
        // at 800, 755, 710 and 665. On an open front they move to x = 32, beside the right edge
        // line at 24.
        for (int i = 0; i < 4; ++i)
            button(cr, (e & kOpenFront) ? 32 : 0, 800 - i * (800 - hem - 20) / 4.0, 6, ac);
    }
    if (e & kPompoms) {
        Col cs[] = {hex(0x2a6ae0), hex(0x24b04a), hex(0xffd12a)};
        for (int i = 0; i < 3; ++i) button(cr, 0, 780 - i * 40, 13, cs[i]);
    }
    if (e & kStar)
        shape(
            cr, [](cairo_t* k) { star(k, 0, 750, 30); }, Look{ac, nullptr, 4, 3, 0.6});
    if (e & kGems) {
        // The fixed seed scatters the gems the same way on each draw.
        Rng rng(21);
        for (int i = 0; i < 9; ++i) {
            // y has to be drawn first, because x is limited to 80 percent of the body's half width
            // at that height, which keeps the gem off the garment's edge. The hem must be below
            // 760 for the range to run upwards.
            double y = rng.range(hem + 20, 780), x = rng.range(-0.8, 0.8) * torsoHalf(y);
            shape(
                cr,
                [=](cairo_t* k) {
                    poly(k, {{x, y + 8}, {x + 6, y}, {x, y - 8}, {x - 6, y}});
                },
                Look{ac, nullptr, 2, 1.5, 0.7});
        }
    }
    if (e & kBrooch) {
        shape(
            cr,
            [](cairo_t* k) {
                poly(k, {{0, 806}, {14, 792}, {0, 770}, {-14, 792}});
            },
            Look{hex(0xf4f8ff), nullptr, 3, 2.5, 0.8});
        sparkleAt(cr, 10, 804, 9, hex(0xffffff));
    }
    if (e & kBow) {
        // The bow follows the neckline: just under the crew opening, on the lower edge of a square
        // one, and at 800 for the rest.
        double y = t.neck == Neck::Crew ? 826 : (t.neck == Neck::Square ? 806 : 800);
        for (int s = -1; s <= 1; s += 2)
            shape(
                cr,
                [=](cairo_t* k) {
                    poly(k, {{0, y}, {s * 26.0, y + 14}, {s * 26.0, y - 14}});
                },
                ac, nullptr, 3);
        shape(
            cr, [=](cairo_t* k) { ellipse(k, 0, y, 7, 8); }, ac, nullptr, 2);
    }
    if (e & kBells) {
        for (int i = -2; i <= 2; ++i)
            shape(
                cr, [=](cairo_t* k) { ellipse(k, i * 30.0, 812 - std::abs(i) * 6, 8, 8); },
                Look{hex(0xf3c43a), nullptr, 3, 2, 0.6});
    }
    // hem finishes
    double w = clothHalf(t, hem);
    if (t.hemStyle == Hem::Fur) fluff(cr, {-w - 4, hem + 4}, {w + 4, hem + 4}, 14, hex(0xfbf7f2));
    if (t.hemStyle == Hem::Rib)
        band(cr, -w, w, hem + 6, 16, darker(t.body, 0.12), stripes(darker(t.body, 0.25), 8, 2.5, 90));
    if (t.hemStyle == Hem::Ruffle) ruffle(cr, {-w - 6, hem + 6}, {w + 6, hem + 6}, 14, t.accent);
    if (t.neck == Neck::Turtle)
        shape(
            cr, [](cairo_t* k) { rrect(k, -32, 826, 64, 62, 16); },
            Look{t.body, knit(darker(t.body, 0.3), 12), 6, 4, 0.3});
    // Skipped when the large ruffle collar is already drawn, so the two frills do not pile up.
    if (t.neck == Neck::OffShoulder && !(e & kRuffleCollar)) ruffle(cr, {-106, 798}, {106, 798}, 13, t.trim);
    // An alpha of zero marks a top without trim. The middle points repeat the sweetheart neckline
    // of topOutline and need to change with it.
    if ((t.neck == Neck::Sweetheart || t.neck == Neck::Cami) && t.trim.a > 0)
        strokeLine(
            cr,
            [](cairo_t* k) {
                curve(k, {{-80, 782}, {-56, 796}, {-28, 794}, {0, 774}, {28, 794}, {56, 796}, {80, 782}},
                      0.8);
            },
            t.trim, 6);
}

// Straps come first so that the body covers their lower ends, then the body, then the details on
// top of it.
void drawTopBody(cairo_t* cr, const TopDef& t) {
    if (t.neck == Neck::Cami)
        strokeLine(
            cr,
            [](cairo_t* k) {
                curve(k, {{-44, 788}, {-48, 820}, {-52, 848}});
                curve(k, {{44, 788}, {48, 820}, {52, 848}});
            },
            t.trim.a > 0 ? t.trim : darker(t.body, 0.1), 7);
    if (t.neck == Neck::Halter)
        strokeLine(
            cr,
            [](cairo_t* k) {
                curve(k, {{-38, 796}, {-26, 840}, {-20, 866}});
                curve(k, {{38, 796}, {26, 840}, {20, 866}});
            },
            darker(t.body, 0.1), 9);
    auto pts = topOutline(t);
    shape(
        cr, [&](cairo_t* k) { blob(k, pts, 0.55); }, Look{t.body, t.motif, 10, 4, 0.3});
    topExtras(cr, t);
}
}  // namespace

// Lists the pieces of a top, each with its slot, bone and sprite path. The body is always present,
// followed by the sleeves for each side. With tag 3 the left upper sleeve becomes
// character/top3_sleeve_upper_l. The draw functions hold their own copy of t, since they may run
// after the caller's definition is gone.
std::vector<Part> topParts(const std::string& tag, const TopDef& t) {
    std::vector<Part> parts;
    parts.push_back({"top", "top", "chest", "character/top" + tag, [t](cairo_t* cr) { drawTopBody(cr, t); }});
    if (t.sleeve == Sleeve::None) return parts;
    const char* sn[] = {"l", "r"};
    for (int s = 0; s < 2; ++s) {
        // The cast relies on L being 0 and R being 1, in the same order as the suffixes in sn.
        Side sd = static_cast<Side>(s);
        parts.push_back({std::string("sleeve_upper_") + sn[s], std::string("sleeve_upper_") + sn[s],
                         std::string("upper_arm_") + sn[s], "character/top" + tag + "_sleeve_upper_" + sn[s],
                         [t, sd](cairo_t* cr) { sleevePiece(cr, t, sd, true); }});
        // Short and Puff end above the elbow, so they get no forearm piece that would be empty.
        if (t.sleeve == Sleeve::Long || t.sleeve == Sleeve::Bell || t.sleeve == Sleeve::BigPuff)
            parts.push_back({std::string("sleeve_fore_") + sn[s], std::string("sleeve_fore_") + sn[s],
                             std::string("forearm_") + sn[s], "character/top" + tag + "_sleeve_fore_" + sn[s],
                             [t, sd](cairo_t* cr) { sleevePiece(cr, t, sd, false); }});
    }
    return parts;
}

// ------------------------------------------------------------------ bottoms

namespace {
// Chooses between a single piece on the hip and separate leg pieces in bottomParts. A new skirt
// type has to be added here, or it is built as trousers.
bool isSkirt(Bottom b) {
    return b == Bottom::Aline || b == Bottom::Pencil || b == Bottom::Tutu || b == Bottom::Tiered ||
           b == Bottom::Pleated || b == Bottom::Gown || b == Bottom::Mermaid;
}

// Builds the loop down the left side, along the hem and up the mirrored right side. The hem and
// its half width are passed apart from b so that tiers and layers can reuse the shape at other
// lengths. With bumps at zero the hem is smooth.
std::vector<P> skirtOutline(const BottomDef& b, double hem, double hemHalf, int bumps) {
    double w0 = torsoHalf(b.waist) + 8;
    std::vector<P> left{{-w0, b.waist}};
    // A waist above the hips needs an extra point at 600 so the skirt clears them; there the body
    // is about 90 wide on each side, which makes the point at least 99 out.
    if (b.waist > 600) left.push_back({-std::max(w0, torsoHalf(600) + 9), 600});
    switch (b.type) {
        case Bottom::Pencil:
            left.push_back({-104, 540});
            left.push_back({-98, 460});
            break;
        case Bottom::Mermaid:
            // Narrows to 86 at y = 300 and opens again to 100 at y = 200. These heights are fixed,
            // so the hem must be lower than 200 or the side folds back on itself.
            left.push_back({-104, 540});
            left.push_back({-92, 420});
            left.push_back({-86, 300});
            left.push_back({-100, 200});
            break;
        case Bottom::Tutu:
            left.push_back({-hemHalf * 0.9, (600 + hem) / 2});
            break;
        default:
            // Halfway to the hem the side lies 6 outside the average of hip and hem width, which
            // bows it out slightly. With hemHalf 140 the point is at -128.
            left.push_back({-(104 + hemHalf) / 2 - 6, (600 + hem) / 2});
            break;
    }
    left.push_back({-hemHalf, hem + 6});
    std::vector<P> pts = left;
    int n = bumps > 0 ? bumps * 2 : 6;
    for (int i = 1; i < n; ++i) {
        double x = -hemHalf + 2 * hemHalf * i / n;
        // The sine lowers the middle of the hem by 6 and fades out towards the corners, so the
        // edge looks curved around the body.
        double y = hem - 6 * std::sin(3.14159 * i / n);
        if (bumps > 0) y += (i % 2) ? 14 : -6;
        pts.push_back({x, y});
    }
    for (auto it = left.rbegin(); it != left.rend(); ++it) pts.push_back({-it->x, it->y});
    return pts;
}

// Draws exactly one finish, with the belt taking precedence over the chain and the chain over the
// plain band. The belt and the plain band both reach 1 unit above the waist, which covers the top
// edge of the garment.
void waistband(cairo_t* cr, const BottomDef& b) {
    double w0 = torsoHalf(b.waist) + 9;
    if (b.extras & kBelt) {
        band(cr, -w0, w0, b.waist - 8, 18, b.accent);
        shape(
            cr, [=](cairo_t* k) { rrect(k, -14, b.waist - 18, 28, 22, 4); },
            Look{hex(0xf0c850), nullptr, 3, 3, 0.6});
    } else if (b.extras & kChain) {
        strokeLine(
            cr,
            [=](cairo_t* k) {
                // Links are 14 apart and hang slightly lower towards the sides. Each needs its own
                // sub path, or lines would connect them.
                for (double x = -w0; x < w0; x += 14) {
                    cairo_new_sub_path(k);
                    ellipse(k, x + 7, b.waist - 22 - std::abs(x) * 0.05, 7, 4);
                }
            },
            hex(0xd9dce6), 3);
    } else {
        band(cr, -w0, w0, b.waist - 6, 14, darker(b.c1, 0.1));
    }
}

// Paints from the back to the front: lace and petticoat, the skirt itself, surface details, and
// the waistband last so that it covers the upper edge.
void skirtDraw(cairo_t* cr, const BottomDef& b) {
    Look look{b.c1, b.motif, 10, 4, 0.3};
    // the lace peeks out below the hem but never past the skirt's sides
    if (b.extras & kLaceHem) ruffle(cr, {-b.hemHalf + 12, b.hem}, {b.hemHalf - 12, b.hem}, 12, hex(0xffffff));
    if (b.extras & kPetticoat)
        ruffle(cr, {-b.hemHalf * 0.95, b.hem - 4}, {b.hemHalf * 0.95, b.hem - 4}, 16, hex(0xfff4fa));
    if (b.type == Bottom::Tiered) {
        double top = 600, span = top - b.hem;
        // The lowest tier is painted first, and each shorter one then covers its top. With hem 300
        // and hemHalf 164 the tiers end at 300, 400 and 500 with half widths 164, 144 and 124.
        for (int tier = 2; tier >= 0; --tier) {
            double hem = top - span * (tier + 1) / 3.0;
            double hh = 104 + (b.hemHalf - 104) * (tier + 1) / 3.0;
            BottomDef tb = b;
            tb.type = Bottom::Aline;
            Look tl = look;
            if (tier == 1 && b.motif2) tl.motif = b.motif2;
            tl.fill = tier == 1 ? b.c2 : b.c1;
            shape(
                cr, [=](cairo_t* k) { blob(k, skirtOutline(tb, hem, hh, 6), 0.6); }, tl);
        }
    } else if (b.type == Bottom::Tutu) {
        // The longest and widest layer comes first, and each following one is 8 percent narrower
        // and 14 shorter, so the layers underneath show at the edge. For hemHalf 200 the widths
        // are 200, 184 and 168.
        for (int layer = 0; layer < 3; ++layer) {
            Look tl = look;
            tl.fill = layer == 1 ? b.c2 : b.c1;
            double hh = b.hemHalf * (1 - layer * 0.08), hem = b.hem + layer * 14;
            shape(
                cr, [=](cairo_t* k) { blob(k, skirtOutline(b, hem, hh, 7), 0.6); }, tl);
        }
    } else {
        shape(
            cr, [&](cairo_t* k) { blob(k, skirtOutline(b, b.hem, b.hemHalf, 0), 0.6); }, look);
    }
    if (b.type == Bottom::Pleated) {
        strokeLine(
            cr,
            [=](cairo_t* k) {
                // Seven folds start 22 apart at the waist and spread with the hem. The outermost
                // end at 3 / 3.6 of hemHalf, about 83 percent, so they stay inside the skirt.
                for (int i = -3; i <= 3; ++i) {
                    cairo_move_to(k, i * 22, b.waist - 20);
                    cairo_line_to(k, i * b.hemHalf / 3.6, b.hem + 4);
                }
            },
            darker(b.c1, 0.35), 3);
    }
    if (b.extras & kSlit)
        strokeLine(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, 50, b.hem + 4);
                cairo_line_to(k, 52, b.hem + 70);
            },
            darker(b.c1, 0.5), 3);
    if (b.extras & kBands) band(cr, -b.hemHalf + 6, b.hemHalf - 6, b.hem + 40, 14, b.c2, b.motif2);
    if (b.extras & kFurHem)
        fluff(cr, {-b.hemHalf - 4, b.hem + 4}, {b.hemHalf + 4, b.hem + 4}, 15, hex(0xfbf7f2));
    if (b.extras & kStainsB) {
        stain(cr, -40, 520, 13, hex(0xb8442a));
        stain(cr, 50, 470, 10, hex(0x6a8a20));
    }
    if (b.extras & kPockets)
        shape(
            cr, [=](cairo_t* k) { rrect(k, 10, b.hem + 80, 56, 50, 8); }, darker(b.c1, 0.1), nullptr, 3);
    waistband(cr, b);
}

// Half widths at fractions of the length, in the form limbOutline takes. An empty shin list means
// the garment has no lower leg.
struct LegCut {
    std::vector<std::pair<double, double>> thigh, shin;
};
// The last thigh width and the first shin width differ by at most 1 in each cut, so the edge has
// no step at the knee. Keep that when changing a cut. Types without a case get a straight leg.
LegCut legCut(Bottom t) {
    switch (t) {
        case Bottom::Flares:
            return {{{0, 54}, {1, 36}}, {{0, 35}, {0.5, 34}, {1, 58}}};
        case Bottom::Joggers:
            return {{{0, 58}, {1, 42}}, {{0, 41}, {0.8, 32}, {1, 25}}};
        case Bottom::Balloon:
            return {{{0, 70}, {0.5, 76}, {1, 58}}, {{0, 58}, {0.6, 54}, {1, 27}}};
        case Bottom::Wide:
            return {{{0, 60}, {1, 52}}, {{0, 52}, {1, 66}}};
        case Bottom::Leggings:
            return {{{0, 53}, {0.75, 38}, {1, 32}}, {{0, 32}, {0.25, 34}, {1, 20}}};
        case Bottom::Shorts:
            return {{{0, 60}, {1, 50}}, {}};
        default:
            return {{{0, 56}, {1, 38}}, {{0, 38}, {1, 36}}};
    }
}

// Draws the thigh or the shin part of one trouser leg. The shin must not be requested for shorts,
// because their shin list is empty and the outline reads its last entry.
void legPiece(cairo_t* cr, const BottomDef& b, Side s, bool thigh) {
    P H = kHipJoint[s] + P{0, 36}, K = kKnee[s], A = kAnkle[s];
    LegCut cut = legCut(b.type);
    // With odd legs, the right leg takes the second colour and the second motif.
    bool odd = (b.extras & kOddLegs) && s == R;
    Look look{odd ? b.c2 : b.c1, odd ? b.motif2 : b.motif, 8, 4, 0.3};
    P dK = (K - H) * (1.0 / dist(H, K));
    P a, e;
    std::vector<std::pair<double, double>> w;
    if (thigh) {
        a = H;
        // Finds the point on the line from hip joint to knee whose height is b.hem. On the left
        // leg a hem of 440 gives (566 - 440) / (566 - 322), about 0.52 of the way.
        if (b.type == Bottom::Shorts)
            e = lerp(kHipJoint[s], K, (kHipJoint[s].y - b.hem) / (kHipJoint[s].y - K.y));
        else
            e = K + dK * 16;
        w = cut.thigh;
    } else {
        P dS = (A - K) * (1.0 / dist(K, A));
        // The shin starts 18 above the knee while the thigh runs 16 below it, so bending the leg
        // does not open a gap.
        a = K - dS * 18;
        // Turns the hem height into a fraction of the lower leg: 0 at the knee, 1 at the ankle. On
        // the left leg a hem of 100 gives 222 / 242, about 0.92.
        double t = (K.y - b.hem) / (K.y - A.y);
        e = lerp(K, A, t);
        w = cut.shin;
    }
    // trouser legs end in a near-flat hem at b.hem, so the shoe below it shows
    double cap = thigh ? 0.85 : 0.2;
    if (thigh)
        shape(
            cr, [=](cairo_t* k) { blob(k, limbOutline(a, e, w), 0.8); }, look);
    else
        openLimb(cr, a, e, w, look, cap);
    P n = normal(a, e);
    if (b.extras & kSideStripe) {
        // one line from hip to hem, drawn on each piece clipped to it, so it runs on at the knee
        double sg = s == L ? 1.0 : -1.0;
        P hem = lerp(K, A, (K.y - b.hem) / (K.y - A.y));
        P nT = normal(H, K + dK * 16), nS = normal(K, hem);
        // Each point lies 8 units inside the edge of the cut, at hip, knee and hem. Both pieces
        // compute the same three points, which is what lets the stripe meet at the knee. Shorts
        // have no shin list, so the thigh's last width stands in for it.
        std::vector<P> line{H + nT * (sg * (cut.thigh.front().second - 8)),
                            K + nT * (sg * (cut.thigh.back().second - 8)),
                            hem + nS * (sg * ((cut.shin.empty() ? cut.thigh : cut.shin).back().second - 8))};
        cairo_save(cr);
        // The clip must use the same outline as the piece painted above, including the shin's
        // flatter end, or the stripe would spill over or stop short.
        if (thigh)
            blob(cr, limbOutline(a, e, w), 0.8);
        else
            blob(cr, limbOutline(a, e, w, cap));
        cairo_clip(cr);
        strokeLine(
            cr,
            [=](cairo_t* k) {
                poly(k, line);
                cairo_new_path(k);
                curve(k, line, 0.5);
            },
            b.accent, 9);
        cairo_restore(cr);
    }
    if (!thigh && (b.extras & kBands)) {
        // reflective bands stay on the leg: clipped to its outline
        cairo_save(cr);
        blob(cr, limbOutline(a, e, w, cap));
        cairo_clip(cr);
        // The lines reach 90 to each side, more than the widest shin cut of 66, so it is the clip
        // that gives them their ends.
        for (double t : {0.45, 0.75}) {
            P m = lerp(a, e, t);
            strokeLine(
                cr,
                [=](cairo_t* k) {
                    cairo_move_to(k, (m + n * 90).x, (m + n * 90).y);
                    cairo_line_to(k, (m - n * 90).x, (m - n * 90).y);
                },
                hex(0xf4f4f0), 12);
        }
        cairo_restore(cr);
    }
    // Centred 8 above the end of the leg with a height of 16, so the cuff's lower edge falls on
    // the hem.
    if (!thigh && b.type == Bottom::Joggers) band(cr, e.x - 26, e.x + 26, e.y + 8, 16, darker(b.c1, 0.15));
    if (!thigh && (b.extras & kRolled))
        band(cr, e.x - w.back().second - 3, e.x + w.back().second + 3, e.y + 10, 20, lighter(look.fill, 0.15),
             b.motif);
    if (thigh && (b.extras & kPockets)) {
        // The sideways shift changes sign with the leg, so the pockets mirror each other.
        P m = lerp(a, e, b.type == Bottom::Shorts ? 0.6 : 0.55) + n * (s == L ? 16.0 : -16.0);
        shape(
            cr, [=](cairo_t* k) { rrect(k, m.x - 22, m.y - 24, 44, 46, 6); }, darker(look.fill, 0.12),
            nullptr, 3);
        band(cr, m.x - 23, m.x + 23, m.y + 18, 10, darker(look.fill, 0.18));
    }
    if (thigh && b.type == Bottom::Shorts) {
        strokeLine(
            cr,
            [=](cairo_t* k) {
                P p = e + n * (w.back().second - 2), q = e - n * (w.back().second - 2);
                cairo_move_to(k, p.x, p.y + 12);
                cairo_line_to(k, q.x, q.y + 12);
            },
            darker(look.fill, 0.3), 3);
    }
}

void pantsHip(cairo_t* cr, const BottomDef& b) {
    // narrower at the waist than any top (those sit 7 proud of the body), so none peeks out
    double w0 = torsoHalf(b.waist) + 4;
    // Balloon trousers have wider thighs, so the hip piece is widened by 20 on each side to meet
    // them.
    double wide = b.type == Bottom::Balloon ? 20 : 0;
    std::vector<P> pts{{-w0, b.waist},     {-std::max(w0, 104.0 + wide), 590},
                       {-100 - wide, 520}, {-50, 500},
                       {0, 494},           {50, 500},
                       {100 + wide, 520},  {std::max(w0, 104.0 + wide), 590},
                       {w0, b.waist}};
    Col c = b.c1;
    Motif m = b.motif;
    shapeOpenEdge(
        cr, [&](cairo_t* k) { blob(k, pts, 0.7); },
        [&](cairo_t* k) {
            // The indices rely on the order of pts: 0 to 2 are the left side from the waist down,
            // 8 to 6 the right. The lower edge gets no stroke, so the legs join without a line.
            curve(k, {pts[0], pts[1], pts[2]}, 0.7);
            curve(k, {pts[8], pts[7], pts[6]}, 0.7);
            cairo_move_to(k, -w0, b.waist);
            cairo_line_to(k, w0, b.waist);
        },
        c, 9);
    // shapeOpenEdge is given only a colour here, so the motif is laid over the shape in a separate
    // step, clipped to the same outline.
    if (m) {
        cairo_save(cr);
        blob(cr, pts, 0.7);
        cairo_clip(cr);
        double x0, y0, x1, y1;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        // Splits the hip at x = 0 to match the odd legs: the first motif on the left, the second
        // colour and motif on the right.
        if ((b.extras & kOddLegs) && b.motif2) {
            cairo_save(cr);
            // x0 is negative here, so -x0 is the width from the left edge to the middle.
            cairo_rectangle(cr, x0, y0, -x0, y1 - y0);
            cairo_clip(cr);
            paintMotifInClip(cr, m);
            // A cairo clip can only shrink, so the left half has to be undone before the right
            // half is set.
            cairo_restore(cr);
            cairo_rectangle(cr, 0, y0, x1, y1 - y0);
            cairo_clip(cr);
            src(cr, b.c2);
            cairo_paint(cr);
            paintMotifInClip(cr, b.motif2);
        } else {
            paintMotifInClip(cr, m);
        }
        cairo_restore(cr);
    }
    // The centre seam comes after the motif, which would otherwise cover it.
    strokeLine(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, 660);
            cairo_line_to(k, 0, 540);
        },
        darker(c, 0.35), 3);
    if (b.extras & kStainsB) stain(cr, -30, 600, 11, hex(0xb8442a));
    waistband(cr, b);
}
}  // namespace

// A skirt is one piece on the hip bone. Trousers give a thigh and a shin for each side and then
// the hip piece, which is added last. As with tops, the draw functions keep their own copy of the
// definition.
std::vector<Part> bottomParts(const std::string& tag, const BottomDef& b) {
    std::vector<Part> parts;
    if (isSkirt(b.type)) {
        parts.push_back(
            {"bottom", "bottom", "hip", "character/bottom" + tag, [b](cairo_t* cr) { skirtDraw(cr, b); }});
        return parts;
    }
    const char* sn[] = {"l", "r"};
    for (int s = 0; s < 2; ++s) {
        Side sd = static_cast<Side>(s);
        parts.push_back({std::string("pant_thigh_") + sn[s], std::string("pant_thigh_") + sn[s],
                         std::string("thigh_") + sn[s], "character/bottom" + tag + "_thigh_" + sn[s],
                         [b, sd](cairo_t* cr) { legPiece(cr, b, sd, true); }});
        // Shorts end above the knee and have no shin widths, so legPiece must not be called for
        // their lower leg.
        if (b.type != Bottom::Shorts)
            parts.push_back({std::string("pant_shin_") + sn[s], std::string("pant_shin_") + sn[s],
                             std::string("shin_") + sn[s], "character/bottom" + tag + "_shin_" + sn[s],
                             [b, sd](cairo_t* cr) { legPiece(cr, b, sd, false); }});
    }
    parts.push_back(
        {"bottom", "bottom", "hip", "character/bottom" + tag, [b](cairo_t* cr) { pantsHip(cr, b); }});
    return parts;
}

}  // namespace art
