// The compiled-in pictures: sizes, the rows and columns the scene samples,
// and the exact values its blend passes rely on.
//
// Regions are written the way the scene addresses them: texture points in
// atlas pixels, where a point (s, t) is the corner between texels, so a
// texel (x, y) lies inside a region when its centre (x + 0.5, y + 0.5) does.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include "images.h"
#include "imagegen/label_bands.h"
#include "models.h"
#include "pictures.h"

namespace {

const Pixel kBlack{0, 0, 0};
const Pixel kWhite{255, 255, 255};
const Pixel kShipGround{51, 51, 51};
const Pixel kStripGreen{51, 111, 72};

// Inclusive pixel rectangle.
struct Rect {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

template <typename Fn>
void ForEach(const Rect &r, Fn fn)
{
    for (int y = r.y0; y <= r.y1; y++)
        for (int x = r.x0; x <= r.x1; x++) fn(x, y);
}

bool IsGray(Pixel p)
{
    return p.r == p.g && p.g == p.b;
}

TEST(Pictures, SizesAndByteCounts)
{
    const struct {
        Picture p;
        int side;
    } cases[] = {
        {kBack, 128},     {kLogo, 256},    {kIcons[0], 64}, {kIcons[1], 64},
        {kIcons[2], 64},  {kIcons[3], 64}, {kIcons[4], 64}, {kIcons[5], 64},
        {kGame1, 128},    {kGame2, 128},   {kMp3, 128},     {kPanel, 128},
        {kMask, 128},     {kPicDec, 128},  {kCamera, 128},  {kMovEnc, 128},
        {kCamcoder, 128}, {kLabels, 128},  {kShadow, 64},   {kVeil, 64},
    };
    size_t total = 0;
    for (const auto &c : cases) {
        EXPECT_EQ(c.p.bytes, size_t(3) * c.side * c.side) << c.p.name;
        total += c.p.bytes;
    }
    EXPECT_EQ(total, 835584u);
}

// Rectangles whose every pixel has one stated value.
TEST(Pictures, FlatRegionsHoldTheirValues)
{
    const struct {
        const char *what;
        Picture p;
        Rect r;
        Pixel value;
    } cases[] = {
        {"veil", kVeil, {0, 0, 63, 63}, {192, 192, 192}},
        {"shadow core", kShadow, {17, 18, 45, 45}, kBlack},
        {"logo above the brand", kLogo, {0, 0, 255, 41}, kBlack},
        {"logo between brand and lines", kLogo, {0, 68, 255, 74}, kBlack},
        {"logo between the lines", kLogo, {0, 86, 255, 92}, kBlack},
        {"logo under the lines", kLogo, {0, 104, 255, 127}, kBlack},
        {"logo lower half", kLogo, {0, 128, 255, 255}, kBlack},
        {"mask left bar", kMask, {0, 0, 39, 127}, kBlack},
        {"mask horizontal bar", kMask, {0, 81, 127, 106}, kBlack},
        {"mask window", kMask, {47, 0, 127, 61}, kWhite},
        {"mask window above the cut", kMask, {61, 62, 127, 74}, kWhite},
        {"mask strip", kMask, {51, 115, 127, 127}, {98, 98, 98}},
        {"mask strip below its slant", kMask, {44, 122, 127, 127}, {98, 98, 98}},
        {"panel green plate", kPanel, {48, 107, 127, 127}, kStripGreen},
        {"panel under the open window", kPanel, {47, 0, 127, 61}, kBlack},
    };
    for (const auto &c : cases) {
        int wrong = 0;
        Pixel first{};
        ForEach(c.r, [&](int x, int y) {
            if (c.p.At(x, y) != c.value && wrong++ == 0) first = c.p.At(x, y);
        });
        EXPECT_EQ(wrong, 0) << c.what << ": " << wrong << " pixels differ from " << c.value
                            << ", e.g. " << first;
    }
}

// Each label in its rows, starting at column 3 and ending by column 88 to
// 118, white around it; each title band samples its own label and nothing of
// its neighbours' ink.
TEST(Pictures, LabelsFillTheirRowsAndBands)
{
    struct Label {
        int top, bottom;
        double t0, t1;
    } labels[6];
    for (int i = 0; i < 6; i++) {
        const LabelBand &b = kLabelBands[i];
        labels[i] = {b.top, b.top + kLabelRows - 1, b.t0, b.t1};
    }
    auto ink = [](int x, int y) { return kLabels.Gray(x, y) < 255; };
    auto row_ink = [&](int y) {
        for (int x = 0; x < 128; x++)
            if (ink(x, y)) return true;
        return false;
    };
    ForEach(Rect{0, 0, 127, 127}, [&](int x, int y) {
        ASSERT_TRUE(IsGray(kLabels.At(x, y))) << x << "," << y;
    });
    int label_of_row[128];
    std::fill(label_of_row, label_of_row + 128, -1);
    for (int i = 0; i < 6; i++)
        for (int y = labels[i].top; y <= labels[i].bottom; y++) label_of_row[y] = i;
    for (int y = 0; y < 128; y++)
        EXPECT_EQ(row_ink(y), label_of_row[y] >= 0) << "row " << y;

    for (int i = 0; i < 6; i++) {
        const auto &l = labels[i];
        int first = 128, last = -1, darkest = 255, grays = 0;
        ForEach(Rect{0, l.top, 127, l.bottom}, [&](int x, int y) {
            if (!ink(x, y)) return;
            first = std::min(first, x);
            last = std::max(last, x);
            int v = kLabels.Gray(x, y);
            darkest = std::min(darkest, v);
            grays += v > 0;
        });
        EXPECT_EQ(first, 3) << "label " << i + 1;
        EXPECT_GE(last, 88) << "label " << i + 1;
        EXPECT_LE(last, 118) << "label " << i + 1;
        EXPECT_EQ(darkest, 0) << "label " << i + 1 << " has no black core";
        EXPECT_GT(grays, 0) << "label " << i + 1 << " has no antialiased edge";

        // Linear filtering reads the two texel rows around each sampled t,
        // and t = 0 wraps to the last row.
        int r0 = int(floor(l.t0 * 128 - 0.5)), r1 = int(floor(l.t1 * 128 - 0.5)) + 1;
        for (int r = r0; r <= r1; r++) {
            int y = (r + 128) % 128;
            if (row_ink(y)) {
                EXPECT_EQ(label_of_row[y], i) << "band " << i + 1 << " reads ink of row " << y;
            }
        }
        EXPECT_LE(r0, l.top);
        EXPECT_GE(r1, l.bottom);
    }
}

TEST(Pictures, LogoIsCentredPureRedOnBlack)
{
    const struct {
        int top, bottom;
    } bands[] = {{42, 67}, {75, 85}, {93, 103}};
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            Pixel p = kLogo.At(x, y);
            ASSERT_TRUE(p.g == 0 && p.b == 0) << x << "," << y << " " << p;
        }
    for (const auto &b : bands) {
        int left = 256, right = -1, pure = 0;
        for (int y = b.top; y <= b.bottom; y++) {
            int row_left = 256;
            for (int x = 0; x < 256; x++) {
                if (kLogo.At(x, y).r == 0) continue;
                row_left = std::min(row_left, x);
                left = std::min(left, x);
                right = std::max(right, x);
                pure += kLogo.At(x, y).r == 255;
            }
            EXPECT_LT(row_left, 256) << "no red in row " << y;
        }
        EXPECT_GT(pure, 0) << "rows " << b.top << " to " << b.bottom;
        EXPECT_NEAR(left + right, 255, 3) << "rows " << b.top << " to " << b.bottom;
        // The splash quad loses about 2.7 % of the width on each side.
        EXPECT_GE(left, 8);
        EXPECT_LE(right, 247);
    }
}

TEST(Pictures, IconsHaveRedBorderAndPlainGround)
{
    const Pixel kBorder{192, 0, 0};
    const Pixel kPale{236, 239, 244};
    const Pixel grounds[6] = {kWhite, kPale, kWhite, kWhite, kPale, kWhite};
    for (int i = 0; i < 6; i++) {
        const Picture &p = kIcons[i];
        for (int k = 0; k < 64; k++) {
            EXPECT_EQ(p.At(k, 0), kBorder) << p.name << " top " << k;
            EXPECT_EQ(p.At(k, 63), kBorder) << p.name << " bottom " << k;
            EXPECT_EQ(p.At(0, k), kBorder) << p.name << " left " << k;
            EXPECT_EQ(p.At(63, k), kBorder) << p.name << " right " << k;
        }
        for (Rect corner : {Rect{1, 1, 3, 3}, Rect{60, 1, 62, 3}, Rect{1, 60, 3, 62},
                            Rect{60, 60, 62, 62}})
            ForEach(corner, [&](int x, int y) {
                EXPECT_EQ(p.At(x, y), grounds[i]) << p.name << " ground at " << x << "," << y;
            });
        int drawn = 0;
        ForEach(Rect{1, 1, 62, 62}, [&](int x, int y) { drawn += p.At(x, y) != grounds[i]; });
        EXPECT_GT(drawn, 62 * 62 / 4) << p.name << " shows too little of its object";
    }
}

// The fore panel is a multiply by the mask and then an add of the panel
// image: wherever the mask lets the scene through, the panel adds nothing
// (window) or exactly the strip's green.
TEST(Pictures, PanelMaskAndPanelImagePair)
{
    for (int y = 0; y < 128; y++) {
        for (int x = 0; x < 128; x++) {
            Pixel m = kMask.At(x, y), p = kPanel.At(x, y);
            ASSERT_TRUE(IsGray(m)) << x << "," << y;
            if (m.r == 255) {
                EXPECT_EQ(p, kBlack) << x << "," << y;
            }
            if (m.r > 0 && y >= 107) {
                EXPECT_EQ(p, kStripGreen) << x << "," << y;
            }
        }
    }
    // Soft edges: the window's left edge rises over seven columns, moving
    // right one column a row from row 61; the window fades out over rows 75
    // to 80; the strip fades in over rows 107 to 114 and slants from column
    // 55 (row 107) to 40 (row 122).
    for (int y = 0; y <= 80; y++) {
        int edge = 40 + std::max(0, y - 61);
        for (int x = 0; x < 127; x++) EXPECT_LE(kMask.Gray(x, y), kMask.Gray(x + 1, y)) << x << "," << y;
        EXPECT_EQ(kMask.Gray(edge, y), 0) << "row " << y;
        EXPECT_GT(kMask.Gray(edge + 4, y), 0) << "row " << y;
        if (y <= 74) {
            EXPECT_EQ(kMask.Gray(edge + 7, y), 255) << "row " << y;
        }
    }
    for (int y = 74; y <= 80; y++) EXPECT_GT(kMask.Gray(100, y), kMask.Gray(100, y + 1)) << y;
    for (int y = 106; y <= 114; y++) EXPECT_LT(kMask.Gray(100, y), kMask.Gray(100, y + 1)) << y;
    for (int y = 107; y <= 127; y++) {
        int edge = y <= 122 ? 55 - (y - 107) : 40;
        EXPECT_EQ(kMask.Gray(edge - 2, y), 0) << "row " << y;
        EXPECT_GT(kMask.Gray(edge + 1, y), 0) << "row " << y;
    }

    // Under the frame: blue-gray metal, and black-and-orange hazard stripes.
    const Rect hazards[] = {{0, 54, 14, 100}, {84, 98, 127, 103}};
    for (const Rect &h : hazards) {
        int dark = 0, orange = 0, n = 0;
        ForEach(h, [&](int x, int y) {
            Pixel p = kPanel.At(x, y);
            dark += std::max({p.r, p.g, p.b}) < 50;
            orange += p.r > 200 && p.g > 100 && p.g < 180 && p.b < 60;
            n++;
        });
        EXPECT_GT(dark, n / 4) << "hazard at " << h.x0 << "," << h.y0;
        EXPECT_GT(orange, n / 4) << "hazard at " << h.x0 << "," << h.y0;
    }
    long r = 0, b = 0, dark = 0;
    ForEach(Rect{16, 30, 39, 80}, [&](int x, int y) {
        Pixel p = kPanel.At(x, y);
        r += p.r;
        b += p.b;
        dark += p.r + p.g + p.b < 60;
    });
    EXPECT_GT(b, r) << "the frame is blue-gray";
    EXPECT_LT(dark, 24 * 51 / 5) << "the frame is lit metal, not black";
}

TEST(Pictures, ShadowRisesSmoothlyFromItsCore)
{
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            Pixel p = kShadow.At(x, y);
            ASSERT_TRUE(IsGray(p)) << x << "," << y;
            EXPECT_LT(p.r, 255) << x << "," << y;
            // Never darker than the neighbour one step nearer the core.
            int nx = x < 17 ? x + 1 : x > 45 ? x - 1 : x;
            int ny = y < 18 ? y + 1 : y > 45 ? y - 1 : y;
            EXPECT_GE(p.r, kShadow.Gray(nx, y)) << x << "," << y;
            EXPECT_GE(p.r, kShadow.Gray(x, ny)) << x << "," << y;
        }
    }
    for (auto xy : {std::pair<int, int>{0, 31}, {63, 31}, {31, 0}, {31, 63}}) {
        EXPECT_GE(kShadow.Gray(xy.first, xy.second), 185) << xy.first << "," << xy.second;
        EXPECT_LE(kShadow.Gray(xy.first, xy.second), 201) << xy.first << "," << xy.second;
    }
    for (auto xy : {std::pair<int, int>{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_GE(kShadow.Gray(xy.first, xy.second), 240) << xy.first << "," << xy.second;
        EXPECT_LE(kShadow.Gray(xy.first, xy.second), 244) << xy.first << "," << xy.second;
    }
}

// ---- model atlases --------------------------------------------------------
//
// What a model can show of its atlas follows from its texture coordinates,
// taken as the scene hands them to GL: Settex's arrays and the ships' flat
// tables. Each triangle's three coordinates span a triangle of the atlas, and
// every fragment of the face samples a point inside it. Linear filtering
// reads, for a sample at (u, v) in pixels, the 2 x 2 texels whose centres lie
// less than a pixel from it along both axes (at exactly a pixel the weight is
// 0), and GL_REPEAT takes the texels past an edge from the opposite edge. So
// a texel is picked when the open square two pixels wide around its centre
// meets one of the triangles, and no other texel ever reaches the screen.

constexpr int kAtlasSide = 128;

using Poly = std::vector<double>;  // a convex outline, x, y pairs in atlas pixels

Poly Box(double x0, double y0, double x1, double y1)
{
    return {x0, y0, x1, y0, x1, y1, x0, y1};
}

// Ship outlines are written in texture coordinates, as their tables are.
Poly Norm(Poly p)
{
    for (double &v : p) v *= kAtlasSide;
    return p;
}

// Whether the convex outline meets the open axis-parallel square of half
// side h around (cx, cy); with h = 0, whether the point lies strictly inside.
// Separating axes: the square's two and the normals of the outline's edges
// (for a flat triangle, those of the line it lies on).
bool Meets(const Poly &p, double cx, double cy, double h)
{
    size_t n = p.size() / 2;
    auto separated = [&](double ax, double ay) {
        double lo = INFINITY, hi = -INFINITY;
        for (size_t i = 0; i < n; i++) {
            double d = ax * (p[2 * i] - cx) + ay * (p[2 * i + 1] - cy);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        double r = h * (fabs(ax) + fabs(ay));
        return hi <= -r || lo >= r;
    };
    if (separated(1, 0) || separated(0, 1)) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        double ex = p[2 * i] - p[2 * j], ey = p[2 * i + 1] - p[2 * j + 1];
        if ((ex != 0 || ey != 0) && separated(-ey, ex)) return false;
    }
    return true;
}

struct Texels {
    std::vector<char> in = std::vector<char>(kAtlasSide * kAtlasSide, 0);
    bool At(int x, int y) const { return in[y * kAtlasSide + x]; }

    // Every texel whose square of half side h around its centre meets the
    // outline; with wrap, texels past an edge count on the opposite edge.
    void Mark(const Poly &p, double h, bool wrap)
    {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (size_t i = 0; i < p.size(); i += 2) {
            x0 = std::min(x0, p[i]);
            x1 = std::max(x1, p[i]);
            y0 = std::min(y0, p[i + 1]);
            y1 = std::max(y1, p[i + 1]);
        }
        for (int y = int(floor(y0 - h - 0.5)); y <= int(ceil(y1 + h - 0.5)); y++) {
            for (int x = int(floor(x0 - h - 0.5)); x <= int(ceil(x1 + h - 0.5)); x++) {
                if (!Meets(p, x + 0.5, y + 0.5, h)) continue;
                int wx = (x % kAtlasSide + kAtlasSide) % kAtlasSide;
                int wy = (y % kAtlasSide + kAtlasSide) % kAtlasSide;
                if (wrap || (wx == x && wy == y)) in[wy * kAtlasSide + wx] = 1;
            }
        }
    }
};

// Art that the picture states although no coordinate reaches it.
struct Spare {
    const char *what;
    Poly where;    // the texels it may cover: those whose square overlaps this
    bool borders;  // it adjoins a picked region, so faces read part of it
};

struct Atlas {
    Picture p;
    const float *texcoords;  // s, t per triangle vertex, as GL takes them
    int verts;
    Pixel plain;                    // the ground: black, or the ships' dark gray
    bool (*ground)(Pixel);          // when the ground is not plain: what it holds
    std::vector<Spare> spare;
};

bool LightWood(Pixel p)
{
    return p.r > p.g && p.g > p.b && p.r >= 150;
}

const std::vector<Atlas> &Atlases()
{
    static const std::vector<Atlas> atlases = [] {
        Settex();
        return std::vector<Atlas>{
            {kCamera, Camera_tex_arrays, kCameraVerts, kBlack, nullptr, {}},
            {kPicDec, PicDec_tex_arrays, kPicDecVerts, kBlack, nullptr,
             {{"the second slanted band", {78, 66, 78, 76, 120, 108, 120, 98}, false}}},
            // Wood all over: the four corners that no face takes too.
            {kMovEnc, MovEnc_tex_arrays, kMovEncVerts, kBlack, LightWood, {}},
            {kCamcoder, Camcoder_tex_arrays, kCamcoderVerts, kBlack, nullptr, {}},
            {kMp3, Mp3_tex_arrays, kMp3Verts, kBlack, nullptr, {}},
            {kGame1, Game1_tex, kGame1Verts, kShipGround, nullptr,
             {{"the caption", Box(87, 106, 126, 126), false}}},
            // The hull band has a gray flap at each end; the necks take the
            // left one.
            {kGame2, Game2_tex, kGame2Verts, kShipGround, nullptr,
             {{"the caption", Box(0, 110, 38, 127), false},
              {"the right flap", Norm({0.71, 0.55, 0.71, 0.64, 0.62, 0.71, 0.62, 0.48}), true}}},
        };
    }();
    return atlases;
}

std::vector<Poly> Triangles(const Atlas &a)
{
    std::vector<Poly> out;
    for (int i = 0; i + 3 <= a.verts; i += 3) {
        const float *st = a.texcoords + 2 * i;
        out.push_back(Norm({st[0], st[1], st[2], st[3], st[4], st[5]}));
    }
    return out;
}

Texels Picked(const Atlas &a)
{
    Texels picked;
    for (const Poly &t : Triangles(a)) picked.Mark(t, 1.0, true);
    return picked;
}

// Every texel whose centre lies inside a face's triangle carries art; every
// texel that no face can read is exactly the ground, but where stated spare
// art lies, which no face reads either.
TEST(Pictures, AtlasesHoldArtWherePickedAndGroundElsewhere)
{
    for (const Atlas &a : Atlases()) {
        Texels picked = Picked(a), centred, spare;
        for (const Poly &t : Triangles(a)) centred.Mark(t, 0.0, false);
        for (const Spare &s : a.spare) {
            Texels one;
            one.Mark(s.where, 0.5, false);
            int reached = 0;
            for (int y = 0; y < kAtlasSide; y++)
                for (int x = 0; x < kAtlasSide; x++) {
                    if (!one.At(x, y)) continue;
                    spare.in[y * kAtlasSide + x] = 1;
                    reached += picked.At(x, y);
                }
            if (!s.borders) {
                EXPECT_EQ(reached, 0) << a.p.name << ": a face reads " << s.what;
            }
        }
        int bare = 0, unpicked = 0, stray = 0, x0 = kAtlasSide, y0 = kAtlasSide, x1 = -1, y1 = -1;
        for (int y = 0; y < kAtlasSide; y++) {
            for (int x = 0; x < kAtlasSide; x++) {
                Pixel px = a.p.At(x, y);
                if (centred.At(x, y) && px == a.plain && bare++ < 3)
                    ADD_FAILURE() << a.p.name << ": picked texel " << x << "," << y << " is bare";
                if (picked.At(x, y) || spare.At(x, y)) continue;
                unpicked++;
                if (a.ground ? a.ground(px) : px == a.plain) continue;
                if (stray++ < 3)
                    ADD_FAILURE() << a.p.name << ": unpicked texel " << x << "," << y << " is " << px;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        EXPECT_EQ(bare, 0) << a.p.name;
        EXPECT_EQ(stray, 0) << a.p.name << ": unpicked texels off the ground within columns "
                            << x0 << " to " << x1 << ", rows " << y0 << " to " << y1;
        EXPECT_GT(unpicked, 0) << a.p.name;
    }
}

// The ships' captions: three lines of light lettering.
TEST(Pictures, ShipCaptionsHaveThreeLines)
{
    const struct {
        Picture p;
        Rect r;
    } cases[] = {{kGame1, {87, 106, 125, 125}}, {kGame2, {0, 110, 37, 126}}};
    for (const auto &c : cases) {
        int runs = 0;
        bool was = false;
        for (int y = c.r.y0; y <= c.r.y1; y++) {
            bool ink = false;
            for (int x = c.r.x0; x <= c.r.x1; x++) ink |= c.p.At(x, y).g > 120;
            runs += ink && !was;
            was = ink;
        }
        EXPECT_EQ(runs, 3) << c.p.name;
    }
}

// The gross colour of the described parts, so that no region is left plain
// or swapped with another.
TEST(Pictures, RegionsHaveTheirDescribedColours)
{
    struct Mean {
        double r, g, b;
    };
    const struct {
        const char *what;
        Picture p;
        Rect r;
        bool (*looks)(Mean);
    } cases[] = {
        {"camera lens glass", kCamera, {78, 13, 87, 21}, [](Mean m) { return m.b > m.r + 30; }},
        {"camera body front, silver", kCamera, {4, 62, 14, 70},
         [](Mean m) { return m.r > 120 && fabs(m.r - m.b) < 40; }},
        {"camera barrel strip, dark", kCamera, {106, 70, 122, 97},
         [](Mean m) { return m.r + m.g + m.b < 3 * 70; }},
        {"picture frame, gold", kPicDec, {0, 0, 74, 6},
         [](Mean m) { return m.r > m.g && m.g > m.b && m.r > 140; }},
        {"picture back plate, gold", kPicDec, {0, 61, 74, 119},
         [](Mean m) { return m.r > m.g && m.g > m.b && m.r > 120; }},
        {"clapper side, light wood", kMovEnc, {2, 50, 20, 100},
         [](Mean m) { return m.r > m.g && m.g > m.b && m.r > 150; }},
        {"clapper slate, dark", kMovEnc, {24, 47, 106, 107},
         [](Mean m) { return m.r + m.g + m.b < 3 * 100; }},
        {"film camera lens, blue", kCamcoder, {62, 5, 85, 36},
         [](Mean m) { return m.b > m.r + 40; }},
        {"film camera body, teal", kCamcoder, {20, 58, 74, 100},
         [](Mean m) { return m.b > m.r + 20 && m.g > m.r; }},
        {"film camera reel plate, beige", kCamcoder, {18, 10, 40, 34},
         [](Mean m) { return m.r > m.b + 20 && m.r > 140; }},
        {"player front, copper wood", kMp3, {15, 16, 62, 88},
         [](Mean m) { return m.r > m.g + 30 && m.r > m.b + 30; }},
        {"player jewel, gold", kMp3, {92, 57, 112, 79},
         [](Mean m) { return m.r > m.b + 40 && m.g > m.b; }},
        {"fighter top, green", kGame1, {58, 8, 70, 50},
         [](Mean m) { return m.g > m.r + 15 && m.g > m.b; }},
        {"fighter engine strip, cyan", kGame1, {56, 57, 74, 62},
         [](Mean m) { return m.g > m.r + 40 && m.b > m.r + 40; }},
        {"fighter underside, blue-gray", kGame1, {58, 70, 80, 92},
         [](Mean m) { return m.b > m.r + 10; }},
        {"twin pod tip, purple", kGame2, {86, 22, 104, 42},
         [](Mean m) { return m.r > m.g + 25 && m.b > m.g + 25; }},
        {"twin pod side, gray", kGame2, {12, 28, 22, 38},
         [](Mean m) { return fabs(m.r - m.g) < 25 && m.r > 80; }},
        {"backdrop, green board", kBack, {0, 0, 127, 127},
         [](Mean m) { return m.g > m.r + 20 && m.g > m.b + 20; }},
    };
    for (const auto &c : cases) {
        Mean m{0, 0, 0};
        int n = 0;
        ForEach(c.r, [&](int x, int y) {
            Pixel p = c.p.At(x, y);
            m.r += p.r;
            m.g += p.g;
            m.b += p.b;
            n++;
        });
        m = Mean{m.r / n, m.g / n, m.b / n};
        EXPECT_TRUE(c.looks(m)) << c.what << ": mean (" << m.r << ", " << m.g << ", " << m.b << ")";
    }
}

}  // namespace
