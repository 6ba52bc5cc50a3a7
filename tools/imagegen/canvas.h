// Drawing helpers shared by the picture painters: an RGB canvas over a cairo
// image surface, a seeded random source, tileable value noise, shaded fills,
// outlined text from the DejaVu faces, and a few shape paths.
//
// Everything here is deterministic: no clock, no address-dependent order, no
// hinting (outlines come straight from the font files), so the same libraries
// give the same bytes on every run.
#ifndef MENU3D_IMAGEGEN_CANVAS_H
#define MENU3D_IMAGEGEN_CANVAS_H

#include <cairo.h>
#include <stdint.h>

#include <functional>
#include <vector>

struct RGB {
    uint8_t r, g, b;
};

// Colours in the painters are written as 0xRRGGBB literals.
RGB Hex(uint32_t rgb);
RGB Mix(RGB a, RGB b, double t);
RGB Scale(RGB c, double k);
uint8_t Clamp8(double v);

class Canvas {
public:
    explicit Canvas(int size);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    int Size() const { return size_; }
    cairo_t *Cr() const { return cr_; }
    cairo_surface_t *Surface() const { return surface_; }

    // Direct pixel access; Get flushes cairo's pending drawing first and Set
    // marks the surface dirty, so pixel work and path work can alternate.
    RGB Get(int x, int y) const;
    void Set(int x, int y, RGB c);
    void Fill(RGB c);
    std::vector<uint8_t> Rgb() const;

private:
    int size_;
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

// splitmix64: small, well mixed, and ours, so the pictures never depend on
// the standard library's generator of the day.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();                       // [0, 1)
    double Range(double lo, double hi);     // [lo, hi)
    int Int(int lo, int hi);                // [lo, hi]

private:
    uint64_t state_;
};

// Value noise on an integer lattice with a smooth fade. With period > 0 the
// lattice wraps every `period` cells, so a picture that repeats (GL_REPEAT
// shows the opposite edge beside every border texel) has no seam.
class Noise {
public:
    Noise(uint32_t seed, int period = 0) : seed_(seed), period_(period) {}
    double At(double x, double y) const;                        // [0, 1]
    double Fbm(double x, double y, int octaves, double gain = 0.5) const;

private:
    double Lattice(int ix, int iy) const;
    uint32_t seed_;
    int period_;
};

// A shaded fill: the function is evaluated at every pixel centre of a
// canvas-sized surface that becomes the source, so the path's antialiased
// edge blends the shade as any other source would.
using Shader = std::function<RGB(double x, double y)>;
void SetShader(cairo_t *cr, int size, const Shader &shade);

void SetRgb(cairo_t *cr, RGB c, double alpha = 1.0);
void SetHex(cairo_t *cr, uint32_t rgb, double alpha = 1.0);
void RoundRect(cairo_t *cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t *cr, const std::vector<double> &xy);
void Circle(cairo_t *cr, double x, double y, double r);
// A regular octagon whose straight sides are axis-parallel.
void Octagon(cairo_t *cr, double cx, double cy, double rx, double ry);
// A cog wheel: `teeth` trapezoid teeth around a rim, with a round hub hole
// (even-odd), centred at the origin.
void Cog(cairo_t *cr, double r_root, double r_tip, int teeth, double r_hole);
// Linear gradients with stops (offset, colour), as cairo takes them.
struct Stop {
    double at;
    uint32_t rgb;
    double alpha;
};
void SetLinear(cairo_t *cr, double x0, double y0, double x1, double y1,
               const std::vector<Stop> &stops);
void SetRadial(cairo_t *cr, double cx0, double cy0, double r0, double cx1,
               double cy1, double r1, const std::vector<Stop> &stops);

// Text as outlines, never as hinted glyph bitmaps.
enum class Face { SansBold, Sans };
struct TextStyle {
    Face face;
    double size;           // em size in pixels
    double sx = 1.0;       // horizontal stretch of every glyph
    double tracking = 0;   // extra space after every glyph but the last
    // DejaVu Sans drops its J below the baseline; lettering held to fixed
    // rows would lose the hook, so J is squeezed to stand on the baseline.
    bool baseline_j = false;
};
struct Box {
    double x0, y0, x1, y1;
};
// Appends the outline of `text` to the current path, pen starting at
// (x, baseline).
void TextPath(cairo_t *cr, const TextStyle &style, const char *text, double x,
              double baseline);
// Ink bounds of `text` with its pen at (0, 0).
Box TextInk(const TextStyle &style, const char *text);
// Capital height of a face as a fraction of its em: lettering is placed by
// the rows its capitals fill.
double CapHeight(Face face);

// The ink-space font context every canvas uses: gray antialiasing, no
// hinting, no metric rounding.
void ApplyFontOptions(cairo_t *cr);

#endif
