/*
 * Sets the joint positions of the setup pose and paints the bare body from them with cairo.
 * torsoHalf supplies the trunk width to the torso here and to the garments, while limbPts turns
 * two joints and a list of widths into the outline behind arms, hands and legs. openLimb and
 * limbOutline pass that same outline to the clothing code, so sleeves and trouser legs follow the
 * limbs. Neighbouring pieces overlap at the joints, and the torso, pelvis, forearm and shin leave
 * their joining edge unstroked so that no line crosses the join.
 */
#include "body.h"

#include <algorithm>
#include <cmath>

#include "pieces.h"

namespace art {

// Slight contrapposto: weight on the left leg, the right hip a touch lower and that leg eased out.
const P kShoulder[2] = {{-86, 805}, {86, 805}};
const P kElbow[2] = {{-110, 642}, {107, 642}};
const P kWrist[2] = {{-123, 490}, {116, 490}};
const P kHandTip[2] = {{-129, 418}, {121, 418}};
const P kHipJoint[2] = {{-42, 566}, {42, 558}};
const P kKnee[2] = {{-37, 322}, {50, 318}};
const P kAnkle[2] = {{-33, 80}, {60, 80}};
const P kHip{0, 590}, kSpine{0, 650}, kChest{0, 700}, kNeck{0, 825}, kHead{0, 880};
const Col kSkin = hex(0xf8d2bd);

// The enum value indexes the table directly with no range check, so the strings must stay in the
// order of Kind, and a new Kind needs an entry here and in skinFolder.
const char* kindName(Kind k) {
    static const char* n[] = {"hair", "shirt", "skirt", "accessory", "shoe", "face"};
    return n[static_cast<int>(k)];
}
const char* skinFolder(Kind k) {
    static const char* n[] = {"Hair", "Shirt", "Pant", "Accessories", "Shoe", "Face"};
    return n[static_cast<int>(k)];
}

// Walks down the table to the first row at or below y and interpolates linearly from the row above
// it. At y = 720 the rows are 740 (73) and 700 (63), so t is 0.5 and the result is 68. Heights
// above 860 clamp to 21.
double torsoHalf(double y) {
    // Rows must run from high y to low y with no repeated height, because the search takes the
    // first match and the interpolation divides by the gap between neighbours.
    static const double tab[][2] = {{860, 21}, {845, 24}, {832, 55}, {818, 80}, {805, 88},
                                    {770, 80}, {740, 73}, {700, 63}, {680, 63}, {650, 72},
                                    {610, 88}, {575, 96}, {540, 96}, {500, 90}};
    if (y >= tab[0][0]) return tab[0][1];
    for (size_t i = 1; i < sizeof(tab) / sizeof(tab[0]); ++i)
        if (y >= tab[i][0]) {
            double t = (y - tab[i][0]) / (tab[i - 1][0] - tab[i][0]);
            return tab[i][1] + (tab[i - 1][1] - tab[i][1]) * t;
        }
    // Matches the last row, so the width does not jump just below y = 500.
    return 90;
}

// A limb as a smooth outline along a -> b with half widths at fractions of its length.
// `endCap` is how far the rounded end at b reaches past b, in half widths.
static std::vector<P> limbPts(P a, P b, const std::vector<std::pair<double, double>>& w,
                              double endCap = 0.85) {
    // Points run down one side from a to b, around the cap at b, back up the other side, and
    // finish with the cap behind a. The width list must not be empty, and a and b must differ
    // because the direction is divided by their distance.
    P n = normal(a, b);
    double len = dist(a, b);
    P d = (b - a) * (1.0 / len);
    std::vector<P> pts;
    for (auto [t, hw] : w) pts.push_back(lerp(a, b, t) + n * hw);
    pts.push_back(b + d * (w.back().second * endCap));
    for (auto it = w.rbegin(); it != w.rend(); ++it) pts.push_back(lerp(a, b, it->first) - n * it->second);
    // The cap behind a has to stay the last point: openLimb moves it for the shading outline and
    // drops it for the stroke.
    pts.push_back(a - d * (w.front().second * 0.85));
    return pts;
}

// The ears go first so that the cranium, painted afterwards, covers their inner part.
void drawHead(cairo_t* cr) {
    for (int s = -1; s <= 1; s += 2) {
        shape(
            cr, [s](cairo_t* c) { ellipse(c, s * 97, 958, 14, 22, s * -10); }, kSkin, nullptr, 4);
        strokeLine(
            cr,
            [s](cairo_t* c) {
                curve(c, {{s * 95.0, 970}, {s * 102.0, 960}, {s * 96.0, 948}});
            },
            darker(kSkin, 0.35), 3);
    }
    shape(
        cr,
        [](cairo_t* c) {
            std::vector<P> pts;
            for (int i = 0; i <= 8; ++i) {
                // Nine points 28 degrees apart, from -22 over the top of the skull to 202. The arc
                // ends at the left, so the jaw points that follow run left to right and close the
                // loop.
                double a = (-22 + i * (224.0 / 8)) * 3.14159265 / 180;
                pts.push_back({kHeadCx + std::cos(a) * kHeadR, kHeadCy + std::sin(a) * kHeadR});
            }
            pts.push_back({-90, 925});
            pts.push_back({-62, 888});
            pts.push_back({0, 866});
            pts.push_back({62, 888});
            pts.push_back({90, 925});
            blob(c, pts, 1.0);
        },
        Look{kSkin, nullptr, 9, 4, 0.25});
}

// Repeats the head outline of drawHead, so a change to one shape belongs in both. One flat colour
// without strokes lets head, neck and ears merge into a single silhouette.
void drawHeadGhost(cairo_t* cr) {
    cairo_save(cr);
    // cairo_save does not cover the current path, so any path the caller left behind is dropped
    // here before the first fill.
    cairo_new_path(cr);
    std::vector<P> pts;
    for (int i = 0; i <= 8; ++i) {
        double a = (-22 + i * (224.0 / 8)) * 3.14159265 / 180;
        pts.push_back({kHeadCx + std::cos(a) * kHeadR, kHeadCy + std::sin(a) * kHeadR});
    }
    for (P p : std::vector<P>{{-90, 925}, {-62, 888}, {0, 866}, {62, 888}, {90, 925}}) pts.push_back(p);
    src(cr, hex(0xece2f2));
    blob(cr, pts, 1.0);
    cairo_fill(cr);
    poly(cr, {{-22, 900}, {22, 900}, {26, 832}, {-26, 832}});
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, s * 97, 958, 14, 22, s * -10);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawNeck(cairo_t* cr) {
    shape(
        cr,
        [](cairo_t* c) {
            poly(c, {{-21, 900}, {21, 900}, {25, 830}, {-25, 830}});
        },
        kSkin, nullptr, 6);
    cairo_save(cr);
    src(cr, darker(kSkin, 0.25), 0.5);
    ellipse(cr, 0, 888, 26, 14);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Shoulder points are placed by hand, and the rest is sampled from torsoHalf. The step of 34 lands
// exactly on the 600 that drawTorso asks for (770, 736, 702, 668, 634, 600); another yBot may end
// short of its value.
static std::vector<P> torsoSide(double sign, double yBot) {
    std::vector<P> pts;
    pts.push_back({sign * 22, 850});
    pts.push_back({sign * 50, 832});
    pts.push_back({sign * 78, 818});
    pts.push_back({sign * 90, 800});
    for (double y = 770; y >= yBot; y -= 34) pts.push_back({sign * torsoHalf(y), y});
    return pts;
}

void drawTorso(cairo_t* cr) {
    auto left = torsoSide(-1, 600), right = torsoSide(1, 600);
    shapeOpenEdge(
        cr,
        [&](cairo_t* c) {
            std::vector<P> pts = left;
            // The right side is walked upwards so that the loop goes down one side and up the
            // other instead of crossing itself.
            for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back(*it);
            pts.push_back({0, 838});
            blob(c, pts, 0.7);
        },
        [&](cairo_t* c) {
            curve(c, left, 0.7);
            curve(c, right, 0.7);
        },
        kSkin, 9);
    // collarbones and navel keep the bare torso from reading as a flat slab
    strokeLine(
        cr,
        [](cairo_t* c) {
            curve(c, {{-52, 818}, {-30, 812}, {-12, 815}});
            curve(c, {{52, 818}, {30, 812}, {12, 815}});
        },
        darker(kSkin, 0.18), 2.5);
    strokeLine(
        cr,
        [](cairo_t* c) {
            curve(c, {{0, 652}, {1, 646}, {0, 640}});
        },
        darker(kSkin, 0.3), 3);
}

void drawPelvis(cairo_t* cr) {
    std::vector<P> pts{{-64, 700}, {-78, 650}, {-94, 600}, {-97, 560}, {-60, 530}, {-12, 500}, {0, 498},
                       {12, 500},  {60, 530},  {97, 560},  {94, 600},  {78, 650},  {64, 700}};
    shapeOpenEdge(
        cr, [&](cairo_t* c) { blob(c, pts, 0.8); },
        [](cairo_t* c) {
            // These side points repeat those in pts and must change with them. The stroke stops at
            // y = 560, which leaves the waist and the crotch open for the torso and thighs.
            curve(c, {{-64, 700}, {-78, 650}, {-94, 600}, {-97, 560}}, 0.8);
            curve(c, {{64, 700}, {78, 650}, {94, 600}, {97, 560}}, 0.8);
        },
        kSkin, 9);
}

void drawUpperArm(cairo_t* cr, Side s) {
    shape(
        cr,
        [s](cairo_t* c) {
            blob(c, limbPts(kShoulder[s], kElbow[s], {{0, 26}, {0.5, 23}, {1, 19}}));
        },
        kSkin, nullptr, 7);
}
// Pieces that overlap the limb above are left unstroked where they join it, and shaded as if
// they ran on past the joint, so the join reads as one continuous limb.
void openLimb(cairo_t* cr, P a, P b, const std::vector<std::pair<double, double>>& w, const Look& look,
              double endCap) {
    std::vector<P> pts = limbPts(a, b, w, endCap);
    std::vector<P> shade = pts;
    P d = (b - a) * (1.0 / dist(a, b));
    // Pushing the start cap 120 units behind a keeps the shading of the limb's end away from the
    // visible joint.
    shade.back() = a - d * 120;
    shapeJoined(
        cr, [&](cairo_t* c) { blob(c, pts); }, [&](cairo_t* c) { blob(c, shade); },
        [&](cairo_t* c) {
            // Without the start cap the stroke runs from one side of a, around b, to the other
            // side, and leaves the joint open.
            std::vector<P> open(pts.begin(), pts.end() - 1);
            curve(c, open);
        },
        look);
}

void drawForearm(cairo_t* cr, Side s) {
    openLimb(cr, kElbow[s], kWrist[s], {{0, 19}, {0.35, 19}, {1, 13}}, Look{kSkin, nullptr, 6, 4, 0.25});
}
void drawHand(cairo_t* cr, Side s) {
    // Negating the side sign moves the thumb towards the body: on the left hand the sign is -1, so
    // its base shifts by +10 in x.
    double sg = sideSign(s);
    P w = kWrist[s], tip = kHandTip[s];
    // thumb on the side facing the body
    shape(
        cr,
        [=](cairo_t* c) {
            blob(c, limbPts(lerp(w, tip, 0.15) + P{-sg * 10, 0}, lerp(w, tip, 0.55) + P{-sg * 20, 0},
                            {{0, 8}, {1, 7}}));
        },
        kSkin, nullptr, 3);
    shape(
        cr,
        [=](cairo_t* c) {
            blob(c, limbPts(w + P{0, 6}, tip, {{0, 14}, {0.4, 19}, {0.8, 16}, {1, 11}}));
        },
        kSkin, nullptr, 5);
    strokeLine(
        cr,
        [=](cairo_t* c) {
            for (int i = -1; i <= 1; ++i) {
                P a = lerp(w, tip, 0.62) + P{i * 7.0, 0}, b = lerp(w, tip, 0.92) + P{i * 6.0, 0};
                cairo_move_to(c, a.x, a.y);
                cairo_line_to(c, b.x, b.y);
            }
        },
        darker(kSkin, 0.3), 2);
}
void drawThigh(cairo_t* cr, Side s) {
    shape(
        cr,
        [s](cairo_t* c) {
            // Starts 30 above the hip joint and 2 towards the middle, so the top of the thigh lies
            // within the pelvis area.
            P top = kHipJoint[s] + P{sideSign(s) * -2, 30};
            blob(c, limbPts(top, kKnee[s], {{0, 50}, {0.3, 47}, {0.75, 36}, {1, 30}}));
        },
        kSkin, nullptr, 8);
}
void drawShin(cairo_t* cr, Side s) {
    openLimb(cr, kKnee[s] + P{0, 10}, kAnkle[s], {{0, 29}, {0.25, 31}, {0.7, 21}, {1, 16}},
             Look{kSkin, nullptr, 7, 4, 0.25});
}
void drawBareFoot(cairo_t* cr, Side s) {
    // The top points sit 8 above the ankle to overlap the shin, and the sole rests on y = 0. Only
    // the points below the ankle take the outward shift.
    P a = kAnkle[s];
    double o = sideSign(s) * 4;  // toes turn out a little
    shape(
        cr,
        [=](cairo_t* c) {
            blob(c,
                 {{a.x - 16, a.y + 8},
                  {a.x - 19 + o, 42},
                  {a.x - 28 + o, 16},
                  {a.x - 22 + o, 3},
                  {a.x + o, 0},
                  {a.x + 22 + o, 3},
                  {a.x + 28 + o, 16},
                  {a.x + 19 + o, 42},
                  {a.x + 16, a.y + 8}},
                 0.9);
        },
        kSkin, nullptr, 6);
    strokeLine(
        cr,
        [=](cairo_t* c) {
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(c, a.x + o + i * 10, 4);
                cairo_line_to(c, a.x + o + i * 10, 12);
            }
        },
        darker(kSkin, 0.3), 2);
}

// Garments use this for closed pieces and for clip paths; the points come in the order limbPts
// gives them, with the start cap last.
std::vector<P> limbOutline(P a, P b, const std::vector<std::pair<double, double>>& widths, double endCap) {
    return limbPts(a, b, widths, endCap);
}

}  // namespace art
