// The model tables and their expansion. No GL context is needed.
//
// Beyond the values the expansion is known to produce, the checks here are
// geometric, so that a mistyped number shows up without the tables being
// written out a second time: every part has the extent its shape gives it,
// quads are flat, faces wind counter-clockwise seen from outside (except the
// faces known to run the other way), mirrored or stacked vertices really
// are, and textures stay inside the atlas region of their part without
// folding, shearing or breaking at the seams between faces.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "models.h"

namespace {

struct Vec3 {
    double x, y, z;
};

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec3 a) { return sqrt(Dot(a, a)); }

// How to tell outside from inside for a part of a model.
enum Outside {
    kConvex,   // a convex solid: every vertex of the part lies behind each face
    kCavity,   // a convex hollow (the picture frame's recess): in front of each face
    kTowards,  // not convex, but every face looks roughly along a known direction
};

// Faces are numbered from 1 in stored order, a quad or a triangle each.
struct Part {
    const char *what;
    int first, last;
    Outside outside;
    Vec3 towards;  // kTowards only
};

struct Extent {
    const char *what;
    int first, last;  // faces
    Vec3 lo, hi;
};

// A rectangle of the atlas, in pixels for the device models and in 0..1
// for the ships. rows, when not 0, is the height of the stretch each face
// takes from it.
struct Region {
    const char *what;
    int first, last;  // faces
    double s0, s1, t0, t1;
    double rows;
};

// Vertices that stand point for point behind others (same x and y) or
// mirror them in x.
struct Twins {
    bool mirrored;
    std::vector<int> a, b;
};

struct Mesh {
    const char *name;
    int vertices;   // in the vertex table
    int texPoints;  // device models: in the texture point table
    const float *vtx;
    const uint8_t *idx;
    int first;  // number of the first vertex
    int n;      // triangle vertices
    const float *tex;          // device models: texture points in pixels
    std::vector<int> texIdx;   // device models: texture point numbers
    const float *arrays;       // after SetIdx
    const float *texcoords;    // after Settex, or the ships' flat tables
    double texUnit;            // texcoords times this gives the Region units
    float xShift;              // what the expansion adds to x
    const char *layout;        // 'Q' quad, 'T' triangle, per face
    std::vector<int> unusedVertices, unusedTexPoints, reversed;
    std::vector<Part> parts;
    Vec3 lo, hi;               // extent of the expanded model
    std::vector<Extent> extents;
    std::vector<Region> regions;
    std::vector<std::pair<int, int>> seamless;  // face ranges drawn as one piece of texture
    std::vector<std::vector<int>> sameTexture;  // faces that all take one patch
    std::vector<int> skewed;  // parallelogram faces whose texture is not one
    std::vector<Twins> twins;
};

template <typename T, size_t N>
constexpr int Count(const T (&)[N])
{
    return (int)N;
}

template <typename T, size_t N>
std::vector<int> Numbers(const T (&a)[N])
{
    std::vector<int> out;
    for (size_t i = 0; i < N; i++)
        out.push_back((int)a[i]);
    return out;
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int k = from; k <= to; k++)
        out.push_back(k);
    return out;
}

const Vec3 kUp = {0, 0, 1}, kDown = {0, 0, -1}, kBack = {0, -1, 0};
const Vec3 kPlusX = {1, 0, 0}, kMinusX = {-1, 0, 0};

const std::vector<Mesh> &Meshes()
{
    static const std::vector<Mesh> meshes = {
        {"Camera", Count(Camera_vtx) / 3, Count(Camera_tex) / 2,
         Camera_vtx, Camera_idx, 1, kCameraVerts, Camera_tex, Numbers(Camera_tex_idx),
         Camera_arrays, Camera_tex_arrays, 128, 0.0f, "QQQQQQQQQQQQQQQQQ",
         {}, {}, {},
         {{"barrel", 1, 11, kConvex, {}}, {"body", 12, 17, kConvex, {}}},
         {-1.9, -1.5, -0.5}, {1.9, 1.5, 2},
         {{"barrel", 1, 11, {-1, -1, 1}, {1, 1, 2}},
          {"body", 12, 17, {-1.9, -1.5, -0.5}, {1.9, 1.5, 1}}},
         {{"barrel sides 1-5", 1, 5, 106, 123, 38, 98, 12},
          {"barrel sides 6-8", 6, 8, 106, 123, 2, 38, 12},
          {"lens cap", 9, 11, 67, 98, 1, 33, 0},
          {"front", 12, 12, 1, 64, 60, 104, 0},
          {"right side", 13, 13, 64, 84, 60, 104, 0},
          {"back", 14, 14, 1, 64, 1, 45, 0},
          {"left side", 15, 15, 83, 101, 60, 104, 0},
          {"bottom", 16, 16, 1, 64, 104, 118, 0},
          {"top", 17, 17, 1, 64, 45, 60, 0}},
         {{9, 11}},
         {},
         {13, 15},  // the side strips are a pixel narrower at one end
         {{false, Range(1, 8), Range(9, 16)}, {false, Range(17, 20), Range(21, 24)}}},

        {"PicDec", Count(PicDec_vtx) / 3, Count(PicDec_tex) / 2,
         PicDec_vtx, PicDec_idx, 1, kPicDecVerts, PicDec_tex, Numbers(PicDec_tex_idx),
         PicDec_arrays, PicDec_tex_arrays, 128, 0.0f, "QQQQQQQQQQQQQQQ",
         {}, {}, {},
         {{"recess", 1, 5, kCavity, {}}, {"slab", 6, 10, kConvex, {}},
          {"stand", 11, 15, kConvex, {}}},
         {-2, -1.5, -2}, {2, 1.5, 0.5},
         {{"recess", 1, 5, {-2, -1.5, 0.1}, {2, 1.5, 0.5}},
          {"picture", 5, 5, {-1.5, -1, 0.1}, {1.5, 1, 0.1}},
          {"slab", 6, 10, {-2, -1.5, -0.5}, {2, 1.5, 0.5}},
          {"stand", 11, 15, {-0.25, -1.5, -2}, {0.25, 0.5, -0.5}}},
         {{"bevels", 1, 4, 0, 74, 0, 58, 0},
          {"picture", 5, 5, 8, 66, 8, 50, 0},
          {"bottom", 6, 6, 0, 74, 121, 127, 0},
          {"left side", 7, 7, 88, 98, 0, 58, 0},
          {"top", 8, 8, 0, 74, 121, 127, 0},
          {"right side", 9, 9, 77, 86, 0, 58, 0},
          {"back", 10, 10, 0, 74, 61, 119, 0},
          {"stand side", 11, 11, 78, 120, 84, 126, 0},
          {"stand underside", 12, 12, 100, 109, 0, 47, 0},
          {"stand side", 13, 13, 78, 120, 84, 126, 0},
          {"stand upper side, foot", 14, 15, 100, 109, 0, 47, 0}},
         {{1, 5}},
         {},
         {},
         {{false, Range(1, 4), Range(5, 8)}}},

        {"MovEnc", Count(MovEnc_vtx) / 3, Count(MovEnc_tex) / 2,
         MovEnc_vtx, MovEnc_idx, 1, kMovEncVerts, MovEnc_tex, Numbers(MovEnc_tex_idx),
         MovEnc_arrays, MovEnc_tex_arrays, 128, 0.0f, "QQQQQQQQQQQQ",
         {}, {1, 4, 17, 20}, {},
         {{"slate", 1, 6, kConvex, {}}, {"arm", 7, 12, kConvex, {}}},
         {-1.5, -1.9, -0.5}, {1.9, 2.7, 0.5},
         {{"slate", 1, 6, {-1.5, -1.9, -0.5}, {1.5, 1, 0.5}},
          {"arm", 7, 12, {-1.5, 1, -0.5}, {1.9, 2.7, 0.5}}},
         {{"slate front", 1, 1, 23, 107, 46, 108, 0},
          {"slate right side", 2, 2, 107, 127, 46, 108, 0},
          {"slate back", 3, 3, 23, 107, 46, 108, 0},
          {"slate left side", 4, 4, 0, 23, 46, 108, 0},
          {"slate bottom, top", 5, 6, 0, 127, 108, 127, 0},
          {"arm front", 7, 7, 23, 107, 20, 46, 0},
          {"arm upper edge", 8, 8, 23, 107, 0, 20, 0},
          {"arm back", 9, 9, 23, 107, 20, 46, 0},
          {"arm left end", 10, 10, 0, 23, 20, 46, 0},
          {"arm right end", 11, 11, 107, 127, 20, 46, 0},
          {"arm underside", 12, 12, 23, 107, 0, 20, 0}},
         {},
         {},
         {},
         {{false, Range(1, 4), Range(5, 8)}, {false, Range(9, 11), Range(12, 14)}}},

        {"Camcoder", Count(Camcoder_vtx) / 3, Count(Camcoder_tex) / 2,
         Camcoder_vtx, Camcoder_idx, 1, kCamcoderVerts, Camcoder_tex,
         Numbers(Camcoder_tex_idx), Camcoder_arrays, Camcoder_tex_arrays, 128, 0.5f,
         "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
         {33, 34, 35, 36}, {}, {},
         {{"body", 1, 6, kConvex, {}}, {"large reel", 7, 20, kConvex, {}},
          {"small reel", 21, 34, kConvex, {}}, {"lens hood", 35, 39, kConvex, {}}},
         {-3.5, -1.5, -0.7}, {3.5, 3, 0.7},
         {{"body", 1, 6, {-2, -1.5, -0.7}, {2, 1.5, 0.7}},
          {"large reel", 7, 20, {-4, -0.5, -0.4}, {-0.5, 3, 0.4}},
          {"small reel", 21, 34, {1.5, 1, -0.4}, {3, 2.5, 0.4}},
          {"lens hood", 35, 39, {2, -1, -0.7}, {3, 1, 0.7}},
          {"lens glass", 39, 39, {3, -1, -0.7}, {3, 1, 0.7}}},
         {{"body front", 1, 1, 17, 77, 56, 103, 0},
          {"body right side", 2, 2, 77, 86, 56, 103, 0},
          {"body back", 3, 3, 17, 77, 56, 103, 0},
          {"body left side", 4, 4, 9, 17, 56, 103, 0},
          {"body bottom", 5, 5, 17, 77, 103, 111, 0},
          {"body top", 6, 6, 17, 77, 48, 56, 0},
          {"large reel front, back", 7, 12, 8, 50, 1, 43, 0},
          {"large reel rim", 13, 20, 0, 7, 0, 127, 0},
          {"small reel front, back", 21, 26, 8, 50, 1, 43, 0},
          {"small reel rim", 27, 34, 0, 7, 0, 127, 0},
          {"lens hood", 35, 38, 92, 111, 1, 113, 28},
          {"lens glass", 39, 39, 60, 87, 3, 38, 0}},
         {{7, 9}, {10, 12}, {21, 23}, {24, 26}},
         {},
         {},
         {{false, Range(17, 24), Range(25, 32)},
          {false, {37, 39, 40, 41, 42, 43, 44, 45}, {38, 52, 51, 50, 49, 48, 47, 46}}}},

        {"Mp3", Count(Mp3_vtx) / 3, Count(Mp3_tex) / 2,
         Mp3_vtx, Mp3_idx, 1, kMp3Verts, Mp3_tex, Numbers(Mp3_tex_idx),
         Mp3_arrays, Mp3_tex_arrays, 128, 0.0f, "QQQQQQTQTQTQTQQQQTQTQTQTQQQQ",
         {}, {}, {8, 10},
         {{"slab", 1, 6, kConvex, {}}, {"large button", 7, 17, kConvex, {}},
          {"small button", 18, 28, kConvex, {}}},
         {-1.5, -2.25, -0.7}, {1.5, 2.25, 1},
         {{"slab", 1, 6, {-1.5, -2.25, -0.7}, {1.5, 2.25, 0.7}},
          {"large button", 7, 17, {-1, -2, 0.7}, {1, 0, 1}},
          {"large cap", 15, 17, {-1, -2, 1}, {1, 0, 1}},
          {"small button", 18, 28, {-0.5, 0.75, 0.7}, {0.5, 1.75, 1}},
          {"small cap", 26, 28, {-0.5, 0.75, 1}, {0.5, 1.75, 1}}},
         {{"top", 1, 1, 15, 62, 1, 14, 0},
          {"right side", 2, 2, 65, 78, 16, 88, 0},
          {"bottom", 3, 3, 15, 62, 91, 102, 0},
          {"left side", 4, 4, 0, 12, 16, 88, 0},
          {"back, front", 5, 6, 15, 62, 16, 88, 0},
          {"large skirt", 7, 14, 87, 94, 98, 120, 0},
          {"large cap", 15, 17, 84, 121, 49, 87, 0},
          {"small skirt", 18, 25, 87, 94, 98, 120, 0},
          {"small cap", 26, 28, 94, 112, 19, 38, 0}},
         {{15, 17}, {26, 28}},
         {{8, 10, 12, 14, 19, 21, 23, 25}, {7, 9, 11, 13, 18, 20, 22, 24}},
         // The skirts' patch is no parallelogram, and the large cap's middle
         // is a pixel wider at the bottom.
         {8, 10, 12, 14, 16, 19, 21, 23, 25},
         {{false, Range(1, 4), Range(5, 8)}}},

        {"Game1", Count(Game1_vtx) / 3, 0,
         Game1_vtx, Game1_idx, 0, kGame1Verts, nullptr, {},
         Game1_arrays, Game1_tex, 1, 0.0f, "TTTTTTTTTTTTTTTTTTTT",
         {}, {}, {},
         {{"upper surface, right", 1, 5, kTowards, kUp},
          {"underside", 6, 13, kTowards, kDown},
          {"upper surface, left", 14, 16, kTowards, kUp},
          {"tail face", 17, 20, kTowards, kBack}},
         {-0.4, -0.3, 0}, {0.4, 0.3, 0.2},
         {{"underside", 6, 13, {-0.4, -0.3, 0}, {0.4, 0.3, 0}},
          {"tail face", 17, 20, {-0.4, -0.3, 0}, {0.4, -0.25, 0.2}}},
         {{"upper surface", 1, 5, 0, 1, 0, 0.43, 0},
          {"underside", 6, 13, 0, 1, 0.53, 0.95, 0},
          {"upper surface", 14, 16, 0, 1, 0, 0.43, 0},
          {"tail face", 17, 20, 0, 1, 0.43, 0.5, 0}},
         {{1, 5}, {6, 13}, {14, 16}, {17, 20}},
         {},
         {},
         {{true, Range(0, 5), Range(6, 11)}}},

        // Faces 13 to 20 and 33 to 36 are quads, each two of the ship's
        // triangles.
        {"Game2", Count(Game2_vtx) / 3, 0,
         Game2_vtx, Game2_idx, 0, kGame2Verts, nullptr, {},
         Game2_arrays, Game2_tex, 1, 0.0f, "TTTTTTTTTTTTQQQQQQQQTTTTTTTTTTTTQQQQ",
         {}, {}, {33, 34, 35, 36},
         {{"left tip", 1, 4, kConvex, {}},
          {"left pod, inner side", 5, 12, kTowards, kPlusX},
          {"left neck", 13, 16, kConvex, {}},
          {"box", 17, 20, kConvex, {}},
          {"right tip", 21, 24, kConvex, {}},
          {"right pod, inner side", 25, 32, kTowards, kMinusX},
          {"right neck", 33, 36, kConvex, {}}},
         {-0.4, -0.3, -0.3}, {0.4, 0.3, 0.3},
         {{"left tip", 1, 4, {-0.4, -0.3, -0.3}, {-0.1, 0.3, 0.3}},
          {"left neck", 13, 16, {-0.2, -0.15, -0.15}, {-0.1, 0.15, 0.15}},
          {"box", 17, 20, {-0.1, -0.15, -0.15}, {0.1, 0.15, 0.15}},
          {"box front", 17, 17, {-0.1, -0.15, 0.15}, {0.1, 0.15, 0.15}},
          {"right tip", 21, 24, {0.1, -0.3, -0.3}, {0.4, 0.3, 0.3}},
          {"right neck", 33, 36, {0.1, -0.15, -0.15}, {0.2, 0.15, 0.15}}},
         {{"left tip", 1, 4, 0.5, 1, 0, 0.5, 0},
          {"left pod", 5, 12, 0, 0.5, 0, 0.5, 0},
          {"left neck", 13, 16, 0.29, 0.38, 0.48, 0.71, 0},
          {"box front", 17, 17, 0.38, 0.61, 0.73, 0.96, 0},
          {"box", 18, 20, 0.38, 0.62, 0.48, 0.71, 0},
          {"right tip", 21, 24, 0.5, 1, 0, 0.5, 0},
          {"right pod", 25, 32, 0, 0.5, 0, 0.5, 0},
          {"right neck", 33, 36, 0.29, 0.38, 0.48, 0.71, 0}},
         {{1, 4}, {5, 12}, {21, 24}, {25, 32}},
         {{13, 14, 15, 16, 33, 34, 35, 36}, {18, 19, 20}},
         {},
         {{true, Range(0, 12), Range(13, 25)}}},
    };
    return meshes;
}

void PrintTo(const Mesh &m, std::ostream *os)
{
    *os << m.name;
}

// A face: its stored entries, from entry `at`, and how many there are (3 or 6).
struct Face {
    int at, size;
};

std::vector<Face> Faces(const Mesh &m)
{
    std::vector<Face> faces;
    int at = 0;
    for (const char *c = m.layout; *c; c++) {
        int size = *c == 'Q' ? 6 : 3;
        faces.push_back({at, size});
        at += size;
    }
    return faces;
}

Vec3 Vertex(const Mesh &m, int number)
{
    const float *v = m.vtx + 3 * (number - m.first);
    return {v[0], v[1], v[2]};
}

// Texture coordinate of triangle vertex i, in the units of the mesh's
// regions.
std::pair<double, double> TexCoord(const Mesh &m, int i)
{
    return {m.texcoords[2 * i] * m.texUnit, m.texcoords[2 * i + 1] * m.texUnit};
}

bool Contains(const std::vector<int> &list, int k)
{
    for (int x : list)
        if (x == k)
            return true;
    return false;
}

class ModelTest : public ::testing::TestWithParam<Mesh> {
protected:
    void SetUp() override
    {
        SetIdx();
        Settex();
    }
};

// The expansion runs over the whole of each table the view draws: a count
// short of the table's entries (another model's, say) would leave the end
// of the arrays as they were, and the view would draw it. Every entry starts
// as a NaN here and must come out a number, a texture coordinate inside the
// atlas.
TEST_P(ModelTest, ExpansionWritesEveryEntryTheViewDraws)
{
    const Mesh &m = GetParam();
    float *arrays = const_cast<float *>(m.arrays);
    float *texcoords = m.tex ? const_cast<float *>(m.texcoords) : nullptr;
    for (int i = 0; i < 3 * m.n; i++)
        arrays[i] = NAN;
    for (int i = 0; texcoords && i < 2 * m.n; i++)
        texcoords[i] = NAN;
    SetIdx();
    Settex();
    for (int i = 0; i < m.n; i++) {
        for (int c = 0; c < 3; c++)
            ASSERT_FALSE(isnan(m.arrays[3 * i + c])) << "entry " << i << " not written";
        for (int c = 0; c < 2; c++) {
            ASSERT_GE(m.texcoords[2 * i + c], 0.0f) << "entry " << i;
            ASSERT_LT(m.texcoords[2 * i + c], 1.0f) << "entry " << i;
        }
    }
}

// Every face is stored as a quad a b c d a c or a triangle, in both index
// tables; every number lies inside its table; every vertex and texture point
// is used except those kept only to hold the numbering; no vertex repeats.
TEST_P(ModelTest, FacesAreWellFormed)
{
    const Mesh &m = GetParam();
    int vertices = m.vertices;
    std::vector<Face> faces = Faces(m);
    ASSERT_EQ(faces.back().at + faces.back().size, m.n);
    for (size_t f = 0; f < faces.size(); f++) {
        if (faces[f].size != 6)
            continue;
        int a = faces[f].at;
        EXPECT_EQ(m.idx[a + 4], m.idx[a]) << "face " << f + 1;
        EXPECT_EQ(m.idx[a + 5], m.idx[a + 2]) << "face " << f + 1;
        if (m.tex) {
            EXPECT_EQ(m.texIdx[a + 4], m.texIdx[a]) << "face " << f + 1;
            EXPECT_EQ(m.texIdx[a + 5], m.texIdx[a + 2]) << "face " << f + 1;
        }
    }

    std::set<int> usedVertices, usedPoints;
    for (int i = 0; i < m.n; i++) {
        ASSERT_GE(m.idx[i], m.first) << "entry " << i;
        ASSERT_LT(m.idx[i], m.first + vertices) << "entry " << i;
        usedVertices.insert(m.idx[i]);
        if (m.tex) {
            ASSERT_GE(m.texIdx[i], 1) << "entry " << i;
            ASSERT_LE(m.texIdx[i], m.texPoints) << "entry " << i;
            usedPoints.insert(m.texIdx[i]);
        }
    }
    for (int k = m.first; k < m.first + vertices; k++)
        EXPECT_EQ(usedVertices.count(k) == 0, Contains(m.unusedVertices, k)) << "vertex " << k;
    for (int k = 1; m.tex && k <= m.texPoints; k++)
        EXPECT_EQ(usedPoints.count(k) == 0, Contains(m.unusedTexPoints, k)) << "point " << k;

    std::set<std::vector<float>> distinct;
    for (int k = 0; k < vertices; k++)
        distinct.insert({m.vtx[3 * k], m.vtx[3 * k + 1], m.vtx[3 * k + 2]});
    EXPECT_EQ((int)distinct.size(), vertices);
}

// Mp3's texture numbers are floats; they must be whole, or the truncation in
// Settex would pick a different point.
TEST(ModelTables, Mp3TextureNumbersAreWhole)
{
    for (int i = 0; i < kMp3Verts; i++)
        EXPECT_EQ(Mp3_tex_idx[i], floorf(Mp3_tex_idx[i])) << "entry " << i;
}

// Chosen corners, read off the tables by hand: the first and last entry of
// each model and one between, with the vertex its number picks (counting
// from 1, from 0 for the ships; the Camcoder moved 0.5 along x) and the
// texture point, in atlas pixels, that its texture number picks.
TEST(ModelExpansion, PlacesChosenCorners)
{
    SetIdx();
    Settex();
    const struct {
        const char *what;
        const float *arrays, *texcoords;  // texcoords null for the ships' flat tables
        int entry;
        float x, y, z;
        float s, t;  // pixels
    } cases[] = {
        {"Camera, vertex 1, point 24", Camera_arrays, Camera_tex_arrays, 0, -0.5f, 1, 2, 106, 38},
        {"Camera, vertex 5, point 20", Camera_arrays, Camera_tex_arrays, 56, 0.5f, -1, 2, 89, 33},
        {"Camera, vertex 17, point 5", Camera_arrays, Camera_tex_arrays, 101, -1.9f, 1.5f, 1, 1, 60},
        {"PicDec, vertex 1, point 1", PicDec_arrays, PicDec_tex_arrays, 0, -2, 1.5f, 0.5f, 0, 0},
        {"PicDec, vertex 11, point 15", PicDec_arrays, PicDec_tex_arrays, 26, 1.5f, -1, 0.1f, 66, 50},
        {"PicDec, vertex 20, point 31", PicDec_arrays, PicDec_tex_arrays, 89, -0.25f, -1.5f, -2, 109,
         47},
        {"MovEnc, vertex 1, point 10", MovEnc_arrays, MovEnc_tex_arrays, 0, -1.5f, 1, 0.5f, 23, 46},
        {"MovEnc, vertex 11, point 7", MovEnc_arrays, MovEnc_tex_arrays, 43, 1.9f, 1.7f, 0.5f, 107, 20},
        {"MovEnc, vertex 10, point 2", MovEnc_arrays, MovEnc_tex_arrays, 71, -1.5f, 2, 0.5f, 23, 0},
        {"Camcoder, vertex 1, point 34", Camcoder_arrays, Camcoder_tex_arrays, 0, -1.5f, 1.5f, 0.7f,
         17, 56},
        {"Camcoder, vertex 37, point 23", Camcoder_arrays, Camcoder_tex_arrays, 44, -1, -0.5f, 0.4f,
         37, 43},
        {"Camcoder, vertex 15, point 29", Camcoder_arrays, Camcoder_tex_arrays, 233, 3.5f, -1, -0.7f,
         87, 38},
        {"Mp3, vertex 1, point 1", Mp3_arrays, Mp3_tex_arrays, 0, -1.5f, 2.25f, 0.7f, 15, 1},
        {"Mp3, vertex 32, point 38 (a triangle)", Mp3_arrays, Mp3_tex_arrays, 37, 0.5f, 0, 1, 87, 113},
        {"Mp3, vertex 18, point 24", Mp3_arrays, Mp3_tex_arrays, 143, 0.5f, 1, 1, 112, 33},
        {"Game1, vertex 6", Game1_arrays, nullptr, 0, -0.1f, 0.3f, 0, 0, 0},
        {"Game1, vertex 5", Game1_arrays, nullptr, 10, 0.4f, -0.25f, 0, 0, 0},
        {"Game1, vertex 7", Game1_arrays, nullptr, 59, -0.1f, -0.3f, 0.2f, 0, 0},
        {"Game2, vertex 0", Game2_arrays, nullptr, 0, -0.4f, 0, 0, 0, 0},
        {"Game2, vertex 19", Game2_arrays, nullptr, 98, 0.2f, -0.05f, 0.05f, 0, 0},
        {"Game2, vertex 24", Game2_arrays, nullptr, 143, 0.1f, -0.15f, -0.15f, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const float *v = c.arrays + 3 * c.entry;
        EXPECT_EQ(v[0], c.x);
        EXPECT_EQ(v[1], c.y);
        EXPECT_EQ(v[2], c.z);
        if (c.texcoords) {
            // An atlas is 128 pixels a side, so pixels / 128 is exact.
            EXPECT_EQ(c.texcoords[2 * c.entry] * 128, c.s);
            EXPECT_EQ(c.texcoords[2 * c.entry + 1] * 128, c.t);
        }
    }
}

TEST_P(ModelTest, PartsHaveTheirExtents)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);

    Vec3 lo = {1e9, 1e9, 1e9}, hi = {-1e9, -1e9, -1e9};
    for (int i = 0; i < m.n; i++) {
        const float *v = m.arrays + 3 * i;
        lo = {fmin(lo.x, v[0]), fmin(lo.y, v[1]), fmin(lo.z, v[2])};
        hi = {fmax(hi.x, v[0]), fmax(hi.y, v[1]), fmax(hi.z, v[2])};
    }
    EXPECT_FLOAT_EQ(lo.x, m.lo.x);
    EXPECT_FLOAT_EQ(lo.y, m.lo.y);
    EXPECT_FLOAT_EQ(lo.z, m.lo.z);
    EXPECT_FLOAT_EQ(hi.x, m.hi.x);
    EXPECT_FLOAT_EQ(hi.y, m.hi.y);
    EXPECT_FLOAT_EQ(hi.z, m.hi.z);

    for (const Extent &e : m.extents) {
        SCOPED_TRACE(e.what);
        lo = {1e9, 1e9, 1e9};
        hi = {-1e9, -1e9, -1e9};
        for (int f = e.first; f <= e.last; f++) {
            for (int j = 0; j < faces[f - 1].size; j++) {
                Vec3 v = Vertex(m, m.idx[faces[f - 1].at + j]);
                lo = {fmin(lo.x, v.x), fmin(lo.y, v.y), fmin(lo.z, v.z)};
                hi = {fmax(hi.x, v.x), fmax(hi.y, v.y), fmax(hi.z, v.z)};
            }
        }
        EXPECT_FLOAT_EQ(lo.x, e.lo.x);
        EXPECT_FLOAT_EQ(lo.y, e.lo.y);
        EXPECT_FLOAT_EQ(lo.z, e.lo.z);
        EXPECT_FLOAT_EQ(hi.x, e.hi.x);
        EXPECT_FLOAT_EQ(hi.y, e.hi.y);
        EXPECT_FLOAT_EQ(hi.z, e.hi.z);
    }
}

// The two triangles of a quad lie in one plane and face the same way, so the
// quad is flat and its outline does not cross itself.
TEST_P(ModelTest, QuadsAreFlat)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    for (size_t f = 0; f < faces.size(); f++) {
        if (faces[f].size != 6)
            continue;
        const uint8_t *q = m.idx + faces[f].at;
        Vec3 a = Vertex(m, q[0]), b = Vertex(m, q[1]), c = Vertex(m, q[2]), d = Vertex(m, q[3]);
        Vec3 ab = Sub(b, a), ac = Sub(c, a), ad = Sub(d, a);
        double volume = Dot(Cross(ab, ac), ad);
        EXPECT_LE(fabs(volume), 1e-5 * Length(ab) * Length(ac) * Length(ad)) << "face " << f + 1;
        EXPECT_GT(Dot(Cross(ab, ac), Cross(Sub(a, d), Sub(c, d))), 0) << "face " << f + 1;
    }
}

TEST_P(ModelTest, FacesWindCounterClockwiseFromOutside)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    int checked = 0;
    for (const Part &part : m.parts) {
        std::set<int> vertices;
        for (int f = part.first; f <= part.last; f++)
            for (int j = 0; j < faces[f - 1].size; j++)
                vertices.insert(m.idx[faces[f - 1].at + j]);

        for (int f = part.first; f <= part.last; f++) {
            double sign = Contains(m.reversed, f) ? -1 : 1;
            for (int t = 0; t < faces[f - 1].size; t += 3) {
                const uint8_t *tri = m.idx + faces[f - 1].at + t;
                Vec3 p = Vertex(m, tri[0]);
                Vec3 normal = Cross(Sub(Vertex(m, tri[1]), p), Sub(Vertex(m, tri[2]), p));
                normal = {normal.x * sign, normal.y * sign, normal.z * sign};
                double unit = Length(normal);
                ASSERT_GT(unit, 0) << part.what << ", face " << f;
                if (part.outside == kTowards) {
                    EXPECT_GT(Dot(normal, part.towards), 0) << part.what << ", face " << f;
                    checked++;
                    continue;
                }
                // Signed distances of the part's vertices from the triangle's
                // plane: all behind it for a solid, all in front for a hollow,
                // and not all in the plane.
                double nearest = 1e9, farthest = -1e9;
                for (int k : vertices) {
                    double dist = Dot(normal, Sub(Vertex(m, k), p)) / unit;
                    if (part.outside == kCavity)
                        dist = -dist;
                    nearest = fmin(nearest, dist);
                    farthest = fmax(farthest, dist);
                }
                EXPECT_LE(farthest, 1e-5) << part.what << ", face " << f;
                EXPECT_LT(nearest, -1e-3) << part.what << ", face " << f;
                checked++;
            }
        }
    }
    EXPECT_EQ(checked * 3, m.n);  // every triangle belongs to a part
}

TEST_P(ModelTest, TexturesStayInTheirAtlasRegions)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    const double eps = 1e-6;
    std::set<int> covered;
    for (const Region &r : m.regions) {
        for (int f = r.first; f <= r.last; f++) {
            covered.insert(f);
            double top = 1e9, bottom = -1e9;
            for (int j = 0; j < faces[f - 1].size; j++) {
                std::pair<double, double> st = TexCoord(m, faces[f - 1].at + j);
                EXPECT_GE(st.first, r.s0 - eps) << r.what << ", face " << f;
                EXPECT_LE(st.first, r.s1 + eps) << r.what << ", face " << f;
                EXPECT_GE(st.second, r.t0 - eps) << r.what << ", face " << f;
                EXPECT_LE(st.second, r.t1 + eps) << r.what << ", face " << f;
                top = fmin(top, st.second);
                bottom = fmax(bottom, st.second);
            }
            if (r.rows != 0) {
                EXPECT_NEAR(bottom - top, r.rows, eps) << r.what << ", face " << f;
            }
        }
    }
    EXPECT_EQ(covered.size(), faces.size());
}

// Faces that split one piece of the picture (a cap cut into three, a ship's
// surface) give each vertex the same texture point wherever it appears.
TEST_P(ModelTest, SplitFacesShareTheirTexture)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    for (const std::pair<int, int> &range : m.seamless) {
        std::map<int, std::pair<double, double>> seen;
        for (int f = range.first; f <= range.second; f++) {
            for (int j = 0; j < faces[f - 1].size; j++) {
                int i = faces[f - 1].at + j;
                std::pair<double, double> st = TexCoord(m, i);
                auto found = seen.emplace(m.idx[i], st);
                EXPECT_EQ(found.first->second, st) << "vertex " << (int)m.idx[i] << ", face " << f;
            }
        }
    }
}

// Every triangle takes a piece of the atlas with some area, and the two
// triangles of a quad lie the same way round on it, so no face folds its
// picture over.
TEST_P(ModelTest, TexturesDoNotFold)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    for (size_t f = 0; f < faces.size(); f++) {
        double area[2] = {0, 0};
        for (int t = 0; t < faces[f].size; t += 3) {
            std::pair<double, double> p = TexCoord(m, faces[f].at + t);
            std::pair<double, double> q = TexCoord(m, faces[f].at + t + 1);
            std::pair<double, double> r = TexCoord(m, faces[f].at + t + 2);
            area[t / 3] = (q.first - p.first) * (r.second - p.second) -
                          (q.second - p.second) * (r.first - p.first);
            EXPECT_NE(area[t / 3], 0) << "face " << f + 1;
        }
        if (faces[f].size == 6) {
            EXPECT_GT(area[0] * area[1], 0) << "face " << f + 1;
        }
    }
}

// A face whose outline is a parallelogram (most are rectangles) takes a
// parallelogram of the atlas, so its picture is not sheared: a + c = b + d
// on both sides.
TEST_P(ModelTest, ParallelogramFacesTakeParallelograms)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    int parallelograms = 0;
    for (size_t f = 0; f < faces.size(); f++) {
        if (faces[f].size != 6 || Contains(m.skewed, (int)f + 1))
            continue;
        const uint8_t *q = m.idx + faces[f].at;
        Vec3 a = Vertex(m, q[0]), b = Vertex(m, q[1]), c = Vertex(m, q[2]), d = Vertex(m, q[3]);
        if (Length(Sub(Sub(a, b), Sub(d, c))) > 1e-5)
            continue;
        parallelograms++;
        std::pair<double, double> ta = TexCoord(m, faces[f].at), tb = TexCoord(m, faces[f].at + 1);
        std::pair<double, double> tc = TexCoord(m, faces[f].at + 2), td = TexCoord(m, faces[f].at + 3);
        EXPECT_NEAR(ta.first + tc.first, tb.first + td.first, 1e-5) << "face " << f + 1;
        EXPECT_NEAR(ta.second + tc.second, tb.second + td.second, 1e-5) << "face " << f + 1;
    }
    EXPECT_EQ(parallelograms > 0, strchr(m.layout, 'Q') != nullptr);  // the check has bite
}

TEST_P(ModelTest, FacesOfOnePatchTakeTheSameTexture)
{
    const Mesh &m = GetParam();
    std::vector<Face> faces = Faces(m);
    for (const std::vector<int> &group : m.sameTexture) {
        const Face &first = faces[group[0] - 1];
        for (int f : group) {
            ASSERT_EQ(faces[f - 1].size, first.size) << "face " << f;
            for (int j = 0; j < first.size; j++)
                EXPECT_EQ(TexCoord(m, faces[f - 1].at + j), TexCoord(m, first.at + j))
                    << "face " << f << ", corner " << j;
        }
    }
}

TEST_P(ModelTest, TwinVerticesMatch)
{
    const Mesh &m = GetParam();
    for (const Twins &t : m.twins) {
        ASSERT_EQ(t.a.size(), t.b.size());
        // Stacked twins are one outline copied to another depth.
        double depth = Vertex(m, t.b[0]).z - Vertex(m, t.a[0]).z;
        EXPECT_EQ(depth == 0.0, t.mirrored);
        for (size_t k = 0; k < t.a.size(); k++) {
            Vec3 a = Vertex(m, t.a[k]), b = Vertex(m, t.b[k]);
            SCOPED_TRACE("vertices " + std::to_string(t.a[k]) + ", " + std::to_string(t.b[k]));
            EXPECT_EQ(b.x, t.mirrored ? -a.x : a.x);
            EXPECT_EQ(b.y, a.y);
            EXPECT_FLOAT_EQ(b.z, t.mirrored ? a.z : a.z + depth);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTest, ::testing::ValuesIn(Meshes()),
                         [](const ::testing::TestParamInfo<Mesh> &info) {
                             return std::string(info.param.name);
                         });

struct Stated {
    const char *what;
    const float *array;
    int offset;
    std::vector<float> values;
};

TEST(ModelExpansion, GivesTheKnownValues)
{
    SetIdx();
    Settex();
    const Stated cases[] = {
        {"Camera vertex 1", Camera_arrays, 0, {-0.5f, 1, 2}},
        {"Camera texture point 24", Camera_tex_arrays, 0, {0.828125f, 0.296875f}},
        {"Camcoder vertex 1, shifted", Camcoder_arrays, 0, {-1.5f, 1.5f, 0.7f}},
        {"Camcoder texture point 34", Camcoder_tex_arrays, 0, {0.1328125f, 0.4375f}},
        {"Mp3 texture point 1", Mp3_tex_arrays, 0, {0.1171875f, 0.0078125f}},
        {"Game1 vertex 6", Game1_arrays, 0, {-0.1f, 0.3f, 0}},
        {"Game2 vertex 24, last", Game2_arrays, 3 * (kGame2Verts - 1), {0.1f, -0.15f, -0.15f}},
    };
    for (const Stated &c : cases)
        for (size_t j = 0; j < c.values.size(); j++)
            EXPECT_EQ(c.array[c.offset + (int)j], c.values[j]) << c.what << ", component " << j;
}

// A second run writes the same values: the Camcoder's shift goes to the
// copy only and does not pile up.
TEST(ModelExpansion, RunningAgainChangesNothing)
{
    struct Output {
        float *array;
        size_t bytes;
    };
    const Output outputs[] = {
        {Camera_arrays, sizeof Camera_arrays},
        {PicDec_arrays, sizeof PicDec_arrays},
        {MovEnc_arrays, sizeof MovEnc_arrays},
        {Camcoder_arrays, sizeof Camcoder_arrays},
        {Mp3_arrays, sizeof Mp3_arrays},
        {Game1_arrays, sizeof Game1_arrays},
        {Game2_arrays, sizeof Game2_arrays},
        {Camera_tex_arrays, sizeof Camera_tex_arrays},
        {PicDec_tex_arrays, sizeof PicDec_tex_arrays},
        {MovEnc_tex_arrays, sizeof MovEnc_tex_arrays},
        {Camcoder_tex_arrays, sizeof Camcoder_tex_arrays},
        {Mp3_tex_arrays, sizeof Mp3_tex_arrays},
    };
    SetIdx();
    Settex();
    std::vector<std::vector<char>> first;
    for (const Output &o : outputs)
        first.emplace_back((const char *)o.array, (const char *)o.array + o.bytes);
    SetIdx();
    Settex();
    for (size_t k = 0; k < first.size(); k++)
        EXPECT_EQ(memcmp(first[k].data(), outputs[k].array, outputs[k].bytes), 0) << "output " << k;
    EXPECT_EQ(Camcoder_arrays[0], Camcoder_vtx[0] + 0.5f);
}

}  // namespace
