// The model tables and their expansion (SetIdx, Settex).
//
// Faces are stored the same way in every index table: a quad whose outline
// runs a, b, c, d is the six entries a, b, c, d, a, c (triangles a-b-c and
// d-a-c), a single triangle its three entries. The texture number tables
// repeat that structure corner for corner. Rows below are faces in stored
// order.
//
// NOTE: The tables come before models.h on purpose. Defined without a size,
// each takes its length from its entries, and the sized declaration in the
// header then fails to compile if the two disagree. With the header first,
// its size would carry over to the definition and quietly zero-fill a short
// table.
#include <stdint.h>

// Camera: a box body with an octagonal lens barrel standing out of its
// front. Vertices 9 to 16 lie behind 1 to 8, 21 to 24 behind 17 to 20.
extern const float Camera_vtx[] = {
    -0.5f, 1, 2,  0.5f, 1, 2,  1, 0.5f, 2,  1, -0.5f, 2,
    0.5f, -1, 2,  -0.5f, -1, 2,  -1, -0.5f, 2,  -1, 0.5f, 2,
    -0.5f, 1, 1,  0.5f, 1, 1,  1, 0.5f, 1,  1, -0.5f, 1,
    0.5f, -1, 1,  -0.5f, -1, 1,  -1, -0.5f, 1,  -1, 0.5f, 1,
    -1.9f, 1.5f, 1,  -1.9f, -1.5f, 1,  1.9f, -1.5f, 1,  1.9f, 1.5f, 1,
    -1.9f, 1.5f, -0.5f,  -1.9f, -1.5f, -0.5f,  1.9f, -1.5f, -0.5f,  1.9f, 1.5f, -0.5f,
};

extern const uint8_t Camera_idx[] = {
    // barrel sides
    1, 2, 10, 9, 1, 10,
    2, 3, 11, 10, 2, 11,
    3, 4, 12, 11, 3, 12,
    4, 5, 13, 12, 4, 13,
    5, 6, 14, 13, 5, 14,
    6, 7, 15, 14, 6, 15,
    7, 8, 16, 15, 7, 16,
    8, 1, 9, 16, 8, 9,
    // lens cap: left, middle, right
    1, 8, 7, 6, 1, 7,
    1, 6, 5, 2, 1, 5,
    2, 5, 4, 3, 2, 4,
    // body: front, right, back, left, bottom, top
    17, 18, 19, 20, 17, 19,
    20, 19, 23, 24, 20, 23,
    24, 23, 22, 21, 24, 22,
    21, 22, 18, 17, 21, 18,
    18, 22, 23, 19, 18, 23,
    24, 21, 17, 20, 24, 17,
};

extern const float Camera_tex[] = {
    1, 1,  1, 45,  64, 45,  64, 1,
    1, 60,  64, 60,  1, 104,  64, 104,
    84, 60,  83, 104,  101, 60,  101, 104,
    76, 33,  67, 24,  67, 10,  76, 1,  89, 1,  98, 10,  98, 24,  89, 33,
    106, 2,  106, 14,  106, 26,  106, 38,  106, 50,  106, 62,  106, 74,  106, 86,  106, 98,
    123, 2,  123, 14,  123, 26,  123, 38,  123, 50,  123, 62,  123, 74,  123, 86,  123, 98,
    1, 118,  64, 118,
};

extern const uint8_t Camera_tex_idx[] = {
    24, 25, 34, 33, 24, 34,
    25, 26, 35, 34, 25, 35,
    26, 27, 36, 35, 26, 36,
    27, 28, 37, 36, 27, 37,
    28, 29, 38, 37, 28, 38,
    21, 22, 31, 30, 21, 31,
    22, 23, 32, 31, 22, 32,
    23, 24, 33, 32, 23, 33,
    16, 15, 14, 13, 16, 14,
    16, 13, 20, 17, 16, 20,
    17, 20, 19, 18, 17, 19,
    5, 7, 8, 6, 5, 8,
    6, 8, 10, 9, 6, 10,
    1, 2, 3, 4, 1, 3,
    11, 12, 10, 9, 11, 10,
    7, 39, 40, 8, 7, 40,
    3, 2, 5, 6, 3, 5,
};

// PicDec: a slab whose front bevels down to a recessed picture, with a
// prop stand leaving the back.
extern const float PicDec_vtx[] = {
    -2, 1.5f, 0.5f,  -2, -1.5f, 0.5f,  2, -1.5f, 0.5f,  2, 1.5f, 0.5f,
    -2, 1.5f, -0.5f,  -2, -1.5f, -0.5f,  2, -1.5f, -0.5f,  2, 1.5f, -0.5f,
    -1.5f, 1, 0.1f,  -1.5f, -1, 0.1f,  1.5f, -1, 0.1f,  1.5f, 1, 0.1f,
    0.25f, 0.5f, -0.5f,  0.25f, 0, -0.5f,  -0.25f, 0, -0.5f,  -0.25f, 0.5f, -0.5f,
    0.25f, -1, -2,  0.25f, -1.5f, -2,  -0.25f, -1, -2,  -0.25f, -1.5f, -2,
};

extern const uint8_t PicDec_idx[] = {
    // frame bevels: left, bottom, right, top; then the picture
    1, 2, 10, 9, 1, 10,
    10, 2, 3, 11, 10, 3,
    3, 4, 12, 11, 3, 12,
    12, 4, 1, 9, 12, 1,
    9, 10, 11, 12, 9, 11,
    // bottom, left, top, right, back
    3, 2, 6, 7, 3, 6,
    6, 2, 1, 5, 6, 1,
    1, 4, 8, 5, 1, 8,
    8, 4, 3, 7, 8, 3,
    8, 7, 6, 5, 8, 6,
    // stand: side at +x, underside, side at -x, upper side, foot
    13, 14, 18, 17, 13, 18,
    18, 14, 15, 20, 18, 15,
    15, 16, 19, 20, 15, 19,
    19, 16, 13, 17, 19, 13,
    17, 18, 20, 19, 17, 20,
};

extern const float PicDec_tex[] = {
    0, 0,  0, 58,  74, 58,  74, 0,
    77, 0,  77, 58,  86, 58,  86, 0,
    88, 0,  88, 58,  98, 58,  98, 0,
    8, 8,  8, 50,  66, 50,  66, 8,
    0, 61,  0, 119,  74, 119,  74, 61,
    0, 121,  0, 127,  74, 127,  74, 121,
    78, 84,  78, 94,  120, 126,  120, 116,
    100, 0,  100, 47,  109, 47,  109, 0,
};

extern const uint8_t PicDec_tex_idx[] = {
    1, 2, 14, 13, 1, 14,
    14, 2, 3, 15, 14, 3,
    3, 4, 16, 15, 3, 16,
    16, 4, 1, 13, 16, 1,
    13, 14, 15, 16, 13, 15,
    24, 21, 22, 23, 24, 22,
    11, 10, 9, 12, 11, 9,
    22, 23, 24, 21, 22, 24,
    8, 5, 6, 7, 8, 6,
    20, 19, 18, 17, 20, 18,
    25, 26, 27, 28, 25, 27,
    31, 30, 29, 32, 31, 29,
    26, 25, 28, 27, 26, 28,
    31, 32, 29, 30, 31, 29,
    29, 30, 31, 32, 29, 31,
};

// MovEnc: a slate with a clapper arm hinged at its top right corner; the
// arm shares vertices 4 and 8 with the slate.
extern const float MovEnc_vtx[] = {
    -1.5f, 1, 0.5f,  -1.5f, -1.9f, 0.5f,  1.5f, -1.9f, 0.5f,  1.5f, 1, 0.5f,
    -1.5f, 1, -0.5f,  -1.5f, -1.9f, -0.5f,  1.5f, -1.9f, -0.5f,  1.5f, 1, -0.5f,
    -1.1f, 2.7f, 0.5f,  -1.5f, 2, 0.5f,  1.9f, 1.7f, 0.5f,
    -1.1f, 2.7f, -0.5f,  -1.5f, 2, -0.5f,  1.9f, 1.7f, -0.5f,
};

extern const uint8_t MovEnc_idx[] = {
    // slate: front, right, back, left, bottom, top
    1, 2, 3, 4, 1, 3,
    4, 3, 7, 8, 4, 7,
    8, 7, 6, 5, 8, 6,
    5, 6, 2, 1, 5, 2,
    6, 7, 3, 2, 6, 3,
    4, 8, 5, 1, 4, 5,
    // arm: front, upper edge, back, left end, right end, underside
    4, 11, 9, 10, 4, 9,
    9, 11, 14, 12, 9, 14,
    14, 8, 13, 12, 14, 13,
    13, 10, 9, 12, 13, 9,
    11, 4, 8, 14, 11, 8,
    8, 4, 10, 13, 8, 10,
};

// A 4 x 5 grid of the atlas's band edges, row by row. The corner points 1,
// 4, 17 and 20 are never used; they stay so that the grid numbering holds.
extern const float MovEnc_tex[] = {
    0, 0,  23, 0,  107, 0,  127, 0,
    0, 20,  23, 20,  107, 20,  127, 20,
    0, 46,  23, 46,  107, 46,  127, 46,
    0, 108,  23, 108,  107, 108,  127, 108,
    0, 127,  23, 127,  107, 127,  127, 127,
};

extern const uint8_t MovEnc_tex_idx[] = {
    10, 14, 15, 11, 10, 15,
    11, 15, 16, 12, 11, 16,
    10, 14, 15, 11, 10, 15,
    9, 13, 14, 10, 9, 14,
    18, 19, 15, 14, 18, 15,
    19, 15, 14, 18, 19, 14,
    11, 7, 6, 10, 11, 6,
    6, 7, 3, 2, 6, 3,
    6, 10, 11, 7, 6, 11,
    9, 10, 6, 5, 9, 6,
    7, 11, 12, 8, 7, 12,
    7, 3, 2, 6, 7, 2,
};

// Camcoder: a box body with a lens hood on its right and two octagonal
// reels on top. Vertices 33 to 36 belong to no face but keep their places,
// or the large reel's numbers 37 to 52 would point at the wrong vertices.
extern const float Camcoder_vtx[] = {
    -2, 1.5f, 0.7f,  -2, -1.5f, 0.7f,  2, -1.5f, 0.7f,  2, 1.5f, 0.7f,
    2, 1.5f, -0.7f,  2, -1.5f, -0.7f,  -2, -1.5f, -0.7f,  -2, 1.5f, -0.7f,
    2, 0.5f, 0.4f,  2, -0.5f, 0.4f,  2, 0.5f, -0.4f,  2, -0.5f, -0.4f,
    3, 1, 0.7f,  3, -1, 0.7f,  3, -1, -0.7f,  3, 1, -0.7f,
    2, 2.5f, 0.4f,  2.5f, 2.5f, 0.4f,  3, 2, 0.4f,  3, 1.5f, 0.4f,
    2.5f, 1, 0.4f,  2, 1, 0.4f,  1.5f, 1.5f, 0.4f,  1.5f, 2, 0.4f,
    2, 2.5f, -0.4f,  2.5f, 2.5f, -0.4f,  3, 2, -0.4f,  3, 1.5f, -0.4f,
    2.5f, 1, -0.4f,  2, 1, -0.4f,  1.5f, 1.5f, -0.4f,  1.5f, 2, -0.4f,
    2, 1.5f, 0.4f,  2, 1.5f, -0.4f,  -2, 1.5f, 0.4f,  -2, 1.5f, -0.4f,
    -1.5f, -0.5f, 0.4f,  -1.5f, -0.5f, -0.4f,  -3, -0.5f, 0.4f,  -4, 0.5f, 0.4f,
    -4, 2, 0.4f,  -3, 3, 0.4f,  -1.5f, 3, 0.4f,  -0.5f, 2, 0.4f,
    -0.5f, 0.5f, 0.4f,  -0.5f, 0.5f, -0.4f,  -0.5f, 2, -0.4f,  -1.5f, 3, -0.4f,
    -3, 3, -0.4f,  -4, 2, -0.4f,  -4, 0.5f, -0.4f,  -3, -0.5f, -0.4f,
};

extern const uint8_t Camcoder_idx[] = {
    // body: front, right, back, left, bottom, top
    1, 2, 3, 4, 1, 3,
    4, 3, 6, 5, 4, 6,
    5, 6, 7, 8, 5, 7,
    8, 7, 2, 1, 8, 2,
    7, 6, 3, 2, 7, 3,
    5, 8, 1, 4, 5, 1,
    // large reel: front in three parts, back in three parts, rim
    42, 41, 40, 39, 42, 40,
    42, 39, 37, 43, 42, 37,
    43, 37, 45, 44, 43, 45,
    48, 47, 46, 38, 48, 46,
    48, 38, 52, 49, 48, 52,
    49, 52, 51, 50, 49, 51,
    37, 39, 52, 38, 37, 52,
    39, 40, 51, 52, 39, 51,
    40, 41, 50, 51, 40, 50,
    41, 42, 49, 50, 41, 49,
    42, 43, 48, 49, 42, 48,
    43, 44, 47, 48, 43, 47,
    44, 45, 46, 47, 44, 46,
    45, 37, 38, 46, 45, 38,
    // small reel: front, back, rim
    17, 24, 23, 22, 17, 23,
    17, 22, 21, 18, 17, 21,
    18, 21, 20, 19, 18, 20,
    26, 27, 28, 29, 26, 28,
    26, 29, 30, 25, 26, 30,
    25, 30, 31, 32, 25, 31,
    17, 18, 26, 25, 17, 26,
    18, 19, 27, 26, 18, 27,
    19, 20, 28, 27, 19, 28,
    20, 21, 29, 28, 20, 29,
    21, 22, 30, 29, 21, 30,
    22, 23, 31, 30, 22, 31,
    23, 24, 32, 31, 23, 32,
    24, 17, 25, 32, 24, 25,
    // lens hood: towards +z, underside, towards -z, upper side; lens glass
    9, 10, 14, 13, 9, 14,
    10, 12, 15, 14, 10, 15,
    12, 11, 16, 15, 12, 16,
    11, 9, 13, 16, 11, 13,
    13, 14, 15, 16, 13, 15,
};

extern const float Camcoder_tex[] = {
    0, 0,  0, 16,  0, 32,  0, 48,  0, 64,  0, 80,  0, 96,  0, 112,  0, 127,
    7, 0,  7, 16,  7, 32,  7, 48,  7, 64,  7, 80,  7, 96,  7, 112,  7, 127,
    21, 1,  37, 1,  50, 13,  50, 31,  37, 43,  21, 43,  8, 31,  8, 13,
    60, 3,  60, 38,  87, 38,  87, 3,
    17, 48,  77, 48,
    9, 56,  17, 56,  77, 56,  86, 56,
    9, 103,  17, 103,  77, 103,  86, 103,
    17, 111,  77, 111,
    92, 1,  92, 29,  92, 57,  92, 85,  92, 113,
    111, 1,  111, 29,  111, 57,  111, 85,  111, 113,
};

extern const uint8_t Camcoder_tex_idx[] = {
    34, 38, 39, 35, 34, 39,
    35, 39, 40, 36, 35, 40,
    35, 39, 38, 34, 35, 38,
    33, 37, 38, 34, 33, 38,
    41, 42, 39, 38, 41, 39,
    32, 31, 34, 35, 32, 34,
    19, 26, 25, 24, 19, 25,
    19, 24, 23, 20, 19, 23,
    20, 23, 22, 21, 20, 22,
    20, 21, 22, 23, 20, 22,
    20, 23, 24, 19, 20, 24,
    19, 24, 25, 26, 19, 25,
    8, 7, 16, 17, 8, 16,
    7, 6, 15, 16, 7, 15,
    6, 5, 14, 15, 6, 14,
    5, 4, 13, 14, 5, 13,
    4, 3, 12, 13, 4, 12,
    3, 2, 11, 12, 3, 11,
    2, 1, 10, 11, 2, 10,
    9, 8, 17, 18, 9, 17,
    19, 26, 25, 24, 19, 25,
    19, 24, 23, 20, 19, 23,
    20, 23, 22, 21, 20, 22,
    20, 21, 22, 23, 20, 22,
    20, 23, 24, 19, 20, 24,
    19, 24, 25, 26, 19, 25,
    4, 3, 12, 13, 4, 12,
    3, 2, 11, 12, 3, 11,
    2, 1, 10, 11, 2, 10,
    3, 2, 11, 12, 3, 11,
    4, 3, 12, 13, 4, 12,
    7, 6, 15, 16, 7, 15,
    6, 5, 14, 15, 6, 14,
    5, 4, 13, 14, 5, 13,
    43, 44, 49, 48, 43, 49,
    44, 45, 50, 49, 44, 50,
    45, 46, 51, 50, 45, 51,
    46, 47, 52, 51, 46, 52,
    27, 28, 29, 30, 27, 29,
};

// Mp3: a slab with two raised octagonal buttons, each a cap joined to a
// square footprint on the front by a skirt of four quads and four corner
// triangles.
extern const float Mp3_vtx[] = {
    -1.5f, 2.25f, 0.7f,  -1.5f, -2.25f, 0.7f,  1.5f, -2.25f, 0.7f,  1.5f, 2.25f, 0.7f,
    -1.5f, 2.25f, -0.7f,  -1.5f, -2.25f, -0.7f,  1.5f, -2.25f, -0.7f,  1.5f, 2.25f, -0.7f,
    -0.25f, 1.5f, 0.7f,  -0.25f, 1, 0.7f,  0.25f, 1, 0.7f,  0.25f, 1.5f, 0.7f,
    -0.25f, 1.75f, 1,  -0.5f, 1.5f, 1,  -0.5f, 1, 1,  -0.25f, 0.75f, 1,
    0.25f, 0.75f, 1,  0.5f, 1, 1,  0.5f, 1.5f, 1,  0.25f, 1.75f, 1,
    -0.5f, -0.5f, 0.7f,  -0.5f, -1.5f, 0.7f,  0.5f, -1.5f, 0.7f,  0.5f, -0.5f, 0.7f,
    -0.5f, 0, 1,  -1, -0.5f, 1,  -1, -1.5f, 1,  -0.5f, -2, 1,
    0.5f, -2, 1,  1, -1.5f, 1,  1, -0.5f, 1,  0.5f, 0, 1,
};

extern const uint8_t Mp3_idx[] = {
    // slab: top, right, bottom, left, back, front
    1, 4, 8, 5, 1, 8,
    8, 4, 3, 7, 8, 3,
    3, 2, 6, 7, 3, 6,
    6, 2, 1, 5, 6, 1,
    5, 8, 7, 6, 5, 7,
    1, 2, 3, 4, 1, 3,
    // large button: skirt corners and sides, then the cap in three parts
    24, 32, 31,
    31, 24, 23, 30, 31, 23,
    23, 30, 29,
    29, 23, 22, 28, 29, 22,
    22, 28, 27,
    27, 26, 21, 22, 27, 21,
    21, 26, 25,
    25, 32, 24, 21, 25, 24,
    25, 26, 27, 28, 25, 27,
    25, 28, 29, 32, 25, 29,
    32, 29, 30, 31, 32, 30,
    // small button, the same way round
    9, 14, 13,
    13, 20, 12, 9, 13, 12,
    12, 20, 19,
    19, 18, 11, 12, 19, 11,
    11, 18, 17,
    17, 16, 10, 11, 17, 10,
    10, 16, 15,
    15, 14, 9, 10, 15, 9,
    13, 14, 15, 16, 13, 15,
    13, 16, 17, 20, 13, 17,
    20, 17, 18, 19, 20, 18,
};

extern const float Mp3_tex[] = {
    15, 1,  15, 14,  62, 14,  62, 1,
    0, 16,  0, 88,  12, 88,  12, 16,
    15, 16,  15, 88,  62, 88,  62, 16,
    65, 16,  65, 88,  78, 88,  78, 16,
    15, 91,  15, 102,  62, 102,  62, 91,
    99, 19,  107, 19,  112, 24,  112, 33,  107, 38,  99, 38,  94, 33,  94, 24,
    94, 49,  110, 49,  121, 59,  121, 76,  110, 87,  95, 87,  84, 76,  84, 59,
    87, 104,  87, 113,  94, 120,  94, 98,
};

// Whole numbers, but stored as floats; Settex truncates them back.
extern const float Mp3_tex_idx[] = {
    1, 4, 3, 2, 1, 3,
    16, 13, 14, 15, 16, 14,
    20, 17, 18, 19, 20, 18,
    6, 7, 8, 5, 6, 8,
    12, 9, 10, 11, 12, 10,
    9, 10, 11, 12, 9, 11,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    29, 36, 35, 34, 29, 35,
    29, 34, 33, 30, 29, 33,
    30, 33, 32, 31, 30, 32,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    37, 38, 39,
    37, 38, 39, 40, 37, 39,
    21, 28, 27, 26, 21, 27,
    21, 26, 25, 22, 21, 25,
    22, 25, 24, 23, 22, 24,
};

// Game1: a fighter craft lying in the xy plane, nose towards +y. Vertices
// 6 to 11 mirror 0 to 5 in x; numbers count from 0.
extern const float Game1_vtx[] = {
    0.1f, 0.3f, 0,  0.1f, -0.3f, 0.2f,  0.2f, -0.3f, 0,
    0.2f, 0, 0,  0.4f, -0.1f, 0,  0.4f, -0.25f, 0,
    -0.1f, 0.3f, 0,  -0.1f, -0.3f, 0.2f,  -0.2f, -0.3f, 0,
    -0.2f, 0, 0,  -0.4f, -0.1f, 0,  -0.4f, -0.25f, 0,
};

extern const uint8_t Game1_idx[] = {
    6, 7, 1,  0, 6, 1,  0, 1, 3,  1, 5, 4,  3, 1, 4,
    4, 5, 2,  3, 4, 2,  0, 3, 9,  6, 0, 9,  3, 2, 8,
    9, 3, 8,  9, 8, 11,  10, 9, 11,  10, 11, 7,  9, 10, 7,
    6, 9, 7,  2, 5, 1,  7, 2, 1,  8, 2, 7,  11, 8, 7,
};

extern const float Game1_tex[] = {
    0.44f, 0, 0.44f, 0.43f, 0.57f, 0.43f,
    0.57f, 0, 0.44f, 0, 0.57f, 0.43f,
    0.57f, 0, 0.57f, 0.43f, 0.64f, 0.22f,
    0.57f, 0.43f, 0.78f, 0.39f, 0.78f, 0.29f,
    0.64f, 0.22f, 0.57f, 0.43f, 0.78f, 0.29f,
    0.78f, 0.66f, 0.78f, 0.57f, 0.64f, 0.53f,
    0.64f, 0.74f, 0.78f, 0.66f, 0.64f, 0.53f,
    0.57f, 0.95f, 0.64f, 0.74f, 0.44f, 0.74f,
    0.44f, 0.95f, 0.57f, 0.95f, 0.44f, 0.74f,
    0.64f, 0.74f, 0.64f, 0.53f, 0.44f, 0.53f,
    0.44f, 0.74f, 0.64f, 0.74f, 0.44f, 0.53f,
    0.44f, 0.74f, 0.44f, 0.53f, 0.23f, 0.57f,
    0.23f, 0.66f, 0.44f, 0.74f, 0.23f, 0.57f,
    0.23f, 0.29f, 0.23f, 0.39f, 0.44f, 0.43f,
    0.37f, 0.22f, 0.23f, 0.29f, 0.44f, 0.43f,
    0.44f, 0, 0.37f, 0.22f, 0.44f, 0.43f,
    0.62f, 0.5f, 0.77f, 0.5f, 0.59f, 0.43f,
    0.41f, 0.43f, 0.62f, 0.5f, 0.59f, 0.43f,
    0.38f, 0.5f, 0.62f, 0.5f, 0.41f, 0.43f,
    0.25f, 0.5f, 0.38f, 0.5f, 0.41f, 0.43f,
};

// Game2: a twin-pod craft along the x axis, a central box between two
// necks and two pods. Vertices 13 to 25 mirror 0 to 12 in x; numbers count
// from 0.
extern const float Game2_vtx[] = {
    -0.4f, 0, 0,
    -0.3f, 0, 0.3f,  -0.1f, 0.3f, 0,  -0.3f, 0, -0.3f,  -0.1f, -0.3f, 0,
    -0.2f, 0.05f, 0.05f,  -0.2f, -0.05f, 0.05f,  -0.2f, -0.05f, -0.05f,  -0.2f, 0.05f, -0.05f,
    -0.1f, 0.15f, 0.15f,  -0.1f, -0.15f, 0.15f,  -0.1f, -0.15f, -0.15f,  -0.1f, 0.15f, -0.15f,
    0.4f, 0, 0,
    0.3f, 0, 0.3f,  0.1f, 0.3f, 0,  0.3f, 0, -0.3f,  0.1f, -0.3f, 0,
    0.2f, 0.05f, 0.05f,  0.2f, -0.05f, 0.05f,  0.2f, -0.05f, -0.05f,  0.2f, 0.05f, -0.05f,
    0.1f, 0.15f, 0.15f,  0.1f, -0.15f, 0.15f,  0.1f, -0.15f, -0.15f,  0.1f, 0.15f, -0.15f,
};

// The right neck keeps the left neck's corner order mirrored, so its four
// quads wind the other way round; nothing culls faces, so it does not show.
extern const uint8_t Game2_idx[] = {
    // left tip, left pod's inner side
    0, 1, 2,  0, 2, 3,  0, 3, 4,  0, 4, 1,
    1, 6, 5,  1, 5, 2,  2, 5, 8,  2, 8, 3,  3, 8, 7,  3, 7, 4,  4, 7, 6,  4, 6, 1,
    // left neck
    5, 6, 10, 9, 5, 10,
    8, 5, 9, 12, 8, 9,
    7, 8, 12, 11, 7, 12,
    6, 7, 11, 10, 6, 11,
    // box: front, top, back, bottom
    9, 10, 23, 22, 9, 23,
    12, 9, 22, 25, 12, 22,
    25, 24, 11, 12, 25, 11,
    10, 11, 24, 23, 10, 24,
    // right tip, right pod's inner side
    13, 14, 17,  13, 17, 16,  13, 16, 15,  13, 15, 14,
    14, 18, 19,  14, 19, 17,  17, 19, 20,  17, 20, 16,
    16, 20, 21,  16, 21, 15,  15, 21, 18,  15, 18, 14,
    // right neck
    18, 19, 23, 22, 18, 23,
    21, 18, 22, 25, 21, 22,
    20, 21, 25, 24, 20, 25,
    19, 20, 24, 23, 19, 24,
};

extern const float Game2_tex[] = {
    0.74f, 0.25f, 0.97f, 0.25f, 0.74f, 0.02f,
    0.74f, 0.25f, 0.74f, 0.02f, 0.51f, 0.25f,
    0.74f, 0.25f, 0.51f, 0.25f, 0.74f, 0.48f,
    0.74f, 0.25f, 0.74f, 0.48f, 0.97f, 0.25f,
    0.02f, 0.26f, 0.21f, 0.3f, 0.21f, 0.21f,
    0.02f, 0.26f, 0.21f, 0.21f, 0.26f, 0.02f,
    0.26f, 0.02f, 0.21f, 0.21f, 0.3f, 0.21f,
    0.26f, 0.02f, 0.3f, 0.21f, 0.48f, 0.26f,
    0.48f, 0.26f, 0.3f, 0.21f, 0.3f, 0.3f,
    0.48f, 0.26f, 0.3f, 0.3f, 0.26f, 0.47f,
    0.26f, 0.47f, 0.3f, 0.3f, 0.21f, 0.3f,
    0.26f, 0.47f, 0.21f, 0.3f, 0.02f, 0.26f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.38f, 0.73f, 0.38f, 0.96f, 0.61f, 0.96f, 0.61f, 0.73f, 0.38f, 0.73f, 0.61f, 0.96f,
    0.38f, 0.48f, 0.38f, 0.71f, 0.62f, 0.71f, 0.62f, 0.48f, 0.38f, 0.48f, 0.62f, 0.71f,
    0.38f, 0.48f, 0.38f, 0.71f, 0.62f, 0.71f, 0.62f, 0.48f, 0.38f, 0.48f, 0.62f, 0.71f,
    0.38f, 0.48f, 0.38f, 0.71f, 0.62f, 0.71f, 0.62f, 0.48f, 0.38f, 0.48f, 0.62f, 0.71f,
    0.74f, 0.25f, 0.97f, 0.25f, 0.74f, 0.48f,
    0.74f, 0.25f, 0.74f, 0.48f, 0.51f, 0.25f,
    0.74f, 0.25f, 0.51f, 0.25f, 0.74f, 0.02f,
    0.74f, 0.25f, 0.74f, 0.02f, 0.97f, 0.25f,
    0.02f, 0.26f, 0.21f, 0.21f, 0.21f, 0.3f,
    0.02f, 0.26f, 0.21f, 0.3f, 0.26f, 0.47f,
    0.26f, 0.47f, 0.21f, 0.3f, 0.3f, 0.3f,
    0.26f, 0.47f, 0.3f, 0.3f, 0.48f, 0.26f,
    0.48f, 0.26f, 0.3f, 0.3f, 0.3f, 0.21f,
    0.48f, 0.26f, 0.3f, 0.21f, 0.26f, 0.02f,
    0.26f, 0.02f, 0.3f, 0.21f, 0.21f, 0.21f,
    0.26f, 0.02f, 0.21f, 0.21f, 0.02f, 0.26f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
    0.29f, 0.55f, 0.29f, 0.64f, 0.38f, 0.71f, 0.38f, 0.48f, 0.29f, 0.55f, 0.38f, 0.71f,
};

#include "models.h"

float Camera_arrays[kCameraVerts * 3];
float PicDec_arrays[kPicDecVerts * 3];
float MovEnc_arrays[kMovEncVerts * 3];
float Camcoder_arrays[kCamcoderVerts * 3];
float Mp3_arrays[kMp3Verts * 3];
float Game1_arrays[kGame1Verts * 3];
float Game2_arrays[kGame2Verts * 3];

float Camera_tex_arrays[kCameraVerts * 2];
float PicDec_tex_arrays[kPicDecVerts * 2];
float MovEnc_tex_arrays[kMovEncVerts * 2];
float Camcoder_tex_arrays[kCamcoderVerts * 2];
float Mp3_tex_arrays[kMp3Verts * 2];

// first is the number of the table's first vertex: 1 for the device models,
// 0 for the ships.
static void ExpandVertices(const float *vtx, const uint8_t *idx, int n, int first, float xShift,
                           float *out)
{
    for (int i = 0; i < n; i++) {
        int k = idx[i] - first;
        out[3 * i] = vtx[3 * k] + xShift;
        out[3 * i + 1] = vtx[3 * k + 1];
        out[3 * i + 2] = vtx[3 * k + 2];
    }
}

// Index is uint8_t for most models and float for Mp3; either way the number
// less one, truncated, picks the point.
template <typename Index>
static void ExpandTexture(const float *tex, const Index *idx, int n, float *out)
{
    for (int i = 0; i < n; i++) {
        int k = (int)(idx[i] - 1);
        out[2 * i] = tex[2 * k] / 128.0f;
        out[2 * i + 1] = tex[2 * k + 1] / 128.0f;
    }
}

void SetIdx()
{
    ExpandVertices(Game1_vtx, Game1_idx, kGame1Verts, 0, 0.0f, Game1_arrays);
    ExpandVertices(Game2_vtx, Game2_idx, kGame2Verts, 0, 0.0f, Game2_arrays);
    // The Camcoder's table is centred on its body, so the reels and the hood
    // reach from x = -4 to 3; the shift puts the spin axis through the middle
    // of the whole camera. Only the copy moves, so a second run gives the
    // same result.
    ExpandVertices(Camcoder_vtx, Camcoder_idx, kCamcoderVerts, 1, 0.5f, Camcoder_arrays);
    ExpandVertices(Mp3_vtx, Mp3_idx, kMp3Verts, 1, 0.0f, Mp3_arrays);
    ExpandVertices(PicDec_vtx, PicDec_idx, kPicDecVerts, 1, 0.0f, PicDec_arrays);
    ExpandVertices(MovEnc_vtx, MovEnc_idx, kMovEncVerts, 1, 0.0f, MovEnc_arrays);
    ExpandVertices(Camera_vtx, Camera_idx, kCameraVerts, 1, 0.0f, Camera_arrays);
}

void Settex()
{
    ExpandTexture(Mp3_tex, Mp3_tex_idx, kMp3Verts, Mp3_tex_arrays);
    ExpandTexture(PicDec_tex, PicDec_tex_idx, kPicDecVerts, PicDec_tex_arrays);
    ExpandTexture(MovEnc_tex, MovEnc_tex_idx, kMovEncVerts, MovEnc_tex_arrays);
    ExpandTexture(Camera_tex, Camera_tex_idx, kCameraVerts, Camera_tex_arrays);
    ExpandTexture(Camcoder_tex, Camcoder_tex_idx, kCamcoderVerts, Camcoder_tex_arrays);
}
