/*
 * Draws a cartoon-style interface with cairo, from colour arithmetic up to finished widgets and a
 * logo. Shape functions such as RoundRect and Star only append geometry to the current path. The
 * painting functions take a Path callback and replay it on whichever context they choose,
 * sometimes several times for one call, so a callback should add the same geometry each time. The
 * widgets layer these calls back to front, usually shadow, fill, gloss and then outline, so the
 * order of calls decides what stays visible. The cairo context is the shared state: some helpers
 * leave their source colour or line settings on it, others wrap themselves in save and restore.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui {

// Reads 0xRRGGBB and ignores the top byte, so alpha comes only from a. For example 0xff6f91 gives
// 1.0, 111/255 = 0.435 and 145/255 = 0.569.
Col Hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Linear blend of all four channels, alpha included. t is not clamped: 0 gives a, 1 gives b, and
// values outside that range extrapolate beyond both colours.
Col Mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Darker shades lean towards plum rather than grey, so outlines stay warm.
Col Dark(Col c, double t) {
    // The target takes its alpha from c, so only the hue moves and a translucent colour stays
    // equally translucent. At t = 0 the colour is unchanged, at 1 it is the plum itself.
    Col d = Mix(c, Col{0.28, 0.10, 0.25, c.a}, t);
    d.a = c.a;
    return d;
}
Col Light(Col c, double t) {
    Col d = Mix(c, Col{1, 1, 1, c.a}, t);
    d.a = c.a;
    return d;
}
Col Alpha(Col c, double a) {
    return {c.r, c.g, c.b, a};
}
void Set(cairo_t* cr, Col c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Appends four corner arcs clockwise from the top right. cairo_arc joins each arc to the previous
// one with a straight line, which is how the sides appear without any line_to.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 100 by 40 box asked for r = 30 gets 20 and
    // becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
void Circle(cairo_t* cr, double x, double y, double r) {
    // Without a fresh sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    // The scaling affects only how the arc's points are placed. cairo_restore brings back the old
    // matrix but keeps the path, so a later stroke has an even width instead of being stretched by
    // rx and ry. Both radii must be nonzero, because cairo rejects a scale that cannot be
    // inverted.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    // Slightly rounded tips: each tip is a tiny arc between its two flanks.
    cairo_new_sub_path(cr);
    // Vertices alternate between the outer radius ro and the inner radius ri, joined by straight
    // lines. With 5 points there are 10 vertices, 36 degrees apart. The -M_PI / 2 puts the first
    // tip straight up when rot is 0, as y grows downwards.
    for (int i = 0; i < points * 2; ++i) {
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? ro : ri;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
void Heart(cairo_t* cr, double cx, double cy, double s) {
    // All offsets are fractions of half the width, so the heart spans exactly s from side to side.
    // The lower tip lies at 0.95k below cy and the notch at 0.55k above it. The right half mirrors
    // the left, so change the control points in pairs.
    double k = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + k * 0.95);
    cairo_curve_to(cr, cx - k * 0.35, cy + k * 0.6, cx - k * 1.0, cy + k * 0.25, cx - k * 1.0, cy - k * 0.3);
    cairo_curve_to(cr, cx - k * 1.0, cy - k * 0.85, cx - k * 0.3, cy - k * 1.05, cx, cy - k * 0.55);
    cairo_curve_to(cr, cx + k * 0.3, cy - k * 1.05, cx + k * 1.0, cy - k * 0.85, cx + k * 1.0, cy - k * 0.3);
    cairo_curve_to(cr, cx + k * 1.0, cy + k * 0.25, cx + k * 0.35, cy + k * 0.6, cx, cy + k * 0.95);
    cairo_close_path(cr);
}

// Draws a smooth curve through every point by turning each Catmull-Rom segment into a cubic
// Bezier. The tangent at a point follows the line between its two neighbours. t = 1 is the usual
// Catmull-Rom curve and t = 0 gives straight segments. Fewer than two points add nothing.
static void Spline(cairo_t* cr, const std::vector<Pt>& p, double t, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    // Supplies neighbours beyond the ends. A closed curve wraps, and adding n before the second
    // modulo handles negative indices: with n = 5, index -1 gives 4. An open curve repeats its end
    // point instead, so index -1 gives 0.
    auto at = [&](long i) -> Pt {
        if (closed) return p[size_t((i % long(n) + long(n)) % long(n))];
        return p[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    // A closed curve needs one more segment, from the last point back to the first: 5 points give
    // 5 segments when closed and 4 when open.
    long segs = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segs; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        double k = t / 6;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}
void Blob(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
    Spline(cr, pts, tension, true);
}
void Curve(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
    Spline(cr, pts, tension, false);
}
void Poly(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}
void Sparkle(cairo_t* cr, double cx, double cy, double r) {
    // Both control points of each side sit at the same spot near the centre, which pulls the sides
    // inwards and leaves four sharp tips. A larger factor makes the sparkle fatter.
    double k = r * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
}
void Fluffy(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double bumpR, double phase) {
    // Scallops: each bump leaves its point on the ellipse pushed outwards along the radius,
    // so neighbours meet in a small notch, like wool or a cloud.
    cairo_new_sub_path(cr);
    auto on = [&](int i) {
        double a = phase + 2 * M_PI * i / bumps;
        return Pt{cx + rx * std::cos(a), cy + ry * std::sin(a)};
    };
    // This is the direction at angle a on a circle, not the true normal of the ellipse, so on a
    // very flat ellipse the bumps lean a little.
    auto nrm = [&](int i) {
        double a = phase + 2 * M_PI * i / bumps;
        return Pt{std::cos(a), std::sin(a)};
    };
    Pt p0 = on(0);
    cairo_move_to(cr, p0.x, p0.y);
    for (int i = 0; i < bumps; ++i) {
        Pt a = on(i), b = on(i + 1), na = nrm(i), nb = nrm(i + 1);
        // A cubic whose two control points are both raised by k reaches 0.75k at its middle. 1.35
        // * 0.75 is about 1.01, so with enough bumps each one rises roughly bumpR above the line
        // between its ends.
        double k = bumpR * 1.35;
        cairo_curve_to(cr, a.x + na.x * k, a.y + na.y * k, b.x + nb.x * k, b.y + nb.y * k, b.x, b.y);
    }
    cairo_close_path(cr);
}

// Drops any path left on the context first, so only the callback's shape is filled. The colour
// stays set as the source afterwards, replacing a gradient set earlier.
void Fill(cairo_t* cr, const Path& path, Col c) {
    cairo_new_path(cr);
    path(cr);
    Set(cr, c);
    cairo_fill(cr);
}
// The stroke is centred on the edge, so half of width falls outside the shape. There is no save
// here: the colour, width, round joins and round caps remain on the context after the call.
void Outline(cairo_t* cr, const Path& path, Col c, double width) {
    cairo_new_path(cr);
    path(cr);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Builds a soft cartoon volume from one shape: a darker edge at the lower right, a lighter one at
// the upper left and an optional outline. Setting shade, light or line to 0 turns that part off,
// and with all three at 0 the shape is simply filled flat.
void Shaded(cairo_t* cr, const Path& path, Col fill, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // With shading on, the whole clipped area is first painted dark, then covered by the plain
    // colour shifted up and left. What the shifted copy misses remains as the shade. A shade of 10
    // moves the copy by -4.5 and -10.
    Set(cr, look.shade > 0 ? Dark(fill, look.shadeAmt) : fill);
    cairo_paint(cr);
    if (look.shade > 0) {
        cairo_save(cr);
        cairo_translate(cr, -look.shade * 0.45, -look.shade);
        Fill(cr, path, fill);
        cairo_restore(cr);
    }
    if (look.light > 0) {
        // The crescent between the shape and itself nudged down-right.
        cairo_new_path(cr);
        // Two copies of the shape share one path, and the even-odd rule fills only where they do
        // not overlap. That leaves a crescent on each side, but the lower right one lies outside
        // the clip, so just the upper left highlight shows.
        path(cr);
        cairo_save(cr);
        cairo_translate(cr, look.light * 0.5, look.light);
        path(cr);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // Scaling by the fill's alpha makes the highlight fade together with a translucent shape.
        Set(cr, Alpha(Light(fill, 0.75), look.lightAlpha * fill.a));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_restore(cr);
    // Comes after the restore because the clip would cut off the outer half of the stroke.
    if (look.line > 0) Outline(cr, path, Dark(fill, look.lineAmt), look.line);
}

// Blurs an 8-bit mask in place. Each of three passes averages along rows and then along columns,
// which together come close to a Gaussian blur. The cost does not grow with r beyond the first
// window sum of each line. w and h must be at least 1, since the clamps need a valid last index.
static void BoxBlurA8(uint8_t* data, int w, int h, int stride, int r) {
    if (r < 1) return;
    // One line of output is held here because the sliding window still needs the unblurred values
    // behind it. It is sized for the longer side as it serves rows and columns alike.
    std::vector<uint8_t> tmp(size_t(std::max(w, h)));
    const int div = 2 * r + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = data + size_t(y) * size_t(stride);
            int sum = 0;
            // The first window is centred on x = 0, with the edge pixel repeated for positions
            // outside the row.
            for (int i = -r; i <= r; ++i) sum += row[std::clamp(i, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[size_t(x)] = uint8_t(sum / div);
                // Slides the window by one: the pixel entering on the right is added and the one
                // leaving on the left is removed. With r = 1, the row 0 0 90 0 0 becomes 0 30 30
                // 30 0. The sum never exceeds 255 * div, so the quotient fits in a byte.
                sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
            }
            std::memcpy(row, tmp.data(), size_t(w));
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += data[size_t(std::clamp(i, 0, h - 1)) * size_t(stride) + size_t(x)];
            for (int y = 0; y < h; ++y) {
                tmp[size_t(y)] = uint8_t(sum / div);
                sum += data[size_t(std::min(y + r + 1, h - 1)) * size_t(stride) + size_t(x)] -
                       data[size_t(std::max(y - r, 0)) * size_t(stride) + size_t(x)];
            }
            for (int y = 0; y < h; ++y) data[size_t(y) * size_t(stride) + size_t(x)] = tmp[size_t(y)];
        }
    }
}

// Renders the shape into a temporary alpha mask, blurs it and paints c through it, moved by dx and
// dy. The callback runs twice, first on cr for measuring and then on the mask's own context, which
// starts with cairo's defaults. A callback that draws text must therefore set its font itself.
void Shadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, Col c) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // Padding leaves room for the blur to fade out. For blur = 14 it is 30 pixels, while three
    // passes with radius 7 spread at most 21.
    int m = int(std::ceil(blur * 2)) + 2;
    // Rounds outwards to whole pixels. With x from 10.5 to 50.2 and a padding of 30, ix is -20 and
    // w is 51 + 30 + 20 = 101.
    int ix = int(std::floor(x0)) - m, iy = int(std::floor(y0)) - m;
    int w = int(std::ceil(x1)) + m - ix, h = int(std::ceil(y1)) + m - iy;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    // Moves the padded corner to the mask's origin, so the callback can keep using its normal
    // coordinates. The mask has one pixel per user unit, and a scaled cr stretches it when it is
    // painted.
    cairo_translate(mc, -ix, -iy);
    path(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    // cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards.
    // Otherwise pending drawing or the blurred result could be missed.
    cairo_surface_flush(mask);
    BoxBlurA8(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask),
              std::max(1, int(blur / 2)));
    cairo_surface_mark_dirty(mask);
    Set(cr, c);
    cairo_mask_surface(cr, mask, ix + dx, iy + dy);
    cairo_surface_destroy(mask);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Col c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // A straight fade would still have 0.55 of the alpha here, so this stop makes the glow fall
    // off slightly faster near the middle. The last stop keeps the same colour at zero alpha,
    // which avoids a tint at the rim.
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Only sets the source and draws nothing. The caller has to fill with cairo directly, since Fill
// would replace the gradient with a flat colour. Stop positions run from 0 at y0 to 1 at y1.
void LinearV(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Col>>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(g);
}

void FontInit() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_text_extents_t e;
    // Asking for extents makes cairo resolve the font face. The measurement itself is discarded.
    cairo_text_extents(cr, "Zevora 0123456789", &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

void Text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Col fill, Col outline,
          double outlineW) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    // Centres the visible ink, not the advance width or the baseline. With cy = 50, a height of 20
    // and a y_bearing of -18, the baseline lands at 58 and the ink covers 40 to 60. Strings with
    // and without descenders therefore get different baselines for the same cy.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outlineW > 0) {
        Set(cr, outline);
        cairo_set_line_width(cr, outlineW);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroking first lets the fill cover the inner half, so an opaque text with outlineW = 6
        // shows a 3 unit rim and keeps its letter shapes.
        cairo_stroke_preserve(cr);
    }
    Set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- shared widgets

void Button(cairo_t* cr, double x, double y, double w, double h, Col c, double lip) {
    double r = std::min(h * 0.42, 60.0);
    // h includes the lip. With h = 100 and lip = 12, the body covers the first 88 units and an
    // equal shape 12 lower peeks out beneath it as the button's thickness.
    double bodyH = h - lip;
    Shadow(
        cr, [&](cairo_t* k) { RoundRect(k, x, y + 8, w, h - 4, r); }, 0, 6, 14, Alpha(pal::kPlum, 0.28));
    Col lipC = Dark(c, 0.28);
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x, y + lip, w, bodyH, r); }, lipC);
    Look l;
    l.shade = 0;
    l.light = 0;
    l.line = 0;
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, bodyH, r); }, c, l);
    // Glossy upper band and a small glint.
    cairo_save(cr);
    // The clip keeps the gloss and glint inside the body, so they cannot spill onto the lip.
    RoundRect(cr, x, y, w, bodyH, r);
    cairo_clip(cr);
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x + 10, y + 8, w - 20, bodyH * 0.44, r * 0.7); },
        Alpha(Light(c, 0.6), 0.45));
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, x + r * 0.9, y + bodyH * 0.26, r * 0.28, r * 0.14); },
        Alpha(pal::kWhite, 0.8));
    cairo_restore(cr);
    // Uses the full h so that one line encloses body and lip, and comes last to cover their edges.
    Outline(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, r); }, Dark(c, 0.42), 5);
}

void Card(cairo_t* cr, double x, double y, double w, double h, double r, Col fill, Col border,
          double borderW) {
    Shadow(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, r); }, 0, 10, 24, Alpha(pal::kPlum, 0.25));
    // The border is a full-size filled shape with the inner fill laid on top, so a translucent
    // fill lets the border colour show through.
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, r); }, border);
    double b = borderW;
    // Reducing the radius by the border width keeps the two corners concentric: r = 40 with b = 12
    // gives 28. The minimum of 4 avoids a sharp or negative corner when the border is wider than
    // r.
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x + b, y + b, w - 2 * b, h - 2 * b, std::max(4.0, r - b)); },
        fill);
    Outline(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, r); }, Dark(border, 0.25), 4);
}

void CoinDisc(cairo_t* cr, double cx, double cy, double r) {
    Col gold = pal::kGold;
    // A darker disc lowered by a tenth of the radius shows below the face as the coin's edge.
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + r * 0.1, r); }, Dark(gold, 0.3));
    Look l;
    l.shade = r * 0.16;
    l.light = r * 0.1;
    // The lower limit keeps the line visible on small coins: r = 10 would give 0.9 but gets 2.
    l.line = std::max(2.0, r * 0.09);
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx, cy, r); }, gold, l);
    Outline(
        cr, [&](cairo_t* k) { Circle(k, cx, cy, r * 0.7); }, Dark(gold, 0.18), std::max(1.5, r * 0.07));
    Fill(
        cr, [&](cairo_t* k) { Star(k, cx, cy, r * 0.42, r * 0.2, 5, 0); }, Light(gold, 0.35));
    Fill(
        cr, [&](cairo_t* k) { Sparkle(k, cx - r * 0.45, cy - r * 0.45, r * 0.22); }, Alpha(pal::kWhite, 0.9));
}

void AdIcon(cairo_t* cr, double cx, double cy, double s) {
    // A rounded camera body with a lens triangle: reads as "watch a video".
    Col c = Hex(0xff6f91);
    double w = s, h = s * 0.66;
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - w / 2, cy - h / 2, w * 0.7, h, h * 0.28); }, c,
        Look{s * 0.06, s * 0.05, std::max(2.0, s * 0.06), 0.55, 0.13, 0.32});
    Shaded(
        cr,
        [&](cairo_t* k) {
            // The narrow end starts at 0.18w while the body reaches 0.2w, so the two parts overlap
            // slightly and leave no gap.
            Poly(k, {{cx + w * 0.18, cy - h * 0.05},
                     {cx + w / 2, cy - h * 0.38},
                     {cx + w / 2, cy + h * 0.38},
                     {cx + w * 0.18, cy + h * 0.05}});
        },
        c, Look{0, 0, std::max(2.0, s * 0.06), 0.5, 0.13, 0.32});
    Fill(
        cr,
        [&](cairo_t* k) {
            Poly(k, {{cx - w * 0.24, cy - h * 0.24}, {cx - w * 0.24, cy + h * 0.24}, {cx + w * 0.06, cy}});
        },
        pal::kWhite);
}

void GiftBox(cairo_t* cr, double cx, double cy, double s, Col box, Col ribbon) {
    double w = s, h = s * 0.72;
    // Places the lid's upper edge above cy to leave room for the bow. With s = 100 and cy = 0, the
    // lid starts at -14.4, the box ends near 54.7 and the bow's points reach -40.4.
    double top = cy - h * 0.2;
    Look l{s * 0.05, s * 0.035, std::max(2.0, s * 0.035), 0.55, 0.13, 0.32};
    // Bow loops.
    for (int side : {-1, 1}) {
        Shaded(
            cr,
            [&](cairo_t* k) {
                Blob(k, {{cx, top - s * 0.02},
                         {cx + side * s * 0.12, top - s * 0.2},
                         {cx + side * s * 0.3, top - s * 0.26},
                         {cx + side * s * 0.33, top - s * 0.12},
                         {cx + side * s * 0.18, top - s * 0.02}});
            },
            ribbon, l);
    }
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - w * 0.44, top + h * 0.18, w * 0.88, h * 0.78, s * 0.06); },
        box, l);
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - w / 2, top, w, h * 0.26, s * 0.06); }, Light(box, 0.12), l);
    // Ribbon bands.
    cairo_save(cr);
    // Both outlines go into one clip. They overlap where the lid covers the box, and as both run
    // in the same direction the default winding rule keeps that strip inside.
    RoundRect(cr, cx - w * 0.44, top + h * 0.18, w * 0.88, h * 0.78, s * 0.06);
    RoundRect(cr, cx - w / 2, top, w, h * 0.26, s * 0.06);
    cairo_clip(cr);
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, cx - s * 0.08, top - 5, s * 0.16, h * 1.2); }, ribbon);
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, cx - s * 0.08, top - 5, s * 0.05, h * 1.2); },
        Alpha(pal::kWhite, 0.35));
    cairo_restore(cr);
    // The ribbon bands were painted over the earlier outlines, so the edges are drawn again on
    // top.
    Outline(
        cr, [&](cairo_t* k) { RoundRect(k, cx - w * 0.44, top + h * 0.18, w * 0.88, h * 0.78, s * 0.06); },
        Dark(box, 0.32), l.line);
    Outline(
        cr, [&](cairo_t* k) { RoundRect(k, cx - w / 2, top, w, h * 0.26, s * 0.06); }, Dark(box, 0.32),
        l.line);
    // The knot goes last to hide the point where both loops meet.
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx, top - s * 0.03, s * 0.07); }, ribbon, l);
}

void SnowFlake(cairo_t* cr, double cx, double cy, double r, Col c, double line) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // All arms and twigs are gathered in one path and stroked once, so a translucent colour does
    // not get darker where the lines cross.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 - M_PI / 2;
        double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, ca * r, sa * r);
        for (double t : {0.5, 0.75}) {
            // Twigs halfway along the arm are 0.3r long and those at three quarters 0.2r. The
            // exact comparison works because t holds the very literal 0.5.
            double bx = ca * r * t, by = sa * r * t, l = r * (t == 0.5 ? 0.3 : 0.2);
            for (int side : {-1, 1}) {
                double b = a + side * M_PI / 4;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(b) * l, by + std::sin(b) * l);
            }
        }
    }
    Set(cr, c);
    cairo_set_line_width(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Hanger(cairo_t* cr, double cx, double cy, double s, Col c) {
    // (cx, cy) is the top of the hook; s the width of the shoulders.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.06, cy + s * 0.1);
    cairo_arc(cr, cx, cy + s * 0.1, s * 0.07, M_PI, 2.1 * M_PI);
    cairo_curve_to(cr, cx + s * 0.08, cy + s * 0.2, cx, cy + s * 0.22, cx, cy + s * 0.3);
    // Starts a new sub-path for the shoulders, so close_path returns to the neck and not to the
    // tip of the hook.
    cairo_move_to(cr, cx, cy + s * 0.3);
    cairo_line_to(cr, cx + s / 2, cy + s * 0.56);
    cairo_curve_to(cr, cx + s * 0.56, cy + s * 0.6, cx + s * 0.52, cy + s * 0.64, cx + s * 0.46,
                   cy + s * 0.64);
    cairo_line_to(cr, cx - s * 0.46, cy + s * 0.64);
    cairo_curve_to(cr, cx - s * 0.52, cy + s * 0.64, cx - s * 0.56, cy + s * 0.6, cx - s / 2, cy + s * 0.56);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, Dark(c, 0.4));
    cairo_set_line_width(cr, s * 0.1);
    // The same path is stroked three times, each narrower than the last. For s = 100 the widths
    // are 10, 5.5 and 1.8, which leaves a dark rim of 2.25 on each side and a thin shine in the
    // centre.
    cairo_stroke_preserve(cr);
    Set(cr, c);
    cairo_set_line_width(cr, s * 0.055);
    cairo_stroke_preserve(cr);
    Set(cr, Alpha(Light(c, 0.6), 0.9));
    cairo_set_line_width(cr, s * 0.018);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Logo(cairo_t* cr, double cx, double cy, double sc) {
    // Bouncy letters on a hanger: each glyph tilts and hops a little, in its own pastel.
    const char* letters[] = {"Z", "e", "v", "o", "r", "a"};
    const Col fills[] = {Hex(0xff7fb3), Hex(0xffa24d), Hex(0xb27cf0),
                         Hex(0x52c6e8), Hex(0x63cf7e), Hex(0xff6f9d)};
    const double tilt[] = {-0.12, 0.08, -0.05, 0.1, -0.08, 0.12};
    const double hop[] = {0, -14, 6, -10, 4, -12};
    const double size = 210 * sc;
    cairo_save(cr);
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    std::vector<double> adv;
    double total = 0;
    for (const char* l : letters) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, l, &e);
        // Narrows each letter's cell by 6 percent to pull the word together. total uses the same
        // factor so that the word stays centred on cx.
        adv.push_back(e.x_advance * 0.94);
        total += e.x_advance * 0.94;
    }
    // Hanger over the word, its hook at the top.
    double baseY = cy + size * 0.36;
    // Drawn before the letters, so its lower bar, which lands close to cy, runs behind the word.
    // Its neck sits at -0.98 + 0.3 * 1.55 = -0.515 of size, which is where the bow is tied, so the
    // two must move together.
    Hanger(cr, cx, cy - size * 0.98, size * 1.55, pal::kGold);
    // A small bow on the hanger's neck.
    Col bow = Hex(0xff5d95);
    for (int side : {-1, 1}) {
        Shaded(
            cr,
            [&](cairo_t* k) {
                Blob(k, {{cx, cy - size * 0.5},
                         {cx + side * size * 0.1, cy - size * 0.62},
                         {cx + side * size * 0.2, cy - size * 0.6},
                         {cx + side * size * 0.19, cy - size * 0.42},
                         {cx + side * size * 0.08, cy - size * 0.45}});
            },
            bow, Look{4 * sc, 3 * sc, 4 * sc, 0.5, 0.13, 0.32});
    }
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx, cy - size * 0.51, size * 0.05); }, bow,
        Look{2, 2, 4 * sc, 0.5, 0.13, 0.32});

    // Adds one letter, tilted around the middle of its baseline. It measures with the font set on
    // k and centres the full advance in the narrowed cell. The transform is undone at the end, but
    // the points already added stay in place.
    auto glyphPath = [&](cairo_t* k, size_t i, double x) {
        cairo_save(k);
        cairo_translate(k, x + adv[i] / 2, baseY + hop[i] * sc);
        cairo_rotate(k, tilt[i]);
        cairo_text_extents_t e;
        cairo_text_extents(k, letters[i], &e);
        cairo_move_to(k, -e.x_advance / 2, 0);
        cairo_text_path(k, letters[i]);
        cairo_restore(k);
    };
    // Shared thick plum rim and a white ring, then each letter's fill and gloss.
    double x = cx - total / 2;
    std::vector<double> xs;
    for (size_t i = 0; i < 6; ++i) {
        xs.push_back(x);
        x += adv[i];
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Shadow(
        cr,
        [&](cairo_t* k) {
            // The mask context does not inherit the font from cr, so without these calls the
            // shadow would have the wrong letters and size.
            cairo_set_font_size(k, size);
            cairo_select_font_face(k, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            for (size_t i = 0; i < 6; ++i) glyphPath(k, i, xs[i]);
        },
        0, 16 * sc, 10 * sc, Alpha(pal::kPlum, 0.35));
    // All rims are stroked before any letter is filled, so no rim covers a neighbour. At sc = 1
    // the plum reaches 23 units beyond the glyph edge and the white 13, leaving a plum band of 10.
    cairo_new_path(cr);
    for (size_t i = 0; i < 6; ++i) glyphPath(cr, i, xs[i]);
    Set(cr, Hex(0x6e2f5f));
    cairo_set_line_width(cr, 46 * sc);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (size_t i = 0; i < 6; ++i) glyphPath(cr, i, xs[i]);
    Set(cr, pal::kWhite);
    cairo_set_line_width(cr, 26 * sc);
    cairo_stroke(cr);
    for (size_t i = 0; i < 6; ++i) {
        Look l{14 * sc, 9 * sc, 0, 0.6, 0.16, 0.32};
        Shaded(
            cr, [&](cairo_t* k) { glyphPath(k, i, xs[i]); }, fills[i], l);
    }
    // Twinkles around the word.
    Fill(
        cr,
        [&](cairo_t* k) {
            Sparkle(k, cx - total / 2 - 20 * sc, cy - size * 0.25, 34 * sc);
            Sparkle(k, cx + total / 2 + 26 * sc, cy + size * 0.05, 26 * sc);
            Sparkle(k, cx + total / 2 - 10 * sc, cy - size * 0.6, 18 * sc);
        },
        pal::kWhite);
    // Repeats the three sparkles from the fill above, so a change in position or size has to be
    // made in both places.
    Outline(
        cr,
        [&](cairo_t* k) {
            Sparkle(k, cx - total / 2 - 20 * sc, cy - size * 0.25, 34 * sc);
            Sparkle(k, cx + total / 2 + 26 * sc, cy + size * 0.05, 26 * sc);
            Sparkle(k, cx + total / 2 - 10 * sc, cy - size * 0.6, 18 * sc);
        },
        Hex(0xf2a5c8), 4 * sc);
    cairo_restore(cr);
}

}  // namespace ui
