// Hair templates and made-up faces.
#include <algorithm>
#include <cmath>

#include "pieces.h"

namespace art {

namespace {
// Radians per degree. The hair code states its angles in degrees, while cairo_arc and std::cos
// take radians.
constexpr double kDeg = 3.14159265358979323846 / 180;

}  // namespace

// A band of hair (tail, lock, braid) along a centreline, width easing from w0 to w1.
void ribbon(cairo_t* cr, const std::vector<P>& c, double w0, double w1) {
    // The outline is built as two offset edges: `left` is walked forwards, then the tip point is
    // added, then `right` is walked backwards, so the points form one ring for blob to close.
    std::vector<P> left, right;
    size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from its neighbours on both sides, which keeps bends
        // even. The two ends have one neighbour, so the point itself stands in for the other.
        P a = c[i == 0 ? 0 : i - 1], b = c[i + 1 < n ? i + 1 : n - 1];
        P nn = normal(a, b);
        double t = n > 1 ? double(i) / double(n - 1) : 0;
        // This is a half-width, as it is applied to both sides, and it eases by point index, not
        // by length along the line. A five-point tail from 34 to 18 has 26 at its middle point, so
        // it is about 52 across there.
        double w = w0 + (w1 - w0) * t;
        left.push_back(c[i] + nn * w);
        right.push_back(c[i] - nn * w);
    }
    std::vector<P> pts = left;
    // The centreline must hold at least two points, and the last two must differ, because their
    // difference gives the direction of the tip and its length is divided by below.
    P d = c[n - 1] - c[n - 2];
    double dl = dist({0, 0}, d);
    // Pushes one extra point past the end by 0.8 of the end half-width, so the band closes in a
    // rounded tip and not a flat cut. With w1 = 18 that is 14.4 units further on.
    pts.push_back(c[n - 1] + d * (w1 * 0.8 / dl));
    for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back(*it);
    blob(cr, pts, 0.9);
}

namespace {
// Plain hair colour with no motif. Shapes drawn with this look do not show the streak colour; that
// comes in through dyedEnds, which backMass and frontLocks pass in their own Look.
Look hairLook(const HairDef& h) {
    return Look{h.col, nullptr, 10, 4, 0.0};
}

// Dyed tips: everything of the shape below `y` takes the streak colour.
Motif dyedEnds(const HairDef& h, double y) {
    // A streak with zero alpha means undyed hair. The null motif returned here is the same value
    // hairLook passes for a shape without one.
    if (h.streak.a <= 0) return nullptr;
    Col c = h.streak;
    // The colour and height are captured by value because the returned function runs after this
    // call has ended. Up is positive y in these drawings, so the fill goes from the lower bound y0
    // up to `y`.
    return [c, y](cairo_t* cr, double x0, double y0, double x1, double) {
        src(cr, c, 0.9);
        cairo_rectangle(cr, x0, y0, x1 - x0, y - y0);
        cairo_fill(cr);
    };
}

// Strokes a pale arc as a highlight. Angles are in degrees, counted from the positive x side
// towards the top, so 112 to 150 lands on the upper left of the hair.
void shine(cairo_t* cr, const HairDef& h, double cx, double cy, double r, double a0, double a1) {
    cairo_save(cr);
    src(cr, lighter(h.col, 0.55), 0.7);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Drops any path left over from earlier drawing; otherwise cairo_arc would join its start to
    // the old current point with a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0 * kDeg, a1 * kDeg);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws thin lines in a darker tone of the hair colour, each given as a list of points to curve
// through. Call it after the shape the lines lie on, or the fill will cover them.
void strands(cairo_t* cr, const HairDef& h, const std::vector<std::vector<P>>& lines) {
    strokeLine(
        cr,
        [&](cairo_t* c) {
            for (auto& l : lines) curve(c, l);
        },
        darker(h.col, 0.3), 2.5);
}

void tie(cairo_t* cr, const HairDef& h, P at, double r) {
    // A fully transparent tie colour means no hair tie, so callers can call this without checking
    // first.
    if (h.tie.a <= 0) return;
    shape(
        cr, [=](cairo_t* c) { ellipse(c, at.x, at.y, r, r * 0.7); }, h.tie, nullptr, 4);
}

// The mass of hair behind the head, from the crown down to `bottom`.
void backMass(cairo_t* cr, const HairDef& h, double bottom, double halfW, double wave, double bump = 0) {
    shape(
        cr,
        [=](cairo_t* c) {
            std::vector<P> pts;
            // The ring of points starts at the upper left of the head, goes over the top to the
            // right, down the right side, back along the hem and up the left side. Keep that order
            // when adding points, or the outline will cross itself.
            for (int a = 160; a >= 20; a -= 20) {
                // Every second point is pushed out by `bump` for a curly edge. With a bump of 14,
                // the point at 140 degrees has radius 128 while those at 160 and 120 stay at 114.
                double r = 114 + ((bump > 0 && (a / 20) % 2) ? bump : 0);
                pts.push_back({std::cos(a * kDeg) * r, 992 + std::sin(a * kDeg) * r});
            }
            // Halfway between head level and the hem, where the sides swell out by `wave`. A hem
            // at 640 puts it at 810.
            double mid = (980 + bottom) / 2;
            pts.push_back({halfW * 0.97 + (bump > 0 ? bump : 0), 950});
            pts.push_back({halfW + wave, mid});
            // Long hair gets one more point per side, drawn in where the point above swelled out,
            // which makes the S-shaped edge. For LongWavy (halfW 140, wave 12) the right edge goes
            // from x 152 to x 128. Short hair has no room for it.
            if (bottom < 820) pts.push_back({halfW - wave, (mid + bottom) / 2});
            int n = 6;
            for (int i = 0; i <= n; ++i) {
                // Seven hem points from right to left, 0.92 of the half-width at each end. Odd
                // ones are lifted by the wave and even ones dropped slightly: with bottom 660 and
                // wave 12 they sit at 674.4 and 656.4.
                double x = halfW * 0.92 * (1 - 2.0 * i / n);
                double y = bottom + ((i % 2) ? wave * 1.2 : -wave * 0.3) + (bump > 0 && i % 2 ? -bump : 0);
                pts.push_back({x, y});
            }
            // Mirrors the right side in reverse order, lower point first, because the outline is
            // now climbing.
            if (bottom < 820) pts.push_back({-halfW + wave, (mid + bottom) / 2});
            pts.push_back({-halfW - wave, mid});
            pts.push_back({-halfW * 0.97 - (bump > 0 ? bump : 0), 950});
            blob(c, pts, 1.0);
        },
        Look{darker(h.col, 0.12), dyedEnds(h, bottom + 70), 10, 4, 0.0});
}

// Gives the lower edge of the fringe as points from right to left, the order in which crown
// continues its outline. Higher y shows more forehead: None peaks at 1060, while Blunt runs nearly
// flat at 1012.
std::vector<P> hairline(Bangs b) {
    switch (b) {
        case Bangs::None:
            return {{90, 985}, {62, 1040}, {0, 1060}, {-62, 1040}, {-90, 985}};
        case Bangs::Blunt:
            return {{95, 985}, {84, 1010}, {40, 1012}, {0, 1012}, {-40, 1012}, {-84, 1010}, {-95, 985}};
        case Bangs::Curtain:
            return {{94, 965},  {74, 1006},  {34, 1040},  {4, 1060},
                    {-4, 1060}, {-34, 1040}, {-74, 1006}, {-94, 965}};
        case Bangs::SideSwept:
            return {{94, 985}, {60, 1058}, {25, 1045}, {-30, 1016}, {-72, 996}, {-94, 968}};
        case Bangs::Wispy:
            return {{94, 985},   {72, 1016},  {56, 1004},  {36, 1022},  {16, 1006}, {0, 1024},
                    {-16, 1006}, {-36, 1022}, {-56, 1004}, {-72, 1016}, {-94, 985}};
    }
    // A value without a case adds no points, and crown then runs directly from one face lock to
    // the other.
    return {};
}

// Hair over the top of the head with its fringe; `side` is how far the locks by the face reach down.
void crown(cairo_t* cr, const HairDef& h, double side = 940, double outer = 112, double spikes = 0,
           double bumps = 0) {
    shape(
        cr,
        [=](cairo_t* c) {
            std::vector<P> pts;
            // Starts at the foot of the left lock. The outline climbs over the head to the right
            // lock, then returns along the fringe from right to left to close.
            pts.push_back({-outer + 4, side});
            int i = 0;
            // From 200 to -20 degrees in steps of 10 gives 23 points, reaching below head centre
            // on both sides. The raised points are the odd ones, 190 down to -10, so the pattern
            // is the same left and right.
            for (int a = 200; a >= -20; a -= 10, ++i) {
                // Spikes and bumps both lift the odd points. With outer 112 and spikes 32 the
                // radius alternates between 112 and 144.
                double r = outer + ((spikes > 0 && i % 2) ? spikes : 0) + ((bumps > 0 && i % 2) ? bumps : 0);
                pts.push_back({std::cos(a * kDeg) * r, 992 + std::sin(a * kDeg) * r});
            }
            pts.push_back({outer - 4, side});
            // The inner edge of a lock ends 8 units higher than its outer edge, giving the lock a
            // slanted foot.
            pts.push_back({92, side + 8});
            for (P p : hairline(h.bangs)) pts.push_back(p);
            pts.push_back({-92, side + 8});
            // Spikes and bumps raise the same points; this factor is what tells them apart. Any
            // spike height above zero, even the 10 of Lopsided, switches it to 0.35.
            blob(c, pts, spikes > 0 ? 0.35 : 0.8);
        },
        hairLook(h));
    shine(cr, h, 0, 992, 86, 112, 150);
    strands(cr, h, {{{-20, 1096}, {-45, 1060}, {-60, 1030}}, {{30, 1098}, {50, 1070}, {66, 1035}}});
}

// Draws the two long locks beside the face as mirror images. They start at y 1000, inside the area
// of the crown, so hairParts draws them before crown to have their tops covered.
void frontLocks(cairo_t* cr, const HairDef& h, double bottom, double wave) {
    for (int s = -1; s <= 1; s += 2) {
        shape(
            cr,
            [=](cairo_t* c) {
                ribbon(c,
                       {{s * 98.0, 1000},
                        {s * 110.0 + wave * s, 920},
                        {s * 118.0 - wave * s, (920 + bottom) / 2},
                        {s * 112.0 + wave * s, bottom}},
                       20, 13);
            },
            Look{h.col, dyedEnds(h, bottom + 60), 10, 4, 0.0});
    }
}

void bun(cairo_t* cr, const HairDef& h, P c, double r) {
    shape(
        cr, [=](cairo_t* k) { ellipse(k, c.x, c.y, r, r * 0.92); }, hairLook(h));
    strokeLine(
        cr,
        [=](cairo_t* k) {
            // Starts a separate sub-path so that no straight line joins the two coils. The second
            // arc ends at 400 degrees, past a full turn, to get a sweep of 200 degrees through
            // zero.
            cairo_new_sub_path(k);
            cairo_arc(k, c.x, c.y, r * 0.6, 40 * kDeg, 250 * kDeg);
            cairo_new_sub_path(k);
            cairo_arc(k, c.x + r * 0.1, c.y, r * 0.3, 200 * kDeg, 400 * kDeg);
        },
        darker(h.col, 0.3), 3);
    shine(cr, h, c.x, c.y, r * 0.75, 115, 160);
}

void braid(cairo_t* cr, const HairDef& h, const std::vector<P>& c, double w) {
    // A list with fewer than two points draws nothing. Points go from the root down, so each lower
    // link is painted over the one above it.
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        P a = c[i], b = c[i + 1];
        for (int k = 0; k < 3; ++k) {
            // Places three links per segment at 1/6, 1/2 and 5/6 of its length, which keeps them
            // off the given points and evenly spaced across a join between segments of equal
            // length.
            P m = lerp(a, b, (k + 0.5) / 3.0);
            // Links shrink towards the end by segment. With width 22 and five points, the last
            // segment has i = 3 and width 22 * 0.85 = 18.7.
            double sw = w * (1 - 0.25 * double(i) / double(c.size()));
            shape(
                cr,
                [=](cairo_t* q) {
                    ellipse(q, m.x + ((k % 2) ? 3 : -3), m.y, sw, sw * 0.75, (k % 2) ? 25 : -25);
                },
                hairLook(h));
        }
    }
}

// Stacks six tilted ellipses downwards, swaying left and right in turn and each 7% of `r` smaller
// than the last. The lowest centre is 5/6 of `len` below the top: for length 250 and radius 30 it
// is about 208 down with radius 19.5.
void ringlet(cairo_t* cr, const HairDef& h, P top, double len, double r) {
    for (int i = 0; i < 6; ++i) {
        double y = top.y - i * len / 6;
        double rr = r * (1 - i * 0.07);
        shape(
            cr,
            [=](cairo_t* c) { ellipse(c, top.x + ((i % 2) ? 4 : -4), y, rr, rr * 0.8, (i % 2) ? 20 : -20); },
            hairLook(h));
    }
}

// A ribbon with one strand along its centreline. `c` runs from the root to the tip and has the
// same two-point minimum as ribbon.
void tail(cairo_t* cr, const HairDef& h, const std::vector<P>& c, double w0, double w1) {
    shape(
        cr, [=](cairo_t* k) { ribbon(k, c, w0, w1); }, hairLook(h));
    strands(cr, h, {c});
}

}  // namespace

// Builds the two hair layers for one style: `back` for what lies behind the head, `front` for the
// crown and what falls before it. A new Hair style needs a case in both switches; without one that
// layer stays empty.
std::vector<Part> hairParts(const std::string& tag, const HairDef& h) {
    std::string b = "character/hair" + tag + "_back", f = "character/hair" + tag + "_front";
    // The definition is captured by value, so the parts can be drawn after the caller's HairDef is
    // gone.
    auto back = [h](cairo_t* cr) {
        switch (h.style) {
            case Hair::Bob:
                backMass(cr, h, 892, 122, 3);
                break;
            case Hair::LongStraight:
                backMass(cr, h, 640, 138, 0);
                break;
            case Hair::LongWavy:
                backMass(cr, h, 660, 140, 12);
                break;
            case Hair::GlamWaves:
                backMass(cr, h, 650, 150, 14);
                break;
            case Hair::CurlyLong:
                backMass(cr, h, 690, 150, 10, 14);
                break;
            case Hair::Ponytail:
                backMass(cr, h, 950, 114, 0);
                // Tails are drawn over the back mass, and the tie comes last because it has to
                // cover the root of the tail.
                tail(cr, h, {{40, 1090}, {120, 1080}, {150, 990}, {140, 860}, {120, 760}}, 34, 18);
                tie(cr, h, {44, 1086}, 16);
                break;
            case Hair::Perm:
                backMass(cr, h, 900, 128, 4, 14);
                break;
            case Hair::Spiky:
                backMass(cr, h, 930, 118, 0);
                break;
            case Hair::SideBraid:
                backMass(cr, h, 860, 124, 4);
                break;
            case Hair::LowBun:
                backMass(cr, h, 940, 114, 0);
                bun(cr, h, {-92, 912}, 36);
                break;
            case Hair::Pixie:
                backMass(cr, h, 935, 116, 0);
                break;
            case Hair::SpaceBuns:
                // Both buns belong to the back layer, so the crown in the front layer overlaps
                // their lower, inner parts and they seem to sit behind the hairline.
                backMass(cr, h, 760, 128, 4);
                bun(cr, h, {-80, 1080}, 44);
                bun(cr, h, {80, 1080}, 44);
                break;
            case Hair::Braids:
                backMass(cr, h, 900, 118, 0);
                break;
            case Hair::Afro: {
                shape(
                    cr,
                    [](cairo_t* c) {
                        std::vector<P> pts;
                        // Takes the place of backMass with a full ring of 24 points whose radius
                        // alternates between 168 and 180. The count is even, so the pattern also
                        // alternates where the ring closes.
                        for (int a = 0; a < 360; a += 15) {
                            double r = 168 + ((a / 15) % 2 ? 12 : 0);
                            pts.push_back(
                                {std::cos(a * kDeg) * r * 1.05, 1010 + std::sin(a * kDeg) * r * 0.95});
                        }
                        blob(c, pts, 0.8);
                    },
                    Look{darker(h.col, 0.1), nullptr, 12, 4, 0.0});
                break;
            }
            case Hair::Twintails:
                backMass(cr, h, 900, 118, 0);
                for (int s = -1; s <= 1; s += 2) {
                    tail(cr, h,
                         {{s * 100.0, 1070},
                          {s * 170.0, 1040},
                          {s * 195.0, 900},
                          {s * 180.0, 740},
                          {s * 165.0, 620}},
                         34, 16);
                    tie(cr, h, {s * 104.0, 1068}, 17);
                }
                break;
            case Hair::Beehive:
                // The tall dome reaches from y 970 to 1250. It is drawn first so that the back
                // mass covers its lower end.
                shape(
                    cr, [](cairo_t* c) { ellipse(c, 0, 1110, 118, 140); },
                    Look{darker(h.col, 0.1), nullptr, 10, 4, 0.0});
                backMass(cr, h, 930, 112, 0);
                break;
            case Hair::Bowl:
                backMass(cr, h, 935, 120, 0);
                break;
            case Hair::TopBun:
                backMass(cr, h, 945, 112, 0);
                bun(cr, h, {0, 1120}, 50);
                // The tie overlaps the bottom edge of the bun, which lies at about 1074, and is
                // drawn after it to stay in front.
                tie(cr, h, {0, 1082}, 22);
                break;
            case Hair::Ringlets:
                backMass(cr, h, 780, 128, 0);
                for (int s = -1; s <= 1; s += 2) ringlet(cr, h, {s * 130.0, 960}, 250, 30);
                break;
            case Hair::Bunches:
                backMass(cr, h, 920, 116, 0);
                for (int s = -1; s <= 1; s += 2) {
                    tail(cr, h, {{s * 100.0, 940}, {s * 140.0, 920}, {s * 160.0, 870}, {s * 150.0, 820}}, 28,
                         18);
                    tie(cr, h, {s * 104.0, 938}, 15);
                }
                break;
            case Hair::Lopsided:
                // The two tails differ on purpose of the style: the left one rises from the top of
                // the head, the right one hangs from beside the face.
                backMass(cr, h, 930, 116, 0);
                tail(cr, h, {{-96, 1060}, {-150, 1100}, {-200, 1140}, {-230, 1150}}, 30, 18);
                tie(cr, h, {-100, 1062}, 17);
                tail(cr, h, {{100, 930}, {140, 900}, {150, 840}, {140, 780}}, 26, 16);
                tie(cr, h, {102, 930}, 15);
                break;
        }
    };
    auto front = [h](cairo_t* cr) {
        switch (h.style) {
            case Hair::Bob:
                // The locks end at 892, the same height as the hem of the Bob back mass, so front
                // and back finish level.
                crown(cr, h, 892);
                break;
            case Hair::LongStraight:
                frontLocks(cr, h, 700, 0);
                crown(cr, h, 930);
                break;
            case Hair::LongWavy:
                frontLocks(cr, h, 720, 8);
                crown(cr, h, 930);
                break;
            case Hair::GlamWaves: {
                HairDef g = h;
                // One waved lock on the right side, drawn before the crown so that the crown hides
                // its upper end. The swoop further down is drawn after the crown because it must
                // lie on top.
                shape(
                    cr,
                    [](cairo_t* c) {
                        ribbon(c, {{100, 1010}, {128, 920}, {108, 840}, {130, 760}, {116, 700}}, 26, 14);
                    },
                    hairLook(h));
                crown(cr, g, 930, 116);
                // deep side part swoop
                shape(
                    cr,
                    [](cairo_t* c) {
                        ribbon(c, {{40, 1095}, {-30, 1060}, {-80, 1010}, {-100, 950}}, 24, 16);
                    },
                    hairLook(h));
                break;
            }
            case Hair::CurlyLong:
                for (int s = -1; s <= 1; s += 2) ringlet(cr, h, {s * 112.0, 920}, 190, 22);
                // Bumps are the last parameter, so the zero for spikes has to be given to reach
                // them.
                crown(cr, h, 930, 116, 0, 8);
                break;
            case Hair::Ponytail:
                crown(cr, h, 950, 108);
                break;
            case Hair::Perm:
                crown(cr, h, 930, 118, 0, 12);
                for (int i = 0; i < 7; ++i) {
                    // Spreads seven small curls over the crown, from 200 degrees down to -16 in
                    // steps of 36, on an ellipse of 100 by 90.
                    double a = (200 - i * 36) * kDeg;
                    double x = std::cos(a) * 100, y = 995 + std::sin(a) * 90;
                    strokeLine(
                        cr,
                        [=](cairo_t* c) {
                            cairo_new_sub_path(c);
                            // These angles are plain radians: 0 to 5 is about 286 degrees, which
                            // leaves each curl open.
                            cairo_arc(c, x, y, 11, 0, 5);
                        },
                        darker(h.col, 0.28), 3);
                }
                break;
            case Hair::Spiky:
                crown(cr, h, 950, 112, 32);
                break;
            case Hair::SideBraid:
                crown(cr, h, 930);
                // Drawn after the crown so the braid hangs over it. The tie at 640 sits just under
                // the last link, whose centre is near 662.
                braid(cr, h, {{96, 960}, {118, 880}, {124, 800}, {116, 720}, {106, 650}}, 22);
                tie(cr, h, {106, 640}, 14);
                break;
            case Hair::LowBun:
                crown(cr, h, 945, 108);
                break;
            case Hair::Pixie:
                crown(cr, h, 940, 114, 12);
                break;
            case Hair::SpaceBuns:
                frontLocks(cr, h, 880, 4);
                crown(cr, h, 930);
                break;
            case Hair::Braids:
                crown(cr, h, 930);
                for (int s = -1; s <= 1; s += 2) {
                    braid(cr, h, {{s * 100.0, 950}, {s * 116.0, 870}, {s * 118.0, 790}, {s * 112.0, 700}},
                          20);
                    tie(cr, h, {s * 112.0, 692}, 13);
                }
                break;
            case Hair::Afro:
                crown(cr, h, 950, 122, 0, 14);
                break;
            case Hair::Twintails:
                crown(cr, h, 930);
                break;
            case Hair::Beehive:
                crown(cr, h, 950, 112);
                break;
            case Hair::Bowl: {
                // The bowl cut has its own outline with a straight fringe at 1012, so h.bangs has
                // no effect here. As crown is not called, the highlight and strands are drawn by
                // this case itself.
                shape(
                    cr,
                    [](cairo_t* c) {
                        std::vector<P> pts{{-122, 932}};
                        for (int a = 190; a >= -10; a -= 10)
                            pts.push_back({std::cos(a * kDeg) * 120, 992 + std::sin(a * kDeg) * 118});
                        pts.push_back({122, 932});
                        pts.push_back({96, 932});
                        pts.push_back({95, 1012});
                        pts.push_back({-95, 1012});
                        pts.push_back({-96, 932});
                        poly(c, pts);
                    },
                    hairLook(h));
                shine(cr, h, 0, 992, 90, 110, 150);
                strokeLine(
                    cr,
                    [](cairo_t* c) {
                        // Six strands that fan out slightly towards the fringe: the outer ones go
                        // from x 80 to 88. They stop at 1016, just above the cut edge.
                        for (int x = -80; x <= 80; x += 32) {
                            cairo_move_to(c, x, 1090);
                            cairo_line_to(c, x * 1.1, 1016);
                        }
                    },
                    darker(h.col, 0.3), 2.5);
                break;
            }
            case Hair::TopBun:
                crown(cr, h, 950, 108);
                break;
            case Hair::Ringlets:
                crown(cr, h, 900);
                break;
            case Hair::Bunches:
                crown(cr, h, 940);
                break;
            case Hair::Lopsided:
                crown(cr, h, 940, 112, 10);
                break;
        }
    };
    return {{"hair_back", "hair_back", "head", b, back}, {"hair_front", "hair_front", "head", f, front}};
}

// ------------------------------------------------------------------ faces

namespace {
// A closed eye: a lash line curving up (a smile) with two lashes at the outer end.
void closedEye(cairo_t* cr, const FaceDef& f, double cx, double cy) {
    // Points outwards from the nose, so that one set of offsets serves both eyes. It depends on
    // the sign of cx, with the face centred on x = 0.
    double s = cx < 0 ? -1 : 1;
    if (f.shadow.a > 0) {
        cairo_save(cr);
        src(cr, f.shadow);
        ellipse(cr, cx + s * 2, cy + 8, 28, 14);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    strokeLine(
        cr,
        [=](cairo_t* c) {
            curve(c, {{cx - 21, cy - 2}, {cx, cy + 12}, {cx + 21, cy - 2}});
        },
        hex(0x3a2030), 6);
    if (f.lash >= 1)
        strokeLine(
            cr,
            [=](cairo_t* c) {
                P o{cx + s * 20, cy};
                cairo_move_to(c, o.x, o.y);
                cairo_line_to(c, o.x + s * 10, o.y + 6);
                cairo_move_to(c, o.x - s * 4, o.y + 4);
                cairo_line_to(c, o.x + s * 6, o.y + 13);
            },
            hex(0x3a2030), 3);
}

// Draws one eye in layers: eye shadow, white, iris and pupil clipped to the white, then lid line
// and lashes. Other values of f.eyes than those tested keep the default round shape.
void eye(cairo_t* cr, const FaceDef& f, double cx) {
    double cy = 955;
    double s = cx < 0 ? -1 : 1;
    // Value 2 closes both eyes. Value 4 is a wink: the eye at positive x is closed and the other
    // takes the default open shape.
    if (f.eyes == 2 || (f.eyes == 4 && s > 0)) {
        closedEye(cr, f, cx, cy);
        return;
    }
    // eye shape: almond is wide and low, wide open is tall with a small iris
    double rx = 21, ry = 25, ir = 16, pr = 8;
    if (f.eyes == 1) rx = 24, ry = 17, ir = 14, pr = 7;
    if (f.eyes == 3) rx = 23, ry = 29, ir = 12, pr = 5;
    // The gaze offset is not multiplied by `s`, so both eyes look the same way. It moves iris,
    // pupil and highlights together.
    double gx = f.gaze;
    if (f.shadow.a > 0) {
        cairo_save(cr);
        src(cr, f.shadow);
        ellipse(cr, cx + s * 2, cy + 12, rx + 9, ry - 4);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    shape(
        cr, [=](cairo_t* c) { ellipse(c, cx, cy, rx, ry); }, Look{hex(0xffffff), nullptr, 3, 2.5, 0.0});
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    // The clip holds the iris inside the white, even when the gaze moves it to the edge. It also
    // clears the path, so the next arc starts fresh.
    cairo_clip(cr);
    src(cr, f.iris);
    cairo_arc(cr, cx + gx, cy - 3, ir, 0, 6.2832);
    cairo_fill(cr);
    src(cr, darker(f.iris, 0.35));
    // From 3.6 to 6.0 radians is the lower part of the circle, so this darkens the bottom rim of
    // the iris.
    cairo_arc(cr, cx + gx, cy - 3, ir, 3.6, 6.0);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    src(cr, hex(0x2a1830));
    cairo_arc(cr, cx + gx, cy - 3, pr, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    // The large highlight sits upper left of the iris centre and a small one lower right. They
    // scale with the iris: for ir 16 the radii are about 5.4 and 2.7.
    cairo_arc(cr, cx + gx - ir * 0.38, cy + ir * 0.3, ir * 0.34, 0, 6.2832);
    cairo_fill(cr);
    cairo_arc(cr, cx + gx + ir * 0.38, cy - ir * 0.62, ir * 0.17, 0, 6.2832);
    cairo_fill(cr);
    if (f.eyes == 5) {  // heavy lids over the top half
        // With eye shadow, its alpha becomes the amount mixed into the skin tone. Without it, the
        // lid is slightly darker skin, so it still stands out.
        src(cr, f.shadow.a > 0 ? mix(kSkin, f.shadow, f.shadow.a) : darker(kSkin, 0.08));
        // Drawn while the clip is active, so a plain rectangle takes the rounded shape of the eye.
        cairo_rectangle(cr, cx - rx - 2, cy + 1, 2 * rx + 4, ry + 2);
        cairo_fill(cr);
    }
    // Ends the clip before the lid line and lashes, which reach beyond the white and would
    // otherwise be cut off.
    cairo_restore(cr);
    // upper lid line
    double lid = f.lash >= 2 ? 6 : 4.5;
    double lidR = std::max(rx, ry) + 2;
    if (f.eyes == 5) {
        strokeLine(
            cr,
            [=](cairo_t* c) {
                curve(c, {{cx - rx - 1, cy + 3}, {cx, cy + 1}, {cx + rx + 1, cy + 3}});
            },
            hex(0x3a2030), lid);
    } else if (f.eyes == 1) {
        strokeLine(
            cr,
            [=](cairo_t* c) {
                // The peak lies towards the nose and the outer corner ends 8 units higher than the
                // inner one, giving the upward slant.
                curve(c, {{cx - s * rx, cy - 2}, {cx - s * 6, cy + ry}, {cx + s * (rx + 4), cy + 6}});
            },
            hex(0x3a2030), lid);
    } else {
        strokeLine(
            cr,
            [=](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_save(c);
                cairo_translate(c, cx, cy - 2);
                // Stretches a circular arc to suit the eye size. The scale is undone before
                // stroking: the path keeps its stretched shape, while the pen keeps an even width.
                cairo_scale(c, lidR / 23.0, (ry + 2) / 27.0);
                cairo_arc(c, 0, 0, 23, 25 * kDeg, 155 * kDeg);
                cairo_restore(c);
            },
            hex(0x3a2030), lid);
    }
    if (f.lash >= 1) {
        int n = f.lash >= 2 ? 3 : 2;
        // Vertical reach of the lash roots, chosen to follow the lid line drawn above: nearly flat
        // for heavy lids, low for almond, and 23 for the default eye.
        double ly = f.eyes == 5 ? 4 : (f.eyes == 1 ? 6 : ry - 2);
        strokeLine(
            cr,
            [=](cairo_t* c) {
                for (int i = 0; i < n; ++i) {
                    // Lashes fan from the outer side towards the top: 30, 46 and 62 degrees on the
                    // right, mirrored as 150, 134 and 118 on the left.
                    double a = (s > 0 ? 30 + i * 16 : 150 - i * 16) * kDeg;
                    double x = cx + std::cos(a) * (rx + 2), y = cy - 2 + std::sin(a) * ly;
                    cairo_move_to(c, x, y);
                    cairo_line_to(c, x + std::cos(a) * 9 + s * 3, y + std::sin(a) * 9);
                }
            },
            hex(0x3a2030), f.lash >= 2 ? 3.5 : 2.5);
    }
    // Adds a wing running outwards and up from the outer corner, on top of the three lashes that
    // level 3 also gets. Closed eyes have returned by now and do not get it.
    if (f.lash == 3) {
        strokeLine(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx + s * (rx - 1), cy + 8);
                cairo_line_to(c, cx + s * (rx + 15), cy + 18);
            },
            hex(0x201020), 5);
    }
}

void brow(cairo_t* cr, const FaceDef& f, double cx) {
    double s = cx < 0 ? -1 : 1;
    double w = f.browStyle == 1 ? 10 : (f.browStyle == 2 ? 3.5 : 5.5);
    // The styles below shift these three heights. Style 4 gives 985, 1000, 1004, low at the nose
    // like a frown; style 5 gives 1003, 1006, 990, raised at the nose and worried. Style 1 keeps
    // the heights and differs in width.
    double inner = 993, mid = 1002, outer = 996;  // heights at the nose end, middle, outer end
    switch (f.browStyle) {
        case 2:
            mid += 8;
            outer += 4;
            break;
        case 3:
            inner += 12;
            mid += 16;
            outer += 8;
            break;
        case 4:
            inner -= 8;
            mid -= 2;
            outer += 8;
            break;
        case 5:
            inner += 10;
            mid += 4;
            outer -= 6;
            break;
        default:
            break;
    }
    strokeLine(
        cr,
        [=](cairo_t* c) {
            curve(c, {{cx - s * 20, inner}, {cx, mid}, {cx + s * 22, outer}});
        },
        f.brow, w);
}

// Special mouths draw themselves and return. Styles 0, 1 and 4, and any number without a case,
// leave the switch and share the closed lips at the end, differing in size.
void lips(cairo_t* cr, const FaceDef& f) {
    Col lc = f.lips;
    switch (f.lipStyle) {
        case 3:  // clown grin: a white muzzle with a big red smile
            shape(
                cr, [](cairo_t* c) { ellipse(c, 0, 898, 46, 26); }, Look{hex(0xffffff), nullptr, 3, 2, 0.0});
            shape(
                cr,
                [](cairo_t* c) {
                    curve(c, {{-44, 908}, {-20, 880}, {0, 876}, {20, 880}, {44, 908}});
                    curve(c, {{44, 908}, {20, 892}, {0, 890}, {-20, 892}, {-44, 908}});
                    cairo_close_path(c);
                },
                lc, nullptr, 3);
            return;
        case 2:  // lipstick gone astray
            // The smear is drawn first, tilted and off centre, so that the small mouth lies clean
            // on top of it.
            cairo_save(cr);
            src(cr, lc, 0.55);
            ellipse(cr, 8, 898, 26, 10, -12);
            cairo_fill(cr);
            cairo_restore(cr);
            shape(
                cr, [](cairo_t* c) { ellipse(c, 0, 900, 15, 7); }, lc, nullptr, 2);
            return;
        case 5:
            // An open smile with a strip of teeth. Its colours are fixed, so f.lips does not
            // affect this style.
            shape(
                cr,
                [](cairo_t* c) {
                    curve(c, {{-18, 906}, {0, 902}, {18, 906}});
                    curve(c, {{18, 906}, {10, 890}, {0, 887}, {-10, 890}, {-18, 906}});
                    cairo_close_path(c);
                },
                Look{hex(0xb04a5a), nullptr, 2, 2.5, 0.0});
            cairo_save(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, -11, 900, 22, 5);
            cairo_fill(cr);
            cairo_restore(cr);
            return;
        case 6:  // smirk: lips pulled up at one corner
            shape(
                cr,
                [](cairo_t* c) {
                    blob(c, {{-13, 901}, {-4, 906}, {8, 907}, {19, 910}, {12, 897}, {-4, 895}}, 0.8);
                },
                Look{lc, nullptr, 2.5, 2.5, 0.2});
            strokeLine(
                cr,
                [=](cairo_t* c) {
                    curve(c, {{-12, 901}, {4, 901}, {20, 910}});
                },
                darker(lc, 0.4), 2.5);
            return;
        case 7:  // "oh!"
            shape(
                cr, [](cairo_t* c) { ellipse(c, 0, 898, 11, 14); }, Look{lc, nullptr, 2, 3, 0.3});
            cairo_save(cr);
            src(cr, hex(0x6a2a3a));
            ellipse(cr, 0, 898, 6, 9);
            cairo_fill(cr);
            cairo_restore(cr);
            return;
        case 8:  // toothy grin, ear to ear
            shape(
                cr,
                [](cairo_t* c) {
                    curve(c, {{-30, 910}, {0, 905}, {30, 910}});
                    curve(c, {{30, 910}, {16, 884}, {0, 880}, {-16, 884}, {-30, 910}});
                    cairo_close_path(c);
                },
                Look{hex(0x9a3a4a), nullptr, 2, 3, 0.0});
            cairo_save(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, -22, 898, 44, 9);
            cairo_fill(cr);
            src(cr, hex(0xd8c8c8));
            // Three thin gaps at x -11, 0 and 11, shifted by half their width to be centred, are
            // gathered in one path and filled together.
            for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, i * 11 - 0.75, 898, 1.5, 9);
            cairo_fill(cr);
            cairo_restore(cr);
            // Here f.lips colours just the upper lip line, drawn last so it runs over the top of
            // the teeth.
            strokeLine(
                cr,
                [=](cairo_t* c) {
                    curve(c, {{-30, 910}, {0, 905}, {30, 910}});
                },
                lc, 4);
            return;
        case 9:  // an unsure wobbly line
            strokeLine(
                cr,
                [=](cairo_t* c) {
                    curve(c, {{-18, 900}, {-9, 904}, {0, 899}, {9, 904}, {18, 900}});
                },
                darker(lc, 0.3), 4);
            return;
        default:
            break;
    }
    // Half-width and height of the closed lips: 17 by 9 for style 1, 12 by 9 for style 4,
    // otherwise 14 by 7.
    double w = f.lipStyle == 1 ? 17 : (f.lipStyle == 4 ? 12 : 14);
    double h = f.lipStyle == 1 ? 9 : (f.lipStyle == 4 ? 9 : 7);
    shape(
        cr,
        [=](cairo_t* c) {
            // The dip between two peaks forms the bow of the upper lip. At height 7 the peaks are
            // at 908.3, the dip at 905.8 and the lower edge at 895.
            blob(c,
                 {{-w, 902},
                  {-w * 0.5, 902 + h * 0.9},
                  {0, 903 + h * 0.4},
                  {w * 0.5, 902 + h * 0.9},
                  {w, 902},
                  {w * 0.4, 902 - h},
                  {-w * 0.4, 902 - h}},
                 0.8);
        },
        Look{lc, nullptr, 2.5, 2.5, f.lipStyle == 1 ? 0.6 : 0.2});
    strokeLine(
        cr,
        [=](cairo_t* c) {
            curve(c, {{-w * 0.8, 902.5}, {0, 901}, {w * 0.8, 902.5}});
        },
        darker(lc, 0.4), 2);
}
}  // namespace

// Paints the face from back to front, so the order of the steps matters: blush and eye diamonds go
// under the eyes, while cheek decorations go on last. f.extra is read in three places, as 7 and 8
// act early and the rest in the final switch.
void drawFace(cairo_t* cr, const FaceDef& f) {
    if (f.blush.a > 0) {
        cairo_save(cr);
        src(cr, f.blush);
        for (int s = -1; s <= 1; s += 2) {
            if (f.extra == 8) {
                // Extra 8 swaps the oval blush for round spots of unequal size, radius 20 on the
                // left and 14 on the right.
                cairo_arc(cr, s * 58, 925, s < 0 ? 20 : 14, 0, 6.2832);
            } else {
                ellipse(cr, s * 60, 926, 20, 11);
            }
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // The diamonds run from y 920 to 1012, straight through the eye position, so they must be
    // drawn before the eyes to show just above and below them.
    if (f.extra == 7) {
        for (int s = -1; s <= 1; s += 2) {
            shape(
                cr,
                [=](cairo_t* c) {
                    poly(c, {{s * 40.0, 1012}, {s * 50.0, 985}, {s * 40.0, 920}, {s * 30.0, 985}});
                },
                hex(0x3a7be0), nullptr, 2);
        }
    }
    eye(cr, f, -40);
    eye(cr, f, 40);
    brow(cr, f, -40);
    brow(cr, f, 40);
    // nose
    if (f.sunburn) {
        cairo_save(cr);
        src(cr, hex(0xf06a5a, 0.55));
        ellipse(cr, 0, 928, 16, 12);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_rectangle(cr, -4, 918, 8, 26);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (f.clownNose) {
        shape(
            cr, [](cairo_t* c) { ellipse(c, 0, 928, 17, 16); }, Look{hex(0xe3262f), nullptr, 5, 3, 0.6});
    } else {
        strokeLine(
            cr,
            [](cairo_t* c) {
                curve(c, {{-4, 934}, {1, 925}, {6, 928}});
            },
            darker(kSkin, 0.4), 3);
    }
    if (f.freckles) {
        cairo_save(cr);
        src(cr, hex(0xb8785a, 0.7));
        // A fixed seed puts the freckles in the same places at every redraw. The sequence runs on
        // from one cheek to the other, so the two sides are not mirror images.
        Rng rng(5);
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 6; ++i) {
                cairo_arc(cr, s * (32 + rng.range(0, 34)), 920 + rng.range(0, 16), 2.4, 0, 6.2832);
                cairo_fill(cr);
            }
        cairo_restore(cr);
    }
    lips(cr, f);
    // Extras 7 and 8 were handled above and fall to the default here. Extra 9 shares the sparkles
    // of 3.
    switch (f.extra) {
        case 1:
            shape(
                cr, [](cairo_t* c) { star(c, 66, 912, 11); }, f.extraCol, nullptr, 2);
            shape(
                cr, [](cairo_t* c) { star(c, 74, 935, 6); }, f.extraCol, nullptr, 2);
            break;
        case 2:
            for (int s = -1; s <= 1; s += 2)
                for (int i = 0; i < 3; ++i)
                    shape(
                        cr, [=](cairo_t* c) { ellipse(c, s * (48 + i * 9), 922 - i * 3, 3.5, 3.5); },
                        Look{f.extraCol, nullptr, 1, 1.2, 0.6});
            break;
        case 3:
        case 9:
            for (int s = -1; s <= 1; s += 2) {
                sparkleAt(cr, s * 70, 945, 8, f.extraCol);
                sparkleAt(cr, s * 58, 930, 5, f.extraCol);
            }
            break;
        case 4:
            for (int s = -1; s <= 1; s += 2)
                shape(
                    cr, [=](cairo_t* c) { heart(c, s * 62, 922, 8); }, f.extraCol, nullptr, 2);
            break;
        case 5:
            for (int s = -1; s <= 1; s += 2) snowflake(cr, s * 66, 930, 9, f.extraCol, 2.2);
            break;
        case 6:
            // A single small mole beside the mouth in a fixed brown; f.extraCol is not used.
            cairo_save(cr);
            src(cr, hex(0x4a2a30));
            cairo_arc(cr, 30, 908, 3, 0, 6.2832);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        default:
            break;
    }
}

std::vector<Part> faceParts(const std::string& tag, const FaceDef& f) {
    // The lambda holds its own copy of the FaceDef, so the part does not depend on the caller's
    // object staying alive.
    return {{"face", "face", "head", "character/face" + tag, [f](cairo_t* cr) { drawFace(cr, f); }}};
}

}  // namespace art
