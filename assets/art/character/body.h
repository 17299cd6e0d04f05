// The character's body in its setup pose and the pieces that dress it.
// Sides are named as seen on screen: "_l" is the arm or leg on the left of the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "paint.h"

namespace art {

enum Side { L = 0, R = 1 };

// Joint positions of the setup pose (world units, y up, feet on y = 0).
extern const P kShoulder[2], kElbow[2], kWrist[2], kHandTip[2];
extern const P kHipJoint[2], kKnee[2], kAnkle[2];
extern const P kHip, kSpine, kChest, kNeck, kHead;
constexpr double kHeadCx = 0, kHeadCy = 990, kHeadR = 100;  // cranium circle
extern const Col kSkin;

double torsoHalf(double y);  // half width of the bare body at height y
inline double sideSign(Side s) {
    return s == L ? -1.0 : 1.0;
}

// Bare body
void drawHead(cairo_t* cr);
void drawNeck(cairo_t* cr);
void drawHeadGhost(cairo_t* cr);  // a pale head and neck silhouette that icons show pieces on
void drawTorso(cairo_t* cr);
void drawPelvis(cairo_t* cr);
void drawUpperArm(cairo_t* cr, Side s);
void drawForearm(cairo_t* cr, Side s);
void drawHand(cairo_t* cr, Side s);
void drawThigh(cairo_t* cr, Side s);
void drawShin(cairo_t* cr, Side s);
void drawBareFoot(cairo_t* cr, Side s);

// One drawn piece: which slot it fills, under which attachment name, on which bone.
struct Part {
    std::string slot;
    std::string attachment;
    std::string bone;
    std::string sprite;  // "character/..."
    std::function<void(cairo_t*)> draw;
};

enum class Kind { hair = 0, shirt, skirt, accessory, shoe, face };
const char* kindName(Kind k);
const char* skinFolder(Kind k);

std::vector<Part> defaultParts();
std::vector<Part> setParts(int setId, Kind k);
// Icons that are not simply the worn pieces (the face on a round badge, earrings as a pair
// side by side); empty when the worn pieces serve as they are.
std::function<void(cairo_t*)> iconDraw(int setId, Kind k);

constexpr int kSetCount = 28;
const char* setName(int setId);

}  // namespace art
