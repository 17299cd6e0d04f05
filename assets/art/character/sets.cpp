// The 28 outfit sets: palette, motif and shape choices per kind, plus the base look.
#include <stdexcept>

#include "pieces.h"

namespace art {

namespace {
// Holds the table of outfit sets and turns a set id and a kind into drawable parts, a special icon
// drawing, or, through defaultParts(), the parts of a figure with nothing picked. The small
// builders fill one definition each from a few arguments; buildSets() calls them, adjusts single
// fields afterwards and finally lays an expression over each face. setDef() builds the table on
// its first call, and setName(), setParts() and iconDraw() read through it. Ids start at 1, so id
// n sits at index n - 1. defaultParts() does not touch the table but uses the same part makers
// with the tag "0".
const Col kNone{0, 0, 0, 0};

// Copies the body colour and motif to both sleeves, so a plain call gives a garment of one fabric.
// The copy happens once: changing body or motif afterwards leaves the sleeves as they were, and
// sleeve overrides must come after this call because it returns a whole new TopDef. Flare, cuff,
// extras, inner and accent keep the struct defaults.
TopDef top(Col body, Motif m, Neck neck, Sleeve sl, double hem = 672) {
    TopDef t;
    t.body = body;
    t.motif = m;
    t.neck = neck;
    t.sleeve = sl;
    t.hem = hem;
    t.sleeveCol[0] = t.sleeveCol[1] = body;
    t.sleeveMotif[0] = t.sleeveMotif[1] = m;
    // TopDef leaves trim as opaque black, the default Col, so it is made fully transparent here
    // and a set has to choose a trim colour itself.
    t.trim = kNone;
    return t;
}
// Sets c2 equal to c1 and leaves motif2 empty, so a second colour or pattern must be assigned
// after the call. The waist stays at 690 unless the set moves it. hemHalf is a skirt measure,
// which is why the trouser sets leave it at 150.
BottomDef bottom(Bottom type, Col c1, Motif m, double hem, double hemHalf = 150) {
    BottomDef b;
    b.type = type;
    b.c1 = b.c2 = c1;
    b.motif = m;
    b.hem = hem;
    b.hemHalf = hemHalf;
    return b;
}
// A shaft of 0 means no boot shaft or sock. Motif stays empty and other stays transparent, so both
// feet share a colour until a set assigns them.
ShoeDef shoe(Shoe type, Col c1, Col c2, Col c3, double shaft = 0) {
    ShoeDef s;
    s.type = type;
    s.c1 = c1;
    s.c2 = c2;
    s.c3 = c3;
    s.shaft = shaft;
    return s;
}
// Leaves spread at 100 and props at false through the struct's own defaults. The values are
// matched to AccDef by position, so reordering its fields changes what this fills in; c1, c2 and
// c3 could swap without a compile error.
AccDef acc(Acc type, Col c1, Col c2 = hex(0xffffff), Col c3 = hex(0xffffff), Motif m = nullptr) {
    return AccDef{type, c1, c2, c3, std::move(m)};
}
// The arguments go into HairDef by position, and bangs sits after the colour there. Tie and streak
// default to alpha 0. To give a streak without a tie, a caller has to spell out the transparent
// tie first, as Street Pop does.
HairDef hair(Hair s, Col c, Bangs b, Col tie = {0, 0, 0, 0}, Col streak = {0, 0, 0, 0}) {
    return HairDef{s, c, b, tie, streak};
}

// Creates all slots up front and fills them by index, so the blocks need kSetCount to be at least
// 28. Within a block the order matters: the whole-struct assignment comes first, then the builder
// calls, then changes to single fields. The expression pass runs last because it edits faces that
// the blocks have already reset and filled.
std::vector<SetDef> buildSets() {
    std::vector<SetDef> v(kSetCount);
    const Col white = hex(0xffffff);
    {  // 1 Patchwork Goof: nothing matches, on purpose
        SetDef& s = v[0];
        // This replaces the whole set. The empty braces give face, top, bottom, shoe and accessory
        // their struct defaults, so any field written before this statement would be lost. The
        // same pattern opens every block below.
        s = {"Patchwork Goof",
             false,
             hair(Hair::Lopsided, hex(0xe8782a), Bangs::Wispy, hex(0x3ac0b0)),
             {},
             {},
             {},
             {},
             {}};
        s.face.freckles = true;
        s.face.extra = 8;
        s.face.blush = hex(0xf04a8a, 0.55);
        s.face.lips = hex(0x8ad040);
        s.face.lipStyle = 2;
        // The shadow colour defaults to alpha 0, so a face has none until its set gives one. The
        // second argument of hex() is the alpha, here 0.5.
        s.face.shadow = hex(0x40b0f0, 0.5);
        s.top =
            top(hex(0xf2c230), patchwork({hex(0xf2c230), hex(0x3ac0b0), hex(0xe04a9a), hex(0x8ad040)}, 44, 1),
                Neck::Crew, Sleeve::Short);
        // top() has just put the patchwork on both sleeves, so each sleeve needs its own colour
        // and its own motif here. Changing the colour alone would keep the body's pattern on top
        // of it.
        s.top.sleeveCol[0] = hex(0xe04a9a);
        s.top.sleeveMotif[0] = dots(hex(0xffe040), 18, 4);
        s.top.sleeveCol[1] = hex(0x3a6ae0);
        s.top.sleeveMotif[1] = stripes(hex(0x8ad040), 16, 7);
        s.bottom = bottom(Bottom::Trousers, hex(0x8ad040),
                          patchwork({hex(0x8ad040), hex(0xf28a30), hex(0x6a4ad0)}, 40, 2), 62);
        s.bottom.c2 = hex(0xe04a9a);
        s.bottom.motif2 = plaid(hex(0xf2c230), hex(0x3a6ae0), 30);
        // The extras are bit flags joined with |: kOddLegs is 1 << 10 (1024) and kRolled is 1 << 7
        // (128), giving 1152. The second leg's colour and motif are set just above, since bottom()
        // made c2 the same as c1.
        s.bottom.extras = kOddLegs | kRolled;
        s.shoe = shoe(Shoe::Sneaker, hex(0xe33a3a), white, hex(0xf2c230));
        // Any opaque value here replaces the transparent default and marks the right foot as
        // differently coloured; c1 stays the main shoe colour.
        s.shoe.other = hex(0x3ab04a);
        s.acc = acc(Acc::Bag, hex(0xf28a30), hex(0x6a4ad0), hex(0x3ac0b0),
                    patchwork({hex(0xf28a30), hex(0xe04a9a), hex(0x8ad040), hex(0x3a6ae0)}, 30, 3));
    }
    {  // 2 Sakura Bloom
        SetDef& s = v[1];
        s = {"Sakura Bloom", true, hair(Hair::LongWavy, hex(0x9a5a4a), Bangs::Curtain), {}, {}, {}, {}, {}};
        s.face.lips = hex(0xf07a98);
        s.face.blush = hex(0xff8aa8, 0.4);
        s.face.shadow = hex(0xf8a0c0, 0.45);
        s.face.lash = 2;
        s.face.lipStyle = 1;
        s.top =
            top(hex(0xfff6f8), florals(hex(0xffc4d6), hex(0xf07a98), 46, 14), Neck::Scoop, Sleeve::Puff, 690);
        s.top.extras = kBow;
        s.top.accent = hex(0xf47aa0);
        s.bottom =
            bottom(Bottom::Aline, hex(0xf9a8c2), florals(hex(0xffffff), hex(0xf4c040), 52, 16), 400, 170);
        s.bottom.extras = kLaceHem;
        s.shoe = shoe(Shoe::MaryJane, hex(0xf58cae), hex(0xffffff), white);
        s.acc = acc(Acc::FlowerClip, hex(0xffc4d6), hex(0xffffff), hex(0x7ac070));
    }
    {  // 3 Ocean Breeze
        SetDef& s = v[2];
        s = {"Ocean Breeze",
             true,
             hair(Hair::Ponytail, hex(0xe6b860), Bangs::SideSwept, hex(0x1e3a8a)),
             {},
             {},
             {},
             {},
             {}};
        s.face.lips = hex(0xf4806a);
        s.face.shadow = hex(0x7ac0f0, 0.45);
        s.face.iris = hex(0x3a7ad0);
        s.top = top(hex(0xffffff), stripes(hex(0x1e3a8a), 28, 10), Neck::V, Sleeve::Short, 680);
        s.top.extras = kSailor;
        s.top.trim = hex(0x1e3a8a);
        s.top.accent = hex(0xe63a3a);
        // Clears the stripes that top() copied to the sleeves, which leaves them plain white while
        // the body keeps its pattern.
        s.top.sleeveMotif[0] = s.top.sleeveMotif[1] = nullptr;
        s.top.cuff = Cuff::Rib;
        s.bottom = bottom(Bottom::Pleated, hex(0x1e3a8a), nullptr, 480, 140);
        s.bottom.extras = kBands;
        s.bottom.c2 = white;
        s.shoe = shoe(Shoe::Espadrille, hex(0x1e3a8a), white, hex(0xe0c890), 190);
        s.acc = acc(Acc::ShellNecklace, hex(0xf4a070), hex(0xd8c8a0));
    }
    {  // 4 Grandpa Cardigan
        SetDef& s = v[3];
        s = {"Grandpa Cardigan", false, hair(Hair::Perm, hex(0xc8c4d0), Bangs::None), {}, {}, {}, {}, {}};
        s.face.browStyle = 1;
        s.face.brow = hex(0x9a9aa8);
        s.face.lash = 0;
        s.face.lips = hex(0xd89a8a);
        s.face.blush = hex(0xe07060, 0.25);
        s.top = top(hex(0x8a5a34), knit(hex(0x5a3a20), 16), Neck::V, Sleeve::Long, 560);
        s.top.extras = kOpenFront | kButtons | kElbowPatch;
        s.top.inner = hex(0xeee0b0);
        s.top.accent = hex(0x5a3a1a);
        s.top.cuff = Cuff::Rib;
        s.top.hemStyle = Hem::Rib;
        s.top.flare = 26;  // boxy, and wide enough to cover the trousers' hips
        s.bottom = bottom(Bottom::Trousers, hex(0xb08a40), plaid(hex(0x6a4a2a), hex(0xd83a2a), 40), 70);
        s.bottom.extras = kRolled | kBelt;
        s.bottom.accent = hex(0x4a2a14);
        s.shoe = shoe(Shoe::Slipper, hex(0x7a2a2a), hex(0xe8dcc0), white);
        // shoe() takes no motif, so a patterned shoe gets it in a separate step. It has to follow
        // the shoe() call, which replaces the whole ShoeDef.
        s.shoe.motif = plaid(hex(0x2a5a2a), hex(0xf0c040), 22);
        s.acc = acc(Acc::ReadingGlasses, hex(0x7a4a2a), hex(0xc0a060));
    }
    {  // 5 Street Pop
        SetDef& s = v[4];
        s = {"Street Pop",
             true,
             hair(Hair::LongStraight, hex(0x2a2030), Bangs::SideSwept, {0, 0, 0, 0}, hex(0x3ad0f0)),
             {},
             {},
             {},
             {},
             {}};
        s.face.lash = 3;
        s.face.lips = hex(0xff3a8a);
        s.face.lipStyle = 1;
        s.face.shadow = hex(0xb03af0, 0.35);
        s.top = top(hex(0xff4aa8), nullptr, Neck::Crew, Sleeve::Long, 600);
        s.top.extras = kHood | kPocket | kBolt;
        s.top.accent = hex(0xffe020);
        s.top.cuff = Cuff::Rib;
        s.top.hemStyle = Hem::Rib;
        s.top.flare = 12;
        s.bottom = bottom(Bottom::Joggers, hex(0x22222c), nullptr, 70);
        // Bottom flags and top flags are separate enums that reuse the same bits, and both extras
        // fields are plain ints, so the compiler will not catch a mix-up. This value is 32 + 2 =
        // 34; stored in top.extras it would mean kSailor and kOpenFront. Take kPockets for bottoms
        // and kPocket for tops.
        s.bottom.extras = kSideStripe | kPockets;
        s.bottom.accent = hex(0xffe020);
        s.shoe = shoe(Shoe::Chunky, hex(0xffffff), hex(0xff4aa8), hex(0xffe020));
        s.acc = acc(Acc::Cap, hex(0xffe020), hex(0x22222c), hex(0xff4aa8));
    }
    {  // 6 Traffic Cone
        SetDef& s = v[5];
        s = {"Traffic Cone", false, hair(Hair::Spiky, hex(0xf0a020), Bangs::Wispy), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0xff7a10, 0.7);
        s.face.lips = hex(0xff7a10);
        s.face.lipStyle = 4;
        s.face.blush = hex(0xff7a10, 0.45);
        s.top = top(hex(0x5a5a64), nullptr, Neck::Crew, Sleeve::Short, 640);
        s.top.extras = kHiVis;
        s.top.accent = hex(0xff7a10);
        s.bottom = bottom(Bottom::Flares, hex(0xff7a10), nullptr, 50);
        s.bottom.extras = kBands;
        // Shaft and hem are both heights above the feet, so they can be compared directly. The
        // boot reaches up to 250 and the flares come down to 50, which makes them share 200 units
        // of leg.
        s.shoe = shoe(Shoe::Wellie, hex(0xff7a10), hex(0x333338), white, 250);
        s.acc = acc(Acc::ConeHat, hex(0xff7a10), hex(0xf8f8f8), hex(0x333338));
    }
    {  // 7 Boho Sunset
        SetDef& s = v[6];
        s = {"Boho Sunset",
             true,
             hair(Hair::SideBraid, hex(0x9a3a20), Bangs::Curtain, hex(0xe8b040)),
             {},
             {},
             {},
             {},
             {}};
        s.face.freckles = true;
        s.face.shadow = hex(0xd08040, 0.5);
        s.face.lips = hex(0xc8583a);
        s.face.blush = hex(0xe0704a, 0.35);
        s.top = top(hex(0xf6ecd8), nullptr, Neck::OffShoulder, Sleeve::Bell, 680);
        s.top.trim = hex(0xf6ecd8);
        s.top.extras = kEmbroidery;
        s.top.accent = hex(0xc8583a);
        s.top.trim = hex(0x7a9a6a);
        s.top.cuff = Cuff::Fringe;
        s.bottom =
            bottom(Bottom::Tiered, hex(0xc8583a), florals(hex(0xe8b040), hex(0xf6ecd8), 40, 12), 100, 200);
        // bottom() gave both colours the same value and left motif2 empty, so the second fabric
        // needs its colour and its pattern set together. The two florals swap the gold and the
        // rust red between petal and ground.
        s.bottom.c2 = hex(0xe8b040);
        s.bottom.motif2 = florals(hex(0xc8583a), hex(0xf6ecd8), 36, 11);
        s.shoe = shoe(Shoe::Gladiator, hex(0x8a5a30), hex(0x5a3a20), white, 170);
        s.acc = acc(Acc::FeatherEarrings, hex(0xe8b040), hex(0x3aa0a0), hex(0xd09a40));
    }
    {  // 8 Office Chic
        SetDef& s = v[7];
        s = {"Office Chic", true, hair(Hair::LowBun, hex(0x4a2a1a), Bangs::SideSwept), {}, {}, {}, {}, {}};
        s.face.lash = 3;
        s.face.lips = hex(0xa02a40);
        s.face.browStyle = 2;
        s.face.extra = 6;
        s.top = top(hex(0xc89a6a), nullptr, Neck::V, Sleeve::Long, 610);
        s.top.extras = kLapels | kButtons;
        s.top.inner = hex(0xffffff);
        s.top.accent = hex(0x3a2a20);
        s.top.flare = 6;
        s.bottom = bottom(Bottom::Pencil, hex(0x3a3a44), nullptr, 350, 92);
        s.bottom.extras = kSlit;
        s.shoe = shoe(Shoe::Pump, hex(0x8a1a30), hex(0x8a1a30), white);
        s.acc = acc(Acc::Handbag, hex(0x8a1a30), hex(0xe8c050));
    }
    {  // 9 Socks & Sandals
        SetDef& s = v[8];
        s = {
            "Socks & Sandals", false, hair(Hair::Pixie, hex(0x8a6a4a), Bangs::SideSwept), {}, {}, {}, {}, {}};
        s.face.sunburn = true;
        s.face.lash = 0;
        s.face.lips = hex(0xd8908a);
        // The default blush is a pink at alpha 0.3, so leaving the field alone would not remove
        // it. A face without blush needs this fully transparent colour.
        s.face.blush = kNone;
        s.top =
            top(hex(0xa0e040), florals(hex(0xff4aa0), hex(0xffe020), 44, 14), Neck::Crew, Sleeve::Short, 660);
        s.top.extras = kPolo | kFishVest;
        s.top.accent = hex(0xff8a1a);
        s.bottom = bottom(Bottom::Shorts, hex(0x7a3ac0), plaid(hex(0xffe020), hex(0x3ad0f0), 34), 360);
        s.bottom.extras = kPockets | kBelt;
        s.bottom.accent = hex(0x5a3a1a);
        // The sock top is at 300 and the hem of the shorts at 360, which leaves 60 units of leg
        // between them. Moving either height changes that gap.
        s.shoe = shoe(Shoe::SockSandal, hex(0x7a4a24), hex(0x4a3020), hex(0xffffff), 300);
        s.shoe.c2 = hex(0xe8302a);
        s.acc = acc(Acc::BucketHat, hex(0xff8a1a), hex(0x3ab04a), hex(0x3ad0f0), nullptr);
        // props is not a parameter of acc(), so it is switched on afterwards. Without it the hat
        // is drawn from the same type and colours but without its joke prop.
        s.acc.props = true;
    }
    {  // 10 Y2K Sparkle
        SetDef& s = v[9];
        s = {"Y2K Sparkle",
             true,
             hair(Hair::SpaceBuns, hex(0xe8d8f8), Bangs::Wispy, {0, 0, 0, 0}, hex(0xc08af0)),
             {},
             {},
             {},
             {},
             {}};
        s.face.shadow = hex(0xc08af0, 0.55);
        s.face.lips = hex(0xf0a0d0);
        s.face.lipStyle = 1;
        // Unlike the extras masks, this is a single number that picks one decoration. Joining two
        // with | picks a third: 1 | 2 is 3, which is glitter, not stars with rhinestones.
        s.face.extra = 2;
        s.face.extraCol = hex(0xf0f4ff);
        s.face.lash = 2;
        s.top = top(hex(0xd8dce8), sparkle(hex(0xffffff), 26, 10), Neck::Halter, Sleeve::None, 720);
        s.top.extras = kStar;
        s.top.accent = hex(0xc08af0);
        s.bottom = bottom(Bottom::Aline, hex(0xc8a0f0), sequins(hex(0xd8b8ff), hex(0xf0e8ff), 14), 500, 130);
        // Lowers the waist by 40 from the default 690. The top ends at 720, so 70 units stay open
        // between top and skirt. With the default top hem of 672 and waist of 690 the two would
        // overlap by 18.
        s.bottom.waist = 650;
        s.bottom.extras = kChain;
        s.shoe = shoe(Shoe::Platform, hex(0xc8ccd8), hex(0xc08af0), white, 250);
        s.shoe.motif = sparkle(hex(0xffffff), 24, 4);
        s.acc = acc(Acc::Butterflies, hex(0xc08af0), hex(0xa0d8f8), hex(0xd8dce8));
    }
    {  // 11 Cottage Garden
        SetDef& s = v[10];
        s = {"Cottage Garden",
             true,
             hair(Hair::Braids, hex(0xe0a070), Bangs::Wispy, hex(0xf4e8b0)),
             {},
             {},
             {},
             {},
             {}};
        s.face.blush = hex(0xff9a80, 0.45);
        s.face.lips = hex(0xf08a7a);
        s.face.extra = 4;
        s.face.extraCol = hex(0xff9aa0);
        s.top = top(hex(0xffffff), gingham(hex(0x6aa85a), 20), Neck::Square, Sleeve::Puff, 690);
        s.top.extras = kLacing;
        s.top.accent = hex(0xf4e8b0);
        s.top.cuff = Cuff::Lace;
        s.bottom =
            bottom(Bottom::Tiered, hex(0xf6eed0), florals(hex(0xf4a0b0), hex(0xf4d040), 34, 8), 360, 170);
        s.bottom.c2 = hex(0xd8e8b8);
        s.bottom.motif2 = florals(hex(0xffffff), hex(0xf4d040), 34, 8);
        s.bottom.extras = kLaceHem;
        s.shoe = shoe(Shoe::AnkleBoot, hex(0x8a5a34), hex(0x4a2a14), white, 150);
        s.acc = acc(Acc::StrawHat, hex(0xe8c880), hex(0x6aa85a), hex(0xf4a0b0));
    }
    {  // 12 Clown Around
        SetDef& s = v[11];
        s = {"Clown Around", false, hair(Hair::Afro, hex(0xf04a2a), Bangs::None), {}, {}, {}, {}, {}};
        s.face.clownNose = true;
        s.face.lipStyle = 3;
        s.face.lips = hex(0xe3262f);
        s.face.extra = 7;
        s.face.blush = hex(0xff5a5a, 0.5);
        s.top = top(hex(0xffe040), dots(hex(0xe3262f), 34, 9), Neck::Crew, Sleeve::BigPuff, 640);
        s.top.extras = kRuffleCollar | kPompoms;
        s.top.cuff = Cuff::Ruffle;
        s.top.accent = hex(0xffffff);
        // Both sleeves get the same colour and motif through a chained assignment, replacing the
        // yellow dotted fabric that top() copied from the body.
        s.top.sleeveCol[0] = s.top.sleeveCol[1] = hex(0x3a7ae0);
        s.top.sleeveMotif[0] = s.top.sleeveMotif[1] = dots(hex(0xffe040), 30, 7);
        s.top.flare = 20;
        s.bottom = bottom(Bottom::Balloon, hex(0xe3262f), stripes(hex(0xffffff), 36, 14, 90), 60);
        s.shoe = shoe(Shoe::Clown, hex(0xe3262f), hex(0x3a3a40), hex(0xffe040));
        s.acc = acc(Acc::BowTie, hex(0x3a7ae0), hex(0xffe040), white, dots(hex(0xffe040), 22, 5));
    }
    {  // 13 Pop Idol
        SetDef& s = v[12];
        s = {"Pop Idol", true, hair(Hair::Twintails, hex(0xe03a9a), Bangs::Blunt, hex(0xffd040)), {}, {}, {},
             {},         {}};
        s.face.extra = 1;
        s.face.extraCol = hex(0xffd040);
        s.face.shadow = hex(0xff6ac0, 0.5);
        s.face.lips = hex(0xff4a8a);
        s.face.lipStyle = 5;
        s.face.lash = 2;
        s.top = top(hex(0xff5ab0), sequins(hex(0xff7ac0), hex(0xffe0f0), 12), Neck::Sweetheart, Sleeve::None,
                    700);
        s.top.trim = hex(0xffd040);
        s.top.extras = kStar;
        s.top.accent = hex(0xffd040);
        s.bottom = bottom(Bottom::Tutu, hex(0xff8ac8), sparkle(hex(0xffffff), 30, 13), 470, 175);
        s.bottom.c2 = hex(0xffffff);
        s.bottom.extras = kBelt;
        s.bottom.accent = hex(0xffd040);
        s.shoe = shoe(Shoe::GoGo, hex(0xffffff), hex(0xffd040), white, 300);
        s.shoe.motif = stars(hex(0xff5ab0), 36, 8);
        s.acc = acc(Acc::StarEarrings, hex(0xffd040), hex(0xffffff));
    }
    {  // 14 Winter White
        SetDef& s = v[13];
        s = {"Winter White", true, hair(Hair::LongWavy, hex(0xd8b070), Bangs::SideSwept), {}, {}, {}, {}, {}};
        s.face.blush = hex(0xf08a9a, 0.45);
        s.face.lips = hex(0xb03a5a);
        s.face.iris = hex(0x5a8ab0);
        s.top = top(hex(0xf6efe0), knit(hex(0xc8b898), 14), Neck::Turtle, Sleeve::Long, 640);
        s.top.cuff = Cuff::Rib;
        s.top.hemStyle = Hem::Rib;
        s.top.flare = 6;
        s.bottom = bottom(Bottom::Wide, hex(0xefe6d4), nullptr, 120);
        s.bottom.extras = kBelt;
        s.bottom.accent = hex(0xc8a070);
        // The third colour is passed as transparent, where the two other sets with this boot type
        // pass a red.
        s.shoe = shoe(Shoe::FurBoot, hex(0xe8dcc8), hex(0xffffff), kNone, 170);
        s.acc = acc(Acc::Earmuffs, hex(0xfbf6ec), hex(0xa89a8a));
    }
    {  // 15 Lunch Lady
        SetDef& s = v[14];
        s = {"Lunch Lady", false, hair(Hair::Beehive, hex(0x8a7a6a), Bangs::None), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0x3a8af0, 0.75);
        s.face.lips = hex(0xf06a4a);
        s.face.lipStyle = 2;
        s.face.blush = hex(0xff5a7a, 0.5);
        s.face.extra = 8;
        s.top = top(hex(0x9ab040), nullptr, Neck::Crew, Sleeve::Short, 640);
        s.top.extras = kApron | kStains;
        s.top.accent = hex(0xe8c030);
        s.bottom = bottom(Bottom::Aline, hex(0xe8c030), stripes(hex(0xf2d860), 30, 10, 90), 340, 130);
        s.bottom.extras = kStainsB | kPockets;
        s.shoe = shoe(Shoe::Clog, hex(0xf0f4e8), hex(0xc89a5a), hex(0x5a9a3a));
        s.acc = acc(Acc::Hairnet, hex(0xffffff), hex(0x3ab0a0));
    }
    {  // 16 Denim Days
        SetDef& s = v[15];
        s = {"Denim Days", true, hair(Hair::Bob, hex(0xb07a40), Bangs::SideSwept), {}, {}, {}, {}, {}};
        s.face.lips = hex(0xd8787a);
        s.face.freckles = true;
        s.face.iris = hex(0x4a6a9a);
        s.top = top(hex(0x4a7ac0), denim(hex(0xa8c8f0), white), Neck::V, Sleeve::Long, 640);
        s.top.extras = kOpenFront | kButtons | kLapels;
        s.top.inner = hex(0xffffff);
        s.top.accent = hex(0xc8963a);
        s.top.cuff = Cuff::Rib;
        s.bottom = bottom(Bottom::Flares, hex(0x8ab0e0), denim(hex(0xd8e8ff), white), 45);
        s.bottom.extras = kBelt | kPockets;
        s.bottom.accent = hex(0x8a5a30);
        s.shoe = shoe(Shoe::AnkleBoot, hex(0xc8905a), hex(0x6a4020), white, 150);
        s.acc = acc(Acc::Bandana, hex(0xd8303a), hex(0xffffff));
    }
    {  // 17 Safari Mismatch: leopard meets zebra meets khaki
        SetDef& s = v[16];
        s = {"Safari Mismatch", false, hair(Hair::Bowl, hex(0x2a2420), Bangs::Blunt), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0x7ad040, 0.6);
        s.face.lips = hex(0xc87a3a);
        s.face.browStyle = 1;
        s.face.extra = 8;
        s.face.blush = hex(0xe0903a, 0.5);
        s.top = top(hex(0xff6ab8), leopard(hex(0xffe020), hex(0x2a1a0a), 40), Neck::Crew, Sleeve::Short, 650);
        s.top.sleeveCol[0] = hex(0x90f040);
        s.top.sleeveCol[1] = hex(0xff8a1a);
        // One zebra motif covers both sleeves while their ground colours differ. The skirt repeats
        // the same purple and the first sleeve's green, but with a period of 34 instead of 26.
        s.top.sleeveMotif[0] = s.top.sleeveMotif[1] = zebra(hex(0x6a2ab0), 26);
        s.top.extras = kPolo;
        s.bottom = bottom(Bottom::Aline, hex(0x90f040), zebra(hex(0x6a2ab0), 34), 420, 140);
        s.bottom.extras = kBelt;
        s.bottom.accent = hex(0x8a9a4a);
        s.shoe = shoe(Shoe::Hiker, hex(0x8a6a3a), hex(0x3a2a1a), hex(0xff3aa0), 300);
        s.shoe.other = hex(0x3ab0e0);
        // The leopard colours are the shirt's, with the period reduced from 40 to 24. A change to
        // the shirt's colours has to be made here as well to keep the two alike.
        s.acc = acc(Acc::PithHelmet, hex(0xd8c890), hex(0xff6ab8), white,
                    leopard(hex(0xffe020), hex(0x2a1a0a), 24));
        s.acc.props = true;
    }
    {  // 18 Starry Night
        SetDef& s = v[17];
        s = {"Starry Night", true, hair(Hair::LongWavy, hex(0x2a2a5a), Bangs::Wispy), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0x4a5ad0, 0.5);
        s.face.lips = hex(0x8a3a8a);
        s.face.extra = 3;
        s.face.extraCol = hex(0xffe890);
        s.face.lash = 2;
        s.top = top(hex(0x1a2a6a), stars(hex(0xffe890), 40, 7), Neck::V, Sleeve::Bell, 680);
        s.top.extras = kBrooch;
        // A garment has a single motif field, so both() joins two motifs into one. The last
        // argument of sparkle() is a seed and not a size; changing it moves away from the art
        // drawn so far, while keeping it gives the same drawing in every build.
        s.bottom = bottom(Bottom::Gown, hex(0x1a2a6a),
                          both(stars(hex(0xffe890), 46, 8), sparkle(hex(0xc8d8ff), 40, 18)), 40, 200);
        s.bottom.extras = kBelt;
        s.bottom.accent = hex(0xd8c060);
        s.shoe = shoe(Shoe::StrappyHeel, hex(0x2a3a8a), hex(0xffe890), white);
        s.acc = acc(Acc::MoonNecklace, hex(0xffe070), hex(0xd8d8e8));
    }
    {  // 19 Tracksuit Tourist
        SetDef& s = v[18];
        s = {"Tracksuit Tourist",
             false,
             hair(Hair::TopBun, hex(0xf0d890), Bangs::None, hex(0x20c0b0)),
             {},
             {},
             {},
             {},
             {}};
        s.face.shadow = hex(0x20c0b0, 0.6);
        s.face.lips = hex(0xc060e0);
        s.face.lipStyle = 4;
        s.face.sunburn = true;
        s.top = top(hex(0x7a3ac0), nullptr, Neck::Crew, Sleeve::Long, 640);
        s.top.sleeveCol[0] = hex(0xff7a1a);
        s.top.sleeveCol[1] = hex(0x20c0b0);
        s.top.extras = kZip | kTrackStripe;
        s.top.accent = hex(0xf0e020);
        s.top.cuff = Cuff::Rib;
        s.top.hemStyle = Hem::Rib;
        s.bottom = bottom(Bottom::Joggers, hex(0xff4aa8), nullptr, 150);
        s.bottom.extras = kSideStripe;
        s.bottom.accent = hex(0xf0e020);
        s.shoe = shoe(Shoe::DadSneaker, hex(0xe8e8f0), hex(0xc8c8d8), hex(0xffffff), 300);
        s.shoe.c2 = hex(0x20c0b0);
        s.acc = acc(Acc::BumBag, hex(0xf0e020), hex(0x20c0b0), hex(0x7a3ac0),
                    leopard(hex(0x7a3ac0), hex(0x2a1a0a), 24));
        s.acc.props = true;
    }
    {  // 20 Candy Lolita
        SetDef& s = v[19];
        s = {"Candy Lolita", true, hair(Hair::Ringlets, hex(0xf8b8d0), Bangs::Blunt), {}, {}, {}, {}, {}};
        s.face.blush = hex(0xff8ab8, 0.5);
        s.face.lips = hex(0xf06a9a);
        s.face.lipStyle = 4;
        s.face.extra = 4;
        s.face.extraCol = hex(0xff6aa0);
        s.face.lash = 2;
        s.face.iris = hex(0xc05a8a);
        s.top = top(hex(0xfcc8dc), hearts(hex(0xffffff), 34, 6), Neck::Crew, Sleeve::Puff, 690);
        s.top.extras = kLaceCollar | kLacing | kBow;
        s.top.accent = hex(0xa8d8f0);
        s.top.cuff = Cuff::Lace;
        // Repeats the top's ground colour and hearts with the same period and size, so the dress
        // reads as one fabric. Nothing links the two calls, so edit them together.
        s.bottom = bottom(Bottom::Tutu, hex(0xfcc8dc), hearts(hex(0xffffff), 34, 6), 430, 180);
        s.bottom.c2 = hex(0xa8d8f0);
        s.bottom.extras = kPetticoat | kLaceHem;
        s.shoe = shoe(Shoe::MaryJane, hex(0xf07aa8), hex(0xa8d8f0), hex(0xffffff), 200);
        s.acc = acc(Acc::LaceBow, hex(0xf8a0c8), hex(0xffffff), hex(0xa8d8f0));
    }
    {  // 21 Gala Gold
        SetDef& s = v[20];
        s = {"Gala Gold", true, hair(Hair::GlamWaves, hex(0x3a2218), Bangs::None), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0xe0a840, 0.55);
        s.face.lips = hex(0xc0303a);
        s.face.lipStyle = 1;
        s.face.lash = 3;
        s.face.extra = 9;
        s.face.extraCol = hex(0xfff0a0);
        s.face.browStyle = 2;
        s.top = top(hex(0xe8b830),
                    both(sequins(hex(0xf0c840), hex(0xfff0b0), 12), sparkle(hex(0xffffff), 34, 21)),
                    Neck::Sweetheart, Sleeve::None, 690);
        s.top.trim = hex(0xfff0b0);
        s.top.extras = kGems;
        s.top.accent = hex(0xffffff);
        s.bottom =
            bottom(Bottom::Gown, hex(0xe0aa28),
                   both(sequins(hex(0xe8b830), hex(0xfff0b0), 16), sparkle(hex(0xffffff), 44, 22)), 30, 230);
        s.bottom.extras = kSlit;
        s.shoe = shoe(Shoe::StrappyHeel, hex(0xe8b830), hex(0xffffff), white);
        s.acc = acc(Acc::GoldNecklace, hex(0xf0c040), hex(0xe04a5a));
    }
    {  // 22 Rose Diamond
        SetDef& s = v[21];
        s = {"Rose Diamond", true, hair(Hair::TopBun, hex(0xe8b8a0), Bangs::Curtain), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0xf08ab0, 0.5);
        s.face.lips = hex(0xe04a7a);
        s.face.lipStyle = 1;
        s.face.extra = 2;
        s.face.extraCol = hex(0xffffff);
        s.face.lash = 2;
        s.top = top(hex(0xf07aa8), stripes(hex(0xf8a0c4), 18, 4, 70), Neck::OffShoulder, Sleeve::None, 690);
        s.top.trim = hex(0xf8b0cc);
        s.top.extras = kBrooch | kGems;
        s.top.accent = hex(0xf8f8ff);
        s.bottom = bottom(Bottom::Gown, hex(0xf07aa8),
                          both(stripes(hex(0xf8a0c4), 22, 5, 80), sparkle(hex(0xffffff), 40, 23)), 25, 260);
        s.bottom.extras = kLaceHem;
        s.shoe = shoe(Shoe::Stiletto, hex(0xf8c8dc), hex(0xffffff), white);
        s.shoe.motif = sparkle(hex(0xffffff), 18, 5);
        s.acc = acc(Acc::Tiara, hex(0xe8e8f4), hex(0xf07aa8), hex(0xc8e8ff));
    }
    {  // 23 Midnight Sequin
        SetDef& s = v[22];
        s = {"Midnight Sequin", true, hair(Hair::Bob, hex(0x1a1420), Bangs::Blunt), {}, {}, {}, {}, {}};
        s.face.shadow = hex(0x5a5a6a, 0.6);
        s.face.lips = hex(0x8a1a3a);
        s.face.lash = 3;
        s.face.extra = 3;
        s.face.extraCol = hex(0xe8e8f8);
        s.face.browStyle = 2;
        s.top = top(hex(0x22222a), sequins(hex(0x3a3a48), hex(0xc8c8d8), 11), Neck::Cami, Sleeve::None, 690);
        s.top.trim = hex(0xc8c8d8);
        s.top.extras = kGems;
        s.top.accent = hex(0xe8e8f8);
        s.bottom =
            bottom(Bottom::Mermaid, hex(0x22222a),
                   both(sequins(hex(0x3a3a48), hex(0xc8c8d8), 13), sparkle(hex(0xffffff), 40, 24)), 20, 200);
        s.bottom.extras = kSlit;
        s.shoe = shoe(Shoe::Stiletto, hex(0xc8c8d8), hex(0xffffff), white);
        s.acc =
            acc(Acc::Clutch, hex(0xc8c8d8), hex(0x8a8a9a), white, sequins(hex(0xb8b8c8), hex(0xffffff), 10));
    }
    {  // 24 Santa's Sweetheart
        SetDef& s = v[23];
        s = {"Santa's Sweetheart",
             true,
             hair(Hair::CurlyLong, hex(0x8a3a2a), Bangs::Curtain),
             {},
             {},
             {},
             {},
             {}};
        s.face.lips = hex(0xd8202a);
        s.face.lipStyle = 1;
        s.face.blush = hex(0xff6a7a, 0.45);
        s.face.lash = 2;
        s.top = top(hex(0xd8202a), nullptr, Neck::Scoop, Sleeve::Long, 650);
        s.top.hemStyle = Hem::Fur;
        s.top.cuff = Cuff::Fur;
        s.top.extras = kButtons;
        s.top.accent = hex(0xffffff);
        s.bottom = bottom(Bottom::Aline, hex(0x1e7a3e), snowflakes(hex(0xe8f4e8), 46, 10), 470, 150);
        s.bottom.extras = kFurHem | kBelt;
        s.bottom.accent = hex(0x222222);
        s.shoe = shoe(Shoe::FurBoot, hex(0xf4efe6), hex(0xffffff), hex(0xd8202a), 220);
        s.acc = acc(Acc::SantaHat, hex(0xd8202a), hex(0xfbf7f2));
    }
    {  // 25 Reindeer Games
        SetDef& s = v[24];
        s = {"Reindeer Games",
             true,
             hair(Hair::Bunches, hex(0xe09a5a), Bangs::Wispy, hex(0x2a8a3a)),
             {},
             {},
             {},
             {},
             {}};
        s.face.blush = hex(0xff6a6a, 0.5);
        s.face.lips = hex(0xc0303a);
        s.face.freckles = true;
        s.face.extra = 4;
        s.face.extraCol = hex(0xd8202a);
        s.top = top(hex(0xf3ead8), knit(hex(0xc8b898), 14), Neck::Turtle, Sleeve::Long, 620);
        s.top.extras = kFairIsle;
        s.top.accent = hex(0xd8202a);
        s.top.cuff = Cuff::Rib;
        s.top.hemStyle = Hem::Rib;
        s.top.flare = 8;
        s.bottom = bottom(Bottom::Pleated, hex(0xc0202a), plaid(hex(0x1a5a2a), hex(0xffffff), 36), 470, 140);
        s.shoe = shoe(Shoe::FurBoot, hex(0x2a8a3a), hex(0xe8d8c0), hex(0xd8202a), 200);
        s.shoe.motif = knit(hex(0x1a5a2a), 12);
        s.acc = acc(Acc::Antlers, hex(0xa8743a), hex(0x2a8a3a), hex(0x6a3a20));
    }
    {  // 26 Snowflake Queen
        SetDef& s = v[25];
        s = {"Snowflake Queen",
             true,
             hair(Hair::LongStraight, hex(0xf4f0e8), Bangs::Curtain),
             {},
             {},
             {},
             {},
             {}};
        s.face.shadow = hex(0x8ad0f8, 0.55);
        s.face.lips = hex(0xc870a8);
        s.face.iris = hex(0x5ab0e8);
        s.face.extra = 5;
        s.face.extraCol = hex(0x9ad8ff);
        s.face.lash = 2;
        s.top = top(hex(0xe8f4ff), snowflakes(hex(0x8ac8f0), 40, 12), Neck::V, Sleeve::Bell, 690);
        // Both sleeves take the pale blue of the gown while keeping the snowflake motif that top()
        // copied from the body, since only the colour is replaced.
        s.top.sleeveCol[0] = s.top.sleeveCol[1] = hex(0xb8e0f8);
        s.top.extras = kStandCollar | kGems;
        s.top.trim = hex(0xb8e0f8);
        s.top.accent = hex(0xffffff);
        s.bottom = bottom(Bottom::Gown, hex(0xb8e0f8),
                          both(snowflakes(hex(0xffffff), 54, 14), sparkle(hex(0xffffff), 46, 26)), 30, 230);
        s.bottom.extras = kLaceHem;
        s.shoe = shoe(Shoe::Stiletto, hex(0x9ad8ff), hex(0xffffff), white);
        s.shoe.motif = snowflakes(hex(0xffffff), 24, 6);
        s.acc = acc(Acc::IceCrown, hex(0xd8f0ff), hex(0x9ad8ff), hex(0x5ab0e8));
    }
    {  // 27 Candy Cane
        SetDef& s = v[26];
        s = {"Candy Cane", true, hair(Hair::Ponytail, hex(0x4a2a20), Bangs::Blunt, hex(0xd8202a)), {}, {}, {},
             {},           {}};
        s.face.lips = hex(0xe8303a);
        s.face.blush = hex(0xff7a8a, 0.45);
        s.face.extra = 4;
        s.face.extraCol = hex(0xe8303a);
        s.face.lipStyle = 5;
        s.top = top(hex(0xffffff), stripes(hex(0xe8303a), 30, 12, 35), Neck::Crew, Sleeve::Puff, 680);
        s.top.extras = kLaceCollar | kBow;
        s.top.accent = hex(0xe8303a);
        // The sleeves turn the stripes to -35 degrees against the body's 35, with a smaller period
        // and width. The skirt also uses -35, so it leans with the sleeves and against the body.
        s.top.sleeveMotif[0] = s.top.sleeveMotif[1] = stripes(hex(0xe8303a), 24, 10, -35);
        s.bottom = bottom(Bottom::Aline, hex(0xe8303a), stripes(hex(0xffffff), 34, 12, -35), 440, 160);
        s.bottom.extras = kPetticoat;
        s.shoe = shoe(Shoe::MaryJane, hex(0xe8303a), hex(0x3a9a4a), hex(0xffffff), 230);
        s.acc = acc(Acc::CandyCane, hex(0xffffff), hex(0xe8303a));
    }
    {  // 28 Evergreen Elf
        SetDef& s = v[27];
        s = {"Evergreen Elf", true, hair(Hair::Bob, hex(0xd8703a), Bangs::Wispy), {}, {}, {}, {}, {}};
        s.face.blush = hex(0xff6a6a, 0.5);
        s.face.freckles = true;
        s.face.lips = hex(0xd83a3a);
        s.face.lipStyle = 5;
        s.face.iris = hex(0x3a8a4a);
        s.top = top(hex(0x2a9a4a), nullptr, Neck::Crew, Sleeve::Long, 590);
        s.top.hemStyle = Hem::Zigzag;
        s.top.flare = 26;
        s.top.extras = kBells;
        // The body is plain, so top() left the sleeves green with no motif. The red ground and the
        // white stripes therefore both have to be given here; the leggings use the same two
        // colours.
        s.top.sleeveCol[0] = s.top.sleeveCol[1] = hex(0xd8202a);
        s.top.sleeveMotif[0] = s.top.sleeveMotif[1] = stripes(hex(0xffffff), 30, 12);
        s.top.cuff = Cuff::Rib;
        s.bottom = bottom(Bottom::Leggings, hex(0xd8202a), stripes(hex(0xffffff), 36, 16), 70);
        s.shoe = shoe(Shoe::Elf, hex(0x2a9a4a), hex(0xd8202a), hex(0xf2c23a));
        s.acc = acc(Acc::ElfHat, hex(0xd8202a), hex(0x2a9a4a));
    }
    // Expressions, so no two faces read alike: eyes, mouth (-1 keeps the set's own), brows
    // (-1 keeps), glance.
    struct Expression {
        // Only lips and brows have a keep value. Eyes and gaze are copied as they stand, so a 0
        // there means round eyes and a straight look, not "unchanged".
        int eyes, lips, brows;
        double gaze;
    };
    // Rows are matched to sets by position alone: row i belongs to id i + 1, so a new or moved set
    // needs its row in the same place. A row left off the end would become all zeros, which forces
    // lip and brow style 0 instead of keeping the set's own. The first row gives Patchwork Goof
    // wide eyes, raised brows and a gaze of 6, and its -1 keeps the smeared lips.
    const Expression kExpressions[kSetCount] = {
        {3, -1, 3, 6}, {0, -1, -1, 0}, {4, 5, -1, 0}, {5, 9, -1, 0}, {1, 6, 4, 0},   {3, 7, 3, 0},
        {2, 0, -1, 0}, {1, -1, -1, 0}, {5, 8, 5, -6}, {4, 4, -1, 0}, {0, 5, -1, 0},  {3, -1, 3, 0},
        {4, 5, -1, 0}, {1, -1, -1, 0}, {5, -1, 5, 0}, {0, 6, -1, 5}, {3, 7, -1, -7}, {2, -1, -1, 0},
        {3, 8, 3, 0},  {0, -1, -1, 0}, {1, -1, 2, 0}, {2, 5, -1, 0}, {1, 6, -1, 0},  {4, -1, -1, 0},
        {0, 5, -1, 0}, {1, -1, -1, 0}, {2, 5, -1, 0}, {3, 8, 2, 0}};
    for (int i = 0; i < kSetCount; ++i) {
        FaceDef& f = v[static_cast<size_t>(i)].face;
        const Expression& e = kExpressions[i];
        // Written without a test, so a value for eyes set in one of the blocks above has no
        // effect. Change the table row instead; the same goes for gaze.
        f.eyes = e.eyes;
        // The test is >= 0 because style 0 is a real choice. Street Pop asks for style 1 in its
        // block, but its row says 6, so it ends up with the smirk. Sakura Bloom has -1 and keeps
        // its style 1.
        if (e.lips >= 0) f.lipStyle = e.lips;
        if (e.brows >= 0) f.browStyle = e.brows;
        f.gaze = e.gaze;
    }
    return v;
}
}  // namespace

// Looks up a set by its id, counted from 1, and throws std::out_of_range for anything outside 1 to
// kSetCount. The returned reference points into a static table that is never changed after it is
// built, so callers may hold on to it while the program runs.
const SetDef& setDef(int id) {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. It comes before the range check, so a first call with a bad id still builds the
    // table before it throws.
    static const std::vector<SetDef> sets = buildSets();
    if (id < 1 || id > kSetCount) throw std::out_of_range("set id");
    return sets[static_cast<size_t>(id - 1)];
}

// The pointer refers to a string literal, so the caller must not free it. A bad id throws from
// setDef() and never yields null.
const char* setName(int setId) {
    return setDef(setId).name;
}

// Picks the one definition that belongs to the kind and passes it to its part maker, with the id
// in decimal as the tag (set 7 gives "7"). The naming differs between the two sides: Kind::shirt
// reads the top and Kind::skirt reads the bottom, trousers included. A bad id throws before the
// switch.
std::vector<Part> setParts(int setId, Kind k) {
    const SetDef& s = setDef(setId);
    std::string tag = std::to_string(setId);
    switch (k) {
        case Kind::hair:
            return hairParts(tag, s.hair);
        case Kind::face:
            return faceParts(tag, s.face);
        case Kind::shirt:
            return topParts(tag, s.top);
        case Kind::skirt:
            return bottomParts(tag, s.bottom);
        case Kind::shoe:
            return shoeParts(tag, s.shoe);
        case Kind::accessory:
            return accParts(tag, s.acc);
    }
    // Reached only when k matches none of the cases, and then the caller gets an empty list.
    return {};
}

// Returns a special icon drawing where the plain parts would read badly, and an empty function for
// everything else. Test the result before calling it, since calling an empty std::function throws
// std::bad_function_call. The returned lambdas capture copies, because they run after this
// function's locals are gone. A bad set id throws here, not when the icon is drawn.
std::function<void(cairo_t*)> iconDraw(int setId, Kind k) {
    const SetDef& s = setDef(setId);
    if (k == Kind::face) {
        // a close-up of the make-up and the expression: skin fills the badge edge to edge, so no
        // outline of a bald head shows, only the face
        FaceDef f = s.face;
        // Paints from back to front: a pale disc of radius 86 with an outline, a skin disc of
        // radius 78 on the same centre, then the face. The difference leaves a pale rim 8 units
        // wide around the skin.
        return [f](cairo_t* cr) {
            auto disc = [](cairo_t* c) { ellipse(c, 0, 946, 86, 86); };
            shape(cr, disc, Look{hex(0xfde6ef), nullptr, 8, 4, 0.4});
            // The outline is switched off here so that no dark line separates the skin from the
            // rim.
            shape(
                cr, [](cairo_t* c) { ellipse(c, 0, 946, 78, 78); }, Look{kSkin, nullptr, 9, 0, 0.25, false});
            // Cairo can only shrink a clip, never widen it, so the save and restore pair is what
            // removes it again. Without the pair, whatever the caller draws next would be cut to
            // this circle. The clip radius equals the skin disc's, which keeps the make-up off the
            // rim.
            cairo_save(cr);
            ellipse(cr, 0, 946, 78, 78);
            cairo_clip(cr);
            drawFace(cr, f);
            cairo_restore(cr);
        };
    }
    if (k == Kind::hair) {
        // hair on a pale head, so a short cut reads as hair and not as a helmet
        std::vector<Part> parts = setParts(setId, k);
        return [parts](cairo_t* cr) {
            // The parts are walked twice so that the head can go between them: back hair, head,
            // front hair. Drawing the list in one pass would leave no place for the head. Parts in
            // any other slot are left out of the icon.
            for (auto& p : parts)
                if (p.slot == "hair_back") p.draw(cr);
            drawHeadGhost(cr);
            for (auto& p : parts)
                if (p.slot == "hair_front") p.draw(cr);
        };
    }
    if (k == Kind::shoe) {
        // the pair as a shop shows it: the left shoe a step behind and above the right one
        std::vector<Part> parts = setParts(setId, k);
        return [parts](cairo_t* cr) {
            // The side is the outer loop, so the left shoe is finished before the right one is
            // painted over it. Within a shoe the shin piece comes before the foot. The slots
            // visited are shoe_shin_l, foot_l, shoe_shin_r and foot_r, and a slot with no part is
            // simply passed over.
            for (const char* side : {"_l", "_r"})
                for (const char* slot : {"shoe_shin", "foot"})
                    for (auto& p : parts)
                        if (p.slot == std::string(slot) + side) {
                            // Saved and restored around each part because cairo_translate adds to
                            // the current transform. Without this the second left part would land
                            // at (104, 92) instead of (52, 46), and the right shoe would inherit
                            // the shift too.
                            cairo_save(cr);
                            // side[1] is the letter after the underscore. The left shoe moves by
                            // (52, 46) and the right by (-12, 0), so the left ends up 64 units to
                            // the right of and 46 units above its usual place beside the other.
                            if (side[1] == 'l')
                                cairo_translate(cr, 52, 46);
                            else
                                cairo_translate(cr, -12, 0);
                            p.draw(cr);
                            cairo_restore(cr);
                        }
        };
    }
    if (k == Kind::accessory && (s.acc.type == Acc::FeatherEarrings || s.acc.type == Acc::StarEarrings)) {
        AccDef a = s.acc;
        // Brings the earrings closer for the icon: each hangs 40 from the middle instead of 100,
        // so they are 80 apart, not 200. The change is made on a copy and leaves the worn earrings
        // alone.
        a.spread = 40;
        return [a](cairo_t* cr) { drawAcc(cr, a); };
    }
    if (k == Kind::accessory && s.acc.type == Acc::CandyCane) {
        // tilted across the card with a sprig of holly, so it is more than a thin stick
        AccDef a = s.acc;
        return [a](cairo_t* cr) {
            cairo_save(cr);
            // Together the three calls rotate about the point (125, 355), which stays where it is.
            // Cairo applies the last call to the points first: move the pivot to the origin,
            // rotate, move back. With y up, -0.6 radians (about 34 degrees) leans the cane to the
            // right; a point 100 above the pivot goes to about (181, 438).
            cairo_translate(cr, 125, 355);
            cairo_rotate(cr, -0.6);
            cairo_translate(cr, -125, -355);
            drawAcc(cr, a);
            cairo_restore(cr);
            // Drawn after the restore, so the holly uses untilted world positions. The two leaves
            // are centred at (214, 494) and (266, 506) and turned by -30 and 30 degrees.
            for (int side = -1; side <= 1; side += 2)
                shape(
                    cr, [=](cairo_t* c) { ellipse(c, 240 + side * 26, 500 + side * 6, 30, 13, side * 30); },
                    Look{hex(0x2a8a3a), nullptr, 4, 3, 0.4});
            // The berries come after the leaves to lie on top of them. i % 2 lowers the middle
            // one, giving centres (232, 512), (244, 500) and (256, 512).
            for (int i = 0; i < 3; ++i)
                shape(
                    cr, [=](cairo_t* c) { ellipse(c, 232 + i * 12, 512 - (i % 2) * 12, 9, 9); },
                    Look{hex(0xd8202a), nullptr, 3, 2.5, 0.6});
        };
    }
    if (k == Kind::accessory && (s.acc.type == Acc::ReadingGlasses || s.acc.type == Acc::Hairnet)) {
        // worn on a pale head: alone these are a few thin lines
        AccDef a = s.acc;
        // The head has to be drawn first, or it would cover the thin lines it is there to support.
        return [a](cairo_t* cr) {
            drawHeadGhost(cr);
            drawAcc(cr, a);
        };
    }
    // An empty function tells the caller that this kind has no special icon. This covers shirts,
    // skirts and the remaining accessories.
    return nullptr;
}

// Builds the parts for a figure with nothing picked: limbs, neck, torso, pelvis and head, then a
// plain top, bottom, face and hair. Parts are appended in a fixed order, and the renaming steps
// further down depend on it. Each part holds a function that does the drawing later; nothing is
// painted here.
std::vector<Part> defaultParts() {
    std::vector<Part> p;
    // For parts without a left and right version. The slot name fills the first two fields of the
    // part, and the sprite name gets the "character/" prefix, so callers pass it without one. It
    // captures p by reference and is used only inside this function.
    auto add = [&](const char* slot, const char* bone, const char* sprite, std::function<void(cairo_t*)> f) {
        p.push_back({slot, slot, bone, std::string("character/") + sprite, std::move(f)});
    };
    const char* sn[] = {"l", "r"};
    for (int s = 0; s < 2; ++s) {
        // The cast relies on Side using 0 for left and 1 for right, in step with the names in sn.
        // If the two disagreed, the left slots would get the right limbs.
        Side sd = static_cast<Side>(s);
        std::string n = sn[s];
        // Slot and bone names do not follow the same word order: for s = 0 the slot is
        // arm_upper_l, the bone upper_arm_l and the sprite character/body_arm_upper_l. The lambda
        // copies sd because it runs after the loop variable is gone.
        p.push_back({"arm_upper_" + n, "arm_upper_" + n, "upper_arm_" + n, "character/body_arm_upper_" + n,
                     [sd](cairo_t* c) { drawUpperArm(c, sd); }});
        p.push_back({"arm_fore_" + n, "arm_fore_" + n, "forearm_" + n, "character/body_arm_fore_" + n,
                     [sd](cairo_t* c) { drawForearm(c, sd); }});
        p.push_back({"hand_" + n, "hand_" + n, "hand_" + n, "character/body_hand_" + n,
                     [sd](cairo_t* c) { drawHand(c, sd); }});
        p.push_back({"leg_thigh_" + n, "leg_thigh_" + n, "thigh_" + n, "character/body_thigh_" + n,
                     [sd](cairo_t* c) { drawThigh(c, sd); }});
        p.push_back({"leg_shin_" + n, "leg_shin_" + n, "shin_" + n, "character/body_shin_" + n,
                     [sd](cairo_t* c) { drawShin(c, sd); }});
        p.push_back({"foot_" + n, "foot_" + n, "foot_" + n, "character/body_foot_" + n,
                     [sd](cairo_t* c) { drawBareFoot(c, sd); }});
    }
    add("body_neck", "neck", "body_neck", drawNeck);
    add("body_torso", "chest", "body_torso", drawTorso);
    add("body_pelvis", "hip", "body_pelvis", drawPelvis);
    add("head", "head", "body_head", drawHead);
    // Base underwear, face and hair so an unpicked kind still looks finished.
    TopDef tank;
    tank.body = hex(0xfbf8ff);
    tank.neck = Neck::Cami;
    tank.sleeve = Sleeve::None;
    // The tank ends at 660, inside the waistband of the base bottom, which spans 652 to 668, so no
    // skin shows between them.
    tank.hem = 660;
    tank.trim = hex(0xd8c8ec);
    // Set ids start at 1, so the tag "0" cannot clash with the tag of a real set.
    for (auto& part : topParts("0", tank)) p.push_back(part);
    // Renames only the last part added, so topParts() has to return at least one part and the tank
    // itself must come last. With an empty list this would rename the head instead.
    p.back().sprite = "character/base_top";
    add("bottom", "hip", "base_bottom", [](cairo_t* cr) {
        // The outline is mirrored about x = 0, so a point moved on one side needs its partner
        // moved too. Its top edge lies at y = 668.
        std::vector<P> pts{{-70, 668}, {-99, 590}, {-102, 525}, {-50, 510}, {0, 502},
                           {50, 510},  {102, 525}, {99, 590},   {70, 668}};
        Col c = hex(0xd8c8ec);
        shape(
            cr, [&](cairo_t* k) { blob(k, pts, 0.7); }, c, nullptr, 8);
        // The waistband is painted second so that it covers the garment's top edge. It runs from x
        // = -72 to 72 and y = 652 to 668, which is 2 units wider on each side than the edge points
        // at x = -70 and 70.
        shape(
            cr, [](cairo_t* k) { rrect(k, -72, 652, 144, 16, 8); }, lighter(c, 0.3), nullptr, 3);
    });
    FaceDef face;
    face.lash = 1;
    face.lips = hex(0xe8a098);
    for (auto& part : faceParts("0", face)) p.push_back(part);
    // As with the tank, this names the part added last, here the one from faceParts().
    p.back().sprite = "character/base_face";
    auto hp = hairParts("0", hair(Hair::Bob, hex(0x7a4a2a), Bangs::SideSwept));
    // Relies on hairParts() returning at least two parts with the back hair first. They are
    // renamed in the separate list before being appended, so the index does not depend on how many
    // parts p already holds.
    hp[0].sprite = "character/base_hair_back";
    hp[1].sprite = "character/base_hair_front";
    for (auto& part : hp) p.push_back(part);
    return p;
}

}  // namespace art
