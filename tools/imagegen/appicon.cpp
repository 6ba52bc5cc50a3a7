// The application icon: a handset showing the menu as the demo draws it,
// the icon column on the metal frame at the left, the selected item's model
// in the window and the title strip along the bottom. Drawn in a 64-unit
// square that the caller scales, so the same paths serve every PNG size and
// the SVG; small sizes leave out what a few pixels cannot carry.
#include <math.h>

#include "pictures.h"

namespace {

// The screen inside the handset, in icon units: 40 x 52, near the demo's
// 3:4, on whole pixels at 16, 32 and 64.
const double kScreenX = 12, kScreenY = 4, kScreenW = 40, kScreenH = 52;

void Body(cairo_t *cr, AppIconDetail detail)
{
    if (detail == AppIconDetail::Tiny) {
        // Edges on whole pixels at 16: an outline would only blur them.
        RoundRect(cr, 8, 0, 48, 64, 6);
        SetLinear(cr, 8, 0, 56, 64, {{0, 0x3a404a, 1}, {1, 0x101215, 1}});
        cairo_fill(cr);
        return;
    }
    RoundRect(cr, 8, 0.5, 48, 63, 7);
    SetLinear(cr, 8, 0, 56, 64, {{0, 0x4a515d, 1}, {0.5, 0x262a31, 1}, {1, 0x101215, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x07080a);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Earpiece and the one button below the screen.
    RoundRect(cr, 27, 1.6, 10, 1.4, 0.7);
    SetHex(cr, 0x0b0c0f);
    cairo_fill(cr);
    Circle(cr, 32, 60, 2.3);
    SetLinear(cr, 30, 58, 34, 62, {{0, 0x5d6470, 1}, {1, 0x1a1d22, 1}});
    cairo_fill(cr);
}

// The circuit-board backdrop: green, with a few traces where there is room.
void Backdrop(cairo_t *cr, AppIconDetail detail)
{
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    SetLinear(cr, 0, 0, kScreenW, kScreenH, {{0, 0x3f9a4e, 1}, {1, 0x145a2a, 1}});
    cairo_fill(cr);
    if (detail != AppIconDetail::Full) return;
    SetHex(cr, 0xa8e07a, 0.55);
    cairo_set_line_width(cr, 0.6);
    const double traces[][6] = {{14, 3, 22, 3, 27, 8}, {16, 9, 24, 9, 30, 15},
                                {38, 6, 33, 11, 33, 20}, {18, 22, 23, 27, 36, 27}};
    for (const auto &t : traces) {
        cairo_move_to(cr, t[0], t[1]);
        cairo_line_to(cr, t[2], t[3]);
        cairo_line_to(cr, t[4], t[5]);
        cairo_stroke(cr);
        Circle(cr, t[4], t[5], 0.9);
        cairo_fill(cr);
    }
}

// The frame: the left bar and the horizontal bar in blue-gray metal, and
// the green title strip under them; their edges lie on whole pixels at 16.
void Frame(cairo_t *cr, AppIconDetail detail)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 12, 0);
    if (detail == AppIconDetail::Tiny) {
        cairo_line_to(cr, 12, 32);
    } else {
        cairo_line_to(cr, 12, 29);
        cairo_line_to(cr, 15, 32);
    }
    cairo_line_to(cr, kScreenW, 32);
    cairo_line_to(cr, kScreenW, 40);
    cairo_line_to(cr, 0, 40);
    cairo_close_path(cr);
    SetLinear(cr, 0, 0, 0, kScreenH, {{0, 0x8796ab, 1}, {0.6, 0x5d6b80, 1}, {1, 0x46526a, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x26324a);
    cairo_set_line_width(cr, detail == AppIconDetail::Tiny ? 0 : 0.7);
    if (detail == AppIconDetail::Tiny) cairo_new_path(cr);
    else cairo_stroke(cr);

    if (detail == AppIconDetail::Full) {
        // Hazard stripes at the horizontal bar's right end.
        cairo_save(cr);
        cairo_rectangle(cr, 27, 36.4, 13, 2.2);
        cairo_clip(cr);
        SetHex(cr, 0xf08a1c);
        cairo_paint(cr);
        SetHex(cr, 0x111111);
        for (double x = 24; x < 42; x += 2.4)
            Polygon(cr, {x, 38.6, x + 1.2, 38.6, x + 3.4, 36.4, x + 2.2, 36.4});
        cairo_fill(cr);
        cairo_restore(cr);
    }

    cairo_rectangle(cr, 0, 40, kScreenW, kScreenH - 40);
    SetHex(cr, 0x336f48);
    cairo_fill(cr);
    if (detail == AppIconDetail::Tiny) return;
    // The title's lettering, dark on the strip.
    SetHex(cr, 0x0c1a10);
    if (detail == AppIconDetail::Full) {
        const double words[][2] = {{13, 8}, {23, 5}, {30, 7}};
        for (const auto &w : words) RoundRect(cr, w[0], 44.5, w[1], 3, 0.8);
    } else {
        RoundRect(cr, 13, 44, 22, 4, 1);
    }
    cairo_fill(cr);
}

// One carousel tile: white with a dark red rim, and the item's own icon
// where the tile is large enough to show it.
void Tile(cairo_t *cr, double x, double y, double w, double h, void (*art)(cairo_t *),
          AppIconDetail detail)
{
    if (detail != AppIconDetail::Tiny) {
        RoundRect(cr, x + 0.8, y + 1.2, w, h, 0.6);
        SetHex(cr, 0x000000, 0.35);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x, y, w, h);
    SetHex(cr, 0xffffff);
    cairo_fill(cr);
    if (art && detail == AppIconDetail::Full) {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / 64, h / 64);
        art(cr);
        cairo_restore(cr);
    }
    double rim = detail == AppIconDetail::Tiny ? 4 : w / 16;
    cairo_rectangle(cr, x + rim / 2, y + rim / 2, w - rim, h - rim);
    SetHex(cr, 0xc00000);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
}

void Screen(cairo_t *cr, AppIconDetail detail)
{
    cairo_save(cr);
    cairo_translate(cr, kScreenX, kScreenY);
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    cairo_clip(cr);
    Backdrop(cr, detail);

    // The selected item's model in the window.
    if (detail == AppIconDetail::Tiny) {
        Polygon(cr, {20, 24, 36, 4, 32, 20});
        SetHex(cr, 0x2d7bf0);
        cairo_fill(cr);
        Polygon(cr, {20, 24, 32, 20, 28, 28});
        SetHex(cr, 0xffffff);
        cairo_fill(cr);
    } else {
        cairo_save(cr);
        cairo_translate(cr, 11, -4);
        cairo_scale(cr, 0.5, 0.5);
        DrawIconShip(cr);
        cairo_restore(cr);
    }

    Frame(cr, detail);

    // The column: the selected tile enlarged between two of its neighbours.
    if (detail == AppIconDetail::Tiny) {
        Tile(cr, 4, 4, 16, 16, nullptr, detail);
    } else {
        Tile(cr, 1.5, 2, 8, 8, DrawIconCamera, detail);
        Tile(cr, 1.5, 32, 8, 8, DrawIconPlayer, detail);
        Tile(cr, 1, 12.5, 15, 16, DrawIconShip, detail);
    }
    cairo_restore(cr);

    // Glass: a faint sheen over the upper half of the screen.
    if (detail == AppIconDetail::Full) {
        Polygon(cr, {kScreenX, kScreenY, kScreenX + kScreenW, kScreenY, kScreenX, kScreenY + 30});
        SetLinear(cr, kScreenX, kScreenY, kScreenX + 20, kScreenY + 20,
                  {{0, 0xffffff, 0.22}, {1, 0xffffff, 0}});
        cairo_fill(cr);
    }
}

}  // namespace

AppIconDetail AppIconDetailFor(int pixels)
{
    if (pixels <= 24) return AppIconDetail::Tiny;
    if (pixels <= 48) return AppIconDetail::Small;
    return AppIconDetail::Full;
}

void DrawAppIcon(cairo_t *cr, AppIconDetail detail)
{
    cairo_save(cr);
    Body(cr, detail);
    Screen(cr, detail);
    cairo_restore(cr);
}

void DrawMaskableAppIcon(cairo_t *cr)
{
    // A launcher may crop to any shape inside the central circle of 80 %
    // of the width, so the ground fills the square and the handset keeps
    // within that circle.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 64, 64);
    SetRadial(cr, 32, 26, 4, 32, 32, 46, {{0, 0x7a0f0f, 1}, {1, 0x1c0303, 1}});
    cairo_fill(cr);
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, 0.62, 0.62);
    cairo_translate(cr, -32, -32);
    DrawAppIcon(cr, AppIconDetail::Full);
    cairo_restore(cr);
}
