// Draws the dressed character: every body and outfit piece as a trimmed PNG, the 168 item
// icons, the skeleton data with skins and animations, and lookbook previews for review.
//   usage: zevora_art_character_tool <stage dir> <art out dir> <group>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "body.h"

namespace fs = std::filesystem;
using namespace art;
using json = nlohmann::ordered_json;

namespace {
// Device pixels on the full canvas map one to one to world units. World y points up and device y
// points down, so world (0, 100) lands on pixel (500, 1280). The canvas covers world x from -500
// to 500 and y from -120 to 1380.
constexpr double kPi = 3.14159265358979323846;
constexpr int kCanvasW = 1000, kCanvasH = 1500;
constexpr double kOriginX = 500, kOriginY = 1380;  // device position of world (0, 0)

// Position and angle are world values, not values relative to the parent. pose and main each
// derive the parent-relative form from them, so moving a bone here does not move its children.
struct Bone {
    std::string name, parent;
    P pos;       // setup pose, world
    double rot;  // world, degrees
    double len;
};

double deg(double rad) {
    return rad * 180 / kPi;
}
double angleOf(P a, P b) {
    return deg(std::atan2(b.y - a.y, b.x - a.x));
}
// Brings an angle into the range above -180 up to and including 180, so 270 becomes -90 and -180
// becomes 180.
double norm180(double a) {
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}
// Rounds to two decimals to keep the skeleton data short. A value such as -0.001 rounds to
// negative zero, which compares equal to 0 and is replaced by plain 0.0.
double round2(double v) {
    double r = std::round(v * 100) / 100;
    return r == 0 ? 0.0 : r;  // no "-0" in the data
}

// Lists each parent before its children. pose walks the list once and reads the parent's finished
// result, so a bone placed ahead of its parent would be posed from a zeroed entry.
std::vector<Bone> makeBones() {
    std::vector<Bone> b;
    b.push_back({"root", "", {0, 0}, 0, 0});
    b.push_back({"hip", "root", kHip, 90, 60});
    b.push_back({"spine", "hip", kSpine, 90, 50});
    b.push_back({"chest", "spine", kChest, 90, 125});
    b.push_back({"neck", "chest", kNeck, 90, 55});
    b.push_back({"head", "neck", kHead, 90, 210});
    const char* sn[] = {"l", "r"};
    for (int s = 0; s < 2; ++s) {
        std::string n = sn[s];
        // A limb bone's angle and length come from the joint at its start and the joint at its
        // end, so a changed joint constant carries through to the bones on both sides of it.
        b.push_back({"upper_arm_" + n, "chest", kShoulder[s], angleOf(kShoulder[s], kElbow[s]),
                     dist(kShoulder[s], kElbow[s])});
        b.push_back({"forearm_" + n, "upper_arm_" + n, kElbow[s], angleOf(kElbow[s], kWrist[s]),
                     dist(kElbow[s], kWrist[s])});
        b.push_back({"hand_" + n, "forearm_" + n, kWrist[s], angleOf(kWrist[s], kHandTip[s]),
                     dist(kWrist[s], kHandTip[s])});
    }
    for (int s = 0; s < 2; ++s) {
        std::string n = sn[s];
        b.push_back({"thigh_" + n, "hip", kHipJoint[s], angleOf(kHipJoint[s], kKnee[s]),
                     dist(kHipJoint[s], kKnee[s])});
        b.push_back(
            {"shin_" + n, "thigh_" + n, kKnee[s], angleOf(kKnee[s], kAnkle[s]), dist(kKnee[s], kAnkle[s])});
        // The foot bone points straight down whatever the angle of the shin, so its rotation
        // relative to the shin varies with the ankle and knee positions.
        b.push_back({"foot_" + n, "shin_" + n, kAnkle[s], -90, 70});
    }
    return b;
}

// Returns a reference into the given vector, which must outlive it and must not grow meanwhile. An
// unknown name throws, so a misspelt bone stops the run and does not end up in the data.
const Bone& findBone(const std::vector<Bone>& bones, const std::string& n) {
    for (auto& b : bones)
        if (b.name == n) return b;
    throw std::runtime_error("no bone " + n);
}

// Positive degrees turn counter-clockwise in the y-up world: (1, 0) turned by 90 becomes (0, 1).
// Passing a bone's negated angle takes a world offset into that bone's own frame.
P rotateBy(P p, double degrees) {
    double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Slots back to front, each with its bone; the setup attachment shares the slot's name.
// The left arm comes after the skirt or trousers but before the top, so both hands rest over
// skirts and gowns and no hip shows in the gap between that arm and the body.
const std::vector<std::pair<std::string, std::string>> kSlots = {{"hair_back", "head"},
                                                                 {"leg_thigh_l", "thigh_l"},
                                                                 {"leg_shin_l", "shin_l"},
                                                                 {"leg_thigh_r", "thigh_r"},
                                                                 {"leg_shin_r", "shin_r"},
                                                                 {"body_pelvis", "hip"},
                                                                 {"body_neck", "neck"},
                                                                 {"body_torso", "chest"},
                                                                 {"shoe_shin_l", "shin_l"},
                                                                 {"shoe_shin_r", "shin_r"},
                                                                 {"foot_l", "foot_l"},
                                                                 {"foot_r", "foot_r"},
                                                                 {"pant_thigh_l", "thigh_l"},
                                                                 {"pant_shin_l", "shin_l"},
                                                                 {"pant_thigh_r", "thigh_r"},
                                                                 {"pant_shin_r", "shin_r"},
                                                                 {"bottom", "hip"},
                                                                 {"arm_upper_l", "upper_arm_l"},
                                                                 {"sleeve_upper_l", "upper_arm_l"},
                                                                 {"arm_fore_l", "forearm_l"},
                                                                 {"hand_l", "hand_l"},
                                                                 {"sleeve_fore_l", "forearm_l"},
                                                                 {"top", "chest"},
                                                                 {"waist_acc", "hip"},
                                                                 {"arm_upper_r", "upper_arm_r"},
                                                                 {"arm_fore_r", "forearm_r"},
                                                                 {"hand_r", "hand_r"},
                                                                 {"sleeve_upper_r", "upper_arm_r"},
                                                                 {"sleeve_fore_r", "forearm_r"},
                                                                 {"neck_acc", "chest"},
                                                                 {"head", "head"},
                                                                 {"face", "head"},
                                                                 {"hair_front", "head"},
                                                                 {"head_acc", "head"},
                                                                 {"hand_acc", "hand_r"}};

// The record of one PNG that has been written. The preview painter and the skeleton data both
// place the picture from it, so the two agree on where a piece sits.
struct Drawn {
    std::string slot, attachment, bone, sprite, file;
    P centre;  // world
    // Size of the written PNG including its margin, in pixels, which equal world units because
    // pieces are drawn at scale 1.
    int w = 0, h = 0;
    bool empty = false;
};

std::string fileFor(const std::string& sprite) {
    std::string f = sprite;
    std::replace(f.begin(), f.end(), '/', '@');
    return f + ".png";
}

// Both corners are inclusive, so the width is x1 - x0 + 1 and a single pixel has x0 equal to x1.
// The default box counts as empty.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
};

Box alphaBox(cairo_surface_t* s) {
    // Cairo may hold back drawing, so the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    // Starts inside out, so the first visible pixel sets all four sides through min and max. With
    // no visible pixel x1 stays -1 and the box reports itself empty.
    Box b{w, h, -1, -1};
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and can exceed four times the width, so the row address is
        // computed on the byte pointer. Each ARGB32 pixel is a native 32-bit word with alpha in
        // its top byte.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + y * stride);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) {
            b.x0 = std::min(b.x0, first);
            b.x1 = std::max(b.x1, last);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

// Gives the callback a context in y-up world units: world (x, y) lands on device (ox + x * scale,
// oy - y * scale). The caller owns the returned surface and must destroy it.
cairo_surface_t* render(const std::function<void(cairo_t*)>& fn, int w, int h, double ox, double oy,
                        double scale) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, -scale);
    fn(cr);
    cairo_destroy(cr);
    return s;
}

// Writes the drawn pixels plus a 2 px margin; returns the box written (device pixels).
Box writeTrimmed(cairo_surface_t* s, const std::string& path, bool& touchesEdge) {
    Box b = alphaBox(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (b.empty()) {
        b = {0, 0, 3, 3};
    }
    // Tested before the margin is added, while the box still describes drawn pixels. Ink on the
    // outermost row or column suggests that the shape runs on past the canvas and was cut.
    touchesEdge = b.x0 == 0 || b.y0 == 0 || b.x1 == w - 1 || b.y1 == h - 1;
    // The box may now reach outside the source, down to -2. Cairo paints nothing there by default,
    // so that part of the margin stays transparent.
    b.x0 -= 2;
    b.y0 -= 2;
    b.x1 += 2;
    b.y1 += 2;
    int tw = b.x1 - b.x0 + 1, th = b.y1 - b.y0 + 1;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(out);
    // Shifts the source so that the box's top left corner falls on pixel (0, 0) of the trimmed
    // picture.
    cairo_set_source_surface(cr, s, -b.x0, -b.y0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(out, path.c_str());
    cairo_surface_destroy(out);
    return b;
}

// Worker threads report through warn at the same time, so the lock keeps each message in one
// piece.
std::mutex gLogMutex;
void warn(const std::string& m) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::fprintf(stderr, "character art: %s\n", m.c_str());
}

// Draws the piece on the full canvas, trims it and keeps the world position of the trimmed
// picture, so it can be put back exactly. Workers run this in parallel, so the draw functions must
// cope with concurrent calls.
Drawn drawPart(const Part& p, const fs::path& dir) {
    Drawn d{p.slot, p.attachment, p.bone, p.sprite, fileFor(p.sprite), {}, 0, 0, false};
    cairo_surface_t* s = render(p.draw, kCanvasW, kCanvasH, kOriginX, kOriginY, 1.0);
    bool edge = false;
    Box b = writeTrimmed(s, (dir / d.file).string(), edge);
    if (edge) warn(p.sprite + " touches the canvas edge");
    cairo_surface_destroy(s);
    d.w = b.x1 - b.x0 + 1;
    d.h = b.y1 - b.y0 + 1;
    // Turns the middle of the pixel box back into world units, with y flipped. A box starting at
    // pixel (500, 1370) and 10 by 10 in size has its centre at world (5, 5).
    d.centre = {(b.x0 + d.w / 2.0) - kOriginX, kOriginY - (b.y0 + d.h / 2.0)};
    return d;
}

// Icons are drawn again at the size they are shown, so outlines stay crisp. Every icon's
// longer side is a little over 220, so the card's size rule fits each one to the same 220 box
// (smaller ones would be shrunk further) and every kind fills its card alike.
int iconTarget(int setId, Kind k) {
    int ki = static_cast<int>(k);
    // Yields 236, 244, 252, 260 or 268, fixed for a given set and kind, so repeated runs give the
    // same sizes. Set 3 with kind value 2 gives 27 % 5 = 2, hence 252.
    return 236 + ((setId * 7 + ki * 3) % 5) * 8;
}

// Works in two passes: a probe at scale 1 finds the extent of the drawing, then the vector drawing
// is run again at the scale that brings its longer side to the target. Scaling the probe's pixels
// instead would blur the outlines.
void drawIcon(int setId, Kind k, const fs::path& dir) {
    std::vector<Part> parts = setParts(setId, k);
    // A set may supply its own icon drawing. An empty function means that the icon is composed
    // from the worn parts.
    std::function<void(cairo_t*)> fn = iconDraw(setId, k);
    if (!fn) {
        // draw in slot order so the icon layers like the worn piece
        std::vector<Part> ordered;
        // Walking the slot table puts the parts in back to front order. A part whose slot is not
        // in the table is left out of the icon.
        for (auto& [slot, bone] : kSlots)
            for (auto& p : parts)
                if (p.slot == slot) ordered.push_back(p);
        // Captures the ordered parts by value, since the local vector is gone by the time the
        // function is called.
        fn = [ordered](cairo_t* cr) {
            for (auto& p : ordered) p.draw(cr);
        };
    }
    cairo_surface_t* probe = render(fn, kCanvasW, kCanvasH, kOriginX, kOriginY, 1.0);
    Box b = alphaBox(probe);
    cairo_surface_destroy(probe);
    double bw = b.x1 - b.x0 + 1, bh = b.y1 - b.y0 + 1;
    // For a drawing 488 by 244 with target 244 the scale is 0.5, giving 244 by 122 and, with 12
    // pixels of room on each side, a surface of 268 by 146.
    double scale = iconTarget(setId, k) / std::max(bw, bh);
    int w = static_cast<int>(bw * scale) + 24, h = static_cast<int>(bh * scale) + 24;
    double wx0 = b.x0 - kOriginX, wy1 = kOriginY - b.y0;  // world left and top
    // Chooses the origin so that the drawing's world left and top edges land on pixel 12. The room
    // allows for antialiasing and is trimmed to the usual margin afterwards.
    cairo_surface_t* s = render(fn, w, h, 12 - wx0 * scale, 12 + wy1 * scale, scale);
    bool edge = false;
    std::string name = std::string("itemicon/") + kindName(k) + "_" + std::to_string(setId);
    writeTrimmed(s, (dir / fileFor(name)).string(), edge);
    if (edge) warn(name + " touches its canvas edge");
    cairo_surface_destroy(s);
}

// ------------------------------------------------------------------ animations

struct Key {
    double t, a, b;  // rotate: a = angle; translate/scale: a = x, b = y
    // Name of the easing, written to the data as text. The pointer is not owned, so it must refer
    // to something permanent such as a string literal.
    const char* curve;
};
using Track = std::vector<Key>;
// An empty track means that the property is not animated, and it is left out of the skeleton data.
// Rotation and translation are offsets from the setup pose, while scale uses 1 as its neutral
// value.
struct BoneAnim {
    Track rotate, translate, scale;
};
using Anim = std::map<std::string, BoneAnim>;

Track rot(std::initializer_list<std::pair<double, double>> keys, const char* curve = "InOutSine") {
    Track t;
    for (auto [time, a] : keys) t.push_back({time, a, 0, curve});
    return t;
}

// Every track begins and ends on the same value, so an animation can repeat without a jump. Keep
// the first and last keys equal when changing one.
std::map<std::string, Anim> makeAnimations() {
    std::map<std::string, Anim> all;
    {  // breathing and a soft sway; the legs stay planted
        Anim& a = all["idle"];
        a["spine"].rotate = rot({{0, 0}, {1.0, -1.6}, {2.0, 0}});
        a["chest"].rotate = rot({{0, 0}, {1.0, 1.2}, {2.0, 0}});
        a["chest"].scale = {
            {0, 1, 1, "InOutSine"}, {1.0, 1.018, 1.012, "InOutSine"}, {2.0, 1, 1, "InOutSine"}};
        a["neck"].rotate = rot({{0, 0}, {1.0, 1.0}, {2.0, 0}});
        a["head"].rotate = rot({{0, -1}, {0.6, -1.6}, {1.4, 2.4}, {2.0, -1}});
        a["upper_arm_l"].rotate = rot({{0, 0}, {1.0, -2.5}, {2.0, 0}});
        a["forearm_l"].rotate = rot({{0, 0}, {1.1, -3}, {2.0, 0}});
        a["upper_arm_r"].rotate = rot({{0, 0}, {1.0, 2.5}, {2.0, 0}});
        a["forearm_r"].rotate = rot({{0, 0}, {0.9, 3}, {2.0, 0}});
    }
    // Point at the card on that side of the screen. The game starts these 0.6 s into the
    // timeline, so the arm rests until then and the whole gesture happens in the part it plays.
    // Upper arm out and down, elbow bent so the forearm runs out above the card's top edge, wrist
    // turned down so the hand points into the card: on the phone and the tablet layout alike the
    // line of the hand crosses the card (cards 340 / 470 units out, top edge 655 above the feet).
    for (int side = 0; side < 2; ++side) {
        double sg = side == 0 ? -1 : 1;  // the left arm turns clockwise to point left
        std::string n = side == 0 ? "l" : "r";
        Anim& a = all[side == 0 ? "left hand" : "right hand"];
        // The angles add up along the arm, together with the chest's lean. On the left at 0.9 s
        // the chest gives +3, so the upper arm is turned by -38.6 from rest, the forearm by -72.1
        // and the hand by -30.2.
        const double up = 41.6, fore = 33.5, hand = -41.9;  // degrees added to the rest pose
        // Rests until 0.6 s, reaches the pose at 0.9, sways by the wobble at 1.15, is back at 1.45
        // and returns to rest at 1.9. A wobble of 0 simply holds the pose.
        auto gesture = [](double v, double wobble) {
            return Track{{0, 0, 0, "linear"},       {0.6, 0, 0, "OutBack"},
                         {0.9, v, 0, "InOutSine"},  {1.15, v + wobble, 0, "InOutSine"},
                         {1.45, v, 0, "InOutSine"}, {1.9, 0, 0, "linear"}};
        };
        a["upper_arm_" + n].rotate = gesture(sg * up, sg * 3);
        a["forearm_" + n].rotate = gesture(sg * fore, sg * 4);
        // The hand sways against the arm: on the left -3 and -4 from the arm meet +8 here, so the
        // pointing direction shifts by just 1 degree while the elbow moves.
        a["hand_" + n].rotate = gesture(sg * hand, -sg * 8);
        a["chest"].rotate = gesture(-sg * 3, 0);
        a["head"].rotate = gesture(-sg * 5, 0);  // a tilt towards the card
        std::string o = side == 0 ? "r" : "l";
        // The idle arm turns against the chest's 3 degree lean, leaving it within 1 degree of its
        // rest direction.
        a["upper_arm_" + o].rotate = gesture(sg * 4, 0);
    }
    {  // hop, hip sway and waving arms, one beat every 0.6 s
        Anim& a = all["dance"];
        // The thighs and the spine hang from the hip, so lifting it by 16 units carries the whole
        // body, feet included.
        a["hip"].translate = {{0, 0, 0, "OutSine"},
                              {0.3, 0, 16, "InSine"},
                              {0.6, 0, 0, "OutSine"},
                              {0.9, 0, 16, "InSine"},
                              {1.2, 0, 0, "linear"}};
        a["hip"].rotate = rot({{0, 0}, {0.3, 4}, {0.6, 0}, {0.9, -4}, {1.2, 0}});
        // Counters the hip: at 0.3 s the hip's +4 and the spine's -6 leave the upper body at -2,
        // and the head's +7 then tips it to +5.
        a["spine"].rotate = rot({{0, 0}, {0.3, -6}, {0.6, 0}, {0.9, 6}, {1.2, 0}});
        a["head"].rotate = rot({{0, 0}, {0.3, 7}, {0.6, 0}, {0.9, -7}, {1.2, 0}});
        // The arms mirror each other half a cycle apart: the left goes from -135 to -60 while the
        // right goes from 60 to 135, so they swap positions on every beat.
        a["upper_arm_l"].rotate = rot({{0, -135}, {0.6, -60}, {1.2, -135}});
        a["forearm_l"].rotate = rot({{0, -25}, {0.3, 20}, {0.6, -25}, {0.9, 20}, {1.2, -25}});
        a["upper_arm_r"].rotate = rot({{0, 60}, {0.6, 135}, {1.2, 60}});
        a["forearm_r"].rotate = rot({{0, 25}, {0.3, -20}, {0.6, 25}, {0.9, -20}, {1.2, 25}});
        // Undoes the hip sway in the legs. At 0.3 s the hip's +4 cancels the left thigh's -4 and
        // leaves the right at +2; at 0.9 s the roles are swapped.
        a["thigh_l"].rotate = rot({{0, 0}, {0.3, -4}, {0.6, 0}, {0.9, 2}, {1.2, 0}});
        a["thigh_r"].rotate = rot({{0, 0}, {0.3, -2}, {0.6, 0}, {0.9, 4}, {1.2, 0}});
    }
    return all;
}

// Times outside the track hold its first or last value, and an empty track gives 0, which is
// neutral for the rotate and translate tracks that pose reads. Keys must be in rising time order.
double sampleTrack(const Track& t, double time, bool second = false) {
    if (t.empty()) return 0;
    auto val = [&](const Key& k) { return second ? k.b : k.a; };
    if (time <= t.front().t) return val(t.front());
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (time < t[i + 1].t) {
            double u = (time - t[i].t) / (t[i + 1].t - t[i].t);
            // Applies the same cosine easing to every segment whatever curve the key names, so
            // in-between poses are approximate. Going from 0 to -1.6 over one second, 0.25 s gives
            // u = 0.146 and about -0.23.
            u = 0.5 - 0.5 * std::cos(u * kPi);
            return val(t[i]) + (val(t[i + 1]) - val(t[i])) * u;
        }
    return val(t.back());
}

json trackJson(const Track& t, bool rotate, const char* ax = "x", const char* ay = "y") {
    json arr = json::array();
    for (auto& k : t) {
        json j;
        j["time"] = k.t;
        if (rotate)
            j["angle"] = k.a;
        else {
            j[ax] = k.a;
            j[ay] = k.b;
        }
        // Linear is expressed by leaving the field out. The conversion to a string makes this
        // compare the text and not the pointers.
        if (std::string(k.curve) != "linear") j["curve"] = k.curve;
        arr.push_back(j);
    }
    return arr;
}

// ------------------------------------------------------------------ preview

struct PoseBone {
    P pos;
    double rot;
};
// Computes each bone's world position and angle by carrying the parent's posed frame down the
// chain. A null animation, or a bone the animation does not mention, gives the setup pose. Scale
// tracks are not applied; the animations that main previews have none.
std::map<std::string, PoseBone> pose(const std::vector<Bone>& bones, const Anim* anim, double time) {
    std::map<std::string, PoseBone> out;
    for (auto& b : bones) {
        double dr = 0;
        P dt{0, 0};
        if (anim) {
            auto it = anim->find(b.name);
            if (it != anim->end()) {
                dr = sampleTrack(it->second.rotate, time);
                dt = {sampleTrack(it->second.translate, time), sampleTrack(it->second.translate, time, true)};
            }
        }
        if (b.parent.empty()) {
            out[b.name] = {b.pos + dt, b.rot + dr};
            continue;
        }
        const Bone& pb = findBone(bones, b.parent);
        PoseBone pp = out[b.parent];
        // Expresses the setup offset in the parent's frame, then adds the animated shift there. A
        // child 100 units above a parent that points up at 90 degrees becomes (100, 0), so it
        // stays at the parent's tip as the parent turns.
        P local = rotateBy(b.pos - pb.pos, -pb.rot) + dt;
        double lr = b.rot - pb.rot;
        out[b.name] = {pp.pos + rotateBy(local, pp.rot), pp.rot + lr + dr};
    }
    return out;
}

// Expects a context already set to y-up world units. It loads the PNGs back from disk, so every
// piece in the skin must have been written first; this also puts the trimming and the stored
// offsets to the test.
void paintPreview(cairo_t* cr, const std::vector<Bone>& bones,
                  const std::map<std::string, const Drawn*>& skin, const fs::path& dir, const Anim* anim,
                  double time) {
    auto posed = pose(bones, anim, time);
    for (auto& [slot, boneName] : kSlots) {
        auto it = skin.find(slot);
        // A slot that the skin does not fill draws nothing.
        if (it == skin.end() || it->second->empty) continue;
        const Drawn& d = *it->second;
        const Bone& b = findBone(bones, d.bone);
        // attachment in bone space, as the skeleton data stores it
        P local = rotateBy(d.centre - b.pos, -b.rot);
        // Pieces are drawn upright in the world, so the attachment cancels the bone's setup angle.
        // In the setup pose the two sum to 0, and in a pose only the change in the bone's angle
        // turns the picture.
        double arot = -b.rot;
        PoseBone pb = posed[d.bone];
        P world = pb.pos + rotateBy(local, pb.rot);
        cairo_surface_t* img = cairo_image_surface_create_from_png((dir / d.file).string().c_str());
        cairo_save(cr);
        cairo_translate(cr, world.x, world.y);
        cairo_rotate(cr, (pb.rot + arot) * kPi / 180);
        // Image rows run downwards, so y is flipped once more to keep the picture from appearing
        // upside down. The half size offset then puts its middle on the attachment point.
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, img, -d.w / 2.0, -d.h / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
}

void writePreview(const fs::path& path, const std::vector<Bone>& bones,
                  const std::map<std::string, const Drawn*>& skin, const fs::path& dir, const Anim* anim,
                  double time, double scale) {
    int w = static_cast<int>(kCanvasW * scale), h = static_cast<int>(kCanvasH * scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.96, 0.93, 0.98);
    cairo_paint(cr);
    // The scale comes first, so the origin that follows is still given in full canvas units. At
    // scale 0.5 the picture is 500 by 750 and the origin falls on pixel (250, 690).
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, kOriginX, kOriginY);
    cairo_scale(cr, 1, -1);
    paintPreview(cr, bones, skin, dir, anim, time);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.string().c_str());
    cairo_surface_destroy(s);
}

// Uses the same bone-space placement as paintPreview. Change both together, or the previews stop
// showing what the data says.
json attachmentJson(const Drawn& d, const std::vector<Bone>& bones) {
    const Bone& b = findBone(bones, d.bone);
    P local = rotateBy(d.centre - b.pos, -b.rot);
    json j;
    j["type"] = "region";
    j["sprite"] = d.sprite;
    j["x"] = round2(local.x);
    j["y"] = round2(local.y);
    j["rotation"] = round2(norm180(-b.rot));
    j["scaleX"] = 1;
    j["scaleY"] = 1;
    j["width"] = d.w;
    j["height"] = d.h;
    return j;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <stage dir> <art out dir> <group>\n", argv[0]);
        return 2;
    }
    fs::path stage = argv[1], out = argv[2];
    std::string group = argv[3];
    fs::path dir = stage / group, previewDir = stage / (group + "_preview");
    fs::create_directories(dir);
    fs::create_directories(previewDir);
    fs::create_directories(out);

    std::vector<Bone> bones = makeBones();
    // Fixes the order of the set skins in the data. In the previews it also settles conflicts,
    // since a later kind replaces an earlier one that fills the same slot.
    const Kind kOrder[] = {Kind::hair, Kind::face, Kind::shoe, Kind::accessory, Kind::skirt, Kind::shirt};

    std::vector<Drawn> base;
    for (auto& p : defaultParts()) base.push_back(drawPart(p, dir));

    // per set and kind, the drawn pieces
    std::vector<std::array<std::vector<Drawn>, 6>> sets(kSetCount + 1);
    // Set ids start at 1, so element 0 of sets stays empty. The counter hands each id to one
    // worker, and the outer vector is sized beforehand, so workers fill separate elements without
    // a lock.
    std::atomic<int> next{1};
    auto worker = [&]() {
        for (int id = next++; id <= kSetCount; id = next++) {
            for (Kind k : kOrder) {
                for (auto& p : setParts(id, k)) sets[id][static_cast<int>(k)].push_back(drawPart(p, dir));
                drawIcon(id, k, dir);
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, so the lower bound guarantees
    // at least one worker.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
    // All workers must finish before sets is read and before the previews load the PNGs they
    // write.
    for (auto& t : pool) t.join();

    // ---- skeleton data
    json skel;
    skel["skeleton"] = {{"name", "character"}, {"width", 600}, {"height", 1100}};
    json jb = json::array();
    for (auto& b : bones) {
        json j;
        j["name"] = b.name;
        if (!b.parent.empty()) {
            const Bone& pb = findBone(bones, b.parent);
            // Stored relative to the parent in its setup frame, with the same maths as pose.
            P local = rotateBy(b.pos - pb.pos, -pb.rot);
            j["parent"] = b.parent;
            j["x"] = round2(local.x);
            j["y"] = round2(local.y);
            j["rotation"] = round2(norm180(b.rot - pb.rot));
        } else {
            j["x"] = 0;
            j["y"] = 0;
            j["rotation"] = 0;
        }
        j["scaleX"] = 1;
        j["scaleY"] = 1;
        j["length"] = round2(b.len);
        jb.push_back(j);
    }
    skel["bones"] = jb;
    json js = json::array();
    for (auto& [slot, bone] : kSlots)
        js.push_back({{"name", slot}, {"bone", bone}, {"attachment", slot}, {"color", "ffffffff"}});
    skel["slots"] = js;
    // Groups the pieces by slot in drawing order, which the ordered json type preserves. A slot
    // can hold several attachments, but two with the same name in one slot would leave just the
    // later one.
    auto skinJson = [&](const std::string& name, const std::vector<Drawn>& parts) {
        json att = json::object();
        for (auto& [slot, bone] : kSlots)
            for (auto& d : parts)
                if (d.slot == slot) att[slot][d.attachment] = attachmentJson(d, bones);
        return json{{"name", name}, {"attachments", att}};
    };
    json skins = json::array();
    skins.push_back(skinJson("default", base));
    for (int id = 1; id <= kSetCount; ++id)
        for (Kind k : kOrder)
            skins.push_back(skinJson(std::string(skinFolder(k)) + "/" + std::to_string(id),
                                     sets[id][static_cast<int>(k)]));
    skel["skins"] = skins;
    auto anims = makeAnimations();
    json ja = json::object();
    // The map iterates in name order, so animations and their bones are written sorted and the
    // output does not depend on the order in which they were built.
    for (auto& [name, anim] : anims) {
        json bonesJ = json::object();
        for (auto& [bone, ba] : anim) {
            json bj = json::object();
            if (!ba.rotate.empty()) bj["rotate"] = trackJson(ba.rotate, true);
            if (!ba.translate.empty()) bj["translate"] = trackJson(ba.translate, false);
            if (!ba.scale.empty()) bj["scale"] = trackJson(ba.scale, false);
            bonesJ[bone] = bj;
        }
        ja[name] = {{"bones", bonesJ}};
    }
    skel["animations"] = ja;
    {
        // The inner scope closes and flushes the file before the previews begin.
        std::ofstream f(out / (group + ".skel.json"));
        f << skel.dump(1) << "\n";
    }

    // ---- previews: the base body, each set worn whole, a lookbook sheet and a few poses
    std::map<std::string, const Drawn*> baseSkin;
    // These pointers refer into base, and later into sets, so neither may change size from here
    // on.
    for (auto& d : base) baseSkin[d.slot] = &d;
    writePreview(previewDir / "base.png", bones, baseSkin, dir, nullptr, 0, 0.5);
    const double sheetScale = 0.25;
    // A whole canvas at this scale would be 250 by 375, but a cell is about 175 by 345, so empty
    // canvas margins overlap between neighbours. The sheet has room for 28 figures.
    int cw = static_cast<int>(kCanvasW * sheetScale * 0.7),
        ch = static_cast<int>(kCanvasH * sheetScale * 0.92);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw * 7, ch * 4);
    cairo_t* scr = cairo_create(sheet);
    cairo_set_source_rgb(scr, 0.96, 0.93, 0.98);
    cairo_paint(scr);
    for (int id = 1; id <= kSetCount; ++id) {
        // Each set starts from a fresh copy of the base body, so nothing carries over from the
        // previous set. Its pieces replace base pieces slot by slot, and base pieces in other
        // slots remain visible.
        auto skin = baseSkin;
        for (Kind k : kOrder)
            for (auto& d : sets[id][static_cast<int>(k)]) skin[d.slot] = &d;
        writePreview(previewDir / ("set_" + std::to_string(id) + ".png"), bones, skin, dir, nullptr, 0, 0.5);
        cairo_save(scr);
        // Puts the world origin at the middle of the cell, 8 pixels above its bottom. Id 8 falls
        // in column 0 of row 1, so its origin is at (87.5, 682).
        cairo_translate(scr, ((id - 1) % 7) * cw + cw / 2.0, ((id - 1) / 7) * ch + ch - 8);
        cairo_scale(scr, sheetScale, -sheetScale);
        paintPreview(scr, bones, skin, dir, nullptr, 0);
        cairo_restore(scr);
        if (id == 2 || id == 12 || id == 20 || id == 21) {
            // The names must match makeAnimations exactly, because the map's index operator would
            // quietly add an empty animation for an unknown one. At 1.0 s the arm is fully out and
            // in its sway.
            writePreview(previewDir / ("set_" + std::to_string(id) + "_left.png"), bones, skin, dir,
                         &anims["left hand"], 1.0, 0.4);
            writePreview(previewDir / ("set_" + std::to_string(id) + "_right.png"), bones, skin, dir,
                         &anims["right hand"], 1.0, 0.4);
            // 0.3 s is the top of the first hop, and the 0.0 s picture below shows the starting
            // pose with the feet down.
            writePreview(previewDir / ("set_" + std::to_string(id) + "_dance.png"), bones, skin, dir,
                         &anims["dance"], 0.3, 0.4);
            writePreview(previewDir / ("set_" + std::to_string(id) + "_dance_up.png"), bones, skin, dir,
                         &anims["dance"], 0.0, 0.4);
        }
    }
    cairo_destroy(scr);
    cairo_surface_write_to_png(sheet, (previewDir / "lookbook.png").string().c_str());
    cairo_surface_destroy(sheet);

    // Written last, so a run that ends early through an exception leaves no new stamp.
    std::ofstream(stage / (group + ".stamp")) << "drawn\n";
    return 0;
}
