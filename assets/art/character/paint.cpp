/*
 * Draws filled, shaded and outlined figures with cairo, and builds the repeating patterns that
 * decorate them. A caller's path function adds geometry to the context, the shape functions copy
 * that path, and the copy is then replayed for cutting out the fill, for shade and gloss, and in
 * shape() for the outline. Path helpers such as blob, capsule and star only append to the current
 * path, so colour and painting are left to whoever calls them. Pattern builders return closures
 * that paint a given box without clipping to it, relying on the caller to cut the result to shape.
 * Light offsets treat positive y as up.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Col kInk{0.16, 0.08, 0.2};  // outlines lean purple rather than black
const Col kShadeTint{0.3, 0.16, 0.38};
}  // namespace

// Reads the colour as 0xRRGGBB and scales each byte to 0..1: 0xff8000 becomes r 1.0, g 128/255 =
// 0.502, b 0. Bits above the low 24 are ignored, so opacity comes only from `a`.
Col hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Alpha is blended along with the colour channels, which is why darker and lighter put the
// original alpha back afterwards. `t` is not clamped, so values outside 0..1 extrapolate.
Col mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Col darker(Col c, double t) {
    Col d = mix(c, kInk, t);
    // Keeps a translucent fill's outline just as translucent, rather than drifting towards the
    // ink's own alpha.
    d.a = c.a;
    return d;
}
Col lighter(Col c, double t) {
    Col d = mix(c, Col{1, 1, 1, 1}, t);
    d.a = c.a;
    return d;
}
void src(cairo_t* cr, Col c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
void src(cairo_t* cr, Col c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

P lerp(P a, P b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
double dist(P a, P b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
// Unit vector a quarter turn counter-clockwise from a->b with y up: (0,0)->(10,0) gives (0,1).
// Points closer than 1e-9 have no usable direction and would divide by nearly zero, so they get
// (0,1) as a fixed fallback.
P normal(P a, P b) {
    double d = dist(a, b);
    if (d < 1e-9) return {0, 1};
    return {-(b.y - a.y) / d, (b.x - a.x) / d};
}

// Patterns are laid out over one box in world units shared by every piece, so a pattern runs
// on unbroken from a thigh to its shin or from a sleeve to its cuff in the standing pose.
constexpr double kMotifX0 = -400, kMotifY0 = -60, kMotifX1 = 400, kMotifY1 = 1400;

// Choosing the box decides the pattern's phase. A piece spanning x 20..90, y 300..700 lies inside
// the shared box, so the motif is laid out from the shared corner and lines up with its
// neighbours. A piece at x 500..560, or one that crosses the box's edge, gets its own extents and
// a phase of its own.
static void paintMotif(cairo_t* cr, const Motif& m, double x0, double y0, double x1, double y1) {
    bool inside = x0 >= kMotifX0 && x1 <= kMotifX1 && y0 >= kMotifY0 && y1 <= kMotifY1;
    if (inside)
        m(cr, kMotifX0, kMotifY0, kMotifX1, kMotifY1);
    else
        m(cr, x0, y0, x1, y1);  // icon props drawn outside the figure
}

// Takes its extents from the current clip, so the caller must set the clip first. Nothing is saved
// here: source, line width or cap changed by the motif stay changed on `cr`.
void paintMotifInClip(cairo_t* cr, const Motif& m) {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    paintMotif(cr, m, x0, y0, x1, y1);
}

// `shadeP` (optional) is the outline the shading is worked out from; a piece that tucks under
// the one above it passes an outline running on past the joint, so no shaded rim marks it.
static void paintLayers(cairo_t* cr, cairo_path_t* p, const Look& look, cairo_path_t* shadeP, double x0,
                        double y0, double x1, double y1);

// The layers are painted into a group and the shape is cut out of it once at the end: layers
// each clipped by the shape would blend the fill into every anti-aliased edge pixel of the
// pattern, a faint seam wherever a tucked piece's edge crosses a stripe.
static void shadeAndGloss(cairo_t* cr, cairo_path_t* p, const Look& look, cairo_path_t* shadeP = nullptr) {
    double x0, y0, x1, y1;
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // The 2-unit margin leaves room for anti-aliased edge pixels, and the clip keeps the group to
    // the piece's own area. This clip is not undone here, so callers wrap the call in
    // save/restore; otherwise it would also cut whatever they draw next.
    cairo_rectangle(cr, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4);
    cairo_clip(cr);
    cairo_push_group(cr);
    paintLayers(cr, p, look, shadeP, x0, y0, x1, y1);
    // Popping restores the graphics state saved by the push, so colours, line settings and
    // transforms from the layers do not leak out. The current path is not part of that state,
    // hence the fresh path before the final fill.
    cairo_pop_group_to_source(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    cairo_fill(cr);
}

// Paints flat fill, then motif, then shade, then gloss, over the whole clipped area and not just
// inside `p`; shadeAndGloss cuts the shape afterwards. Gloss sits inside the shade branch because
// its offset and width are fractions of `k`, so a look with zero shade has no gloss either.
static void paintLayers(cairo_t* cr, cairo_path_t* p, const Look& look, cairo_path_t* shadeP, double x0,
                        double y0, double x1, double y1) {
    src(cr, look.fill);
    cairo_paint(cr);
    if (look.motif) paintMotif(cr, look.motif, x0, y0, x1, y1);
    double k = look.shade;
    if (k > 0) {
        // Light comes from the top-left: what a copy shifted towards the light leaves uncovered is shade.
        cairo_push_group(cr);
        src(cr, mix(look.fill, kShadeTint, 0.55));
        cairo_paint(cr);
        // A copied path holds user-space coordinates, so translating before appending moves the
        // outline. With k = 10, a 0..100 square is cleared over x -10..90, y 10..110, leaving
        // shade in a strip along the right (90..100) and the bottom (0..10). The pop below undoes
        // both the translation and the CLEAR operator.
        cairo_translate(cr, -k, k);
        cairo_new_path(cr);
        cairo_append_path(cr, shadeP ? shadeP : p);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.42);
        if (look.gloss > 0) {
            cairo_save(cr);
            cairo_translate(cr, k * 0.55, -k * 0.55);
            cairo_new_path(cr);
            cairo_append_path(cr, p);
            cairo_set_source_rgba(cr, 1, 1, 1, look.gloss);
            cairo_set_line_width(cr, k * 0.7);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

void shape(cairo_t* cr, const PathFn& path, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Filling and stroking consume the current path, so a copy is kept and appended again for each
    // pass. The copy is owned here and must be destroyed after the last use.
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_save(cr);
    shadeAndGloss(cr, p, look);
    // Drops the clip before the outline is drawn. The line is centred on the edge, so half its
    // width lies outside the shape and could be trimmed by the 2-unit margin.
    cairo_restore(cr);
    if (look.outline && look.line > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, p);
        src(cr, darker(look.fill, 0.55));
        cairo_set_line_width(cr, look.line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_path_destroy(p);
    cairo_restore(cr);
}

// Fills and shades the closed `path` but outlines only `strokePath`, so an edge left out of
// `strokePath` has no line, for example where two pieces meet.
void shapeOpenEdge(cairo_t* cr, const PathFn& path, const PathFn& strokePath, Col fill, double shade) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_save(cr);
    shadeAndGloss(cr, p, Look{fill, nullptr, shade, 4, 0.25});
    cairo_restore(cr);
    cairo_path_destroy(p);
    strokeLine(cr, strokePath, darker(fill, 0.55), 4);
    cairo_restore(cr);
}

// Same split between filled area and stroked edge, with pattern, gloss and line width taken from
// `look`. The outline colour is still derived from the fill, so recolouring a piece recolours its
// line.
void shapeOpenEdge(cairo_t* cr, const PathFn& path, const PathFn& strokePath, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_save(cr);
    shadeAndGloss(cr, p, look);
    cairo_restore(cr);
    cairo_path_destroy(p);
    strokeLine(cr, strokePath, darker(look.fill, 0.55), look.line);
    cairo_restore(cr);
}

// Uses three outlines: `path` cuts the visible area, `shadePath` decides where the shade falls,
// and `strokePath` gets the line. Both copied paths must outlive shadeAndGloss, which reads them
// while painting.
void shapeJoined(cairo_t* cr, const PathFn& path, const PathFn& shadePath, const PathFn& strokePath,
                 const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    shadePath(cr);
    cairo_path_t* sp = cairo_copy_path(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_save(cr);
    Look l = look;
    l.gloss = 0;  // a highlight rim would draw the hidden joint back in
    shadeAndGloss(cr, p, l, sp);
    cairo_restore(cr);
    cairo_path_destroy(p);
    cairo_path_destroy(sp);
    if (look.line > 0) strokeLine(cr, strokePath, darker(look.fill, 0.55), look.line);
    cairo_restore(cr);
}

// The path is built after the save, under the caller's transform, and the restore returns the
// caller's colour and line settings. The current path is replaced and consumed, so build nothing
// on `cr` beforehand that is still needed.
void strokeLine(cairo_t* cr, const PathFn& path, Col c, double w) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    src(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Adds one cubic Bezier per span, passing through every point. The caller must already have moved
// to q[0], because each span supplies only its controls and its end point, and `n` must be at
// least 1.
static void catmull(cairo_t* cr, const std::vector<P>& q, size_t n, bool closed, double t) {
    auto at = [&](long i) -> P {
        long m = static_cast<long>(n);
        // C++ gives a negative remainder for a negative index, so `m` is added before the second
        // modulo: with 4 points, -1 wraps to 3.
        if (closed) return q[static_cast<size_t>(((i % m) + m) % m)];
        // An open curve repeats its end points in place of the missing neighbours.
        return q[static_cast<size_t>(std::clamp(i, 0L, m - 1))];
    };
    long segs = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segs; ++i) {
        P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // With t = 1 this is the usual Catmull-Rom tangent: p0 and p2 lying 12 apart put the
        // control 2 units from p1. A value of 0 puts the controls on the points, giving straight
        // sides, and larger values bulge more.
        P c1 = p1 + (p2 - p0) * (t / 6.0);
        P c2 = p2 - (p3 - p1) * (t / 6.0);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

void blob(cairo_t* cr, const std::vector<P>& pts, double tension) {
    // With fewer than three points nothing is added to the path, and a later fill or stroke simply
    // finds no blob.
    if (pts.size() < 3) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    catmull(cr, pts, pts.size(), true, tension);
    cairo_close_path(cr);
}
void curve(cairo_t* cr, const std::vector<P>& pts, double tension) {
    if (pts.size() < 2) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    catmull(cr, pts, pts.size(), false, tension);
}
void poly(cairo_t* cr, const std::vector<P>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}
// Outlines a limb with round ends of radius `ra` at `a` and `rb` at `b`. For (0,0)->(100,0) with
// radii 10 and 6 it runs from (0,10) to (100,6), round the far end to (100,-6), back to (0,-10),
// and round the near end to the start. Coincident points are treated as pointing along +x, since
// atan2(0,0) is 0.
void capsule(cairo_t* cr, P a, P b, double ra, double rb) {
    double th = std::atan2(b.y - a.y, b.x - a.x);
    P n{std::cos(th + kPi / 2), std::sin(th + kPi / 2)};
    P s = a + n * ra;
    cairo_move_to(cr, s.x, s.y);
    P e = b + n * rb;
    cairo_line_to(cr, e.x, e.y);
    // The negative direction makes the arc pass through angle `th`, bulging away from the other
    // end; a plain cairo_arc would take the inner half and fold the outline back into the limb.
    cairo_arc_negative(cr, b.x, b.y, rb, th + kPi / 2, th - kPi / 2);
    P f = a - n * ra;
    cairo_line_to(cr, f.x, f.y);
    cairo_arc_negative(cr, a.x, a.y, ra, th - kPi / 2, th - 3 * kPi / 2);
    cairo_close_path(cr);
}
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotDeg * kPi / 180);
    // Stretches a unit circle. Points are transformed as they are added, so the restore keeps the
    // ellipse in the path while a later stroke has an even width. Both radii must be non-zero,
    // because a singular matrix puts the cairo context into an error state.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}
void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 40 by 10 box asked for radius 8 gets 5, which
    // makes its short ends half circles. The straight sides are the lines cairo adds between one
    // arc and the next.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}
// Alternates outer tips and inner notches, 180/points degrees apart: five points give ten vertices
// at 36-degree steps. `inner` is the notch radius as a fraction of `r`, and a `rotDeg` of 90 puts
// the first tip straight up.
void star(cairo_t* cr, double cx, double cy, double r, int points, double inner, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotDeg * kPi / 180 + i * kPi / points;
        double rr = (i % 2 == 0) ? r : r * inner;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
// Two mirrored curves run from the lower tip at cy - s to the notch at cy + 0.45s and back, so
// (cx, cy) lies between tip and notch rather than at the middle of the height.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.9, cy + s * 1.1, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy + s * 1.1, cx + s * 1.4, cy - s * 0.1, cx, cy - s);
    cairo_close_path(cr);
}

// Xorshift step; the low 24 bits divided by 2^24 give a value from 0 up to but not including 1.
// The sequence depends only on the state, so an equal seed repeats a pattern exactly, and a state
// of zero stays zero.
double Rng::next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xffffff) / double(0x1000000);
}

// `width` is the painted band and `period` the distance between band starts, so the gap is their
// difference. As in the other repeating motifs, `period` must be positive or the loop never ends.
Motif stripes(Col c, double period, double width, double angleDeg) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        cairo_save(cr);
        // The box's full diagonal is used as the half-length, more than enough to reach the
        // corners at any angle once the canvas is turned about the centre.
        double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::hypot(x1 - x0, y1 - y0);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angleDeg * kPi / 180);
        src(cr, c);
        for (double y = -r; y < r; y += period) cairo_rectangle(cr, -r, y, 2 * r, width);
        cairo_fill(cr);
        cairo_restore(cr);
    };
}
Motif dots(Col c, double period, double rad, bool stagger) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, c);
        int row = 0;
        // Starts one period outside the box so that dots straddling its edge are still drawn. With
        // stagger and a period of 20, odd rows move 10 to the right.
        for (double y = y0 - period; y < y1 + period; y += period, ++row) {
            double off = (stagger && row % 2) ? period / 2 : 0;
            for (double x = x0 - period + off; x < x1 + period; x += period) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, rad, 0, 2 * kPi);
            }
        }
        cairo_fill(cr);
    };
}
Motif plaid(Col a, Col b, double period) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, a, 0.55);
        for (double x = x0; x < x1; x += period) cairo_rectangle(cr, x, y0, period * 0.35, y1 - y0);
        for (double y = y0; y < y1; y += period) cairo_rectangle(cr, x0, y, x1 - x0, period * 0.35);
        // Both sets of bands go into one fill, so crossings are no darker than the bands. For a
        // period of 40 the bands are 14 wide and the thin lines drawn next sit 26 in, within the
        // gap.
        cairo_fill(cr);
        src(cr, b, 0.9);
        cairo_set_line_width(cr, 2.5);
        for (double x = x0 + period * 0.65; x < x1; x += period) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
        for (double y = y0 + period * 0.65; y < y1; y += period) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
        }
        cairo_stroke(cr);
    };
}
Motif gingham(Col c, double period) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, c, 0.45);
        for (double x = x0; x < x1; x += period) cairo_rectangle(cr, x, y0, period / 2, y1 - y0);
        // Filling the two directions separately is what makes the check: where they cross, an
        // opaque colour at 0.45 builds up to 1 - 0.55 * 0.55, about 0.70.
        cairo_fill(cr);
        for (double y = y0; y < y1; y += period) cairo_rectangle(cr, x0, y, x1 - x0, period / 2);
        cairo_fill(cr);
    };
}
Motif florals(Col petal, Col centre, double period, double rad) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        int row = 0;
        // Rows 0.87 of a period apart with a half-period shift put neighbouring flowers almost
        // equally far from each other in every direction.
        for (double y = y0; y < y1 + period; y += period * 0.87, ++row) {
            for (double x = x0 + (row % 2 ? period / 2 : 0); x < x1 + period; x += period) {
                // Five petals repeat every 72 degrees, so the remainder covers every distinct
                // turn. It varies with row and column without random numbers, so flowers keep
                // their angles between draws of the same box.
                double rot = (row * 37 + static_cast<int>(x)) % 72;
                src(cr, petal);
                for (int i = 0; i < 5; ++i) {
                    double a = (rot + i * 72) * kPi / 180;
                    ellipse(cr, x + std::cos(a) * rad * 0.6, y + std::sin(a) * rad * 0.6, rad * 0.55,
                            rad * 0.42, rot + i * 72);
                }
                cairo_fill(cr);
                src(cr, centre);
                cairo_arc(cr, x, y, rad * 0.28, 0, 2 * kPi);
                cairo_fill(cr);
            }
        }
    };
}
Motif stars(Col c, double period, double rad) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, c);
        int row = 0;
        for (double y = y0; y < y1 + period; y += period * 0.8, ++row)
            for (double x = x0 + (row % 2 ? period / 2 : 0); x < x1 + period; x += period)
                star(cr, x, y, rad * ((row + static_cast<int>(x / period)) % 3 == 0 ? 1.0 : 0.6), 5, 0.45,
                     90 + row * 11);
        cairo_fill(cr);
    };
}
Motif hearts(Col c, double period, double s) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, c);
        int row = 0;
        for (double y = y0; y < y1 + period; y += period * 0.8, ++row)
            for (double x = x0 + (row % 2 ? period / 2 : 0); x < x1 + period; x += period) heart(cr, x, y, s);
        cairo_fill(cr);
    };
}
// Six arms start straight up at 60-degree steps, each with two barbs branching off at 0.6 of its
// length, about 40 degrees to either side. Saves and restores the state, unlike sparkleAt, which
// leaves its colour set.
void snowflake(cairo_t* cr, double cx, double cy, double r, Col c, double w) {
    cairo_save(cr);
    src(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3 + kPi / 2;
        double ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        double bx = cx + std::cos(a) * r * 0.6, by = cy + std::sin(a) * r * 0.6;
        for (int s = -1; s <= 1; s += 2) {
            double b = a + s * 0.7;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::cos(b) * r * 0.35, by + std::sin(b) * r * 0.35);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}
Motif snowflakes(Col c, double period, double rad) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        int row = 0;
        for (double y = y0; y < y1 + period; y += period * 0.85, ++row)
            for (double x = x0 + (row % 2 ? period / 2 : 0); x < x1 + period; x += period)
                snowflake(cr, x, y, rad * ((row % 2) ? 0.7 : 1.0), c, std::max(1.5, rad * 0.16));
    };
}
Motif leopard(Col spot, Col ring, double period) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        // Reseeded on every call, so pieces sharing the same box get the same spots and match at
        // their joints. Adding or removing a draw per spot would shift all the spots after it.
        Rng rng(77);
        int row = 0;
        for (double y = y0; y < y1 + period; y += period * 0.8, ++row)
            for (double x = x0 + (row % 2 ? period / 2 : 0); x < x1 + period; x += period) {
                double jx = rng.range(-period * 0.2, period * 0.2),
                       jy = rng.range(-period * 0.2, period * 0.2);
                double rot = rng.range(0, 180);
                src(cr, spot);
                ellipse(cr, x + jx, y + jy, period * 0.2, period * 0.14, rot);
                cairo_fill(cr);
                src(cr, ring);
                cairo_set_line_width(cr, period * 0.08);
                cairo_new_sub_path(cr);
                // The ring is broken into two arcs, 1.9 and 2.0 radians long, leaving uneven gaps
                // of 0.7 and about 1.7 around the spot.
                cairo_arc(cr, x + jx, y + jy, period * 0.26, rot * kPi / 180, rot * kPi / 180 + 1.9);
                cairo_stroke(cr);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + jx, y + jy, period * 0.26, rot * kPi / 180 + 2.6, rot * kPi / 180 + 4.6);
                cairo_stroke(cr);
            }
    };
}
Motif zebra(Col c, double period) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, c);
        int i = 0;
        for (double y = y0 - period; y < y1 + period; y += period, ++i) {
            // The bend flips from row to row: with a period of 100 it is -20 on even rows and 25
            // on odd ones. Each band is a closed shape, 38 thick at the left end and 30 at the
            // right, with its ends 20 units beyond the box.
            double wob = (i % 2) ? period * 0.25 : -period * 0.2;
            cairo_move_to(cr, x0 - 20, y);
            cairo_curve_to(cr, (x0 + x1) * 0.35, y + wob + period * 0.3, (x0 + x1) * 0.65, y - wob, x1 + 20,
                           y + period * 0.15);
            cairo_line_to(cr, x1 + 20, y + period * 0.45);
            cairo_curve_to(cr, (x0 + x1) * 0.6, y - wob * 0.5 + period * 0.35, (x0 + x1) * 0.4,
                           y + wob + period * 0.5, x0 - 20, y + period * 0.38);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    };
}
Motif denim(Col light, Col stitch) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, light, 0.35);
        cairo_set_line_width(cr, 1.6);
        // The lines rise at 45 degrees, so starting one box height to the left lets them cover the
        // upper-left corner: the first line reaches x0 just at y1.
        for (double x = x0 - (y1 - y0); x < x1; x += 6) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + (y1 - y0), y1);
        }
        cairo_stroke(cr);
        (void)stitch;
    };
}
Motif sequins(Col a, Col b, double period) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        int row = 0;
        for (double y = y0; y < y1 + period; y += period * 0.8, ++row)
            for (double x = x0 + (row % 2 ? period / 2 : 0); x < x1 + period; x += period) {
                // Picks one disc in five for the second colour, moving along from row to row:
                // columns 0 and 5 in row 0, column 1 in row 1. The small white highlight sits up
                // and to the left, on the same side as the light on the shapes.
                bool alt = ((row * 7 + static_cast<int>(x / period) * 3) % 5) == 0;
                src(cr, alt ? b : a, 0.85);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, period * 0.42, 0, 2 * kPi);
                cairo_fill(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, alt ? 0.8 : 0.35);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x - period * 0.14, y + period * 0.14, period * 0.12, 0, 2 * kPi);
                cairo_fill(cr);
            }
    };
}
Motif knit(Col c, double period) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        src(cr, c, 0.55);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double y = y0; y < y1 + period; y += period * 0.7)
            for (double x = x0; x < x1 + period; x += period) {
                cairo_move_to(cr, x - period * 0.35, y + period * 0.3);
                cairo_line_to(cr, x, y - period * 0.1);
                cairo_line_to(cr, x + period * 0.35, y + period * 0.3);
            }
        // A single stroke for all the V marks keeps the translucent colour even where strokes
        // touch.
        cairo_stroke(cr);
    };
}
// `cols` must hold at least one colour, as its size is used as a divisor. The closure keeps its
// own copy of the list, and reseeding per call repeats the same layout for the same box.
Motif patchwork(std::vector<Col> cols, double period, unsigned seed) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        Rng rng(seed);
        int i = 0;
        // Each row starts up to half a period further left and its steps vary from 0.8 to 1.2
        // periods, so vertical seams do not line up between rows.
        for (double y = y0 - period; y < y1 + period; y += period)
            for (double x = x0 - period * rng.range(0, 0.5); x < x1 + period;
                 x += period * rng.range(0.8, 1.2), ++i) {
                // Scales the draw to an index: 0.5 with five colours gives 2.
                Col c = cols[static_cast<size_t>(rng.next() * cols.size()) % cols.size()];
                src(cr, c);
                cairo_rectangle(cr, x, y, period * 1.05, period * 1.05);
                cairo_fill(cr);
                // stitches along the seam
                src(cr, darker(c, 0.5), 0.7);
                cairo_set_line_width(cr, 1.8);
                double dash[] = {5, 5};
                cairo_set_dash(cr, dash, 2, 0);
                cairo_rectangle(cr, x + 4, y + 4, period - 3, period - 3);
                cairo_stroke(cr);
                // Turns dashing off again, so lines drawn later on this context, such as by a
                // second motif in both(), come out solid.
                cairo_set_dash(cr, nullptr, 0, 0);
            }
    };
}
// Paints `b` over `a` in the same box, so their phases stay tied together. Either may be empty and
// is then skipped.
Motif both(Motif a, Motif b) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        if (a) a(cr, x0, y0, x1, y1);
        if (b) b(cr, x0, y0, x1, y1);
    };
}
// Four tips joined by inward curves; both controls of each side share one point 0.12r from the
// centre on each axis, which pinches the sides in.
void sparkleAt(cairo_t* cr, double cx, double cy, double r, Col c) {
    src(cr, c);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_close_path(cr);
    cairo_fill(cr);
}
// Puts one sparkle at a random place in each grid cell, with a radius of 0.12 to 0.3 of a period,
// so tips can reach into neighbouring cells or past the box. The seed makes the scatter
// repeatable.
Motif sparkle(Col c, double period, unsigned seed) {
    return [=](cairo_t* cr, double x0, double y0, double x1, double y1) {
        Rng rng(seed);
        for (double y = y0; y < y1; y += period)
            for (double x = x0; x < x1; x += period)
                sparkleAt(cr, x + rng.range(0, period), y + rng.range(0, period),
                          rng.range(period * 0.12, period * 0.3), c);
    };
}

}  // namespace art
