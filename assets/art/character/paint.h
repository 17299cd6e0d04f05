// Drawing helpers for the character art: colours, shaded shapes and pattern fills.
// All drawing happens in world units (y up, feet at y = 0, body centred on x = 0).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Col {
    double r = 0, g = 0, b = 0, a = 1;
};

Col hex(uint32_t rgb, double a = 1);
Col mix(Col a, Col b, double t);
Col darker(Col c, double t = 0.3);
Col lighter(Col c, double t = 0.3);
void src(cairo_t* cr, Col c);
void src(cairo_t* cr, Col c, double alpha);

struct P {
    double x = 0, y = 0;
};
inline P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P operator*(P a, double s) {
    return {a.x * s, a.y * s};
}
P lerp(P a, P b, double t);
P normal(P a, P b);  // unit vector left of a->b
double dist(P a, P b);

using PathFn = std::function<void(cairo_t*)>;
// A motif paints inside the current clip; the box is the shape's extents.
using Motif = std::function<void(cairo_t*, double x0, double y0, double x1, double y1)>;

struct Look {
    Col fill;
    Motif motif = nullptr;
    double shade = 8;     // width of the shaded rim on the side away from the light
    double line = 4;      // outline width
    double gloss = 0.32;  // strength of the highlight rim
    bool outline = true;
};

// Fill, motif, one shading tone, one highlight, darker outline.
void shape(cairo_t* cr, const PathFn& path, const Look& look);
inline void shape(cairo_t* cr, const PathFn& path, Col fill, Motif motif = nullptr, double shade = 8) {
    shape(cr, path, Look{fill, std::move(motif), shade});
}
// As shape(), but only `strokePath` gets the outline (for skin pieces meeting seamlessly).
void shapeOpenEdge(cairo_t* cr, const PathFn& path, const PathFn& strokePath, Col fill, double shade = 8);
void shapeOpenEdge(cairo_t* cr, const PathFn& path, const PathFn& strokePath, const Look& look);
// A piece whose top end tucks under the piece above (shin under thigh, forearm under upper
// arm): filled with `path`, shaded as if it were `shadePath`, outlined along `strokePath` only.
void shapeJoined(cairo_t* cr, const PathFn& path, const PathFn& shadePath, const PathFn& strokePath,
                 const Look& look);
void strokeLine(cairo_t* cr, const PathFn& path, Col c, double w);
// Paints a motif inside the current clip, laid out over the shared world box as shape() does.
void paintMotifInClip(cairo_t* cr, const Motif& m);

// Paths
void blob(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);   // closed smooth
void curve(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);  // open smooth
void poly(cairo_t* cr, const std::vector<P>& pts);
void capsule(cairo_t* cr, P a, P b, double ra, double rb);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotDeg = 0);
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);  // x,y lower-left
void star(cairo_t* cr, double cx, double cy, double r, int points = 5, double inner = 0.45,
          double rotDeg = 90);
void heart(cairo_t* cr, double cx, double cy, double s);

// Motifs
Motif stripes(Col c, double period, double width, double angleDeg = 0);
Motif dots(Col c, double period, double r, bool stagger = true);
Motif plaid(Col a, Col b, double period);
Motif gingham(Col c, double period);
Motif florals(Col petal, Col centre, double period, double r);
Motif stars(Col c, double period, double r);
Motif hearts(Col c, double period, double s);
Motif snowflakes(Col c, double period, double r);
Motif leopard(Col spot, Col ring, double period);
Motif zebra(Col c, double period);
Motif denim(Col light, Col stitch);
Motif sequins(Col a, Col b, double period);
Motif knit(Col c, double period);
Motif patchwork(std::vector<Col> cols, double period, unsigned seed);
Motif both(Motif a, Motif b);
Motif sparkle(Col c, double period, unsigned seed);

void snowflake(cairo_t* cr, double cx, double cy, double r, Col c, double w);
void sparkleAt(cairo_t* cr, double cx, double cy, double r, Col c);

// Small deterministic generator, seeded by set id so every build draws the same art.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    double next();  // 0..1
    double range(double a, double b) { return a + (b - a) * next(); }
};

}  // namespace art
