// The textures of the seven spinning models. Each model's texture points
// pick fixed rectangles (and a few octagons and slanted quads) out of its
// atlas. Every region's drawing is clipped to the texels its faces can read
// (see Reach): that is a texel beyond its edges, because linear filtering
// reads half a texel past them, and not one texel more, so everything no
// face reads stays plain black (dark gray 51 in the two ship atlases).
//
// A face shows its region stretched to the face's own proportions, so
// lettering and round details are drawn pre-squashed where a face is much
// taller or wider than its region.
#include <math.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "pictures.h"

namespace {

constexpr int kSide = 128;  // every atlas

// The texels that faces can read through the convex outlines their texture
// points span, in atlas pixels. GL samples each fragment at a point inside
// the outline and filters linearly, reading the 2 x 2 texels whose centres
// lie less than a pixel from that point along both axes; so the faces read
// exactly the texels whose centres lie strictly inside the outline grown by
// a pixel along both axes, the convex hull of its corners moved by (+-1,
// +-1). With GL_REPEAT a read past an edge lands on the opposite edge.
class Reach {
public:
    Reach(std::initializer_list<std::vector<double>> outlines) : in_(kSide * kSide, 0)
    {
        for (const auto &o : outlines) Add(o);
    }

    bool Has(int x, int y) const
    {
        return x >= 0 && x < kSide && y >= 0 && y < kSide && in_[y * kSide + x];
    }

    // Saves the cairo state and clips to whole reached texels; the caller
    // restores.
    void Clip(cairo_t *cr) const
    {
        cairo_save(cr);
        cairo_new_path(cr);
        for (int y = 0; y < kSide; y++) {
            for (int x = 0; x < kSide; x++) {
                if (!Has(x, y)) continue;
                int end = x;
                while (end < kSide && Has(end, y)) end++;
                cairo_rectangle(cr, x, y, end - x, 1);
                x = end;
            }
        }
        cairo_clip(cr);
    }

private:
    using Point = std::pair<double, double>;

    static double Turn(Point o, Point a, Point b)
    {
        return (a.first - o.first) * (b.second - o.second) -
               (a.second - o.second) * (b.first - o.first);
    }

    void Add(const std::vector<double> &outline)
    {
        std::vector<Point> pts;
        for (size_t i = 0; i + 1 < outline.size(); i += 2)
            for (double dx : {-1.0, 1.0})
                for (double dy : {-1.0, 1.0}) pts.push_back({outline[i] + dx, outline[i + 1] + dy});
        std::sort(pts.begin(), pts.end());
        // Monotone chain: the lower and the upper hull, every turn positive.
        std::vector<Point> hull(2 * pts.size());
        size_t k = 0;
        for (size_t i = 0; i < pts.size(); i++) {
            while (k >= 2 && Turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) k--;
            hull[k++] = pts[i];
        }
        for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
            while (k >= lower && Turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) k--;
            hull[k++] = pts[i];
        }
        hull.resize(k - 1);
        auto by_y = [](Point a, Point b) { return a.second < b.second; };
        const auto rows = std::minmax_element(pts.begin(), pts.end(), by_y);
        for (int y = int(floor(rows.first->second)); y <= int(ceil(rows.second->second)); y++) {
            for (int x = int(floor(pts.front().first)); x <= int(ceil(pts.back().first)); x++) {
                Point centre{x + 0.5, y + 0.5};
                bool inside = true;
                for (size_t i = 0; i < hull.size() && inside; i++)
                    inside = Turn(hull[i], hull[(i + 1) % hull.size()], centre) > 0;
                if (inside) in_[(y + kSide) % kSide * kSide + (x + kSide) % kSide] = 1;
            }
        }
    }

    std::vector<char> in_;
};

double Clamp01(double v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

void Rect(cairo_t *cr, double x0, double y0, double x1, double y1)
{
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
}

// A rectangle's outline, as Reach takes it.
std::vector<double> Rectangle(double x0, double y0, double x1, double y1)
{
    return {x0, y0, x1, y0, x1, y1, x0, y1};
}

// Brushed metal: a base colour streaked along one axis.
Shader Brushed(RGB base, double spread, uint32_t seed, bool vertical = false)
{
    return [=](double x, double y) {
        Noise n(seed);
        double u = vertical ? x : y, v = vertical ? y : x;
        double streak = n.At(u * 1.7, v * 0.05) * 0.6 + n.At(u * 4.1, v * 0.12) * 0.4;
        return Scale(base, 1 + spread * (streak - 0.5));
    };
}

// Gold: a ramp through dark, mid and light gold, with a fine speckle.
RGB Gold(double t)
{
    static const RGB stops[] = {{92, 58, 14}, {168, 118, 34}, {226, 178, 72}, {255, 228, 140},
                                {255, 246, 206}};
    t = Clamp01(t) * 4;
    int i = std::min(3, int(t));
    return Mix(stops[i], stops[i + 1], t - i);
}

// A moulding profile across a strip: the shade at a fraction of its width.
double Moulding(double u)
{
    // Outer rounded lip, a dark cove, a bright bead, a shadowed inner edge.
    static const double p[] = {0.55, 0.85, 0.75, 0.35, 0.2, 0.5, 0.95, 0.7, 0.3, 0.15};
    u = Clamp01(u) * 9;
    int i = std::min(8, int(u));
    double f = u - i;
    return p[i] + (p[i + 1] - p[i]) * f;
}

// Wood: thin dark growth lines along x, bent by slow noise, over fine
// streaky fibre.
Shader Wood(RGB light, RGB dark, uint32_t seed, double ring = 1.6)
{
    return [=](double x, double y) {
        Noise bend(seed), fibre(seed + 1);
        double w = y + 5 * bend.Fbm(x / 48.0, y / 24.0, 3);
        double line = pow(0.5 + 0.5 * sin(w * ring), 4);
        double streak = fibre.At(x / 14.0, w * 1.2) * 0.6 + fibre.At(x / 5.0, w * 2.6) * 0.4;
        double t = 0.5 * line + 0.5 * Clamp01((streak - 0.25) * 1.6);
        return Mix(light, dark, t * 0.8);
    };
}

// Small lettering with capitals `cap` pixels high, filled in the current
// source.
void Label(cairo_t *cr, Face face, double cap, const char *text, double x, double baseline,
           double sx = 1.0)
{
    cairo_new_path(cr);
    TextPath(cr, TextStyle{face, cap / CapHeight(face), sx, 0.05 * cap}, text, x, baseline);
    cairo_fill(cr);
}

// ---- hand lettering -------------------------------------------------------

// A pen hand for the slate: each glyph is a few strokes through points in a
// box one unit high (baseline 0, capitals reaching -1), drawn as smooth
// curves with a slant.
struct Glyph {
    char ch;
    double advance;
    std::vector<std::vector<double>> strokes;  // x, y pairs
};

const std::vector<Glyph> &Hand()
{
    static const std::vector<Glyph> glyphs = {
        {'S', 0.78, {{0.72, -0.86, 0.45, -1.0, 0.12, -0.88, 0.1, -0.62, 0.42, -0.5, 0.72, -0.32,
                      0.68, -0.06, 0.36, 0.02, 0.02, -0.12}}},
        {'c', 0.56, {{0.5, -0.46, 0.26, -0.56, 0.06, -0.4, 0.06, -0.12, 0.26, 0.0, 0.5, -0.08}}},
        {'e', 0.6, {{0.08, -0.26, 0.5, -0.32, 0.48, -0.5, 0.28, -0.57, 0.06, -0.42, 0.06, -0.12,
                     0.28, 0.0, 0.54, -0.08}}},
        {'n', 0.62, {{0.06, -0.56, 0.06, 0.0}, {0.06, -0.34, 0.2, -0.53, 0.42, -0.56, 0.52, -0.4,
                                                0.52, 0.0}}},
        {'#', 0.82, {{0.36, -0.82, 0.2, 0.0}, {0.64, -0.82, 0.48, 0.0}, {0.04, -0.56, 0.8, -0.58},
                     {0.0, -0.26, 0.74, -0.28}}},
        {'1', 0.46, {{0.04, -0.74, 0.3, -1.0, 0.3, 0.0}}},
        {'0', 0.7, {{0.33, -1.0, 0.07, -0.76, 0.06, -0.26, 0.32, 0.02, 0.58, -0.24, 0.6, -0.74,
                     0.33, -1.0, 0.2, -0.94}}},
        {'N', 0.8, {{0.06, 0.0, 0.07, -1.0}, {0.07, -1.0, 0.64, 0.0}, {0.64, 0.0, 0.66, -1.0}}},
        {'o', 0.6, {{0.28, -0.56, 0.06, -0.4, 0.06, -0.12, 0.28, 0.0, 0.5, -0.14, 0.5, -0.42,
                     0.28, -0.56, 0.2, -0.52}}},
        {'.', 0.3, {{0.08, -0.03, 0.1, 0.0}}},
        {'T', 0.72, {{0.0, -0.98, 0.72, -1.02}, {0.37, -1.0, 0.34, 0.0}}},
        {'i', 0.3, {{0.1, -0.56, 0.09, 0.0}, {0.12, -0.8, 0.13, -0.77}}},
        {'t', 0.46, {{0.17, -0.86, 0.16, -0.12, 0.26, 0.0, 0.42, -0.06}, {0.0, -0.56, 0.38, -0.58}}},
        {'l', 0.34, {{0.12, -1.0, 0.11, -0.12, 0.2, 0.0, 0.32, -0.04}}},
        {' ', 0.4, {}},
    };
    return glyphs;
}

// Catmull-Rom through the points, as cubic Béziers.
void Smooth(cairo_t *cr, const std::vector<double> &p, double x0, double y0, double sx, double sy,
            double slant)
{
    size_t n = p.size() / 2;
    auto pt = [&](long i, double &x, double &y) {
        i = std::clamp(i, 0L, long(n) - 1);
        y = y0 + p[2 * i + 1] * sy;
        x = x0 + p[2 * i] * sx - slant * p[2 * i + 1] * sy;
    };
    double x, y;
    pt(0, x, y);
    cairo_move_to(cr, x, y);
    for (long i = 0; i + 1 < long(n); i++) {
        double ax, ay, bx, by, cx, cy, dx, dy;
        pt(i - 1, ax, ay);
        pt(i, bx, by);
        pt(i + 1, cx, cy);
        pt(i + 2, dx, dy);
        cairo_curve_to(cr, bx + (cx - ax) / 6, by + (cy - ay) / 6, cx - (dx - bx) / 6,
                       cy - (dy - by) / 6, cx, cy);
    }
}

void Handwriting(cairo_t *cr, const char *text, double x, double baseline, double cap,
                 double width_scale, Rng &wobble)
{
    for (const char *s = text; *s; s++) {
        const Glyph *g = nullptr;
        for (const Glyph &h : Hand())
            if (h.ch == *s) g = &h;
        if (!g) continue;
        double dy = wobble.Range(-0.35, 0.35);
        for (const auto &stroke : g->strokes) {
            Smooth(cr, stroke, x, baseline + dy, cap * width_scale, cap, 0.22);
        }
        x += g->advance * cap * width_scale + wobble.Range(-0.3, 0.3);
    }
}

// ---- shared parts -----------------------------------------------------------

// A blue lens glass in a ring, with reflections.
void LensGlass(cairo_t *cr, double x, double y, double r)
{
    Circle(cr, x, y, r);
    SetRadial(cr, x - r * 0.3, y - r * 0.35, r * 0.05, x, y, r,
              {{0, 0x8fc0ff, 1}, {0.3, 0x2a66c8, 1}, {0.75, 0x0c2460, 1}, {1, 0x040a1e, 1}});
    cairo_fill(cr);
    Circle(cr, x + r * 0.12, y + r * 0.18, r * 0.5);
    SetRadial(cr, x + r * 0.3, y + r * 0.35, 0, x + r * 0.12, y + r * 0.18, r * 0.5,
              {{0, 0xb27cff, 0.5}, {1, 0x5030c0, 0}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.7, M_PI * 1.05, M_PI * 1.45);
    cairo_set_line_width(cr, r * 0.14);
    SetHex(cr, 0xffffff, 0.7);
    cairo_stroke(cr);
    Circle(cr, x + r * 0.4, y + r * 0.38, r * 0.09);
    SetHex(cr, 0xffffff, 0.55);
    cairo_fill(cr);
}

// An engraved line: dark on its upper-left side, light on its lower right.
void Engrave(cairo_t *cr, double alpha = 0.8)
{
    cairo_path_t *path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    SetHex(cr, 0xffffff, alpha * 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    SetHex(cr, 0x1a1c22, alpha);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// An octagon's outline grown by d pixels, so that its fill bleeds past the
// points the model picks.
std::vector<double> Grow(const std::vector<double> &xy, double d)
{
    double cx = 0, cy = 0;
    size_t n = xy.size() / 2;
    for (size_t i = 0; i < n; i++) {
        cx += xy[2 * i];
        cy += xy[2 * i + 1];
    }
    cx /= n;
    cy /= n;
    std::vector<double> out;
    for (size_t i = 0; i < n; i++) {
        double dx = xy[2 * i] - cx, dy = xy[2 * i + 1] - cy, l = hypot(dx, dy);
        out.push_back(xy[2 * i] + d * dx / l);
        out.push_back(xy[2 * i + 1] + d * dy / l);
    }
    return out;
}

// A faceted jewel button: a ring of eight facets lit from the upper left
// around a flat table.
void Jewel(cairo_t *cr, const std::vector<double> &outline, double inset)
{
    // The facets' outer edge lies a pixel out, where the filter still
    // reads; the clip keeps their outlines' antialiasing from going further.
    Reach({outline}).Clip(cr);
    std::vector<double> outer = Grow(outline, 1.0);
    std::vector<double> table = Grow(outline, -inset);
    size_t n = outline.size() / 2;
    for (size_t i = 0; i < n; i++) {
        size_t j = (i + 1) % n;
        double mx = (outer[2 * i] + outer[2 * j]) / 2 - (table[2 * i] + table[2 * j]) / 2;
        double my = (outer[2 * i + 1] + outer[2 * j + 1]) / 2 - (table[2 * i + 1] + table[2 * j + 1]) / 2;
        double l = hypot(mx, my);
        // Facets facing the light at the upper left are bright gold, those
        // facing away deep copper.
        double light = Clamp01(0.5 - 0.5 * (mx + my) / (l * 1.41));
        Polygon(cr, {outer[2 * i], outer[2 * i + 1], outer[2 * j], outer[2 * j + 1], table[2 * j],
                     table[2 * j + 1], table[2 * i], table[2 * i + 1]});
        RGB c = Mix(Hex(0x5a200a), Gold(0.78), light * light);
        SetRgb(cr, c);
        cairo_fill_preserve(cr);
        SetHex(cr, 0x3a1a06, 0.5);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    }
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (size_t i = 0; i < n; i++) {
        x0 = std::min(x0, table[2 * i]);
        x1 = std::max(x1, table[2 * i]);
        y0 = std::min(y0, table[2 * i + 1]);
        y1 = std::max(y1, table[2 * i + 1]);
    }
    Polygon(cr, table);
    SetLinear(cr, x0, y0, x1, y1, {{0, 0xffe9a8, 1}, {0.45, 0xd9892e, 1}, {1, 0x8e3f14, 1}});
    cairo_fill(cr);
    // A glint.
    double cx = x0 + (x1 - x0) * 0.33, cy = y0 + (y1 - y0) * 0.3, r = (x1 - x0) * 0.18;
    SetRadial(cr, cx, cy, 0, cx, cy, r, {{0, 0xffffff, 0.9}, {1, 0xffffff, 0}});
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// Camera (item 1): a silver compact with a gray screen on its back.
void PaintCameraAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const RGB silver = Hex(0xc9ced6);

    // Back, top, front and bottom share one brushed sheet (columns 1..64).
    Reach({Rectangle(1, 1, 64, 118)}).Clip(cr);
    SetShader(cr, 128, Brushed(silver, 0.22, 301));
    Rect(cr, 0, 0, 65, 119);
    cairo_fill(cr);

    // Back (1..64, 1..45): a gray screen in a silver bezel, buttons beside.
    RoundRect(cr, 4, 4, 40, 37, 3);
    SetLinear(cr, 4, 4, 44, 41, {{0, 0xf4f6f9, 1}, {1, 0x8a9099, 1}});
    cairo_fill(cr);
    Rect(cr, 7, 7, 41, 38);
    SetLinear(cr, 7, 7, 41, 38, {{0, 0x7d878c, 1}, {0.6, 0x5a6368, 1}, {1, 0x40474b, 1}});
    cairo_fill(cr);
    Polygon(cr, {7, 7, 41, 7, 41, 14, 7, 26});
    SetHex(cr, 0xffffff, 0.13);
    cairo_fill(cr);
    Rect(cr, 7, 7, 41, 38);
    SetHex(cr, 0x2c3034);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
        double y = 8 + 8.5 * i;
        RoundRect(cr, 49, y, 11, 5.5, 2.5);
        SetLinear(cr, 0, y, 0, y + 5.5, {{0, 0x5d626b, 1}, {1, 0x1c1e22, 1}});
        cairo_fill_preserve(cr);
        SetHex(cr, 0xf0f2f5, 0.9);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 1, 45.5);
    cairo_line_to(cr, 64, 45.5);
    Engrave(cr, 0.5);

    // Top (1..64, 45..60): a blue label, a red dot, the slot of the
    // shutter button.
    RoundRect(cr, 6, 49, 18, 6, 1);
    SetLinear(cr, 0, 49, 0, 55, {{0, 0x4f8ff0, 1}, {1, 0x1c4fb0, 1}});
    cairo_fill(cr);
    SetHex(cr, 0xffffff);
    Label(cr, Face::SansBold, 3.6, "ZOOM", 8, 54, 1.0);
    Circle(cr, 30, 52.5, 1.8);
    SetHex(cr, 0xe8261c);
    cairo_fill(cr);
    RoundRect(cr, 40, 49.5, 18, 6, 3);
    SetLinear(cr, 0, 49.5, 0, 55.5, {{0, 0x6b7078, 1}, {1, 0x2a2d33, 1}});
    cairo_fill(cr);
    RoundRect(cr, 43, 51, 12, 3, 1.5);
    SetLinear(cr, 0, 51, 0, 54, {{0, 0xfcfdff, 1}, {1, 0x9ea4ad, 1}});
    cairo_fill(cr);
    cairo_move_to(cr, 1, 60.5);
    cairo_line_to(cr, 64, 60.5);
    Engrave(cr, 0.5);

    // Front (1..64, 60..104): the lens stands out of the middle, so the
    // panel shows a rounded outline, a flash and a glowing blue window.
    RoundRect(cr, 4, 63, 57, 38, 6);
    Engrave(cr, 0.9);
    RoundRect(cr, 7, 65, 8, 5, 1);
    SetLinear(cr, 0, 65, 0, 70, {{0, 0xffffff, 1}, {1, 0xb9c0cc, 1}});
    cairo_fill(cr);
    RoundRect(cr, 50, 65, 8, 5, 1.2);
    SetRadial(cr, 54, 67.5, 0.5, 54, 67.5, 5, {{0, 0xdff4ff, 1}, {0.4, 0x44a8ff, 1}, {1, 0x0a3a8a, 1}});
    cairo_fill(cr);
    SetRadial(cr, 54, 67.5, 2, 54, 67.5, 8, {{0, 0x6ec0ff, 0.35}, {1, 0x6ec0ff, 0}});
    Circle(cr, 54, 67.5, 8);
    cairo_fill(cr);
    cairo_move_to(cr, 1, 104.5);
    cairo_line_to(cr, 64, 104.5);
    Engrave(cr, 0.5);

    // Bottom (1..64, 104..118): a gray band with the tripod socket.
    SetShader(cr, 128, Brushed(Hex(0x8c929b), 0.2, 302));
    Rect(cr, 0, 105, 65, 119);
    cairo_fill(cr);
    Circle(cr, 32, 111.5, 3);
    SetRadial(cr, 31, 110.5, 0.3, 32, 111.5, 3, {{0, 0xd8dce2, 1}, {0.6, 0x6b7079, 1}, {1, 0x2d3036, 1}});
    cairo_fill(cr);
    Circle(cr, 32, 111.5, 1.1);
    SetHex(cr, 0x15171a);
    cairo_fill(cr);
    cairo_restore(cr);

    // Right side (64..84, 60..104): plain silver. Left side (83..101,
    // 60..104): silver with vertical grip ribs. The edge between them runs
    // from (84, 60) down to (83, 104).
    Reach({{64, 60, 84, 60, 83, 104, 64, 104}}).Clip(cr);
    SetShader(cr, 128, Brushed(silver, 0.18, 303, true));
    Rect(cr, 64, 59, 85, 105);
    cairo_fill(cr);
    SetLinear(cr, 64, 0, 85, 0, {{0, 0xffffff, 0.25}, {1, 0x000000, 0.15}});
    Rect(cr, 64, 59, 85, 105);
    cairo_fill(cr);
    cairo_restore(cr);
    Reach({{84, 60, 101, 60, 101, 104, 83, 104}}).Clip(cr);
    SetShader(cr, 128, Brushed(Hex(0xb9bfc8), 0.18, 304, true));
    Rect(cr, 83, 59, 102, 105);
    cairo_fill(cr);
    for (double x = 85; x < 101; x += 2.5) {
        cairo_move_to(cr, x, 62);
        cairo_line_to(cr, x, 102);
    }
    Engrave(cr, 0.7);
    cairo_restore(cr);

    // Lens cap: a blue glass in an octagonal metal bezel.
    const std::vector<double> cap = {76, 33, 67, 24, 67, 10, 76, 1, 89, 1, 98, 10, 98, 24, 89, 33};
    Reach({cap}).Clip(cr);
    Polygon(cr, Grow(cap, 1.2));
    SetLinear(cr, 67, 1, 98, 33, {{0, 0xf2f4f7, 1}, {0.5, 0x9aa0a9, 1}, {1, 0x4f545c, 1}});
    cairo_fill(cr);
    Polygon(cr, Grow(cap, -2.2));
    SetLinear(cr, 98, 33, 67, 1, {{0, 0xe3e6ea, 1}, {1, 0x6d727b, 1}});
    cairo_fill(cr);
    Circle(cr, 82.5, 17, 12.2);
    SetHex(cr, 0x0d0e11);
    cairo_fill(cr);
    for (int k = 0; k < 32; k++) {
        double a = k * M_PI / 16;
        cairo_move_to(cr, 82.5 + 11.2 * cos(a), 17 + 11.2 * sin(a));
        cairo_line_to(cr, 82.5 + 12.1 * cos(a), 17 + 12.1 * sin(a));
    }
    SetHex(cr, 0x5a5e66);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    LensGlass(cr, 82.5, 17, 10.5);
    cairo_restore(cr);

    // Barrel (106..123, 2..98): a dark ribbed strip, lit blue-gray at the top
    // and falling to black; its left edge is the lens end, with a bright lip.
    const Reach barrel({Rectangle(106, 2, 123, 98)});
    for (int y = 1; y < 100; y++) {
        double shade = 1 - Clamp01((y - 2) / 96.0);
        RGB base = Mix(Hex(0x0b0c10), Hex(0x5a6a88), shade);
        for (int x = 105; x < 125; x++) {
            if (!barrel.Has(x, y)) continue;
            double rib = ((x - 109) % 3 == 0) ? 1.35 : ((x - 109) % 3 == 1 ? 0.8 : 1.0);
            RGB p = x < 109 ? Mix(base, Hex(0xc7d2e4), 0.35 + 0.3 * shade) : Scale(base, rib);
            if (x >= 121) p = Scale(base, 0.6);
            if (p.r + p.g + p.b == 0) p = RGB{6, 7, 9};
            c.Set(x, y, p);
        }
    }
}

// Picture frame (item 2): a gold frame around a portrait, gold sides and
// back, and the stone-textured stand.
void PaintPictureAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();

    // The bevels and the picture (0..74, 0..58). The photograph (8..66,
    // 8..50): a head-and-shoulders portrait against a soft studio backdrop.
    Reach({Rectangle(0, 0, 74, 58)}).Clip(cr);
    cairo_save(cr);
    Rect(cr, 7, 7, 67, 51);
    cairo_clip(cr);
    SetRadial(cr, 30, 20, 2, 37, 29, 40, {{0, 0x9fb7cf, 1}, {0.6, 0x5d7691, 1}, {1, 0x2f3e52, 1}});
    cairo_paint(cr);
    // Shoulders and a dark jacket with an open collar.
    cairo_move_to(cr, 12, 51);
    cairo_curve_to(cr, 13, 43, 20, 40, 28, 38.5);
    cairo_line_to(cr, 46, 38.5);
    cairo_curve_to(cr, 54, 40, 61, 43, 62, 51);
    cairo_close_path(cr);
    SetLinear(cr, 0, 38, 0, 51, {{0, 0x3a3f4c, 1}, {1, 0x161820, 1}});
    cairo_fill(cr);
    Polygon(cr, {31, 38.5, 37, 47, 43, 38.5});
    SetHex(cr, 0xeef0f4);
    cairo_fill(cr);
    // Neck.
    cairo_move_to(cr, 32, 31);
    cairo_line_to(cr, 32, 39.5);
    cairo_curve_to(cr, 34, 42, 40, 42, 42, 39.5);
    cairo_line_to(cr, 42, 31);
    cairo_close_path(cr);
    SetLinear(cr, 32, 0, 42, 0, {{0, 0xb9805e, 1}, {1, 0xd9a07c, 1}});
    cairo_fill(cr);
    // Face.
    cairo_save(cr);
    cairo_translate(cr, 37, 24);
    cairo_scale(cr, 7.2, 9.2);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetRadial(cr, 35, 21, 1, 37, 24, 10, {{0, 0xf6cba8, 1}, {0.7, 0xe0a983, 1}, {1, 0xb97c5a, 1}});
    cairo_fill(cr);
    // Hair.
    cairo_move_to(cr, 29.5, 25);
    cairo_curve_to(cr, 28, 15, 32, 12.5, 37.5, 12.8);
    cairo_curve_to(cr, 43, 13, 46.5, 16, 44.8, 24);
    cairo_curve_to(cr, 44, 19, 41, 17.5, 37, 18);
    cairo_curve_to(cr, 33, 18.5, 31, 20, 29.5, 25);
    cairo_close_path(cr);
    SetLinear(cr, 0, 12, 0, 25, {{0, 0x6b4325, 1}, {1, 0x2e1a0c, 1}});
    cairo_fill(cr);
    // Eyes, brows, nose and mouth.
    SetHex(cr, 0x2a1a12);
    Circle(cr, 34.2, 24, 0.9);
    Circle(cr, 39.8, 24, 0.9);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, 32.6, 22);
    cairo_line_to(cr, 35.6, 21.6);
    cairo_move_to(cr, 38.4, 21.6);
    cairo_line_to(cr, 41.4, 22);
    SetHex(cr, 0x4a2c18, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, 37.2, 25);
    cairo_curve_to(cr, 37.6, 27, 38, 28, 36.6, 28.2);
    SetHex(cr, 0x9a6246, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 34.8, 30.2);
    cairo_curve_to(cr, 36, 31.2, 38, 31.2, 39.2, 30.2);
    SetHex(cr, 0xa4483e);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Soft light from the left.
    SetLinear(cr, 8, 0, 66, 0, {{0, 0xffffff, 0.1}, {0.5, 0xffffff, 0}, {1, 0x000000, 0.15}});
    cairo_paint(cr);
    cairo_restore(cr);

    // The frame (0..74, 0..58), 8 wide: four mitred mouldings, each shaded
    // across its width, lit from the top left.
    Noise speck(401);
    enum { kTop, kBottom, kLeft, kRight };
    const struct {
        std::vector<double> quad;
        int side;
        double light;
    } sides[] = {
        {{-1, -1, 75, -1, 66, 8, 8, 8}, kTop, 1.0},
        {{-1, 59, 75, 59, 66, 50, 8, 50}, kBottom, 0.7},
        {{-1, -1, 8, 8, 8, 50, -1, 59}, kLeft, 0.9},
        {{75, -1, 66, 8, 66, 50, 75, 59}, kRight, 0.75},
    };
    for (const auto &s : sides) {
        SetShader(cr, 128, [&](double x, double y) {
            // Across the moulding: 0 at the outer edge, 1 at the picture.
            double u = s.side == kTop ? y / 8 : s.side == kBottom ? (58 - y) / 8
                     : s.side == kLeft ? x / 8 : (74 - x) / 8;
            double t = Moulding(u) * s.light + 0.12 * (speck.At(x * 1.3, y * 1.3) - 0.5);
            return Gold(t);
        });
        Polygon(cr, s.quad);
        cairo_fill(cr);
    }
    // Mitre lines and the inner shadow on the photograph.
    cairo_set_line_width(cr, 0.6);
    SetHex(cr, 0x4a2e08, 0.7);
    for (auto m : {std::vector<double>{0, 0, 8, 8}, {74, 0, 66, 8}, {0, 58, 8, 50}, {74, 58, 66, 50}}) {
        cairo_move_to(cr, m[0], m[1]);
        cairo_line_to(cr, m[2], m[3]);
    }
    cairo_stroke(cr);
    Rect(cr, 8.5, 8.5, 65.5, 49.5);
    SetHex(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The slab's sides (77..86 and 88..98, 0..58): the frame's outer edge.
    auto edge = [&](double x0, double x1, double light) {
        Reach({Rectangle(x0, 0, x1, 58)}).Clip(cr);
        SetShader(cr, 128, [&](double x, double y) {
            return Gold(Moulding(0.1 + 0.3 * (x - x0) / (x1 - x0)) * light +
                        0.1 * (speck.At(x * 1.3, y * 0.4) - 0.5));
        });
        Rect(cr, x0 - 1, -1, x1 + 1, 59);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    edge(77, 86, 0.9);
    edge(88, 98, 0.8);

    // Stand (100..109, 0..47): speckled gold.
    Reach({Rectangle(100, 0, 109, 47)}).Clip(cr);
    Rng dots(402);
    SetShader(cr, 128, [&](double x, double y) {
        double n = speck.At(x * 2.1, y * 2.1);
        return Gold(0.45 + 0.5 * (n - 0.5) + 0.15 * sin(x * 0.7));
    });
    Rect(cr, 99, -1, 110, 48);
    cairo_fill(cr);
    for (int i = 0; i < 60; i++) {
        // Drawn into locals first: the order in which arguments are evaluated
        // is the compiler's choice, and the pictures must not depend on it.
        double x = dots.Range(100, 109), y = dots.Range(0, 47), r = dots.Range(0.3, 0.7);
        Circle(cr, x, y, r);
        SetRgb(cr, Gold(dots.Uniform() < 0.5 ? 0.1 : 0.95), 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Back (0..74, 61..119): a brushed gold plate. Top and bottom (0..74,
    // 121..127): a thin gold strip.
    SetShader(cr, 128, [&](double x, double y) {
        Noise n(403);
        double brush = n.At(x * 0.06, y * 1.7) * 0.6 + n.At(x * 0.15, y * 3.3) * 0.4;
        double sheen = 0.5 + 0.35 * cos((x - 20) / 30.0 + (y - 70) / 60.0);
        return Gold(0.2 + 0.55 * sheen + 0.25 * (brush - 0.5));
    });
    Reach({Rectangle(0, 61, 74, 119)}).Clip(cr);
    Rect(cr, -1, 60, 75, 120);
    cairo_fill(cr);
    cairo_restore(cr);
    SetShader(cr, 128, [&](double x, double y) {
        return Gold(Moulding(0.15 + 0.25 * (y - 121) / 6) + 0.08 * (speck.At(x * 0.5, y) - 0.5));
    });
    Reach({Rectangle(0, 121, 74, 127)}).Clip(cr);
    Rect(cr, -1, 120.5, 75, 128);
    cairo_fill(cr);
    cairo_restore(cr);

    // Two slanted stone-textured bands on black; the stand's sides take the
    // lower one, and the upper one, which no face reads, keeps to its own
    // outline.
    Noise stone(404);
    SetShader(cr, 128, [&](double x, double y) {
        double n = stone.Fbm(x / 5.0, y / 5.0, 4);
        double v = stone.At(x * 1.7 + 40, y * 1.7);
        RGB s = Mix(Hex(0x59534c), Hex(0xc9c0b0), Clamp01((n - 0.25) * 1.8));
        return Scale(s, 0.85 + 0.3 * v);
    });
    Reach({{78, 84, 78, 94, 120, 126, 120, 116}}).Clip(cr);
    Polygon(cr, {77, 83, 77, 95, 121, 127.5, 121, 115});
    cairo_fill(cr);
    cairo_restore(cr);
    Polygon(cr, {78, 66, 78, 76, 120, 108, 120, 98});
    cairo_fill(cr);
}

// Clapperboard (item 3): light wood all over, the striped clapper stick,
// and the dark slate with its hand lettering.
void PaintClapperAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();
    SetShader(cr, 128, Wood(Hex(0xf0d5a6), Hex(0xb8874f), 501));
    cairo_paint(cr);

    // The faces' edges: a darker line where one face turns into the next.
    cairo_set_line_width(cr, 0.8);
    SetHex(cr, 0x6b4a22, 0.45);
    for (double x : {23.0, 107.0}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 128);
    }
    for (double y : {20.0, 46.0, 108.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 128, y);
    }
    cairo_stroke(cr);

    // The clapper stick: diagonal black and white stripes.
    cairo_save(cr);
    Rect(cr, 23, 32, 107, 42);
    cairo_clip(cr);
    SetHex(cr, 0xf4f4f0);
    cairo_paint(cr);
    SetHex(cr, 0x141414);
    for (double s = 10; s < 120; s += 14) Polygon(cr, {s, 42, s + 10, 32, s + 17, 32, s + 7, 42});
    cairo_fill(cr);
    cairo_restore(cr);
    Rect(cr, 23, 32, 107, 42);
    SetHex(cr, 0x2a1c0c, 0.6);
    cairo_stroke(cr);

    // The slate (23..107, 46..108): dark mottled gray.
    Reach({Rectangle(23, 46, 107, 108)}).Clip(cr);
    Noise mottle(502);
    SetShader(cr, 128, [&](double x, double y) {
        double n = mottle.Fbm(x / 7.0, y / 7.0, 4);
        double v = 40 + 36 * n;
        return RGB{Clamp8(v), Clamp8(v + 2), Clamp8(v + 5)};
    });
    Rect(cr, 23.5, 46.5, 106.5, 107.5);
    cairo_fill(cr);
    // Chalk: a white haze under each stroke, then the stroke; three ruled
    // lines, and the lettering squashed as the slate face stretches it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double rules[] = {66.5, 85.5, 104};
    for (double y : rules) {
        cairo_move_to(cr, 27, y);
        cairo_line_to(cr, 103, y);
    }
    SetHex(cr, 0xe8ecef, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    static const char *const kLines[] = {"Scene#10", "No.", "Title."};
    const double cap = 11;
    for (int pass = 0; pass < 2; pass++) {
        Rng wobble(503);
        for (int i = 0; i < 3; i++) {
            cairo_new_path(cr);
            Handwriting(cr, kLines[i], 29, rules[i] - 2.5, cap, 1.15, wobble);
            SetHex(cr, 0xffffff, pass == 0 ? 0.25 : 0.92);
            cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.25);
            cairo_stroke(cr);
        }
    }
    // Chalk dust: the strokes break up a little.
    Rng dust(504);
    for (int i = 0; i < 260; i++) {
        double x = dust.Range(24, 106), y = dust.Range(47, 107);
        SetHex(cr, 0x30333a, dust.Range(0.3, 0.7));
        cairo_rectangle(cr, x, y, 0.7, 0.7);
        cairo_fill(cr);
    }
    Rect(cr, 23.5, 46.5, 106.5, 107.5);
    SetHex(cr, 0x111214);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Film camera (item 4): the film-strip rims, the reel plates, the lens
// glass, the teal-blue body and the gridded lens hood.
void PaintFilmCameraAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();

    // Film strip (0..7, whole height): beige with sprocket holes.
    const Reach strip({Rectangle(0, 0, 7, 127)});
    Noise n(601);
    for (int y = 0; y < 128; y++) {
        for (int x = 0; x < 9; x++) {
            if (!strip.Has(x, y)) continue;
            RGB p = Scale(Hex(0xdcc79b), 0.9 + 0.2 * n.At(x * 0.7, y * 0.7));
            if (x >= 7) p = Scale(p, 0.75);
            c.Set(x, y, p);
        }
    }
    strip.Clip(cr);
    for (int k = 0; k < 16; k++) {
        RoundRect(cr, 2, 8 * k + 2, 3.2, 4, 0.8);
        SetHex(cr, 0x14100c);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Reel plate: a beige octagon with an embossed pattern and a red label.
    const std::vector<double> plate = {21, 1, 37, 1, 50, 13, 50, 31, 37, 43, 21, 43, 8, 31, 8, 13};
    Reach({plate}).Clip(cr);
    Polygon(cr, Grow(plate, 1.0));
    SetLinear(cr, 8, 1, 50, 43, {{0, 0xf6e8c8, 1}, {0.6, 0xd8c197, 1}, {1, 0xa88f66, 1}});
    cairo_fill(cr);
    Polygon(cr, Grow(plate, -2.5));
    Engrave(cr, 0.5);
    const double px = 29, py = 22;
    for (double r : {15.0, 11.0, 4.5}) {
        Circle(cr, px, py, r);
        Engrave(cr, 0.45);
    }
    for (int k = 0; k < 6; k++) {
        double a = k * M_PI / 3 + 0.5;
        cairo_move_to(cr, px + 5.5 * cos(a), py + 5.5 * sin(a));
        cairo_line_to(cr, px + 10.5 * cos(a), py + 10.5 * sin(a));
    }
    Engrave(cr, 0.45);
    RoundRect(cr, 19, 33, 20, 5.5, 1);
    SetHex(cr, 0xc81e1e);
    cairo_fill(cr);
    SetHex(cr, 0xfff0e0);
    Label(cr, Face::SansBold, 3.5, "CINE-8", 20.5, 37.5, 0.95);
    cairo_restore(cr);

    // Lens glass (60..87, 3..38): glowing blue.
    Reach({Rectangle(60, 3, 87, 38)}).Clip(cr);
    Rect(cr, 59, 2, 88, 39);
    SetRadial(cr, 71, 18, 1, 73.5, 20.5, 20,
              {{0, 0xe4fbff, 1}, {0.25, 0x7fd4ff, 1}, {0.65, 0x1d6fd8, 1}, {1, 0x0a2a78, 1}});
    cairo_fill(cr);
    for (double r : {5.0, 9.0, 13.0}) {
        cairo_save(cr);
        cairo_translate(cr, 73.5, 20.5);
        cairo_scale(cr, 1, 1.2);
        Circle(cr, 0, 0, r);
        cairo_restore(cr);
        SetHex(cr, 0xffffff, 0.22);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    Rect(cr, 59.5, 2.5, 87.5, 38.5);
    SetHex(cr, 0x08163c);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Body net (9..86, 48..111): teal-blue metal; the front and back panel
    // (17..77, 56..103) carries a raised line and a pale blue window.
    Reach({Rectangle(17, 48, 77, 111), Rectangle(9, 56, 86, 103)}).Clip(cr);
    SetShader(cr, 128, Brushed(Hex(0x2a8aa6), 0.25, 602));
    Rect(cr, 16, 47, 78, 112);
    cairo_fill(cr);
    Rect(cr, 8, 55, 87, 104);
    cairo_fill(cr);
    SetShader(cr, 128, Brushed(Hex(0x1f6f88), 0.25, 603));
    Rect(cr, 16, 47, 78, 56);
    Rect(cr, 16, 103, 78, 112);
    Rect(cr, 8, 55, 17, 104);
    Rect(cr, 77, 55, 87, 104);
    cairo_fill(cr);
    Rect(cr, 17, 56, 77, 103);
    SetLinear(cr, 17, 56, 77, 103, {{0, 0xffffff, 0.18}, {0.5, 0xffffff, 0}, {1, 0x000000, 0.2}});
    cairo_fill(cr);
    Rect(cr, 17.5, 56.5, 76.5, 102.5);
    Engrave(cr, 0.6);
    cairo_move_to(cr, 20, 86.5);
    cairo_line_to(cr, 74, 86.5);
    cairo_set_line_width(cr, 2);
    SetHex(cr, 0x8fd6ea, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 88);
    cairo_line_to(cr, 74, 88);
    SetHex(cr, 0x0d3644, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundRect(cr, 24, 62, 22, 16, 2);
    SetLinear(cr, 24, 62, 46, 78, {{0, 0xeaf8ff, 1}, {0.5, 0x9ed6f2, 1}, {1, 0x5aa6d0, 1}});
    cairo_fill_preserve(cr);
    SetHex(cr, 0x0f3a4c);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 3; i++) {
        Circle(cr, 56 + 6 * i, 70, 1.8);
        SetRadial(cr, 55.5 + 6 * i, 69.5, 0.2, 56 + 6 * i, 70, 1.8,
                  {{0, 0xf3fbff, 1}, {1, 0x1d5a70, 1}});
        cairo_fill(cr);
    }
    for (double x = 30; x < 70; x += 3) {
        cairo_move_to(cr, x, 93);
        cairo_line_to(cr, x, 99);
    }
    SetHex(cr, 0x0c3140, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Lens hood (92..111, 1..113): a dark blue grid.
    Reach({Rectangle(92, 1, 111, 113)}).Clip(cr);
    Rect(cr, 91, 0, 112, 114);
    SetLinear(cr, 92, 0, 111, 0, {{0, 0x0e1a3c, 1}, {0.5, 0x1a2c5e, 1}, {1, 0x0a1230, 1}});
    cairo_fill(cr);
    for (double x = 93.5; x < 111; x += 3.5) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 114);
    }
    for (double y = 2.5; y < 114; y += 3.5) {
        cairo_move_to(cr, 91, y);
        cairo_line_to(cr, 112, y);
    }
    SetHex(cr, 0x4f74c8, 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Music player (item 5): copper-red wood with a pale band, two faceted
// copper-and-gold buttons, and the small gray plate of their skirts.
void PaintPlayerAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();
    Shader wood = Wood(Hex(0xd2703e), Hex(0x5e1e0c), 701, 1.1);
    // The grain runs down the player's length: turn the wood on its side.
    SetShader(cr, 128, [&](double x, double y) { return wood(y, x); });
    // Top, left side, front and back, right side, bottom.
    Reach({Rectangle(15, 1, 62, 14), Rectangle(0, 16, 12, 88), Rectangle(15, 16, 62, 88),
           Rectangle(65, 16, 78, 88), Rectangle(15, 91, 62, 102)})
        .Clip(cr);
    const double faces[][4] = {{14, 0, 63, 15}, {-1, 15, 13, 89}, {14, 15, 63, 89},
                               {64, 15, 79, 89}, {14, 90, 63, 103}};
    for (const auto &f : faces) Rect(cr, f[0], f[1], f[2], f[3]);
    cairo_fill(cr);
    // Edges of the net darker, so each face reads as a face.
    for (const auto &f : faces) {
        Rect(cr, f[0] + 1.5, f[1] + 1.5, f[2] - 1.5, f[3] - 1.5);
        SetHex(cr, 0x3a1206, 0.35);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // A pale streak of light across the front and back.
    SetLinear(cr, 0, 44, 0, 60,
              {{0, 0xffe6c8, 0}, {0.5, 0xffe6c8, 0.55}, {1, 0xffe6c8, 0}});
    Rect(cr, 14, 44, 63, 60);
    cairo_fill(cr);
    cairo_restore(cr);

    Jewel(cr, {99, 19, 107, 19, 112, 24, 112, 33, 107, 38, 99, 38, 94, 33, 94, 24}, 4);
    Jewel(cr, {94, 49, 110, 49, 121, 59, 121, 76, 110, 87, 95, 87, 84, 76, 84, 59}, 8);

    // Skirt plate (87..94, 98..120): dark gray with a light outline.
    Reach({{87, 104, 87, 113, 94, 120, 94, 98}}).Clip(cr);
    Polygon(cr, Grow({87, 104, 87, 113, 94, 120, 94, 98}, 1.2));
    SetLinear(cr, 86, 97, 95, 121, {{0, 0x565a61, 1}, {1, 0x2b2d31, 1}});
    cairo_fill(cr);
    Polygon(cr, Grow({87, 104, 87, 113, 94, 120, 94, 98}, -0.8));
    SetHex(cr, 0xc9ced6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// First ship: a green fighter seen from above, its cyan engine strip, its
// blue-gray underside, and a caption the model never shows.
void PaintFighterAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();
    c.Fill(RGB{51, 51, 51});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto P = [](std::vector<double> v) {
        for (double &x : v) x *= 128;
        return v;
    };

    // Upper surface, nose at the top; its reach in three convex pieces: the
    // spine with the nose, and the two wings.
    const std::vector<double> top = P({0.44, 0, 0.57, 0, 0.64, 0.22, 0.78, 0.29, 0.78, 0.39, 0.57,
                                       0.43, 0.44, 0.43, 0.23, 0.39, 0.23, 0.29, 0.37, 0.22});
    Reach({P({0.44, 0, 0.57, 0, 0.64, 0.22, 0.57, 0.43, 0.44, 0.43, 0.37, 0.22}),
           P({0.64, 0.22, 0.78, 0.29, 0.78, 0.39, 0.57, 0.43}),
           P({0.37, 0.22, 0.44, 0.43, 0.23, 0.39, 0.23, 0.29})})
        .Clip(cr);
    Polygon(cr, top);
    SetLinear(cr, 29, 0, 100, 55, {{0, 0x7fe07a, 1}, {0.5, 0x3fae4a, 1}, {1, 0x1f6e2c, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // Panel lines, yellow wing stripes, the blue canopy and wingtip lights.
    cairo_set_line_width(cr, 0.7);
    SetHex(cr, 0x0f4a1c, 0.8);
    cairo_move_to(cr, 64.5, 2);
    cairo_line_to(cr, 64.5, 54);
    cairo_move_to(cr, 48, 30);
    cairo_line_to(cr, 81, 30);
    cairo_move_to(cr, 52, 45);
    cairo_line_to(cr, 77, 45);
    cairo_stroke(cr);
    Polygon(cr, {49, 33, 81, 33, 98, 40, 98, 43, 81, 37, 49, 37, 31, 43, 31, 40});
    SetHex(cr, 0xffd21e);
    cairo_fill(cr);
    cairo_move_to(cr, 60.5, 2);
    cairo_line_to(cr, 59.5, 26);
    cairo_move_to(cr, 68.5, 2);
    cairo_line_to(cr, 69.5, 26);
    SetHex(cr, 0xffd21e);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 64.5, 6);
    cairo_curve_to(cr, 68.5, 9, 69, 17, 67.5, 22);
    cairo_line_to(cr, 61.5, 22);
    cairo_curve_to(cr, 60, 17, 60.5, 9, 64.5, 6);
    cairo_close_path(cr);
    SetLinear(cr, 60, 6, 69, 22, {{0, 0xb8e8ff, 1}, {0.4, 0x2e86f0, 1}, {1, 0x0a2f80, 1}});
    cairo_fill(cr);
    for (double x : {33.0, 96.0}) {
        Circle(cr, x, 46, 1.6);
        SetHex(cr, 0x3aa0ff);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Engine strip, the tail face.
    const std::vector<double> tail = P({0.25, 0.5, 0.41, 0.43, 0.59, 0.43, 0.77, 0.5});
    Reach({tail}).Clip(cr);
    Polygon(cr, tail);
    SetLinear(cr, 0, 55, 0, 64, {{0, 0x1b7d96, 1}, {0.5, 0x46e8ff, 1}, {1, 0x1b7d96, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    for (double x : {50.0, 64.5, 79.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 59.8);
        cairo_scale(cr, 1.8, 1);
        Circle(cr, 0, 0, 2.4);
        cairo_restore(cr);
        SetRadial(cr, x, 59.8, 0, x, 59.8, 4, {{0, 0xffffff, 1}, {0.5, 0xb8fbff, 1}, {1, 0x46e8ff, 1}});
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Underside, nose at the bottom: blue-gray plates with blue outlines;
    // its reach in three convex pieces: the middle with the right wing, the
    // left wing, and the nose.
    const std::vector<double> under = P({0.44, 0.53, 0.64, 0.53, 0.78, 0.57, 0.78, 0.66, 0.64, 0.74,
                                         0.57, 0.95, 0.44, 0.95, 0.44, 0.74, 0.23, 0.66, 0.23, 0.57});
    Reach({P({0.44, 0.53, 0.64, 0.53, 0.78, 0.57, 0.78, 0.66, 0.64, 0.74, 0.44, 0.74}),
           P({0.44, 0.53, 0.44, 0.74, 0.23, 0.66, 0.23, 0.57}),
           P({0.44, 0.74, 0.64, 0.74, 0.57, 0.95, 0.44, 0.95})})
        .Clip(cr);
    Polygon(cr, under);
    SetLinear(cr, 29, 68, 100, 122, {{0, 0x9aa8bf, 1}, {1, 0x56627a, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    Polygon(cr, under);
    SetHex(cr, 0x2f6fe8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_move_to(cr, 56.5, 69);
    cairo_line_to(cr, 56.5, 120);
    cairo_move_to(cr, 72, 69);
    cairo_line_to(cr, 72, 94);
    cairo_move_to(cr, 31, 79);
    cairo_line_to(cr, 98, 79);
    SetHex(cr, 0x3a7ff0, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Wing plates in a lighter shade, intake hatches, and blue lights.
    for (auto wing : {P({0.25, 0.58, 0.42, 0.56, 0.42, 0.71, 0.25, 0.65}),
                      P({0.66, 0.56, 0.76, 0.59, 0.76, 0.65, 0.66, 0.71})}) {
        Polygon(cr, wing);
        SetHex(cr, 0xc4cfe0, 0.35);
        cairo_fill(cr);
    }
    for (double y : {98.0, 108.0}) {
        RoundRect(cr, 59.5, y, 10, 5, 1.2);
        SetLinear(cr, 0, y, 0, y + 5, {{0, 0x262c38, 1}, {1, 0x4a5468, 1}});
        cairo_fill(cr);
    }
    for (auto xy : {std::pair<double, double>{32, 78}, {97, 78}, {63.5, 119}}) {
        Circle(cr, xy.first, xy.second, 1.6);
        SetRadial(cr, xy.first, xy.second, 0, xy.first, xy.second, 1.6,
                  {{0, 0xe6f4ff, 1}, {1, 0x2f6fe8, 1}});
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Caption: designation, name, date, within columns 87 to 125 and rows
    // 106 to 125.
    cairo_save(cr);
    Rect(cr, 87, 106, 126, 126);
    cairo_clip(cr);
    SetHex(cr, 0xdce8f0);
    Label(cr, Face::SansBold, 4.5, "ZF-19", 88, 112);
    Label(cr, Face::Sans, 4.2, "VELANT", 88, 118.5);
    Label(cr, Face::Sans, 4.2, "04.11.08", 88, 125);
    cairo_restore(cr);
}

// Second ship: a gray and a purple diamond hull plate, the purple hull band
// with gray side flaps and a green light, and a caption the model never
// shows.
void PaintTwinPodAtlas(Canvas &c)
{
    cairo_t *cr = c.Cr();
    c.Fill(RGB{51, 51, 51});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto P = [](std::vector<double> v) {
        for (double &x : v) x *= 128;
        return v;
    };

    // Gray plate: the pods' inner sides, with blue lights. The sides run
    // from the plate's four points in to the corners of the neck, in
    // triangles (a side is not convex), so the square between the neck's
    // corners is read by no face.
    const std::vector<double> gray = P({0.02, 0.26, 0.26, 0.02, 0.48, 0.26, 0.26, 0.47});
    Reach({P({0.02, 0.26, 0.21, 0.3, 0.21, 0.21}), P({0.02, 0.26, 0.21, 0.21, 0.26, 0.02}),
           P({0.26, 0.02, 0.21, 0.21, 0.3, 0.21}), P({0.26, 0.02, 0.3, 0.21, 0.48, 0.26}),
           P({0.48, 0.26, 0.3, 0.21, 0.3, 0.3}), P({0.48, 0.26, 0.3, 0.3, 0.26, 0.47}),
           P({0.26, 0.47, 0.3, 0.3, 0.21, 0.3}), P({0.26, 0.47, 0.21, 0.3, 0.02, 0.26})})
        .Clip(cr);
    Polygon(cr, gray);
    SetLinear(cr, 2, 2, 62, 62, {{0, 0xd6dbe2, 1}, {0.5, 0x9aa1ac, 1}, {1, 0x5d636e, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    Polygon(cr, P({0.09, 0.26, 0.26, 0.09, 0.41, 0.26, 0.26, 0.41}));
    Engrave(cr, 0.6);
    Rect(cr, 26.5, 26.5, 38.5, 38.5);
    SetHex(cr, 0x3b4049);
    cairo_fill(cr);
    for (auto xy : {std::pair<double, double>{12, 33}, {33, 12}, {53, 33}, {33, 53}}) {
        Circle(cr, xy.first, xy.second, 2.2);
        SetRadial(cr, xy.first, xy.second, 0, xy.first, xy.second, 2.2,
                  {{0, 0xe8f6ff, 1}, {0.5, 0x3b9cff, 1}, {1, 0x1446a8, 1}});
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Purple plate: the tips, with blue light strips.
    const std::vector<double> purple = P({0.51, 0.25, 0.74, 0.02, 0.97, 0.25, 0.74, 0.48});
    Reach({purple}).Clip(cr);
    Polygon(cr, purple);
    SetLinear(cr, 65, 2, 124, 62, {{0, 0xd07ae6, 1}, {0.5, 0x8c3cac, 1}, {1, 0x4a1a66, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 72, 32);
    cairo_line_to(cr, 117, 32);
    cairo_move_to(cr, 94.7, 9);
    cairo_line_to(cr, 94.7, 55);
    SetHex(cr, 0x5ab8ff);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Polygon(cr, P({0.6, 0.25, 0.74, 0.11, 0.88, 0.25, 0.74, 0.39}));
    Engrave(cr, 0.5);
    cairo_restore(cr);

    // Hull band: gray flaps at both ends (the left one takes the necks; the
    // right one, which no face reads, keeps to its own outline), purple
    // between them, the box front lower down with its green light.
    const std::vector<double> neck = P({0.29, 0.55, 0.29, 0.64, 0.38, 0.71, 0.38, 0.48});
    Reach({neck}).Clip(cr);
    Polygon(cr, neck);
    SetLinear(cr, 37, 0, 49, 0, {{0, 0x6d737e, 1}, {1, 0xb9bfc8, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    Polygon(cr, P({0.71, 0.55, 0.71, 0.64, 0.62, 0.71, 0.62, 0.48}));
    SetLinear(cr, 91, 0, 79, 0, {{0, 0x6d737e, 1}, {1, 0xb9bfc8, 1}});
    cairo_fill(cr);
    Reach({P({0.38, 0.48, 0.62, 0.48, 0.62, 0.71, 0.38, 0.71})}).Clip(cr);
    Rect(cr, 48.6, 61.4, 79.4, 90.9);
    SetLinear(cr, 48, 61, 80, 91, {{0, 0xb45ad0, 1}, {1, 0x5c2078, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (double y : {68.0, 76.0, 84.0}) {
        cairo_move_to(cr, 52, y);
        cairo_line_to(cr, 76, y);
    }
    Engrave(cr, 0.45);
    cairo_restore(cr);
    Reach({P({0.38, 0.73, 0.61, 0.73, 0.61, 0.96, 0.38, 0.96})}).Clip(cr);
    Rect(cr, 48.6, 93.4, 78.1, 122.9);
    SetLinear(cr, 48, 93, 78, 123, {{0, 0xa34cc0, 1}, {1, 0x4a1866, 1}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    Rect(cr, 52, 97, 74.5, 119);
    Engrave(cr, 0.5);
    Circle(cr, 63.3, 108, 4);
    SetRadial(cr, 62.3, 107, 0.3, 63.3, 108, 4, {{0, 0xf0fff0, 1}, {0.45, 0x4cff5a, 1}, {1, 0x0e7a1e, 1}});
    cairo_fill(cr);
    SetRadial(cr, 63.3, 108, 3, 63.3, 108, 8, {{0, 0x6cff7a, 0.4}, {1, 0x6cff7a, 0}});
    Circle(cr, 63.3, 108, 8);
    cairo_fill(cr);
    cairo_restore(cr);

    // Caption: designation, name, date, within columns 0 to 37 and rows 110
    // to 126.
    cairo_save(cr);
    Rect(cr, 0, 110, 38, 127);
    cairo_clip(cr);
    SetHex(cr, 0xdce8f0);
    Label(cr, Face::SansBold, 4, "TP-2", 1, 115);
    Label(cr, Face::Sans, 4, "NOVARIS", 1, 120.5);
    Label(cr, Face::Sans, 4, "05.02.14", 1, 126);
    cairo_restore(cr);
}
