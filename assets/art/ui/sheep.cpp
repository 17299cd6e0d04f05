// The presenter: a round, fluffy sheep who stands between the two option cards. Drawn as
// separate parts ("sheep/..."), rigged as sheep.skel.json with "idle" (bob and blink, looping)
// and "phai" (turns and points to the left card, then the right one, then settles; the
// "left" and "right" events fire as each hoof points).
// Rig space: y up, feet on y = 0, about 370 units tall.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../packer/png_io.h"
#include "draw.h"

namespace ui {
namespace {

// DrawLeg and DrawArm share kLeg and kHoof, so changing either one recolours all four limbs. kWool
// ties body, cuffs and tuft together in the same way.
const Col kWool = Hex(0xfffafc), kFace = Hex(0xffe3d4), kHoof = Hex(0x7d6070), kLeg = Hex(0x9a7f8e);
const Col kInk = Hex(0x4a2a44), kBlush = Hex(0xff9fb8);

// Each part is drawn on a canvas whose centre sits at (ax, ay) in its bone's space.
struct Part {
    // Join key of the whole rig: AddSheepSprites hands it on as the sprite name, WriteSheep looks
    // the drawn image up by it, and the slots refer to it.
    const char* sprite;
    int w, h;
    // Bone space has y up while the canvas has y down. The arm has ax = 45 because DrawArm puts
    // the shoulder 45 left of the canvas centre, which lands the shoulder exactly on the bone
    // origin.
    double ax, ay;
    void (*draw)(cairo_t*, double cx, double cy);
};

// The leg bones sit at y = 50, so a sole 50 below the canvas centre rests on y = 0. Lengthening
// the leg means moving the bone up by the same amount.
void DrawLeg(cairo_t* cr, double cx, double cy) {
    // Canvas centre = bone origin; the hoof's sole is 50 below it.
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - 20, cy - 50, 40, 80, 18); }, kLeg,
        Look{7, 5, 5, 0.45, 0.13, 0.35});
    // Drawn after the leg so that it covers the leg's lower end: the leg runs to cy + 30 and the
    // hoof starts at cy + 22.
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, cx - 26, cy + 22, 52, 28, 13); }, kHoof,
        Look{6, 4, 5, 0.4, 0.13, 0.35});
    // The cleft spans cy + 26 to cy + 48, which keeps it inside the hoof's cy + 22 to cy + 50.
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, cx - 2, cy + 26, 4, 22, 2); }, Dark(kHoof, 0.3));
}

void DrawBody(cairo_t* cr, double cx, double cy) {
    auto wool = [&](cairo_t* k) { Fluffy(k, cx, cy, 122, 100, 14, 18, 0.1); };
    Shaded(cr, wool, kWool, Look{16, 10, 6, 0.6, 0.1, 0.3});
    // Curls of wool for texture.
    Rng r(3);
    // Curl centres lie on an ellipse scaled by d, at most 80 across and 64 down from the centre,
    // which keeps them within the wool.
    for (int i = 0; i < 14; ++i) {
        // Angle, distance and radius come from one generator in this order, so an added or removed
        // draw changes the curls that follow.
        double a = r.R(0, 2 * M_PI), d = r.R(0.2, 0.8);
        double x = cx + std::cos(a) * 100 * d, y = cy + std::sin(a) * 80 * d;
        // cairo_arc joins itself to an existing current point with a straight line, so the path is
        // emptied first.
        cairo_new_path(cr);
        // With y down, going from 0.3 to 1.2 pi passes through the bottom of the circle, so the
        // curl stays open at the upper right.
        cairo_arc(cr, x, y, r.R(10, 16), 0.3, M_PI * 1.2);
        Set(cr, Alpha(Hex(0xe6d2de), 0.9));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// Limb, hoof and wool cuff are painted in that order: the hoof covers the limb's far end and the
// cuff hides the end at the shoulder. The 45 must agree with ax in kParts.
void DrawArm(cairo_t* cr, double cx, double cy) {
    // Along +x from the shoulder (canvas centre - 45) to the hoof.
    double sx = cx - 45;
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, sx + 10, cy - 15, 68, 30, 15); }, kLeg,
        Look{5, 4, 4, 0.45, 0.13, 0.35});
    Shaded(
        cr, [&](cairo_t* k) { RoundRect(k, sx + 68, cy - 19, 30, 38, 14); }, kHoof,
        Look{5, 4, 4, 0.4, 0.13, 0.35});
    Shaded(
        cr, [&](cairo_t* k) { Fluffy(k, sx + 12, cy, 20, 18, 7, 7, 0.3); }, kWool,
        Look{5, 4, 4, 0.6, 0.1, 0.3});
}

// The root sits 34 left of the centre, matching ax = 34 in kParts, so the ear turns about its root
// and not its middle. The pink inner shape runs from 12 to 60 of the ear's 74 length, leaving a
// rim of face colour.
void DrawEar(cairo_t* cr, double cx, double cy) {
    // Pointing along +x from its root at canvas centre - 34.
    double bx = cx - 34;
    auto ear = [&](cairo_t* k) {
        Blob(k, {{bx, cy - 10}, {bx + 40, cy - 20}, {bx + 74, cy}, {bx + 40, cy + 18}, {bx, cy + 10}});
    };
    Shaded(cr, ear, kFace, Look{6, 4, 5, 0.5, 0.13, 0.35});
    Fill(
        cr,
        [&](cairo_t* k) {
            Blob(
                k,
                {{bx + 12, cy - 5}, {bx + 40, cy - 10}, {bx + 60, cy}, {bx + 40, cy + 8}, {bx + 12, cy + 4}});
        },
        Hex(0xffbcd0));
}

// The outline reaches 92 to each side and 78 up from the centre, so the 220 by 200 canvas leaves
// 18 and 22 units for edge lines. Enlarging the face needs a larger canvas in kParts.
void DrawHead(cairo_t* cr, double cx, double cy) {
    auto face = [&](cairo_t* k) {
        Blob(k, {{cx, cy - 78},
                 {cx + 70, cy - 60},
                 {cx + 92, cy},
                 {cx + 70, cy + 58},
                 {cx, cy + 76},
                 {cx - 70, cy + 58},
                 {cx - 92, cy},
                 {cx - 70, cy - 60}});
    };
    Shaded(cr, face, kFace, Look{12, 8, 6, 0.55, 0.12, 0.35});
    // Nose and smile (eyes are separate parts so they can blink and look around).
    double ny = cy + 30;
    Shaded(
        cr, [&](cairo_t* k) { Ellipse(k, cx, ny, 12, 8); }, Hex(0xff8fa8), Look{3, 2, 3, 0.6, 0.13, 0.35});
    // A small "w" smile under the nose.
    cairo_new_path(cr);
    // The short stem and both arcs are gathered into one path and stroked once, giving them the
    // same colour, width and round ends.
    cairo_move_to(cr, cx, ny + 7);
    cairo_line_to(cr, cx, ny + 13);
    cairo_move_to(cr, cx - 20, ny + 12);
    // Sweeping down from pi to 0 passes pi / 2, the lowest point with y down, so each arc is a
    // cup. The first ends at (cx, ny + 12), which is where the second begins.
    cairo_arc_negative(cr, cx - 10, ny + 12, 10, M_PI, 0);
    cairo_arc_negative(cr, cx + 10, ny + 12, 10, M_PI, 0);
    Set(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int side : {-1, 1})
        Fill(
            cr, [&](cairo_t* k) { Ellipse(k, cx + side * 56, cy + 26, 16, 10); }, Alpha(kBlush, 0.75));
}

// The large tuft comes first, then a smaller one 24 higher, then the bow, so each lies on top of
// the one before.
void DrawTuft(cairo_t* cr, double cx, double cy) {
    Shaded(
        cr, [&](cairo_t* k) { Fluffy(k, cx, cy, 70, 34, 9, 16, 0.4); }, kWool, Look{10, 7, 6, 0.6, 0.1, 0.3});
    Shaded(
        cr, [&](cairo_t* k) { Fluffy(k, cx + 6, cy - 24, 30, 18, 6, 10, 0.9); }, kWool,
        Look{6, 5, 5, 0.6, 0.1, 0.3});
    // A pink bow tucked into the wool.
    double bx = cx + 52, by = cy - 4;
    // Multiplying the x offsets by side mirrors one bow loop into the other. Both start at (bx,
    // by), and the knot drawn afterwards covers that meeting point.
    for (int side : {-1, 1})
        Shaded(
            cr,
            [&](cairo_t* k) {
                Blob(k, {{bx, by},
                         {bx + side * 16, by - 16},
                         {bx + side * 30, by - 12},
                         {bx + side * 28, by + 14},
                         {bx + side * 14, by + 12}});
            },
            Hex(0xff6f9d), Look{4, 3, 4, 0.5, 0.13, 0.32});
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, bx, by, 8); }, Hex(0xff6f9d), Look{2, 2, 4, 0.5, 0.13, 0.32});
}

// Both eye slots use this sprite unmirrored, so the large highlight falls at the upper left in
// each eye, as from one light.
void DrawEye(cairo_t* cr, double cx, double cy) {
    Shaded(
        cr, [&](cairo_t* k) { Ellipse(k, cx, cy, 19, 25); }, Hex(0x3d2440), Look{0, 0, 3, 0.5, 0.13, 0.2});
    Fill(
        cr, [&](cairo_t* k) { Ellipse(k, cx, cy + 9, 12, 10); }, Alpha(Hex(0x8a5cc9), 0.8));
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx - 6, cy - 9, 7.5); }, pal::kWhite);
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx + 7, cy + 6, 3.5); }, pal::kWhite);
}

// Seven images serve eleven slots, since legs, arms, ears and eyes are each used twice. Sizes here
// are the untrimmed canvases, and WriteSheep needs them to work out how far trimming moved each
// centre.
const Part kParts[] = {
    {"sheep/leg", 90, 130, 0, 0, DrawLeg},    {"sheep/body", 330, 300, 0, 0, DrawBody},
    {"sheep/arm", 150, 80, 45, 0, DrawArm},   {"sheep/ear", 110, 70, 34, 0, DrawEar},
    {"sheep/head", 220, 200, 0, 0, DrawHead}, {"sheep/tuft", 210, 140, 0, 0, DrawTuft},
    {"sheep/eye", 60, 70, 0, 0, DrawEye},
};

// Setup pose relative to the parent, with rot in degrees, counterclockwise because y is up. A null
// parent marks the root. len is just written to the JSON; posing here doesn't use it.
struct Bone {
    const char* name;
    const char* parent;
    double x, y, rot, sx, sy, len;
};
// Parents must come before their children, because DrawPose reads the parent's matrix from those
// already computed. Positions add up along the chain: the tuft rests at 165 + 92 + 66 = 323. The
// left ear is mirrored with scale -1, while the arms are set by angle alone: -118 hangs down to
// the left and -62 down to the right.
const Bone kBones[] = {
    {"root", nullptr, 0, 0, 0, 1, 1, 0},         {"leg_l", "root", -52, 50, 0, 1, 1, 0},
    {"leg_r", "root", 52, 50, 0, 1, 1, 0},       {"body", "root", 0, 165, 0, 1, 1, 0},
    {"head", "body", 0, 92, 0, 1, 1, 60},        {"ear_l", "head", -74, 26, 25, -1, 1, 60},
    {"ear_r", "head", 74, 26, -25, 1, 1, 60},    {"eye_l", "head", -36, 4, 0, 1, 1, 0},
    {"eye_r", "head", 36, 4, 0, 1, 1, 0},        {"tuft", "head", 0, 66, 0, 1, 1, 0},
    {"arm_l", "body", -84, -24, -118, 1, 1, 90}, {"arm_r", "body", 84, -24, -62, 1, 1, 90},
};
// Ties an image to the bone that moves it. The slot name is also the key of the attachment maps
// and the skin, so it must be unique even where two slots share a sprite.
struct Slot {
    const char* name;
    const char* bone;
    const char* sprite;
};
// Back to front.
const Slot kSlots[] = {
    {"leg_l", "leg_l", "sheep/leg"}, {"leg_r", "leg_r", "sheep/leg"}, {"body", "body", "sheep/body"},
    {"ear_l", "ear_l", "sheep/ear"}, {"ear_r", "ear_r", "sheep/ear"}, {"head", "head", "sheep/head"},
    {"eye_l", "eye_l", "sheep/eye"}, {"eye_r", "eye_r", "sheep/eye"}, {"tuft", "tuft", "sheep/tuft"},
    {"arm_l", "arm_l", "sheep/arm"}, {"arm_r", "arm_r", "sheep/arm"},
};

// ---------------------------------------------------------------- animation data

struct Key {
    // Times must rise within a track, as Sample walks the keys in order.
    double t;
    // Rotation uses a as degrees and ignores b. Angles and offsets are added to the setup pose but
    // scales multiply it, so the rest value is 0 for the first two and 1 for scale.
    double a, b;  // angle, or x/y
    // Shapes the stretch from this key to the next; null means linear. On a last key it would have
    // no effect in Sample.
    const char* curve = nullptr;
};
// Keep to one track per bone and type: DrawPose would combine duplicates, whereas in the JSON the
// later one would replace the earlier.
struct Track {
    const char* bone;
    char type;  // 'r' rotate, 't' translate, 's' scale
    // Must hold at least one key, since Sample reads front() without a check.
    std::vector<Key> keys;
};
struct Anim {
    const char* name;
    std::vector<Track> tracks;
    std::vector<std::pair<double, const char*>> events;
};

const char* kS = "InOutSine";

// The order is part of the contract: WriteSheep takes index 0 as "idle" and index 1 as "phai" for
// the preview.
std::vector<Anim> Animations() {
    std::vector<Anim> a;
    // Each track has equal values at 0 and 2.0, so the loop closes without a jump. The legs hang
    // from the root, not the body, and stay planted during the bob. The eyes shrink to a tenth of
    // their height between 1.3 and 1.37 and are open again by 1.45.
    a.push_back({"idle",
                 {
                     {"body", 't', {{0, 0, 0, kS}, {1.0, 0, 7, kS}, {2.0, 0, 0}}},
                     {"body", 's', {{0, 1, 1, kS}, {1.0, 1.025, 0.975, kS}, {2.0, 1, 1}}},
                     {"head", 'r', {{0, 0, 0, kS}, {1.0, 3, 0, kS}, {2.0, 0, 0}}},
                     {"head", 't', {{0, 0, 0, kS}, {1.0, 0, 4, kS}, {2.0, 0, 0}}},
                     {"ear_l", 'r', {{0, 0, 0, kS}, {1.0, -7, 0, kS}, {2.0, 0, 0}}},
                     {"ear_r", 'r', {{0, 0, 0, kS}, {1.0, 7, 0, kS}, {2.0, 0, 0}}},
                     {"arm_l", 'r', {{0, 0, 0, kS}, {1.0, 5, 0, kS}, {2.0, 0, 0}}},
                     {"arm_r", 'r', {{0, 0, 0, kS}, {1.0, -5, 0, kS}, {2.0, 0, 0}}},
                     {"eye_l", 's', {{0, 1, 1}, {1.3, 1, 1}, {1.37, 1, 0.1}, {1.45, 1, 1}, {2.0, 1, 1}}},
                     {"eye_r", 's', {{0, 1, 1}, {1.3, 1, 1}, {1.37, 1, 0.1}, {1.45, 1, 1}, {2.0, 1, 1}}},
                 },
                 {}});
    // Events at 0.35 and 0.85 match the keys where each arm reaches its full swing, so retime them
    // together, along with the preview frames. The left arm then stands at -118 - 75 = -193
    // degrees, which is 167: left and slightly up. The right one gets -62 + 75 = 13. All tracks
    // are back at rest by 1.5.
    a.push_back(
        {"phai",
         {
             // Look and lean left, point with the left hoof; then the right; settle.
             {"head",
              'r',
              {{0, 0, 0, "OutBack"},
               {0.3, 10, 0},
               {0.55, 10, 0, kS},
               {0.8, -10, 0},
               {1.05, -10, 0, kS},
               {1.35, 0, 0},
               {1.5, 0, 0}}},
             {"head",
              't',
              {{0, 0, 0, "OutBack"},
               {0.3, -14, 2},
               {0.55, -14, 2, kS},
               {0.8, 14, 2},
               {1.05, 14, 2, kS},
               {1.35, 0, 0},
               {1.5, 0, 0}}},
             {"eye_l",
              't',
              {{0, 0, 0, kS},
               {0.25, -9, 0},
               {0.55, -9, 0, kS},
               {0.78, 9, 0},
               {1.05, 9, 0, kS},
               {1.3, 0, 0},
               {1.5, 0, 0}}},
             {"eye_r",
              't',
              {{0, 0, 0, kS},
               {0.25, -9, 0},
               {0.55, -9, 0, kS},
               {0.78, 9, 0},
               {1.05, 9, 0, kS},
               {1.3, 0, 0},
               {1.5, 0, 0}}},
             {"body",
              'r',
              {{0, 0, 0, kS},
               {0.3, 5, 0},
               {0.55, 5, 0, kS},
               {0.8, -5, 0},
               {1.05, -5, 0, kS},
               {1.35, 0, 0},
               {1.5, 0, 0}}},
             {"body",
              't',
              {{0, 0, 0, kS},
               {0.14, 0, 12, kS},
               {0.3, 0, 0},
               {0.6, 0, 0, kS},
               {0.7, 0, 12, kS},
               {0.82, 0, 0},
               {1.35, 0, 0, kS},
               {1.42, 0, 6, kS},
               {1.5, 0, 0}}},
             {"body", 's', {{0, 1, 1}, {1.35, 1, 1, kS}, {1.42, 1.03, 0.97, kS}, {1.5, 1, 1}}},
             {"arm_l",
              'r',
              {{0, 0, 0, "OutBack"}, {0.35, -75, 0}, {0.58, -75, 0, kS}, {0.8, 0, 0}, {1.5, 0, 0}}},
             {"arm_r",
              'r',
              {{0, 0, 0},
               {0.58, 0, 0, "OutBack"},
               {0.85, 75, 0},
               {1.08, 75, 0, kS},
               {1.3, 0, 0},
               {1.5, 0, 0}}},
             {"ear_l", 'r', {{0, 0, 0, kS}, {0.3, -12, 0, kS}, {0.8, 8, 0, kS}, {1.35, 0, 0}, {1.5, 0, 0}}},
             {"ear_r", 'r', {{0, 0, 0, kS}, {0.3, -8, 0, kS}, {0.8, 12, 0, kS}, {1.35, 0, 0}, {1.5, 0, 0}}},
         },
         {{0.35, "left"}, {0.85, "right"}}});
    return a;
}

// ---------------------------------------------------------------- posing (for the preview)

double Ease(const char* c, double t) {
    // A missing curve, like an unknown name further down, gives plain linear motion.
    if (!c) return t;
    std::string n = c;
    if (n == "InOutSine") return -(std::cos(M_PI * t) - 1) / 2;
    if (n == "OutBack") {
        const double c1 = 1.70158, c3 = c1 + 1;
        // Overshoots before settling: t = 0.5 gives about 1.09, so the head's swing to 10 degrees
        // is already near 10.9 halfway through.
        return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    }
    return t;
}

// Blends between the two keys around the time and holds the end values outside the track. For the
// head turn of "phai" at 0.675, halfway from 0.55 to 0.8, the eased share is 0.5 and the angle 10
// - 20 * 0.5 = 0.
void Sample(const Track& tr, double time, double& a, double& b) {
    const auto& k = tr.keys;
    if (time <= k.front().t) {
        a = k.front().a;
        b = k.front().b;
        return;
    }
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        // Earlier checks ensure time is not before k[i].t, so the strict comparison also means the
        // divisor is above zero. A time exactly on a key yields that key's value.
        if (time < k[i + 1].t) {
            double u = Ease(k[i].curve, (time - k[i].t) / (k[i + 1].t - k[i].t));
            a = k[i].a + (k[i + 1].a - k[i].a) * u;
            b = k[i].b + (k[i + 1].b - k[i].b) * u;
            return;
        }
    }
    a = k.back().a;
    b = k.back().b;
}

// An image placed in its bone's space, where x and y locate the centre of the trimmed picture. img
// points into the vector passed to WriteSheep and owns nothing.
struct Attach {
    std::string sprite;
    double x, y, w, h;
    const Drawn* img;
};

// First computes a matrix for each bone, then paints the slots back to front. A null anim gives
// the setup pose. The caller must already have moved the origin to the feet and turned y upwards.
void DrawPose(cairo_t* cr, const std::map<std::string, Attach>& att, const Anim* anim, double time) {
    std::map<std::string, cairo_matrix_t> world;
    for (const Bone& b : kBones) {
        double x = b.x, y = b.y, rot = b.rot, sx = b.sx, sy = b.sy;
        if (anim) {
            for (const Track& tr : anim->tracks) {
                // Converting to std::string compares the text; comparing the two char pointers
                // would test addresses.
                if (std::string(tr.bone) != b.name) continue;
                double p, q;
                Sample(tr, time, p, q);
                if (tr.type == 'r')
                    rot += p;
                else if (tr.type == 't') {
                    x += p;
                    y += q;
                } else {
                    sx *= p;
                    sy *= q;
                }
            }
        }
        cairo_matrix_t m;
        // The root starts from the context's current matrix, which carries the caller's panel
        // offset and y flip down to every bone.
        if (b.parent)
            m = world[b.parent];
        else
            cairo_get_matrix(cr, &m);
        cairo_matrix_t local;
        // Cairo applies the newest call first, so a point is scaled, then rotated, then moved. The
        // multiply then applies local before the parent; writing the result into m is allowed.
        cairo_matrix_init_translate(&local, x, y);
        cairo_matrix_rotate(&local, rot * M_PI / 180);
        cairo_matrix_scale(&local, sx, sy);
        cairo_matrix_multiply(&m, &local, &m);
        world[b.name] = m;
    }
    for (const Slot& s : kSlots) {
        const Attach& a = att.at(s.name);
        cairo_save(cr);
        cairo_set_matrix(cr, &world[s.bone]);
        cairo_translate(cr, a.x, a.y);
        // Images are stored with y down, so this second flip cancels the caller's. Without it each
        // part would appear upside down.
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, a.img->image, -a.w / 2, -a.h / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// Appends one definition per part. WriteSheep can run only after these have been rendered, because
// it needs the trimmed results.
void AddSheepSprites(std::vector<SpriteDef>& out) {
    for (const Part& p : kParts) {
        SpriteDef d;
        d.name = p.sprite;
        d.w = p.w;
        d.h = p.h;
        auto fn = p.draw;
        int w = p.w, h = p.h;
        // Captured by value because the closure is called long after this loop iteration has
        // ended.
        d.draw = [fn, w, h](cairo_t* cr) { fn(cr, w / 2.0, h / 2.0); };
        out.push_back(std::move(d));
    }
}

// Places the trimmed images, writes the skeleton to artOut and then paints a preview strip into
// stageDir. Returns false if a part is absent or the JSON cannot be written.
bool WriteSheep(const std::vector<Drawn>& drawn, const std::string& artOut, const std::string& stageDir) {
    // Where each trimmed sprite's centre lands in its bone's space.
    std::map<std::string, Attach> bySprite;
    for (const Part& p : kParts) {
        const Drawn* d = nullptr;
        // There is no break, so with duplicate names the last match wins.
        for (const Drawn& x : drawn)
            if (x.name == p.sprite) d = &x;
        if (!d) {
            std::fprintf(stderr, "zevora_draw_ui: sheep part %s was not drawn\n", p.sprite);
            return false;
        }
        // Shift of the centre caused by trimming. If the 150 by 80 arm canvas were trimmed to x0 =
        // 24, w = 110, y0 = 10, h = 50, then dx = 79 - 75 = 4 and dy = 35 - 40 = -5, giving x = 49
        // and y = 5. dy is subtracted because bone space has y up.
        double dx = d->x0 + d->w / 2.0 - p.w / 2.0, dy = d->y0 + d->h / 2.0 - p.h / 2.0;
        bySprite[p.sprite] = {p.sprite,
                              std::round((p.ax + dx) * 10) / 10,
                              std::round((p.ay - dy) * 10) / 10,
                              double(d->w),
                              double(d->h),
                              d};
    }
    std::map<std::string, Attach> bySlot;
    // Each slot's sprite must be listed in kParts; an unlisted name would insert an empty entry
    // with a null image.
    for (const Slot& s : kSlots) bySlot[s.name] = bySprite[s.sprite];

    nlohmann::ordered_json j;
    // Fixed figures, not measured from the parts, so they need updating by hand when the sheep
    // changes size.
    j["skeleton"] = {{"name", "sheep"}, {"width", 330}, {"height", 380}};
    nlohmann::ordered_json bones = nlohmann::ordered_json::array();
    for (const Bone& b : kBones) {
        nlohmann::ordered_json o;
        o["name"] = b.name;
        if (b.parent) o["parent"] = b.parent;
        o["x"] = b.x;
        o["y"] = b.y;
        o["rotation"] = b.rot;
        o["scaleX"] = b.sx;
        o["scaleY"] = b.sy;
        o["length"] = b.len;
        bones.push_back(o);
    }
    j["bones"] = bones;
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    nlohmann::ordered_json skin = nlohmann::ordered_json::object();
    for (const Slot& s : kSlots) {
        std::string att = std::string(s.sprite).substr(6);  // "sheep/leg" -> "leg"
        slots.push_back({{"name", s.name}, {"bone", s.bone}, {"attachment", att}, {"color", "ffffffff"}});
        const Attach& a = bySlot[s.name];
        nlohmann::ordered_json region = {{"type", "region"}, {"sprite", s.sprite}, {"x", a.x},
                                         {"y", a.y},         {"rotation", 0},      {"scaleX", 1},
                                         {"scaleY", 1},      {"width", a.w},       {"height", a.h}};
        // Keyed by slot, then attachment, so both legs can share the name "leg" and still have an
        // entry each.
        skin[s.name][att] = region;
    }
    j["slots"] = slots;
    j["skins"] = nlohmann::ordered_json::array({{{"name", "default"}, {"attachments", skin}}});
    nlohmann::ordered_json anims = nlohmann::ordered_json::object();
    // Kept until the end of the function because the preview frames point into this vector.
    const std::vector<Anim> all = Animations();
    for (const Anim& an : all) {
        nlohmann::ordered_json bonesJ = nlohmann::ordered_json::object();
        for (const Track& tr : an.tracks) {
            const char* type = tr.type == 'r' ? "rotate" : (tr.type == 't' ? "translate" : "scale");
            nlohmann::ordered_json keys = nlohmann::ordered_json::array();
            for (const Key& k : tr.keys) {
                nlohmann::ordered_json kj;
                kj["time"] = k.t;
                if (tr.type == 'r')
                    kj["angle"] = k.a;
                else {
                    kj["x"] = k.a;
                    kj["y"] = k.b;
                }
                if (k.curve) kj["curve"] = k.curve;
                keys.push_back(kj);
            }
            // Indexing creates the bone's object on first use, which gathers its separate tracks
            // under one entry.
            bonesJ[tr.bone][type] = keys;
        }
        nlohmann::ordered_json aj;
        aj["bones"] = bonesJ;
        if (!an.events.empty()) {
            nlohmann::ordered_json ev = nlohmann::ordered_json::array();
            for (auto& [t, name] : an.events) ev.push_back({{"time", t}, {"name", name}});
            aj["events"] = ev;
        }
        anims[an.name] = aj;
    }
    j["animations"] = anims;
    const std::string path = (std::filesystem::path(artOut) / "sheep.skel.json").string();
    std::ofstream out(path);
    out << j.dump(1) << "\n";
    // Also catches a failed open, since output to a failed stream leaves it failed.
    if (!out) {
        std::fprintf(stderr, "zevora_draw_ui: cannot write %s\n", path.c_str());
        return false;
    }

    // Preview: setup pose, the "left" and "right" moments of "phai", and the blink.
    const Anim* phai = &all[1];
    const Anim* idle = &all[0];
    struct Frame {
        const Anim* a;
        double t;
    };
    // These moments are the setup pose, both pointing peaks, the top of the idle bob and the
    // closed eyes. The count of five is repeated in the surface width and the loop.
    const Frame frames[] = {{nullptr, 0}, {phai, 0.35}, {phai, 0.85}, {idle, 1.0}, {idle, 1.37}};
    const int fw = 440, fh = 460;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw * 5, fh);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.93, 0.88, 0.95);
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        // Puts the origin at the middle of the panel, 40 above its lower edge: panel 2 gets (1100,
        // 420).
        cairo_translate(cr, i * fw + fw / 2.0, fh - 40);
        cairo_move_to(cr, -200, 0);
        cairo_line_to(cr, 200, 0);
        cairo_set_source_rgb(cr, 0.7, 0.6, 0.7);
        cairo_stroke(cr);
        cairo_scale(cr, 1, -1);
        DrawPose(cr, bySlot, frames[i].a, frames[i].t);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    zvart::WritePng(s, (std::filesystem::path(stageDir) / "sheep_pose_preview.png").string(), 1);
    cairo_surface_destroy(s);
    return true;
}

}  // namespace ui
