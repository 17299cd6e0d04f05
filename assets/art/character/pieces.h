// Shape templates per clothing kind; each set picks templates and a palette.
#pragma once

#include <vector>

#include "body.h"

namespace art {

enum class Hair {
    Bob,
    LongStraight,
    LongWavy,
    Ponytail,
    Perm,
    Spiky,
    SideBraid,
    LowBun,
    Pixie,
    SpaceBuns,
    Braids,
    Afro,
    Twintails,
    Beehive,
    Bowl,
    TopBun,
    Ringlets,
    GlamWaves,
    CurlyLong,
    Bunches,
    Lopsided
};
enum class Bangs { None, Blunt, Curtain, SideSwept, Wispy };

struct HairDef {
    Hair style = Hair::Bob;
    Col col;
    Bangs bangs = Bangs::SideSwept;
    Col tie{0, 0, 0, 0};     // hair ties / scrunchies / ribbons
    Col streak{0, 0, 0, 0};  // dyed tips or streaks
};

struct FaceDef {
    Col iris = hex(0x7a5234);
    Col shadow{0, 0, 0, 0};
    Col lips = hex(0xe4928c);
    Col blush = hex(0xf59a9a, 0.3);
    Col brow = hex(0x6e4a34);
    int lipStyle = 0;   // 0 soft, 1 full gloss, 2 smeared, 3 clown grin, 4 pout, 5 open smile,
                        // 6 smirk, 7 "oh!", 8 toothy grin, 9 wobbly line
    int lash = 1;       // 0 none, 1 light, 2 heavy, 3 winged liner
    int browStyle = 0;  // 0 soft, 1 bushy, 2 arched, 3 raised high, 4 determined, 5 worried
    int eyes = 0;       // 0 round, 1 almond, 2 happy closed, 3 wide open, 4 wink, 5 sleepy lids
    double gaze = 0;    // iris offset sideways (a glance), in face units
    bool freckles = false, clownNose = false, sunburn = false;
    int extra = 0;  // 1 stars, 2 rhinestones, 3 glitter, 4 cheek hearts, 5 snowflake gems,
                    // 6 beauty mark, 7 clown diamonds, 8 odd blush circles, 9 gold sparkle
    Col extraCol = hex(0xffffff);
};

enum class Neck { Crew, Scoop, V, Sweetheart, Turtle, OffShoulder, Halter, Square, Cami };
enum class Sleeve { None, Short, Puff, Long, Bell, BigPuff };
enum class Hem { Straight, Zigzag, Scallop, Fur, Rib, Ruffle };
enum class Cuff { None, Rib, Fur, Ruffle, Lace, Fringe };
enum TopExtra {
    kLapels = 1 << 0,
    kOpenFront = 1 << 1,
    kButtons = 1 << 2,
    kPocket = 1 << 3,
    kHood = 1 << 4,
    kSailor = 1 << 5,
    kApron = 1 << 6,
    kHiVis = 1 << 7,
    kRuffleCollar = 1 << 8,
    kZip = 1 << 9,
    kBow = 1 << 10,
    kLaceCollar = 1 << 11,
    kBolt = 1 << 12,
    kFairIsle = 1 << 13,
    kLacing = 1 << 14,
    kBrooch = 1 << 15,
    kPolo = 1 << 16,
    kStains = 1 << 17,
    kElbowPatch = 1 << 18,
    kPompoms = 1 << 19,
    kEmbroidery = 1 << 20,
    kStandCollar = 1 << 21,
    kStar = 1 << 22,
    kFishVest = 1 << 23,
    kBells = 1 << 24,
    kTrackStripe = 1 << 25,
    kGems = 1 << 26
};

struct TopDef {
    Col body;
    Motif motif = nullptr;
    Col trim;
    Neck neck = Neck::Crew;
    double hem = 672;
    double flare = 0;
    Hem hemStyle = Hem::Straight;
    Sleeve sleeve = Sleeve::Short;
    Col sleeveCol[2];
    Motif sleeveMotif[2] = {nullptr, nullptr};
    Cuff cuff = Cuff::None;
    int extras = 0;
    Col inner = hex(0xffffff);  // shirt under an open front
    Col accent = hex(0xffffff);
};

enum class Bottom {
    Aline,
    Pencil,
    Tutu,
    Tiered,
    Pleated,
    Trousers,
    Shorts,
    Flares,
    Joggers,
    Balloon,
    Gown,
    Mermaid,
    Leggings,
    Wide
};
enum BottomExtra {
    kBelt = 1 << 0,
    kPockets = 1 << 1,
    kSlit = 1 << 2,
    kStainsB = 1 << 3,
    kFurHem = 1 << 4,
    kSideStripe = 1 << 5,
    kLaceHem = 1 << 6,
    kRolled = 1 << 7,
    kSparkleB = 1 << 8,
    kChain = 1 << 9,
    kOddLegs = 1 << 10,
    kBands = 1 << 11,
    kPetticoat = 1 << 12
};

struct BottomDef {
    Bottom type = Bottom::Aline;
    Col c1, c2;
    Motif motif = nullptr;
    Motif motif2 = nullptr;  // second leg when the legs do not match
    double waist = 690;
    double hem = 450;      // y of the hem (skirts) or of the trouser cuffs
    double hemHalf = 150;  // skirts: half width at the hem
    int extras = 0;
    Col accent;
};

enum class Shoe {
    Sneaker,
    Flat,
    Espadrille,
    Slipper,
    Chunky,
    Wellie,
    Gladiator,
    Pump,
    SockSandal,
    Platform,
    AnkleBoot,
    Clown,
    GoGo,
    FurBoot,
    Clog,
    Hiker,
    StrappyHeel,
    DadSneaker,
    MaryJane,
    Elf,
    Stiletto
};
struct ShoeDef {
    Shoe type = Shoe::Sneaker;
    Col c1, c2, c3;
    Col other{0, 0, 0, 0};  // a different colour for the right foot
    double shaft = 0;       // top of boot shaft or sock (y), 0 = none
    Motif motif = nullptr;
};

enum class Acc {
    Bag,
    FlowerClip,
    ShellNecklace,
    ReadingGlasses,
    Cap,
    ConeHat,
    FeatherEarrings,
    Handbag,
    BucketHat,
    Butterflies,
    StrawHat,
    BowTie,
    StarEarrings,
    Earmuffs,
    Hairnet,
    Bandana,
    PithHelmet,
    MoonNecklace,
    BumBag,
    LaceBow,
    GoldNecklace,
    Tiara,
    Clutch,
    SantaHat,
    Antlers,
    IceCrown,
    CandyCane,
    BellCollar,
    ElfHat
};
struct AccDef {
    Acc type = Acc::Bag;
    Col c1, c2, c3;
    Motif motif = nullptr;
    double spread = 100;  // earrings: distance of each from the face's middle
    bool props = false;   // the joke prop on top: lures on a bucket hat, a camera on a bum bag,
                          // a feather duster plume on a pith helmet
};
void drawAcc(cairo_t* cr, const AccDef& a);

struct SetDef {
    const char* name;
    bool beauty;
    HairDef hair;
    FaceDef face;
    TopDef top;
    BottomDef bottom;
    ShoeDef shoe;
    AccDef acc;
};

const SetDef& setDef(int id);
// Fluffy fur band, ruffle band and a tapering band of hair or ribbon, shared by several kinds.
void fluff(cairo_t* cr, P a, P b, double r, Col c);
void ruffle(cairo_t* cr, P a, P b, double r, Col c);
void ribbon(cairo_t* cr, const std::vector<P>& centre, double w0, double w1);
void drawFace(cairo_t* cr, const FaceDef& f);
// Points along a limb outline (both sides, round ends) for clothes that follow the bones.
// `endCap`: how far the round end at b reaches past b, in half widths (small for a flat hem).
std::vector<P> limbOutline(P a, P b, const std::vector<std::pair<double, double>>& widths,
                           double endCap = 0.85);
void openLimb(cairo_t* cr, P a, P b, const std::vector<std::pair<double, double>>& widths, const Look& look,
              double endCap = 0.85);

std::vector<Part> hairParts(const std::string& tag, const HairDef& h);
std::vector<Part> faceParts(const std::string& tag, const FaceDef& f);
std::vector<Part> topParts(const std::string& tag, const TopDef& t);
std::vector<Part> bottomParts(const std::string& tag, const BottomDef& b);
std::vector<Part> shoeParts(const std::string& tag, const ShoeDef& s);
std::vector<Part> accParts(const std::string& tag, const AccDef& a);

}  // namespace art
