// The full-screen layers (backdrop, panel mask and panel image), the splash
// logo, the title labels, and the two blend helpers (icon shadow and veil).
//
// The screen stretches every texel unevenly: the backdrop and the panel by
// about 1.9 x 2.5 pixels, the title band by 1.1 x 1.85. Round shapes in the
// backdrop are therefore drawn squashed, so that they come out round.
#include <math.h>
#include <string.h>

#include <algorithm>

#include "label_bands.h"
#include "pictures.h"

namespace {

double Clamp01(double v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// Fills `text` in the current source with its capitals exactly filling rows
// top .. top + rows - 1; round letters overshoot their capitals by a fraction
// of a pixel, and the clip keeps that out of the neighbouring rows.
void CapitalsIn(cairo_t *cr, TextStyle style, const char *text, double x_ink, int top,
                int rows)
{
    Box ink = TextInk(style, text);
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, 1 << 12, rows);
    cairo_clip(cr);
    cairo_new_path(cr);
    TextPath(cr, style, text, x_ink - ink.x0, top + rows);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws fn at the nine placements that can reach a 128-texel tile, so shapes
// crossing an edge come back in on the other side and GL_REPEAT shows no seam.
template <typename Fn>
void Tiled(cairo_t *cr, Fn fn)
{
    for (int dy = -128; dy <= 128; dy += 128) {
        for (int dx = -128; dx <= 128; dx += 128) {
            cairo_save(cr);
            cairo_translate(cr, dx, dy);
            fn();
            cairo_restore(cr);
        }
    }
}

// Offsets a polyline sideways by d, mitred at the corners: the lanes of a
// bus stay parallel through their 45-degree bends.
std::vector<double> OffsetPolyline(const std::vector<double> &p, double d)
{
    size_t n = p.size() / 2;
    std::vector<double> out;
    for (size_t i = 0; i < n; i++) {
        double nx = 0, ny = 0;
        auto normal = [&](size_t a, size_t b, double &x, double &y) {
            double dx = p[2 * b] - p[2 * a], dy = p[2 * b + 1] - p[2 * a + 1];
            double l = hypot(dx, dy);
            x = -dy / l;
            y = dx / l;
        };
        if (i == 0) {
            normal(0, 1, nx, ny);
        } else if (i == n - 1) {
            normal(n - 2, n - 1, nx, ny);
        } else {
            double ax, ay, bx, by;
            normal(i - 1, i, ax, ay);
            normal(i, i + 1, bx, by);
            double k = 1.0 / (1.0 + ax * bx + ay * by);
            nx = (ax + bx) * k;
            ny = (ay + by) * k;
        }
        out.push_back(p[2 * i] + d * nx);
        out.push_back(p[2 * i + 1] + d * ny);
    }
    return out;
}

void StrokePolyline(cairo_t *cr, const std::vector<double> &p)
{
    cairo_new_path(cr);
    for (size_t i = 0; i + 1 < p.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_stroke(cr);
}

void Via(cairo_t *cr, double x, double y, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetHex(cr, 0xd8c58a);
    cairo_fill(cr);
    cairo_arc(cr, x - 0.3 * r, y - 0.3 * r, 0.45 * r, 0, 2 * M_PI);
    SetHex(cr, 0xfff2c0, 0.6);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 0.42 * r, 0, 2 * M_PI);
    SetHex(cr, 0x0b2414);
    cairo_fill(cr);
}

// How far the panel's window is open at a pixel, 0 shut to 1 open: a soft
// left edge over columns 40 to 47, its lower-left corner cut at 45 degrees
// from row 61, and a bottom edge fading out over rows 75 to 80.
double WindowOpen(int x, int y)
{
    int edge = 40 + std::max(0, y - 61);
    double h = Clamp01((x - edge) / 7.0);
    double v = y <= 74 ? 1.0 : Clamp01((81 - y) / 7.0);
    return h * v;
}

// How far the bottom strip lets the scene through, 0 to 1 (the mask holds
// 98 at 1): fading in over rows 107 to 114, its soft left edge slanting from
// column 55 at row 107 to column 40 at row 122.
double StripOpen(int x, int y)
{
    int edge = y <= 122 ? 55 - (y - 107) : 40;
    double h = Clamp01((x - edge + 1) / 4.0);
    double v = Clamp01((y - 106) / 9.0);
    return h * v;
}

const RGB kStripGreen = {51, 111, 72};

}  // namespace

void PaintBackdrop(Canvas &c)
{
    cairo_t *cr = c.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Solder-mask green with a cloudy fibreglass texture; the lattices wrap
    // at the picture's edge.
    Noise cloud(101, 8), weave(102, 64);
    SetShader(cr, 128, [&](double x, double y) {
        double n = cloud.Fbm(x / 16.0, y / 16.0, 3);
        double w = weave.At(x / 2.0, y / 2.0);
        RGB base = Mix(Hex(0x0c4020), Hex(0x1f7038), Clamp01(n * 1.3 - 0.15));
        return Scale(base, 0.92 + 0.16 * w);
    });
    cairo_paint(cr);

    Rng rng(7);
    // Copper under the mask: buses of parallel traces with 45-degree bends,
    // each trace ending in a via.
    struct Bus {
        std::vector<double> path;
        int lanes;
        double width;
    };
    std::vector<Bus> buses;
    for (int i = 0; i < 14; i++) {
        double x = 4 * rng.Int(0, 31), y = 4 * rng.Int(0, 31);
        int dir = 2 * rng.Int(0, 3);  // start axis-parallel
        Bus b{{x, y}, rng.Int(1, 4), rng.Uniform() < 0.3 ? 1.8 : 1.1};
        int segments = rng.Int(2, 4);
        for (int s = 0; s < segments; s++) {
            double len = 4 * rng.Int(3, 9);
            double a = dir * M_PI / 4;
            x += len * cos(a);
            y += len * sin(a);
            b.path.push_back(x);
            b.path.push_back(y);
            dir = (dir + (rng.Uniform() < 0.5 ? 1 : 7)) % 8;
            if (s + 1 < segments) {
                // A short diagonal, then back to an axis.
                double d = 4 * rng.Int(1, 3);
                a = dir * M_PI / 4;
                x += d * cos(a);
                y += d * sin(a);
                b.path.push_back(x);
                b.path.push_back(y);
                dir = (dir + (rng.Uniform() < 0.5 ? 1 : 7)) % 8;
            }
        }
        buses.push_back(b);
    }
    Tiled(cr, [&] {
        for (const Bus &b : buses) {
            for (int lane = 0; lane < b.lanes; lane++) {
                std::vector<double> p = OffsetPolyline(b.path, (lane - (b.lanes - 1) / 2.0) * 3.0);
                cairo_set_line_width(cr, b.width + 1.0);
                SetHex(cr, 0x0a3318, 0.7);
                StrokePolyline(cr, p);
                cairo_set_line_width(cr, b.width);
                SetHex(cr, 0x4fa85a);
                StrokePolyline(cr, p);
                cairo_set_line_width(cr, b.width * 0.35);
                SetHex(cr, 0x9ad98a, 0.55);
                StrokePolyline(cr, p);
                Via(cr, p[0], p[1], 1.6);
                Via(cr, p[p.size() - 2], p[p.size() - 1], 1.6);
            }
        }
    });

    // Parts: a chip with two rows of legs, small resistors and capacitors,
    // and a round can seen from above.
    struct Part {
        double x, y;
        int kind;
        bool turned;
    };
    std::vector<Part> parts = {{70, 92, 0, false}, {14, 40, 0, true}};
    for (int i = 0; i < 18; i++)
        parts.push_back({rng.Range(0, 128), rng.Range(0, 128), 1 + rng.Int(0, 1), rng.Uniform() < 0.5});
    parts.push_back({110, 108, 3, false});
    parts.push_back({34, 12, 3, false});
    Tiled(cr, [&] {
        for (const Part &p : parts) {
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            if (p.turned) cairo_rotate(cr, M_PI / 2);
            if (p.kind == 0) {
                SetHex(cr, 0x000000, 0.35);
                cairo_rectangle(cr, -10, -6, 22, 14);
                cairo_fill(cr);
                for (int k = 0; k < 8; k++) {
                    SetHex(cr, 0xc9ccd2);
                    cairo_rectangle(cr, -9 + 2.5 * k, -8, 1.2, 2.5);
                    cairo_rectangle(cr, -9 + 2.5 * k, 5.5, 1.2, 2.5);
                    cairo_fill(cr);
                }
                SetLinear(cr, 0, -6, 0, 6, {{0, 0x3a3d44, 1}, {1, 0x15171b, 1}});
                cairo_rectangle(cr, -10, -6, 20, 12);
                cairo_fill(cr);
                SetHex(cr, 0x5c606a);
                cairo_arc(cr, -7.5, -3.5, 0.9, 0, 2 * M_PI);
                cairo_fill(cr);
            } else if (p.kind == 3) {
                cairo_scale(cr, 1, 0.75);
                SetRadial(cr, -1.5, -1.5, 0.5, 0, 0, 5.5,
                          {{0, 0xf4f6f8, 1}, {0.6, 0xa8adb5, 1}, {1, 0x5d626b, 1}});
                cairo_arc(cr, 0, 0, 5.5, 0, 2 * M_PI);
                cairo_fill(cr);
                SetHex(cr, 0x4a4f58);
                cairo_set_line_width(cr, 0.7);
                cairo_move_to(cr, -3, 0);
                cairo_line_to(cr, 3, 0);
                cairo_move_to(cr, 0, -3);
                cairo_line_to(cr, 0, 3);
                cairo_stroke(cr);
            } else {
                SetHex(cr, 0x000000, 0.3);
                cairo_rectangle(cr, -2, -0.8, 5, 2.4);
                cairo_fill(cr);
                SetHex(cr, 0xc4c8ce);
                cairo_rectangle(cr, -2.5, -1, 5, 2);
                cairo_fill(cr);
                SetHex(cr, p.kind == 1 ? 0x1d1f22 : 0xb58a55);
                cairo_rectangle(cr, -1.4, -1, 2.8, 2);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    });

    // Large translucent cog wheels over the board, squashed here so that the
    // taller screen texels make them round.
    struct CogSpec {
        double x, y, r, a;
        int teeth;
    };
    const CogSpec cogs[] = {
        {98, 34, 40, 0.1, 14}, {22, 100, 31, 0.25, 11}, {60, 82, 17, 0.05, 8}};
    Tiled(cr, [&] {
        for (const CogSpec &g : cogs) {
            cairo_save(cr);
            cairo_translate(cr, g.x, g.y);
            cairo_scale(cr, 1, 0.75);
            cairo_rotate(cr, g.a);
            cairo_new_path(cr);
            Cog(cr, g.r * 0.84, g.r, g.teeth, g.r * 0.3);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            SetRadial(cr, -g.r * 0.3, -g.r * 0.3, g.r * 0.1, 0, 0, g.r,
                      {{0, 0xf6f47a, 0.36}, {0.7, 0xd2e63e, 0.26}, {1, 0xb8d82c, 0.32}});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.0);
            SetHex(cr, 0xfaffa0, 0.45);
            cairo_stroke(cr);
            // A recessed ring between rim and hub.
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, g.r * 0.62, 0, 2 * M_PI);
            cairo_set_line_width(cr, g.r * 0.08);
            SetHex(cr, 0x2c5a10, 0.3);
            cairo_stroke(cr);
            cairo_arc(cr, 0, 0, g.r * 0.55, 0, 2 * M_PI);
            cairo_set_line_width(cr, 0.8);
            SetHex(cr, 0xf3ffb0, 0.35);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    });

    // Streaks of light falling diagonally across the board.
    const double streaks[][3] = {{-30, 12, 0.2}, {6, 5, 0.14}, {38, 16, 0.17}};
    for (const auto &s : streaks) {
        cairo_save(cr);
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, -0.9);
        cairo_translate(cr, s[0], 0);
        SetLinear(cr, -s[1] / 2, 0, s[1] / 2, 0,
                  {{0, 0xffffff, 0}, {0.5, 0xf6ffe0, s[2]}, {1, 0xffffff, 0}});
        cairo_rectangle(cr, -s[1] / 2, -120, s[1], 240);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void PaintLogo(Canvas &c)
{
    cairo_t *cr = c.Cr();
    c.Fill(RGB{0, 0, 0});
    SetRgb(cr, RGB{255, 0, 0});
    // The splash shows rows 0 to 127 only, about 1.2 screen pixels a row.
    const double cap_bold = CapHeight(Face::SansBold);
    auto centred = [&](TextStyle s, const char *text, int top, int rows) {
        s.size = rows / cap_bold;
        Box ink = TextInk(s, text);
        CapitalsIn(cr, s, text, 128 - (ink.x1 - ink.x0) / 2, top, rows);
    };
    centred(TextStyle{Face::SansBold, 0, 1.0, 5.0}, "VOXENTA", 42, 26);
    centred(TextStyle{Face::SansBold, 0, 1.0, 1.6}, "MULTIMEDIA MENU", 75, 11);
    centred(TextStyle{Face::SansBold, 0, 1.0, 1.6}, "MOBILE 3D EDITION", 93, 11);
}

void PaintLabels(Canvas &c)
{
    cairo_t *cr = c.Cr();
    c.Fill(RGB{255, 255, 255});
    SetRgb(cr, RGB{0, 0, 0});
    // Capitals kLabelRows (eight) high. The title band squeezes the label image to
    // about 0.6 of its width on screen, so the letters are drawn a little
    // wide; the shortest name gets a touch more spacing to reach column 88.
    TextStyle s{Face::SansBold, kLabelRows / CapHeight(Face::SansBold), 1.06, 0.3, true};
    for (const LabelBand &l : kLabelBands) {
        TextStyle ls = s;
        Box ink = TextInk(ls, l.name);
        double end = 3 + (ink.x1 - ink.x0);
        if (end < 89.5) ls.tracking += (89.5 - end) / double(strlen(l.name) - 1);
        CapitalsIn(cr, ls, l.name, 3, l.top, kLabelRows);
    }
}

void PaintPanelMask(Canvas &c)
{
    for (int y = 0; y < 128; y++) {
        for (int x = 0; x < 128; x++) {
            uint8_t v = Clamp8(255 * WindowOpen(x, y) + 98 * StripOpen(x, y));
            c.Set(x, y, RGB{v, v, v});
        }
    }
}

void PaintPanel(Canvas &c)
{
    cairo_t *cr = c.Cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // Blue-gray cast metal with a cloudy, stony surface.
    Noise stone(201), speck(202);
    SetShader(cr, 128, [&](double x, double y) {
        double n = stone.Fbm(x / 10.0, y / 7.0, 4);
        double s = speck.At(x * 0.8, y * 0.8);
        RGB m = Mix(Hex(0x4f5d75), Hex(0x93a2b8), Clamp01((n - 0.22) * 1.6));
        return Scale(m, 0.9 + 0.2 * s);
    });
    cairo_paint(cr);

    // The outline of the window opening, with a raised lip beside it.
    auto window_edge = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40 - inset, -2);
        cairo_line_to(cr, 40 - inset, 61 + inset * 0.41);
        cairo_line_to(cr, 60 - inset * 0.41, 81 + inset);
        cairo_line_to(cr, 130, 81 + inset);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    window_edge(3.5);
    cairo_set_line_width(cr, 1.2);
    SetHex(cr, 0xb8c6d8, 0.8);
    cairo_stroke(cr);
    window_edge(1.0);
    cairo_set_line_width(cr, 2.4);
    SetHex(cr, 0x1c2a4a);
    cairo_stroke(cr);

    // Vent grooves near the top and the bottom of the left bar.
    auto vents = [&](int y0, int count) {
        for (int i = 0; i < count; i++) {
            double y = y0 + 4.0 * i;
            cairo_set_line_width(cr, 1.6);
            SetHex(cr, 0x1a243a);
            cairo_move_to(cr, 8, y);
            cairo_line_to(cr, 32, y);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 0.8);
            SetHex(cr, 0xc3cfde, 0.7);
            cairo_move_to(cr, 8.5, y + 1.4);
            cairo_line_to(cr, 32, y + 1.4);
            cairo_stroke(cr);
        }
    };
    vents(6, 7);
    vents(110, 4);

    // Hazard stripes: black and orange at 45 degrees.
    auto hazard = [&](double x, double y, double w, double h, double period) {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        SetHex(cr, 0xf08a12);
        cairo_paint(cr);
        SetHex(cr, 0x141414);
        for (double s = x - h - period; s < x + w + period; s += period) {
            cairo_move_to(cr, s, y + h);
            cairo_line_to(cr, s + h, y);
            cairo_line_to(cr, s + h + period / 2, y);
            cairo_line_to(cr, s + period / 2, y + h);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    };
    hazard(0, 54, 15, 47, 8);
    SetHex(cr, 0x1c2a4a);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, -1, 53.5, 16.5, 48);
    cairo_stroke(cr);
    hazard(84, 98, 44, 6, 6);
    cairo_move_to(cr, 83.5, 97.5);
    cairo_line_to(cr, 129, 97.5);
    cairo_move_to(cr, 83.5, 97.5);
    cairo_line_to(cr, 83.5, 104.5);
    cairo_line_to(cr, 129, 104.5);
    cairo_stroke(cr);

    // The seam where the horizontal bar meets the left bar, and one along the
    // bar; rivets at its ends.
    auto groove = [&](double x0, double y0, double x1, double y1) {
        cairo_set_line_width(cr, 1.0);
        SetHex(cr, 0x202c45);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.7);
        SetHex(cr, 0xc0ccdc, 0.6);
        cairo_move_to(cr, x0 + 0.9, y0 + 0.9);
        cairo_line_to(cr, x1 + 0.9, y1 + 0.9);
        cairo_stroke(cr);
    };
    groove(44, 90.5, 128, 90.5);
    groove(38.5, 84, 38.5, 106);
    for (double rx : {48.0, 78.0, 122.0}) {
        SetRadial(cr, rx - 0.6, 86 - 0.6, 0.2, rx, 86, 1.6,
                  {{0, 0xe6edf5, 1}, {0.6, 0x7d8ba2, 1}, {1, 0x2a3650, 1}});
        cairo_arc(cr, rx, 86, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }

    // The dark green plate under the title, its upper-left corner rounded.
    auto plate = [&](double grow) {
        const double r = 7 + grow;
        cairo_new_path(cr);
        cairo_move_to(cr, 40 - grow, 130);
        cairo_line_to(cr, 40 - grow, 107 - grow + r);
        cairo_arc(cr, 40 - grow + r, 107 - grow + r, r, M_PI, 1.5 * M_PI);
        cairo_line_to(cr, 130, 107 - grow);
        cairo_line_to(cr, 130, 130);
        cairo_close_path(cr);
    };
    plate(2.0);
    SetHex(cr, 0xa9b7ca, 0.7);
    cairo_fill(cr);
    plate(1.2);
    SetHex(cr, 0x16223a);
    cairo_fill(cr);
    // Flat green to the last pixel: the strip's tint is exact, so no
    // antialiased edge may leave a mixed colour inside the plate.
    for (int y = 107; y < 128; y++) {
        for (int x = 40; x < 128; x++) {
            double cx = std::max(0.0, 47 - (x + 0.5)), cy = std::max(0.0, 114 - (y + 0.5));
            double d = hypot(cx, cy);
            if (d <= 6.5) {
                c.Set(x, y, kStripGreen);
            } else if (d < 7.5) {
                c.Set(x, y, Mix(c.Get(x, y), kStripGreen, 7.5 - d));
            }
        }
    }

    // Where the window opens, the frame fades out with it and is black where
    // the mask is white, so the scene shows through unchanged.
    for (int y = 0; y < 128; y++) {
        for (int x = 0; x < 128; x++) {
            double w = WindowOpen(x, y);
            if (w > 0) c.Set(x, y, Scale(c.Get(x, y), 1 - w));
        }
    }
}

void PaintShadow(Canvas &c)
{
    // Zero over the core, then a Gaussian rise in each direction; the
    // product of the two keeps the corners lighter than the edge middles.
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            double dx = std::max({0, 17 - x, x - 45});
            double dy = std::max({0, 18 - y, y - 45});
            double g = exp(-(dx * dx) / (14.6 * 14.6)) * exp(-(dy * dy) / (14.6 * 14.6));
            uint8_t v = Clamp8(255 * (1 - g));
            c.Set(x, y, RGB{v, v, v});
        }
    }
}

void PaintVeil(Canvas &c)
{
    c.Fill(RGB{192, 192, 192});
}
