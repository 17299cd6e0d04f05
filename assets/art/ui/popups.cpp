// Popup pieces (board, backdrop, buttons, notice bar, rating stars, gifts), the Christmas
// event art and the particle sprites.
#include <cmath>

#include "draw.h"

namespace ui {
namespace {

// Destination list for Add. AddPopups sets it while the three registration functions run and
// clears it afterwards; Add uses it without a null check, so nothing may register outside that
// span. The draw callbacks do not touch it and can run later.
std::vector<SpriteDef>* gOut = nullptr;

// Queues a sprite without drawing it. The callback is kept and run after the registering function
// has returned, so whatever it captures must be held by value. The pivot fields keep their
// defaults, which leaves the sprite with a centred pivot.
void Add(const std::string& name, int w, int h, std::function<void(cairo_t*)> f, bool trim = true) {
    SpriteDef d;
    d.name = name;
    d.w = w;
    d.h = h;
    d.draw = std::move(f);
    d.trim = trim;
    gOut->push_back(std::move(d));
}

Look L(double s) {
    return Look{s * 0.08, s * 0.06, std::max(3.0, s * 0.04), 0.55, 0.13, 0.32};
}

// Builds the panel from back to front: shadow, border, lighter border face, inner sheet, outline.
// The inner sheet is inset 18 at the top and sides but 32 at the bottom (h - 50), leaving room for
// the lip.
void Board(cairo_t* cr, double x, double y, double w, double h, Col border, Col inner) {
    Shadow(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 70); }, 0, 18, 36, Alpha(pal::kPlum, 0.35));
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 70); }, border);
    // Stops 14 short of the full height, so a strip of the plain border colour stays visible below
    // it as a lip.
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h - 14, 70); }, Light(border, 0.25));
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x + 18, y + 18, w - 36, h - 50, 54); }, inner);
    // The clip keeps the shade strip below inside the sheet's rounded corners. It has to be undone
    // before the outline, which lies outside the clipped area.
    cairo_save(cr);
    RoundRect(cr, x + 18, y + 18, w - 36, h - 50, 54);
    cairo_clip(cr);
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x, y + 18, w, 14); }, Alpha(Dark(inner, 0.12), 0.5));
    cairo_restore(cr);
    Outline(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 70); }, Dark(border, 0.35), 6);
}

// The tails come first so that the band covers their inner ends. side mirrors the x offsets: with
// cx 450 and w 640 the right tail runs from 740 to 860, with its notch at 830.
void Ribbon(cairo_t* cr, double cx, double y, double w, Col c) {
    for (int side : {-1, 1}) {
        double x = cx + side * w / 2;
        Shaded(
            cr,
            [&](cairo_t* k) {
                Poly(k, {{x - side * 30, y + 30},
                         {x + side * 90, y + 30},
                         {x + side * 60, y + 85},
                         {x + side * 90, y + 140},
                         {x - side * 30, y + 140}});
            },
            Dark(c, 0.15), L(100));
    }
    Shaded(
        cr,
        [&](cairo_t* k) {
            // Both long edges bow upwards by the same amount. Halfway along, the top lies at 0.25
            // * 10 + 0.75 * -14 = -8 and the bottom at 0.25 * 120 + 0.75 * 96 = 102, each 18 above
            // its ends, so the band stays 110 high throughout. Change the two curves together.
            cairo_move_to(k, cx - w / 2, y + 10);
            cairo_curve_to(k, cx - w / 6, y - 14, cx + w / 6, y - 14, cx + w / 2, y + 10);
            cairo_line_to(k, cx + w / 2, y + 120);
            cairo_curve_to(k, cx + w / 6, y + 96, cx - w / 6, y + 96, cx - w / 2, y + 120);
            cairo_close_path(k);
        },
        c, Look{14, 10, 6, 0.5, 0.13, 0.32});
}

// Each ray fills half of its 2 * pi / n step, so rays and gaps are equally wide: n = 16 gives
// steps of 22.5 degrees and rays of 11.25. The gradient keeps the colour and drops only the alpha,
// reaching 0 at radius r.
void Rays(cairo_t* cr, double cx, double cy, double r, Col c, int n) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        double a0 = i * 2 * M_PI / n, a1 = a0 + M_PI / n;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void CloseButton(cairo_t* cr) {
    Col c = Hex(0xff6f8e);
    double cx = 70, cy = 64, r = 52;
    Shadow(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + 6, r); }, 0, 5, 10, Alpha(pal::kPlum, 0.3));
    // A darker disc 7 lower shows beneath the face as its lip.
    Fill(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + 7, r); }, Dark(c, 0.3));
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, cx, cy, r); }, c, Look{0, 6, 0, 0.5, 0.13, 0.32});
    // Shifted down 3 and widened by 2 so that one ring goes round both the face and the lip.
    Outline(
        cr, [&](cairo_t* k) { Circle(k, cx, cy + 3, r + 2); }, pal::kWhite, 7);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The two bars form a plus; the quarter-pi turn makes it a cross.
    cairo_rotate(cr, M_PI / 4);
    auto x = [](cairo_t* k) {
        RoundRect(k, -30, -9, 60, 18, 9);
        RoundRect(k, -9, -30, 18, 60, 9);
    };
    // Stroked before the fill, because the fill then hides the inner half of the stroke and the
    // lines where the bars overlap.
    Outline(cr, x, Dark(c, 0.45), 7);
    Fill(cr, x, pal::kWhite);
    cairo_restore(cr);
}

// Draws one reward frame. For an inactive card i must be 0..4, as it indexes tops unchecked; an
// active card is gold and ignores i. The frame starts at y = 30 to leave space for the ornament
// above it.
void ChristmasCard(cairo_t* cr, int i, bool active) {
    // Five reward frames, each with its own ornament colour along the top.
    const Col tops[] = {Hex(0xe8475c), Hex(0x3aa865), Hex(0x58b8e8), Hex(0xb58cf2), Hex(0xffc83d)};
    Col top = active ? pal::kGold : tops[i];
    double x = 16, y = 30, w = 228, h = 300;
    Shadow(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 34); }, 0, 8, 16, Alpha(pal::kPlum, 0.3));
    // With no offset, this pale shadow spreads evenly to all sides and reads as a halo over the
    // ordinary drop shadow.
    if (active)
        Shadow(
            cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 34); }, 0, 0, 24, Alpha(Hex(0xfff0a0), 0.95));
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 34); }, top);
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x + 10, y + 10, w - 20, h - 20, 26); },
        active ? Hex(0xfff8dc) : Hex(0xfffaf6));
    // Snow cap along the top.
    Fill(
        cr,
        [&](cairo_t* k) {
            // Runs left to right along six scallops, each (228 - 12) / 6 = 36 wide, with the odd
            // ones 10 shallower at their control points. It then returns over the top. The corner
            // arcs share their centres with the card's corners and use radius 34 - 6 = 28, which
            // leaves an even 6 of frame showing.
            cairo_move_to(k, x + 6, y + 40);
            for (int b = 0; b < 6; ++b) {
                double bx = x + 6 + b * (w - 12) / 6.0;
                cairo_curve_to(k, bx + 4, y + 70 - (b % 2) * 10, bx + (w - 12) / 6.0 - 4,
                               y + 70 - (b % 2) * 10, bx + (w - 12) / 6.0, y + 40);
            }
            cairo_line_to(k, x + w - 6, y + 20);
            cairo_arc_negative(k, x + w - 34, y + 34, 28, 0, -M_PI / 2);
            cairo_line_to(k, x + 34, y + 6);
            cairo_arc_negative(k, x + 34, y + 34, 28, -M_PI / 2, -M_PI);
            cairo_close_path(k);
        },
        pal::kWhite);
    Outline(
        cr, [&](cairo_t* k) { RoundRect(k, x, y, w, h, 34); }, Dark(top, 0.35), 5);
    // Ornament hanging from the top centre.
    Fill(
        cr, [&](cairo_t* k) { cairo_rectangle(k, x + w / 2 - 2, 0, 4, 30); }, Hex(0xc9905a));
    Shaded(
        cr, [&](cairo_t* k) { Circle(k, x + w / 2, 26, 22); }, top, L(44));
    Fill(
        cr, [&](cairo_t* k) { RoundRect(k, x + w / 2 - 9, 0, 18, 10, 3); }, Hex(0xd9a63a));
    if (active)
        Fill(
            cr,
            [&](cairo_t* k) {
                Sparkle(k, x + 26, y + h - 30, 16);
                Sparkle(k, x + w - 26, y + 90, 12);
            },
            pal::kGold);
}

// Shape 0 is a paper strip, 1 a disc and any other value a star. Drawing around the origin makes
// the tilt turn each piece about the centre of its 48 x 48 canvas. The Look is written out because
// L would force the outline up to 3.
void Confetti(cairo_t* cr, Col c, int shape) {
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, 0.4);
    if (shape == 0)
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, -9, -16, 18, 32, 4); }, c, Look{4, 3, 2, 0.5, 0.13, 0.32});
    else if (shape == 1)
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 0, 0, 12); }, c, Look{4, 3, 2, 0.5, 0.13, 0.32});
    else
        Shaded(
            cr, [](cairo_t* k) { Star(k, 0, 0, 16, 7, 5, 0); }, c, Look{4, 3, 2, 0.5, 0.13, 0.32});
    cairo_restore(cr);
}

void PopupPieces() {
    // The 900 x 1000 board leaves 40 free at the sides and 60 below, since its shadow is blurred
    // and shifted down.
    Add("ui/popup_board", 980, 1090,
        [](cairo_t* cr) { Board(cr, 40, 30, 900, 1000, Hex(0xffa6c9), Hex(0xfff8f2)); });
    Add("ui/popup_ribbon", 900, 190, [](cairo_t* cr) { Ribbon(cr, 450, 30, 640, Hex(0xff7fb3)); });
    // A plain opaque tile, kept at its full 16 x 16 by turning trimming off.
    Add(
        "ui/white", 16, 16,
        [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        },
        false);
    Add("ui/button_close", 140, 140, CloseButton);
    Add("ui/button_green", 460, 180, [](cairo_t* cr) { Button(cr, 20, 16, 420, 140, pal::kMint, 16); });
    Add("ui/button_pink", 460, 180, [](cairo_t* cr) { Button(cr, 20, 16, 420, 140, Hex(0xff7fb3), 16); });
    Add("ui/button_grey", 460, 180, [](cairo_t* cr) { Button(cr, 20, 16, 420, 140, Hex(0xc4bccb), 16); });
    Add("ui/button_green_ad", 460, 180, [](cairo_t* cr) {
        // Green button with a video badge on its left: "watch to get".
        Button(cr, 20, 16, 420, 140, pal::kMint, 16);
        // The plate is centred on (44 + 48, 38 + 38) = (92, 76), the same point the icon uses;
        // move both together.
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 44, 38, 96, 76, 24); }, pal::kWhite, L(80));
        AdIcon(cr, 92, 76, 62);
    });
    Add("ui/notice_bar", 840, 180, [](cairo_t* cr) {
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 800, 140, 70); }, 0, 10, 20, Alpha(pal::kPlum, 0.3));
        Fill(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 800, 140, 70); }, Alpha(Hex(0x5a2d5e), 0.88));
        // Inset by 8 with the radius cut from 70 to 62, so the line stays parallel to the bar's
        // edge round the ends.
        Outline(
            cr, [](cairo_t* k) { RoundRect(k, 28, 28, 784, 124, 62); }, Alpha(Hex(0xffb3d1), 0.9), 4);
    });
    Add("ui/star_full", 140, 136, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Star(k, 70, 72, 62, 30, 5, 0); }, pal::kGold, L(120));
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 56, 52, 10, 6); }, Alpha(pal::kWhite, 0.85));
    });
    // Uses the centre and radii of ui/star_full so the two line up on their canvases. The outline
    // is 6 here against L(120)'s 4.8, so the trimmed sizes can differ slightly.
    Add("ui/star_empty", 140, 136, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Star(k, 70, 72, 62, 30, 5, 0); }, Hex(0xe5dde9),
            Look{6, 0, 6, 0.5, 0.1, 0.25});
    });
    // The radius reaches the canvas edge exactly where the gradient hits zero alpha, so no cut
    // edge shows.
    Add("ui/rays", 900, 900, [](cairo_t* cr) { Rays(cr, 450, 450, 450, Alpha(Hex(0xfff2b0), 0.8), 16); });
    // The finale's ribbon banner: folded tails, a rosy band, a row of stars and hearts.
    Add("ui/finale_banner", 760, 220, [](cairo_t* cr) {
        for (int side : {-1, 1}) {
            // Tail tips land at 680 + 76 = 756 and 80 - 76 = 4, close to the edges of the 760 wide
            // canvas. Any widening needs a wider canvas.
            double x = 380 + side * 300;
            Shaded(
                cr,
                [=](cairo_t* k) {
                    Poly(
                        k,
                        {{x, 70}, {x + side * 76, 80}, {x + side * 52, 122}, {x + side * 76, 166}, {x, 160}});
                },
                pal::kRose, L(30));
        }
        // Drawn after the tails so that it falls on them and sets the band in front.
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 70, 40, 620, 120, 40); }, 0, 8, 10, Alpha(pal::kPlum, 0.3));
        Shaded(
            cr,
            [](cairo_t* k) {
                cairo_move_to(k, 70, 60);
                cairo_curve_to(k, 250, 30, 510, 30, 690, 60);
                cairo_line_to(k, 690, 150);
                cairo_curve_to(k, 510, 120, 250, 120, 70, 150);
                cairo_close_path(k);
            },
            pal::kPink, L(44));
        Outline(
            cr,
            [](cairo_t* k) {
                // Follows the band's bowed top edge about 14 inside it: the edge's middle is at
                // 0.25 * 60 + 0.75 * 30 = 37.5 and this line passes through 52.
                Curve(k, {{96, 74}, {380, 52}, {664, 74}});
            },
            Alpha(pal::kWhite, 0.8), 5);
        Outline(
            cr,
            [](cairo_t* k) {
                Curve(k, {{96, 136}, {380, 114}, {664, 136}});
            },
            Alpha(pal::kWhite, 0.8), 5);
        for (int i = 0; i < 5; ++i) {
            // A parabola lifts the row to match the band: y is 95 at the ends, 86 next to them and
            // 83 in the middle. Even positions are stars, with the middle one larger, and odd
            // positions are hearts.
            double x = 170 + i * 105, y = 95 - 12 * (1 - (i - 2) * (i - 2) / 4.0);
            if (i % 2 == 0)
                Shaded(
                    cr, [=](cairo_t* k) { Star(k, x, y, i == 2 ? 38 : 30, i == 2 ? 16 : 13); }, pal::kGold,
                    L(34));
            else
                Shaded(
                    cr, [=](cairo_t* k) { Heart(k, x, y, 46); }, pal::kWhite, L(30));
        }
        Fill(
            cr, [](cairo_t* k) { Sparkle(k, 120, 40, 20); }, pal::kWhite);
        Fill(
            cr, [](cairo_t* k) { Sparkle(k, 640, 170, 16); }, pal::kWhite);
    });
    Add("ui/gift_glam", 520, 520, [](cairo_t* cr) {
        Glow(cr, 260, 270, 250, Alpha(Hex(0xfff0b8), 0.9));
        GiftBox(cr, 260, 290, 330, Hex(0xa66cf0), pal::kGold);
        // Gold polka dots and glitter.
        Rng r(4);
        for (int i = 0; i < 10; ++i) {
            double x = r.R(150, 370), y = r.R(300, 440);
            // Keeps dot centres out of the middle strip between x = 226 and 294. A skipped dot has
            // used two random numbers but none for a radius, so changing this limit also moves the
            // dots that come after it.
            if (std::abs(x - 260) < 34) continue;
            // The radius is drawn inside the path callback, so the later dots depend on how often
            // Fill runs it.
            Fill(
                cr, [&](cairo_t* k) { Circle(k, x, y, r.R(6, 11)); }, Alpha(Hex(0xffe48a), 0.85));
        }
        Fill(
            cr,
            [](cairo_t* k) {
                Sparkle(k, 90, 180, 34);
                Sparkle(k, 440, 140, 26);
                Sparkle(k, 430, 420, 30);
                Sparkle(k, 110, 440, 18);
            },
            pal::kWhite);
        // Outlines the three larger sparkles; the smallest one, at (110, 440), has only its white
        // fill.
        Outline(
            cr,
            [](cairo_t* k) {
                Sparkle(k, 90, 180, 34);
                Sparkle(k, 440, 140, 26);
                Sparkle(k, 430, 420, 30);
            },
            Hex(0xffd25a), 4);
    });
    Add("ui/offer_badge", 260, 260, [](cairo_t* cr) {
        // Starburst sticker for the special-offer panel.
        Shaded(
            cr, [](cairo_t* k) { Star(k, 130, 130, 118, 96, 16, 0); }, Hex(0xff5d7a), L(220));
        Outline(
            cr, [](cairo_t* k) { Circle(k, 130, 130, 80); }, Alpha(pal::kWhite, 0.8), 5);
        Fill(
            cr, [](cairo_t* k) { Heart(k, 130, 132, 80); }, pal::kWhite);
    });
}

void ChristmasPieces() {
    Add("ui/noel_event_button", 210, 220, [](cairo_t* cr) {
        Col c = Hex(0xe8475c);
        double cx = 105, cy = 110, r = 82;
        Shadow(
            cr, [&](cairo_t* k) { Circle(k, cx, cy + 10, r); }, 0, 6, 12, Alpha(pal::kPlum, 0.3));
        Fill(
            cr, [&](cairo_t* k) { Circle(k, cx, cy + 11, r); }, Dark(c, 0.3));
        Shaded(
            cr, [&](cairo_t* k) { Circle(k, cx, cy, r); }, c, Look{0, 8, 5, 0.5, 0.13, 0.4});
        GiftBox(cr, cx, cy + 14, 92, Hex(0x3aa865), pal::kGold);
        // Snow cap and a holly sprig.
        Fill(
            cr,
            [&](cairo_t* k) {
                // Starts and ends on the disc's rim: 0.95 and 0.3 of r give a distance of about
                // 0.996 r. The way back is five scallops of 0.38 r, exactly the 1.9 r width, so a
                // change to the count needs a new step.
                cairo_move_to(k, cx - r * 0.95, cy - r * 0.3);
                cairo_curve_to(k, cx - r * 0.9, cy - r * 1.2, cx + r * 0.9, cy - r * 1.2, cx + r * 0.95,
                               cy - r * 0.3);
                for (int b = 0; b < 5; ++b) {
                    double x0 = cx + r * 0.95 - b * r * 0.38, x1 = x0 - r * 0.38;
                    cairo_curve_to(k, x0, cy - r * 0.05, x1, cy - r * 0.05, x1, cy - r * 0.3);
                }
                cairo_close_path(k);
            },
            pal::kWhite);
        for (int side : {-1, 1})
            Shaded(
                cr, [&](cairo_t* k) { Ellipse(k, cx + 50 + side * 18, cy - 70, 18, 9); }, pal::kXmasGreen,
                L(30));
        // The berry comes after the two leaves to cover the spot where they meet.
        Shaded(
            cr, [&](cairo_t* k) { Circle(k, cx + 50, cy - 64, 9); }, pal::kRed, L(20));
    });
    Add("ui/noel_bar_frame", 760, 110, [](cairo_t* cr) {
        Shadow(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 720, 70, 35); }, 0, 6, 12, Alpha(pal::kPlum, 0.3));
        Shaded(
            cr, [](cairo_t* k) { RoundRect(k, 20, 20, 720, 70, 35); }, pal::kWhite,
            Look{6, 0, 5, 0.5, 0.06, 0.22});
        // This groove is 690 x 40 with radius 20, the same as ui/noel_bar_fill, so a change to one
        // must be made to both. Its inset of 15 also matches the step from radius 35 to 20.
        Fill(
            cr, [](cairo_t* k) { RoundRect(k, 35, 35, 690, 40, 20); }, Hex(0xdfe9f7));
    });
    Add("ui/noel_bar_fill", 690, 40, [](cairo_t* cr) {
        cairo_save(cr);
        // The clip gives the bar its rounded ends and cuts off the stripes, which start and finish
        // beyond the canvas.
        RoundRect(cr, 0, 0, 690, 40, 20);
        cairo_clip(cr);
        Set(cr, pal::kRed);
        cairo_paint(cr);
        // Each stripe is 24 wide, leans 28 to the right and repeats every 52, leaving red gaps of
        // 28. Starting at -40 puts the first stripe's top across the left edge, from -12 to 12.
        for (double x = -40; x < 730; x += 52)
            Fill(
                cr,
                [&](cairo_t* k) {
                    Poly(k, {{x, 40}, {x + 24, 40}, {x + 52, 0}, {x + 28, 0}});
                },
                pal::kWhite);
        Fill(
            cr, [](cairo_t* k) { RoundRect(k, 10, 5, 670, 10, 5); }, Alpha(pal::kWhite, 0.5));
        Fill(
            cr, [](cairo_t* k) { cairo_rectangle(k, 0, 30, 690, 10); }, Alpha(Hex(0x7a1a2a), 0.2));
        cairo_restore(cr);
    });
    // i is captured by value because the callback runs after this loop has ended. Names count from
    // 1, while the card index counts from 0.
    for (int i = 0; i < 5; ++i)
        Add("ui/noel_card_" + std::to_string(i + 1), 260, 350,
            [i](cairo_t* cr) { ChristmasCard(cr, i, false); });
    Add("ui/noel_card_active", 260, 350, [](cairo_t* cr) { ChristmasCard(cr, 0, true); });
    Add("ui/noel_segment_off", 90, 90, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 45, 45, 36); }, Hex(0xd8dde8), L(70));
        SnowFlake(cr, 45, 45, 24, pal::kWhite, 5);
    });
    // Has the same disc and flake geometry as the off state. The glow extends past the disc, so
    // this image trims to a larger size.
    Add("ui/noel_segment_on", 90, 90, [](cairo_t* cr) {
        Glow(cr, 45, 45, 45, Alpha(Hex(0xfff2a0), 0.9));
        Shaded(
            cr, [](cairo_t* k) { Circle(k, 45, 45, 36); }, Hex(0x58b8e8), L(70));
        SnowFlake(cr, 45, 45, 24, pal::kWhite, 5);
    });
    Add("ui/snowflake", 110, 110, [](cairo_t* cr) {
        // The blue flake has lines of 16 and the white one over it lines of 8, which leaves a rim
        // of about 4 on either side.
        SnowFlake(cr, 55, 55, 46, Hex(0x7fb8e8), 16);
        SnowFlake(cr, 55, 55, 46, pal::kWhite, 8);
    });
    Add("ui/noel_popup_board", 980, 1290, [](cairo_t* cr) {
        Board(cr, 40, 60, 900, 1200, Hex(0xe8475c), Hex(0xfffaf4));
        // Snow along the top edge and holly at the corners.
        Fill(
            cr,
            [](cairo_t* k) {
                // The snow rises above the board's top edge at y = 60 and returns from right to
                // left in ten scallops of 86, covering the 860 from x = 920 to 60 exactly. Odd
                // scallops have control points 26 higher, so their dips are shallower.
                cairo_move_to(k, 60, 110);
                cairo_curve_to(k, 60, 40, 120, 40, 160, 50);
                cairo_line_to(k, 820, 50);
                cairo_curve_to(k, 860, 40, 920, 40, 920, 110);
                for (int b = 0; b < 10; ++b) {
                    double x0 = 920 - b * 86, x1 = x0 - 86;
                    cairo_curve_to(k, x0 - 10, 150 - (b % 2) * 26, x1 + 10, 150 - (b % 2) * 26, x1, 110);
                }
                cairo_close_path(k);
            },
            pal::kWhite);
        // The sprigs sit 50 in from the board's sides at 40 and 940. Leaves come before berries,
        // and the middle berry is raised by 12.
        for (double x : {90.0, 890.0}) {
            for (int side : {-1, 1})
                Shaded(
                    cr, [&](cairo_t* k) { Ellipse(k, x + side * 30, 70, 32, 15); }, pal::kXmasGreen, L(50));
            for (int b = 0; b < 3; ++b)
                Shaded(
                    cr, [&](cairo_t* k) { Circle(k, x - 12 + b * 12, 80 - (b % 2) * 12, 12); }, pal::kRed,
                    L(24));
        }
    });
}

void ParticlePieces() {
    Add("ui/fx_sparkle", 64, 64, [](cairo_t* cr) {
        // The glow goes under the twinkle so that its points stay crisp.
        Glow(cr, 32, 32, 30, Alpha(pal::kWhite, 0.7));
        Fill(
            cr, [](cairo_t* k) { Sparkle(k, 32, 32, 28); }, pal::kWhite);
    });
    Add("ui/fx_bubble", 64, 64, [](cairo_t* cr) {
        // The low alpha lets the scene show through the bubble; the rim and the glint carry its
        // shape.
        Fill(
            cr, [](cairo_t* k) { Circle(k, 32, 32, 28); }, Alpha(Hex(0xcfeaff), 0.35));
        Outline(
            cr, [](cairo_t* k) { Circle(k, 32, 32, 28); }, Alpha(pal::kWhite, 0.9), 3);
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 22, 20, 8, 5); }, Alpha(pal::kWhite, 0.9));
    });
    Add("ui/fx_coin", 56, 56, [](cairo_t* cr) { CoinDisc(cr, 28, 27, 23); });
    Add("ui/fx_snowflake", 56, 56, [](cairo_t* cr) { SnowFlake(cr, 28, 28, 24, pal::kWhite, 5); });
    Add("ui/fx_heart", 56, 52, [](cairo_t* cr) {
        Shaded(
            cr, [](cairo_t* k) { Heart(k, 28, 26, 46); }, Hex(0xff7fac), L(46));
    });
    // A soft puff of cloud where a picked piece lands on the character.
    Add("ui/fx_poof", 72, 64, [](cairo_t* cr) {
        Glow(cr, 36, 32, 32, Alpha(pal::kWhite, 0.5));
        Fill(
            cr, [](cairo_t* k) { Fluffy(k, 36, 34, 24, 20, 7, 9); }, Alpha(pal::kWhite, 0.92));
        Fill(
            cr, [](cairo_t* k) { Ellipse(k, 28, 26, 9, 6); }, Alpha(pal::kPinkLight, 0.7));
    });
    const Col conf[] = {Hex(0xff7fb3), Hex(0x62c8f0), Hex(0xffc83d), Hex(0x7fd191), Hex(0xb58cf2)};
    for (int i = 0; i < 5; ++i)
        Add("ui/fx_confetti_" + std::to_string(i + 1), 48, 48,
            [i, conf](cairo_t* cr) { Confetti(cr, conf[i], i % 3); });
}

}  // namespace

// Appends to out in registration order and draws nothing. The shared gOut means two calls must not
// overlap, and clearing it at the end avoids keeping a pointer to a list that may no longer exist.
void AddPopups(std::vector<SpriteDef>& out) {
    gOut = &out;
    PopupPieces();
    ChristmasPieces();
    ParticlePieces();
    gOut = nullptr;
}

}  // namespace ui
