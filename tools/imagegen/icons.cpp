// The six carousel icons, 64 x 64: a pictogram on a white or pale gray-blue
// ground inside a one-pixel dark red border. The carousel draws each icon
// about 45 x 58 screen pixels (61 x 78 when selected), so the pictograms
// are drawn bold and a little wide.
#include <math.h>

#include "pictures.h"

namespace {

const RGB kWhiteGround = {255, 255, 255};
const RGB kPaleGround = {236, 239, 244};
const RGB kBorder = {192, 0, 0};

void Ground(Canvas &c, RGB ground)
{
    c.Fill(ground);
}

void RoundStrokes(cairo_t *cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Written last, pixel by pixel, so that no antialiased edge softens it.
void Border(Canvas &c)
{
    for (int k = 0; k < 64; k++) {
        c.Set(k, 0, kBorder);
        c.Set(k, 63, kBorder);
        c.Set(0, k, kBorder);
        c.Set(63, k, kBorder);
    }
}

// A soft contact shadow on the ground under an object.
void FloorShadow(cairo_t *cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    SetRadial(cr, 0, 0, 0, 0, 0, 1, {{0, 0x000000, alpha}, {1, 0x000000, 0}});
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A drop shadow of the current path, offset and blurred by stacking
// widening strokes of low opacity.
void DropShadow(cairo_t *cr, double dx, double dy, double alpha, double blur)
{
    cairo_path_t *path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    for (int i = 4; i >= 1; i--) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        SetHex(cr, 0x000000, alpha / 4);
        cairo_set_line_width(cr, blur * i / 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

// A glass lens: dark rim, deep blue glass, a violet coating sheen and two
// highlights.
void LensGlass(cairo_t *cr, double x, double y, double r)
{
    Circle(cr, x, y, r);
    SetRadial(cr, x - r * 0.3, y - r * 0.35, r * 0.05, x, y, r,
              {{0, 0x6fa8ff, 1}, {0.35, 0x1d4fa8, 1}, {0.8, 0x0a1a45, 1}, {1, 0x02040c, 1}});
    cairo_fill(cr);
    Circle(cr, x + r * 0.15, y + r * 0.2, r * 0.55);
    SetRadial(cr, x + r * 0.3, y + r * 0.35, 0, x + r * 0.15, y + r * 0.2, r * 0.55,
              {{0, 0xb070ff, 0.45}, {1, 0x5030c0, 0}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.72, M_PI * 1.05, M_PI * 1.45);
    cairo_set_line_width(cr, r * 0.16);
    SetHex(cr, 0xffffff, 0.75);
    cairo_stroke(cr);
    Circle(cr, x + r * 0.38, y + r * 0.4, r * 0.1);
    SetHex(cr, 0xffffff, 0.6);
    cairo_fill(cr);
}

}  // namespace

// A silver-and-black photo camera, three-quarter view from the front left.
void DrawIconCamera(cairo_t *cr)
{
    cairo_save(cr);
    RoundStrokes(cr);
    FloorShadow(cr, 33, 53, 26, 4.5, 0.35);

    // The left side face, seen at a steep angle.
    Polygon(cr, {6, 22, 13, 19, 13, 50, 6, 46});
    SetLinear(cr, 6, 0, 13, 0, {{0, 0x55585e, 1}, {1, 0x8a8e96, 1}});
    cairo_fill(cr);
    Polygon(cr, {6, 30, 13, 28, 13, 50, 6, 46});
    SetHex(cr, 0x15161a);
    cairo_fill(cr);

    // Top plate with the prism hump, the dial and the shutter button.
    Polygon(cr, {25, 19, 29, 10, 41, 10, 45, 19});
    SetLinear(cr, 0, 10, 0, 19, {{0, 0x3a3d44, 1}, {1, 0x0e0f12, 1}});
    cairo_fill(cr);
    Polygon(cr, {29.5, 11.5, 40.5, 11.5, 41.5, 14, 28.5, 14});
    SetHex(cr, 0x6a6f79, 0.8);
    cairo_fill(cr);
    RoundRect(cr, 46, 14, 7, 5, 1.5);
    SetLinear(cr, 0, 14, 0, 19, {{0, 0xf4f5f7, 1}, {1, 0x8b9098, 1}});
    cairo_fill(cr);
    RoundRect(cr, 15, 15, 8, 4, 1.2);
    SetLinear(cr, 0, 15, 0, 19, {{0, 0xd9dce1, 1}, {1, 0x6c717a, 1}});
    cairo_fill(cr);

    // Body: a silver top half, black leatherette below.
    RoundRect(cr, 13, 19, 46, 31, 3.5);
    SetLinear(cr, 0, 19, 0, 50,
              {{0, 0xfbfcfd, 1}, {0.18, 0xd3d7dd, 1}, {0.3, 0xa9aeb6, 1}, {0.31, 0x23252a, 1},
               {1, 0x0b0c0e, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x2a2c31);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    Rng grain(31);
    for (int i = 0; i < 160; i++) {
        double x = grain.Range(14, 58), y = grain.Range(30, 49);
        SetHex(cr, 0x50535a, grain.Range(0.2, 0.5));
        cairo_rectangle(cr, x, y, 0.8, 0.8);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 14, 20.2);
    cairo_line_to(cr, 58, 20.2);
    SetHex(cr, 0xffffff, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // Flash and viewfinder windows, a red badge.
    RoundRect(cr, 16, 21.5, 9, 5, 1);
    SetLinear(cr, 0, 21.5, 0, 26.5, {{0, 0xffffff, 1}, {1, 0xc9ced8, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x60646c);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    for (double x = 18; x < 25; x += 2) {
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x, 26);
    }
    SetHex(cr, 0x9aa0ab, 0.8);
    cairo_stroke(cr);
    RoundRect(cr, 47, 21.5, 8, 4.5, 1);
    SetLinear(cr, 47, 21.5, 55, 26, {{0, 0x3b5a8c, 1}, {1, 0x0c1424, 1}});
    cairo_fill(cr);
    Circle(cr, 53, 29, 1.4);
    SetHex(cr, 0xe0201a);
    cairo_fill(cr);

    // The lens: silver barrel rings around dark glass.
    const double lx = 35, ly = 36;
    Circle(cr, lx, ly, 14.5);
    SetHex(cr, 0x000000, 0.35);
    cairo_fill(cr);
    Circle(cr, lx, ly, 13.5);
    SetLinear(cr, lx - 13, ly - 13, lx + 13, ly + 13,
              {{0, 0xffffff, 1}, {0.45, 0xaeb3bb, 1}, {1, 0x50545c, 1}});
    cairo_fill(cr);
    Circle(cr, lx, ly, 11.3);
    SetHex(cr, 0x101114);
    cairo_fill(cr);
    for (int k = 0; k < 24; k++) {
        double a = k * M_PI / 12;
        cairo_move_to(cr, lx + 10.2 * cos(a), ly + 10.2 * sin(a));
        cairo_line_to(cr, lx + 11.2 * cos(a), ly + 11.2 * sin(a));
    }
    SetHex(cr, 0x4a4d55);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    Circle(cr, lx, ly, 9.6);
    SetLinear(cr, lx + 9, ly + 9, lx - 9, ly - 9, {{0, 0xe9ecf0, 1}, {1, 0x5b6069, 1}});
    cairo_fill(cr);
    LensGlass(cr, lx, ly, 8.2);
    cairo_restore(cr);
}

void PaintIconCamera(Canvas &c)
{
    Ground(c, kWhiteGround);
    DrawIconCamera(c.Cr());
    Border(c);
}

// A framed landscape, tilted, in a pale frame.
void DrawIconPicture(cairo_t *cr)
{
    cairo_save(cr);
    RoundStrokes(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, -0.2);

    RoundRect(cr, -25, -20, 50, 40, 1.5);
    DropShadow(cr, 2.2, 2.8, 0.28, 2.2);
    SetLinear(cr, -25, -20, 25, 20, {{0, 0xfffdf6, 1}, {0.5, 0xf1e6cf, 1}, {1, 0xd2c2a0, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x9b8a68);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Inner bevel: lit from the top left, so the lower and right inner
    // edges catch the light.
    Polygon(cr, {-20, -15, 20, -15, 20, 15, -20, 15});
    SetHex(cr, 0xa8966f);
    cairo_fill(cr);
    Polygon(cr, {-19, -14, 20, -15, 20, 15, -20, 15});
    SetHex(cr, 0xfff8e6);
    cairo_fill(cr);

    // The picture.
    cairo_save(cr);
    cairo_rectangle(cr, -19, -14, 38, 28);
    cairo_clip(cr);
    SetLinear(cr, 0, -14, 0, 8, {{0, 0x2f7fe0, 1}, {1, 0xa9d6ff, 1}});
    cairo_paint(cr);
    Circle(cr, 11, -8, 3.2);
    SetRadial(cr, 11, -8, 0, 11, -8, 6, {{0, 0xfff6b0, 1}, {0.5, 0xffd84a, 1}, {1, 0xffd84a, 0}});
    cairo_new_path(cr);
    Circle(cr, 11, -8, 6);
    cairo_fill(cr);
    // Cloud.
    cairo_new_path(cr);
    Circle(cr, -9, -6, 3.6);
    Circle(cr, -5, -8, 4.4);
    Circle(cr, -1, -6, 3.4);
    cairo_rectangle(cr, -9, -6, 8, 3.4);
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -2.6);
    cairo_line_to(cr, 2, -2.6);
    SetHex(cr, 0xc6dcf2);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Hills, far to near.
    cairo_move_to(cr, -20, 4);
    cairo_curve_to(cr, -10, -4, 0, -1, 6, 3);
    cairo_curve_to(cr, 11, 0, 16, -3, 20, -1);
    cairo_line_to(cr, 20, 15);
    cairo_line_to(cr, -20, 15);
    cairo_close_path(cr);
    SetLinear(cr, 0, -4, 0, 12, {{0, 0x7cc25a, 1}, {1, 0x3f8a36, 1}});
    cairo_fill(cr);
    cairo_move_to(cr, -20, 10);
    cairo_curve_to(cr, -8, 2, 6, 4, 20, 9);
    cairo_line_to(cr, 20, 15);
    cairo_line_to(cr, -20, 15);
    cairo_close_path(cr);
    SetLinear(cr, 0, 3, 0, 15, {{0, 0x5aa83c, 1}, {1, 0x23641f, 1}});
    cairo_fill(cr);
    // A path winding down the near hill, widening towards the viewer.
    cairo_move_to(cr, 2.6, 5.2);
    cairo_curve_to(cr, -0.5, 8, 7, 10.5, 1.5, 15);
    cairo_line_to(cr, 6.5, 15);
    cairo_curve_to(cr, 10, 10, 1.5, 8, 3.4, 5.2);
    cairo_close_path(cr);
    SetLinear(cr, 0, 5, 0, 15, {{0, 0xd8c890, 0.8}, {1, 0xf3e6b8, 1}});
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void PaintIconPicture(Canvas &c)
{
    Ground(c, kPaleGround);
    DrawIconPicture(c.Cr());
    Border(c);
}

// A clapperboard: cyan body with a red digital read-out, and a striped,
// coloured stick raised on its hinge.
void DrawIconClapper(cairo_t *cr)
{
    cairo_save(cr);
    RoundStrokes(cr);
    FloorShadow(cr, 33, 58, 25, 3, 0.3);

    // Body.
    RoundRect(cr, 8, 30, 49, 27, 3);
    SetLinear(cr, 0, 30, 0, 57, {{0, 0x7fe8fb, 1}, {0.5, 0x1fb9da, 1}, {1, 0x0a7fa2, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x075a75);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 31.5);
    cairo_line_to(cr, 55, 31.5);
    SetHex(cr, 0xdffaff, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // The read-out: seven-segment digits "12:45".
    RoundRect(cr, 13, 37, 39, 14, 2);
    SetLinear(cr, 0, 37, 0, 51, {{0, 0x23070a, 1}, {1, 0x0a0204, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x05445a);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    static const unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    auto digit = [&](double x, double y, int d) {
        const double w = 5, h = 4.2;
        // a b c d e f g: top, upper right, lower right, bottom, lower left,
        // upper left, middle.
        const double seg[7][4] = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, w, 2 * h},
                                  {0, 2 * h, w, 2 * h}, {0, h, 0, 2 * h}, {0, 0, 0, h},
                                  {0, h, w, h}};
        for (int s = 0; s < 7; s++) {
            bool on = kSegments[d] >> s & 1;
            double sk = 0.25;  // italic slant
            cairo_move_to(cr, x + seg[s][0] - sk * seg[s][1], y + seg[s][1]);
            cairo_line_to(cr, x + seg[s][2] - sk * seg[s][3], y + seg[s][3]);
            SetHex(cr, on ? 0xff2a1c : 0x3a0d0e);
            cairo_set_line_width(cr, on ? 1.4 : 1.2);
            cairo_stroke(cr);
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    digit(17.5, 39.8, 1);
    digit(24.5, 39.8, 2);
    Circle(cr, 31.4, 42, 0.8);
    Circle(cr, 30.8, 46.4, 0.8);
    SetHex(cr, 0xff2a1c);
    cairo_fill(cr);
    digit(35, 39.8, 4);
    digit(42, 39.8, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The glow of the lit segments on the glass.
    RoundRect(cr, 13, 37, 39, 14, 2);
    SetLinear(cr, 0, 37, 0, 44, {{0, 0xffffff, 0.18}, {1, 0xffffff, 0}});
    cairo_fill(cr);

    // Fixed bar on top of the body, then the raised stick on its hinge.
    auto stripes = [&](double len, double h, const std::vector<uint32_t> &colours) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, len, h);
        cairo_clip(cr);
        SetHex(cr, 0x161616);
        cairo_paint(cr);
        int i = 0;
        for (double s = -h; s < len; s += 7, i++) {
            Polygon(cr, {s, h, s + h, 0, s + h + 3.5, 0, s + 3.5, h});
            SetHex(cr, colours[i % colours.size()]);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_rectangle(cr, 0, 0, len, h);
        SetHex(cr, 0x000000);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 8, 23);
    stripes(49, 7, {0xffffff});
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 9.5, 22.5);
    cairo_rotate(cr, -0.3);
    cairo_translate(cr, -1.5, -7);
    cairo_rectangle(cr, 0, 0, 48, 7);
    DropShadow(cr, 0.8, 1.6, 0.3, 1.2);
    stripes(48, 7, {0xff3b30, 0xffcc00, 0x34c759, 0x1e88ff, 0xffffff});
    cairo_restore(cr);
    // The hinge.
    Circle(cr, 9.5, 23, 2.6);
    SetRadial(cr, 8.8, 22.2, 0.2, 9.5, 23, 2.6, {{0, 0xffffff, 1}, {1, 0x6e737c, 1}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintIconClapper(Canvas &c)
{
    Ground(c, kWhiteGround);
    DrawIconClapper(c.Cr());
    Border(c);
}

// A dark film camera with two reels and a large lens, on a tripod.
void DrawIconFilmCamera(cairo_t *cr)
{
    cairo_save(cr);
    RoundStrokes(cr);
    FloorShadow(cr, 31, 59, 22, 2.5, 0.3);

    // Tripod: three legs and a centre column.
    cairo_set_line_width(cr, 2.2);
    SetLinear(cr, 0, 40, 0, 60, {{0, 0x2b2d33, 1}, {1, 0x53575f, 1}});
    cairo_move_to(cr, 28, 43);
    cairo_line_to(cr, 13, 58.5);
    cairo_move_to(cr, 30, 43);
    cairo_line_to(cr, 46, 58.5);
    cairo_move_to(cr, 29, 43);
    cairo_line_to(cr, 30, 60);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 20, 51);
    cairo_line_to(cr, 39, 51);
    SetHex(cr, 0x5d616a);
    cairo_stroke(cr);
    RoundRect(cr, 23, 40, 12, 4, 1);
    SetHex(cr, 0x202227);
    cairo_fill(cr);

    // Reels, behind the body's top edge.
    auto reel = [&](double x, double y, double r) {
        Circle(cr, x, y, r);
        SetRadial(cr, x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r,
                  {{0, 0x6b707a, 1}, {0.7, 0x2a2d33, 1}, {1, 0x121317, 1}});
        cairo_fill_preserve(cr);
        SetHex(cr, 0x08090b);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        for (int k = 0; k < 5; k++) {
            double a = k * 2 * M_PI / 5 - 0.3;
            Circle(cr, x + r * 0.55 * cos(a), y + r * 0.55 * sin(a), r * 0.22);
        }
        SetHex(cr, 0xffffff);
        cairo_fill(cr);
        Circle(cr, x, y, r * 0.2);
        SetHex(cr, 0xc9cdd4);
        cairo_fill(cr);
    };
    reel(17, 16, 9.5);
    reel(35, 15, 8);

    // Body.
    RoundRect(cr, 7, 23, 34, 19, 2.5);
    SetLinear(cr, 0, 23, 0, 42, {{0, 0x5a5f69, 1}, {0.15, 0x3a3e46, 1}, {1, 0x111216, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x050506);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 9, 24.3);
    cairo_line_to(cr, 39, 24.3);
    SetHex(cr, 0xaab0bb, 0.8);
    cairo_stroke(cr);
    RoundRect(cr, 11, 28, 9, 6, 1);
    SetHex(cr, 0x1c1e23);
    cairo_fill_preserve(cr);
    SetHex(cr, 0x7a808b);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    Circle(cr, 15.5, 37.5, 1.2);
    SetHex(cr, 0xe3261e);
    cairo_fill(cr);

    // The lens: a flaring hood ending in a big glass.
    Polygon(cr, {40, 27, 50, 22, 50, 43, 40, 38});
    SetLinear(cr, 0, 22, 0, 43, {{0, 0x6c717b, 1}, {0.4, 0x2b2e35, 1}, {1, 0x0c0d10, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x050506);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 51, 32.5);
    cairo_scale(cr, 0.45, 1);
    Circle(cr, 0, 0, 11.5);
    SetLinear(cr, 0, -11, 0, 11, {{0, 0xdfe3e8, 1}, {1, 0x4b4f57, 1}});
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 51.5, 32.5);
    cairo_scale(cr, 0.42, 1);
    LensGlass(cr, 0, 0, 9.5);
    cairo_restore(cr);
    cairo_restore(cr);
}

void PaintIconFilmCamera(Canvas &c)
{
    Ground(c, kWhiteGround);
    DrawIconFilmCamera(c.Cr());
    Border(c);
}

// A black music player, tilted, with a blue screen above its round wheel.
void DrawIconPlayer(cairo_t *cr)
{
    cairo_save(cr);
    RoundStrokes(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, 0.26);

    RoundRect(cr, -14, -25, 28, 50, 5);
    DropShadow(cr, 2.5, 2.5, 0.3, 2.2);
    SetLinear(cr, -14, -25, 14, 25, {{0, 0x5b5f68, 1}, {0.12, 0x25272c, 1}, {1, 0x040405, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x000000);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Glossy rim.
    RoundRect(cr, -12.8, -23.8, 25.6, 47.6, 4);
    SetLinear(cr, -13, 0, 13, 0, {{0, 0xffffff, 0.35}, {0.2, 0xffffff, 0}, {1, 0xffffff, 0.08}});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // The screen: a track bar and a level meter.
    RoundRect(cr, -10, -20, 20, 16, 1.5);
    SetLinear(cr, 0, -20, 0, -4, {{0, 0x8fd2ff, 1}, {0.5, 0x2a8cf0, 1}, {1, 0x0b3f9e, 1}});
    cairo_fill(cr);
    static const double kLevels[] = {4, 7, 5, 9, 6, 8, 3};
    for (int i = 0; i < 7; i++) {
        cairo_rectangle(cr, -8 + 2.4 * i, -6 - kLevels[i], 1.6, kLevels[i]);
    }
    SetHex(cr, 0xe8f6ff, 0.9);
    cairo_fill(cr);
    cairo_rectangle(cr, -8, -18.5, 16, 1.2);
    SetHex(cr, 0xe8f6ff, 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, -8, -18.5, 7, 1.2);
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
    Polygon(cr, {-10, -20, 10, -20, 10, -14, -10, -11});
    SetHex(cr, 0xffffff, 0.15);
    cairo_fill(cr);

    // The wheel and its centre button.
    Circle(cr, 0, 11, 9.5);
    SetLinear(cr, -8, 2, 8, 20, {{0, 0xe9ecf1, 1}, {1, 0x8e949e, 1}});
    cairo_fill(cr);
    Circle(cr, 0, 11, 3.6);
    SetLinear(cr, 0, 7, 0, 15, {{0, 0x3a3d44, 1}, {1, 0x101114, 1}});
    cairo_fill(cr);
    SetHex(cr, 0x3d4048);
    cairo_rectangle(cr, -1.6, 3.2, 3.2, 0.9);  // menu
    Polygon(cr, {0, 16.6, 1.5, 18.5, -1.5, 18.5});  // play
    Polygon(cr, {-7.6, 11, -5.8, 9.8, -5.8, 12.2});  // back
    Polygon(cr, {7.6, 11, 5.8, 9.8, 5.8, 12.2});     // forward
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintIconPlayer(Canvas &c)
{
    Ground(c, kPaleGround);
    DrawIconPlayer(c.Cr());
    Border(c);
}

// A blue, black and white spaceship banking up to the right, engines
// flaring yellow.
void DrawIconShip(cairo_t *cr)
{
    cairo_save(cr);
    RoundStrokes(cr);
    cairo_translate(cr, 31, 34);
    cairo_rotate(cr, -0.72);  // nose up and to the right

    // Exhaust flares behind the two engines: a wide glow, then a hot core.
    for (double y : {-6.0, 6.0}) {
        cairo_save(cr);
        cairo_translate(cr, -20, y);
        cairo_scale(cr, 1, 0.42);
        SetRadial(cr, 0, 0, 0, 0, 0, 15,
                  {{0, 0xfff8c0, 1}, {0.3, 0xffd21e, 0.9}, {0.7, 0xff9a00, 0.45}, {1, 0xff6a00, 0}});
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, -8, -7, -15, -2, -17, 0);
        cairo_curve_to(cr, -15, 2, -8, 7, 0, 8);
        cairo_close_path(cr);
        cairo_fill(cr);
        SetRadial(cr, 0, 0, 0, 0, 0, 8, {{0, 0xffffff, 1}, {0.5, 0xfff27a, 0.9}, {1, 0xffd21e, 0}});
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -4.5);
        cairo_curve_to(cr, -4, -4, -8, -1, -9, 0);
        cairo_curve_to(cr, -8, 1, -4, 4, 0, 4.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Swept wings, blue with a white leading stripe.
    auto wing = [&](double s) {
        Polygon(cr, {2, 3 * s, -14, 22 * s, -19, 22 * s, -13, 4 * s});
        SetLinear(cr, 0, 3 * s, 0, 22 * s, {{0, 0x2d7bf0, 1}, {1, 0x0a2f8a, 1}});
        cairo_fill_preserve(cr);
        SetHex(cr, 0x061333);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 4.5 * s);
        cairo_line_to(cr, -14.5, 20.5 * s);
        SetHex(cr, 0xffffff);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        Polygon(cr, {-14, 22 * s, -19, 22 * s, -18, 18 * s, -14.5, 18 * s});
        SetHex(cr, 0x0d0e12);
        cairo_fill(cr);
    };
    wing(1);
    wing(-1);

    // Engines.
    for (double y : {-6.0, 6.0}) {
        RoundRect(cr, -20, y - 3, 14, 6, 2);
        SetLinear(cr, 0, y - 3, 0, y + 3, {{0, 0x6c717b, 1}, {0.5, 0x23262c, 1}, {1, 0x0a0b0d, 1}});
        cairo_fill(cr);
        cairo_rectangle(cr, -21, y - 2.4, 2, 4.8);
        SetHex(cr, 0xffe27a);
        cairo_fill(cr);
    }

    // Canards near the nose.
    for (double sgn : {1.0, -1.0}) {
        Polygon(cr, {14, 2.5 * sgn, 8, 8.5 * sgn, 5.5, 8.5 * sgn, 7, 2.5 * sgn});
        SetHex(cr, 0x12161f);
        cairo_fill(cr);
    }

    // Fuselage, white with a blue spine, and the black canopy.
    cairo_move_to(cr, 26, 0);
    cairo_curve_to(cr, 18, -3.5, 4, -6, -16, -5);
    cairo_line_to(cr, -18, 0);
    cairo_line_to(cr, -16, 5);
    cairo_curve_to(cr, 4, 6, 18, 3.5, 26, 0);
    cairo_close_path(cr);
    SetLinear(cr, 0, -6, 0, 6, {{0, 0xffffff, 1}, {0.55, 0xdde3ec, 1}, {1, 0x8a94a6, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x1b2130);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, -0.6);
    cairo_curve_to(cr, 10, -3, 0, -3.5, -16, -2.5);
    SetHex(cr, 0x1f66e0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 15, 0.2);
    cairo_curve_to(cr, 11, -3.6, 4, -3.8, 1, -2.5);
    cairo_curve_to(cr, 0, 0, 1, 1.8, 4, 2.2);
    cairo_curve_to(cr, 8, 2.4, 12, 1.8, 15, 0.2);
    cairo_close_path(cr);
    SetLinear(cr, 0, -3.6, 0, 2.4, {{0, 0x3b4150, 1}, {0.4, 0x0b0c10, 1}, {1, 0x000000, 1}});
    cairo_fill(cr);
    cairo_move_to(cr, 12, -1.5);
    cairo_curve_to(cr, 9, -2.8, 5, -2.8, 3, -1.8);
    SetHex(cr, 0xffffff, 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintIconShip(Canvas &c)
{
    Ground(c, kWhiteGround);
    DrawIconShip(c.Cr());
    Border(c);
}
