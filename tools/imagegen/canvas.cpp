/*
 * Draws on a cairo image surface and supplies the colour arithmetic, repeatable random numbers,
 * noise, sources, paths and outlined text that the drawing needs. The shape and text functions
 * append to the current path of the context they are handed and the source setters replace its
 * source, so a caller combines them and finishes with its own fill or stroke. Text runs from
 * TextPath through SelectFace to faces that are loaded once and kept for the whole process.
 * TextInk and CapHeight measure by building that same path, so measured and drawn outlines agree.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The narrowing casts do the masking: each shift leaves one channel in the low byte, and bits
// above the low 24 are dropped.
RGB Hex(uint32_t rgb)
{
    return RGB{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

// Rounds to nearest instead of truncating, so 174.6 gives 175. The range tests come first because
// converting an out-of-range double to uint8_t is undefined.
uint8_t Clamp8(double v)
{
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return uint8_t(lround(v));
}

// Channels promote to int before the subtraction, so a falling channel works: 200 to 100 at t =
// 0.25 gives 175. A t outside 0 to 1 extrapolates and is then clamped.
RGB Mix(RGB a, RGB b, double t)
{
    return RGB{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t),
               Clamp8(a.b + (b.b - a.b) * t)};
}

RGB Scale(RGB c, double k)
{
    return RGB{Clamp8(c.r * k), Clamp8(c.g * k), Clamp8(c.b * k)};
}

Canvas::Canvas(int size) : size_(size)
{
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cr_ = cairo_create(surface_);
    ApplyFontOptions(cr_);
    Fill(RGB{0, 0, 0});
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// RGB24 stores each pixel as a native-endian 32-bit word with red in bits 16 to 23, so reading the
// whole word is independent of byte order. Rows are stride bytes apart. Nothing checks the
// coordinates: both must lie in 0 to size_ - 1.
RGB Canvas::Get(int x, int y) const
{
    cairo_surface_flush(surface_);
    const unsigned char *row = cairo_image_surface_get_data(surface_) +
                               y * cairo_image_surface_get_stride(surface_);
    uint32_t p;
    memcpy(&p, row + 4 * x, 4);
    return RGB{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
}

void Canvas::Set(int x, int y, RGB c)
{
    cairo_surface_flush(surface_);
    unsigned char *row = cairo_image_surface_get_data(surface_) +
                         y * cairo_image_surface_get_stride(surface_);
    uint32_t p = 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    memcpy(row + 4 * x, &p, 4);
    cairo_surface_mark_dirty(surface_);
}

void Canvas::Fill(RGB c)
{
    cairo_save(cr_);
    // SOURCE replaces pixels instead of blending over them. The surrounding save and restore keep
    // the caller's operator and source; a clip in force still limits the paint.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetRgb(cr_, c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// Returns tightly packed rows, top first, three bytes a pixel, without the surface's stride
// padding.
std::vector<uint8_t> Canvas::Rgb() const
{
    std::vector<uint8_t> out;
    out.reserve(size_t(3) * size_ * size_);
    for (int y = 0; y < size_; y++) {
        for (int x = 0; x < size_; x++) {
            RGB c = Get(x, y);
            out.push_back(c.r);
            out.push_back(c.g);
            out.push_back(c.b);
        }
    }
    return out;
}

uint64_t Rng::Next()
{
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Rng::Uniform()
{
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
    // result is 1 - 2^-53, so 1 is never returned.
    return double(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi)
{
    return lo + (hi - lo) * Uniform();
}

int Rng::Int(int lo, int hi)
{
    // The modulus is the count of values: Int(3, 5) takes the draw modulo 3 and adds 0, 1 or 2 to
    // 3. hi must not be below lo; hi == lo - 1 would divide by zero.
    return lo + int(Next() % uint64_t(hi - lo + 1));
}

double Noise::Lattice(int ix, int iy) const
{
    if (period_ > 0) {
        // C++ remainders keep the sign of the dividend, hence the second step: with period 8, ix =
        // -1 gives -1, then 7, the same cell as ix = 7.
        ix = ((ix % period_) + period_) % period_;
        iy = ((iy % period_) + period_) % period_;
    }
    uint32_t h = seed_ * 0x9e3779b1u ^ uint32_t(ix) * 0x85ebca6bu ^
                 uint32_t(iy) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // Dividing by 2^32 - 1 lets the hash reach both 0 and 1 exactly.
    return double(h) / 4294967295.0;
}

double Noise::At(double x, double y) const
{
    // floor, not a cast, picks the cell: a cast would send -0.5 to cell 0 and leave a negative
    // fraction.
    double fx = floor(x), fy = floor(y);
    int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    // The fade has zero slope at 0 and 1, so neighbouring cells join without a crease; a fraction
    // of 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
    double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Dividing by the summed amplitudes brings the result back to At's range: three octaves at gain
// 0.5 weigh 1, 0.5 and 0.25 and are divided by 1.75. octaves must be at least 1, or this is 0 / 0.
double Noise::Fbm(double x, double y, int octaves, double gain) const
{
    // Each octave doubles the frequency; a periodic lattice stays periodic
    // over the picture because the period doubles with it.
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; i++) {
        // Each octave gets its own seed, so the layers are not scaled copies of one lattice.
        Noise octave(seed_ + 1013u * uint32_t(i), period_ > 0 ? period_ << i : 0);
        double f = double(1 << i);
        sum += amp * octave.At(x * f, y * f);
        norm += amp;
        amp *= gain;
    }
    return sum / norm;
}

// The shader runs size * size times however small the path is, and its coordinates are device
// pixels. Beyond that square the source is transparent under cairo's default extend mode.
void SetShader(cairo_t *cr, int size, const Shader &shade)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    unsigned char *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            RGB c = shade(x + 0.5, y + 0.5);
            uint32_t p = 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            memcpy(data + y * stride + 4 * x, &p, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    // The source is placed in device space, whatever the current matrix.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // cairo fixes a source to the matrix in force when it is set, so putting the caller's matrix
    // back afterwards does not move it.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_matrix(cr, &m);
    // The context holds its own reference to the source, so this drops only the local one.
    cairo_surface_destroy(s);
}

void SetRgb(cairo_t *cr, RGB c, double alpha)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void SetHex(cairo_t *cr, uint32_t rgb, double alpha)
{
    SetRgb(cr, Hex(rgb), alpha);
}

void RoundRect(cairo_t *cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // arcs then run clockwise on screen from the top right corner, and cairo joins them with the
    // straight sides. r should not exceed half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t *cr, const std::vector<double> &xy)
{
    cairo_new_sub_path(cr);
    // Takes x, y pairs; the first line_to acts as a move_to. Testing i + 1 < size copes with an
    // empty list and ignores an unpaired last value.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

void Circle(cairo_t *cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void Octagon(cairo_t *cr, double cx, double cy, double rx, double ry)
{
    // Straight sides axis-parallel: the vertices sit at 22.5 + k * 45 degrees.
    cairo_new_sub_path(cr);
    for (int k = 0; k < 8; k++) {
        double a = (22.5 + 45.0 * k) * M_PI / 180.0;
        // rx and ry reach to the flat sides, not the vertices. Dividing by cos(22.5 degrees)
        // pushes the vertices out: the first lands at x = cx + rx, y = cy + 0.414 * ry.
        cairo_line_to(cr, cx + rx * cos(a) / cos(M_PI / 8), cy + ry * sin(a) / cos(M_PI / 8));
    }
    cairo_close_path(cr);
}

void Cog(cairo_t *cr, double r_root, double r_tip, int teeth, double r_hole)
{
    cairo_new_sub_path(cr);
    double step = 2 * M_PI / teeth;
    for (int i = 0; i < teeth; i++) {
        double a = i * step;
        // Each step is 45% rim, 10% rising flank, 35% tip and 10% falling flank. With 12 teeth a
        // step is 30 degrees: rim to 13.5, tip from 16.5 to 27, back at the root at 30.
        cairo_arc(cr, 0, 0, r_root, a, a + step * 0.45);
        cairo_line_to(cr, r_tip * cos(a + step * 0.55), r_tip * sin(a + step * 0.55));
        cairo_line_to(cr, r_tip * cos(a + step * 0.9), r_tip * sin(a + step * 0.9));
        cairo_line_to(cr, r_root * cos(a + step), r_root * sin(a + step));
    }
    cairo_close_path(cr);
    if (r_hole > 0) {
        cairo_new_sub_path(cr);
        // The hole runs against the outline's direction, so it stays open under cairo's default
        // winding rule as well as under even-odd.
        cairo_arc_negative(cr, 0, 0, r_hole, 2 * M_PI, 0);
        cairo_close_path(cr);
    }
}

static void AddStops(cairo_pattern_t *p, const std::vector<Stop> &stops)
{
    for (const Stop &s : stops) {
        RGB c = Hex(s.rgb);
        cairo_pattern_add_color_stop_rgba(p, s.at, c.r / 255.0, c.g / 255.0, c.b / 255.0, s.alpha);
    }
}

void SetLinear(cairo_t *cr, double x0, double y0, double x1, double y1,
               const std::vector<Stop> &stops)
{
    cairo_pattern_t *p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void SetRadial(cairo_t *cr, double cx0, double cy0, double r0, double cx1,
               double cy1, double r1, const std::vector<Stop> &stops)
{
    cairo_pattern_t *p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void ApplyFontOptions(cairo_t *cr)
{
    cairo_font_options_t *o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Faces are found through fontconfig by family and style, then opened
// straight from their files, so no local fontconfig rule can swap in a
// different face or turn hinting on.
static cairo_font_face_t *LoadFace(const char *family, const char *style)
{
    static FT_Library library;
    if (!library && FT_Init_FreeType(&library) != 0) {
        fprintf(stderr, "imagegen: FreeType: cannot initialise\n");
        exit(1);
    }
    FcPattern *want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, (const FcChar8 *)family);
    FcPatternAddString(want, FC_STYLE, (const FcChar8 *)style);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    // fontconfig answers with its nearest font even when the wanted one is absent, so the family
    // and style are compared by name below. The strings read from the match belong to it, so it is
    // destroyed only after the file has been opened.
    FcPattern *got = FcFontMatch(nullptr, want, &result);
    FcChar8 *file = nullptr, *got_family = nullptr, *got_style = nullptr;
    if (!got || FcPatternGetString(got, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(got, FC_FAMILY, 0, &got_family) != FcResultMatch ||
        FcPatternGetString(got, FC_STYLE, 0, &got_style) != FcResultMatch ||
        strcmp((const char *)got_family, family) != 0 ||
        strcmp((const char *)got_style, style) != 0) {
        fprintf(stderr, "imagegen: fontconfig: no font \"%s %s\" (Debian package fonts-dejavu-core)\n",
                family, style);
        exit(1);
    }
    FT_Face face;
    if (FT_New_Face(library, (const char *)file, 0, &face) != 0) {
        fprintf(stderr, "imagegen: FreeType: cannot open %s\n", (const char *)file);
        exit(1);
    }
    FcPatternDestroy(got);
    FcPatternDestroy(want);
    // The face lives as long as the program; cairo only borrows it.
    return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
}

static cairo_font_face_t *FaceOf(Face f)
{
    static cairo_font_face_t *faces[2];
    int i = int(f);
    if (!faces[i]) {
        // Rows follow the order of the Face enumerators, since the enum value is the index. A new
        // face needs a row here and a larger cache.
        static const char *const names[2][2] = {{"DejaVu Sans", "Bold"}, {"DejaVu Sans", "Book"}};
        faces[i] = LoadFace(names[i][0], names[i][1]);
    }
    return faces[i];
}

static void SelectFace(cairo_t *cr, Face f, double size, double sx)
{
    cairo_set_font_face(cr, FaceOf(f));
    cairo_matrix_t m;
    // The stretch goes into the font matrix, not the context's matrix, so it widens glyphs without
    // moving pen positions.
    cairo_matrix_init_scale(&m, size * sx, size);
    cairo_set_font_matrix(cr, &m);
}

void TextPath(cairo_t *cr, const TextStyle &style, const char *text, double x,
              double baseline)
{
    size_t n = strlen(text);
    for (size_t i = 0; i < n; i++) {
        char one[2] = {text[i], 0};
        // Selected afresh for each character because a squeezed J leaves its own font matrix
        // behind.
        SelectFace(cr, style.face, style.size, style.sx);
        cairo_scaled_font_t *sf = cairo_get_scaled_font(cr);
        cairo_glyph_t *glyphs = nullptr;
        int count = 0;
        cairo_scaled_font_text_to_glyphs(sf, 0, 0, one, 1, &glyphs, &count, nullptr, nullptr,
                                         nullptr);
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(sf, glyphs, count, &e);
        double lift = 0;
        if (style.baseline_j && text[i] == 'J' && e.y_bearing + e.height > 0) {
            // Squeeze the J upright until its hook rests on the baseline.
            double k = -e.y_bearing / e.height;
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, style.size * style.sx, style.size * k);
            cairo_set_font_matrix(cr, &m);
            lift = (e.y_bearing + e.height) * k;
        }
        for (int g = 0; g < count; g++) {
            glyphs[g].x += x;
            glyphs[g].y += baseline - lift;
        }
        cairo_glyph_path(cr, glyphs, count);
        cairo_glyph_free(glyphs);
        // Uses the advance measured before any squeeze, which alters only the height.
        x += e.x_advance + (i + 1 < n ? style.tracking : 0);
    }
}

Box TextInk(const TextStyle &style, const char *text)
{
    // NOTE: an unbounded recording surface: on a small image surface cairo
    // leaves the glyphs that fall outside it out of the path.
    cairo_surface_t *s = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t *cr = cairo_create(s);
    // Must match the options of the canvas drawn on, or the measured advances could differ from
    // the drawn ones.
    ApplyFontOptions(cr);
    TextPath(cr, style, text, 0, 0);
    Box b;
    cairo_fill_extents(cr, &b.x0, &b.y0, &b.x1, &b.y1);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return b;
}

double CapHeight(Face face)
{
    Box h = TextInk(TextStyle{face, 100}, "H");
    // The top of the H lies above the baseline and is therefore negative: y0 = -73 at size 100
    // gives 0.73.
    return -h.y0 / 100.0;
}
