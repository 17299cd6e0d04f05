// Drawing kit for the interface and presenter art: colours, rounded paths, the house
// shading (flat fill, one shade, one highlight, darker outline), soft shadows and text.
// Canvas units are reference pixels, y down (cairo's own space).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

struct Col {
    double r = 0, g = 0, b = 0, a = 1;
};
Col Hex(uint32_t rgb, double a = 1);
Col Mix(Col a, Col b, double t);
Col Dark(Col c, double t = 0.3);
Col Light(Col c, double t = 0.3);
Col Alpha(Col c, double a);
void Set(cairo_t* cr, Col c);

// The interface palette.
namespace pal {
inline const Col kPink = Hex(0xff8fbf), kPinkLight = Hex(0xffd6e7), kRose = Hex(0xf2679c);
inline const Col kLilac = Hex(0xb9a2f5), kLilacLight = Hex(0xe7defe);
inline const Col kMint = Hex(0x67d17c), kMintLight = Hex(0xc8f3cf);
inline const Col kSky = Hex(0x8ccfff), kSkyLight = Hex(0xd7eeff);
inline const Col kGold = Hex(0xffc83d), kCream = Hex(0xfff7ee), kWhite = Hex(0xffffff);
inline const Col kPlum = Hex(0x7a3f68), kRed = Hex(0xf0525f), kXmasGreen = Hex(0x3aa865);
inline const Col kCoral = Hex(0xff9d7a);
}  // namespace pal

using Path = std::function<void(cairo_t*)>;

// Paths
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double x, double y, double r);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points = 5, double rot = 0);
// Heart whose bounding box is about size wide, centred on (cx, cy).
void Heart(cairo_t* cr, double cx, double cy, double size);
struct Pt {
    double x, y;
};
void Blob(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1);   // closed, smooth
void Curve(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1);  // open, smooth
void Poly(cairo_t* cr, const std::vector<Pt>& pts);
// Four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r);
// Cloud of circles: a fluffy outline (wool, clouds, bushes).
void Fluffy(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double bumpR,
            double phase = 0);

struct Look {
    double shade = 10;  // depth of the shade crescent (bottom-right)
    double light = 8;   // depth of the highlight crescent (top-left)
    double line = 5;    // outline width, 0 for none
    double lightAlpha = 0.55;
    double shadeAmt = 0.13;
    double lineAmt = 0.32;
};
// The house style: fill, a shade crescent away from the top-left light, a highlight
// crescent towards it, an outline a darker shade of the fill.
void Shaded(cairo_t* cr, const Path& path, Col fill, const Look& look = {});
void Outline(cairo_t* cr, const Path& path, Col c, double width);
void Fill(cairo_t* cr, const Path& path, Col c);
// Soft drop shadow of a path (blurred by box passes), drawn under whatever comes next.
void Shadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, Col c);
// Soft glow (radial gradient disc).
void Glow(cairo_t* cr, double cx, double cy, double r, Col c);
void LinearV(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Col>>& stops);

// Text in the game's rounded face, centred on (cx, cy); outline drawn under the fill.
void Text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Col fill,
          Col outline = {0, 0, 0, 0}, double outlineW = 0);
void FontInit();

// Deterministic random numbers for scattering decoration.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double U() { return (Next() & 0xffffff) / double(0x1000000); }
    double R(double a, double b) { return a + (b - a) * U(); }
};

// One sprite to draw: a w x h canvas, trimmed to its opaque pixels afterwards.
struct SpriteDef {
    std::string name;
    int w = 0, h = 0;
    std::function<void(cairo_t*)> draw;
    bool hasPivot = false;  // pivot given as a canvas point (y down)
    double pivotX = 0, pivotY = 0;
    bool trim = true;
};
struct Drawn {
    std::string name;
    cairo_surface_t* image = nullptr;  // trimmed
    int x0 = 0, y0 = 0;                // where the trimmed image sat on the canvas
    int w = 0, h = 0;
    double px = 0.5, py = 0.5;  // pivot, 0..1 from the lower-left
};

// Shared widget pieces.
void Button(cairo_t* cr, double x, double y, double w, double h, Col c, double lip = 16);
void Card(cairo_t* cr, double x, double y, double w, double h, double r, Col fill, Col border,
          double borderW = 8);
void CoinDisc(cairo_t* cr, double cx, double cy, double r);
void AdIcon(cairo_t* cr, double cx, double cy, double s);  // small video-camera badge
void GiftBox(cairo_t* cr, double cx, double cy, double s, Col box, Col ribbon);
void SnowFlake(cairo_t* cr, double cx, double cy, double r, Col c, double line);
void Hanger(cairo_t* cr, double cx, double cy, double s, Col c);
void Logo(cairo_t* cr, double cx, double cy, double scale);

// Sprite lists of each sheet.
void AddBackgrounds(std::vector<SpriteDef>& out);
void AddWidgets(std::vector<SpriteDef>& out);
void AddPopups(std::vector<SpriteDef>& out);
void AddSheepSprites(std::vector<SpriteDef>& out);
// Writes sheep.skel.json and the setup-pose preview from the drawn sheep sprites.
bool WriteSheep(const std::vector<Drawn>& drawn, const std::string& artOut, const std::string& stageDir);

}  // namespace ui
