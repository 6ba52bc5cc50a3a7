// The label picture (String_Img, 128 x 128): each item's name in capitals
// kLabelRows high from row top, and the band of it, texture rows t0 to t1
// across the whole width, that the title strip shows for that item. The
// generator draws the names at these rows; the tests check the picture
// against them and predict the title strip's pixels from the bands. The
// scene draws the same bands from texture coordinates of its own
// (src/app/layers.cpp), which the render tests hold to these pixel by pixel.
#ifndef MENU3D_LABEL_BANDS_H
#define MENU3D_LABEL_BANDS_H

struct LabelBand {
    const char *name;
    int top;  // the name's first row; it ends at top + kLabelRows - 1
    double t0, t1;
};

inline constexpr int kLabelRows = 8;

// By item, 1 to 6.
inline constexpr LabelBand kLabelBands[6] = {
    {"JPEG ENCODER", 2, 0, 0.101},        {"JPEG DECODER", 17, 0.109, 0.21},
    {"MOVIE ENCODER", 31, 0.226, 0.327},  {"MOVIE DECODER", 46, 0.336, 0.437},
    {"MP3 PLAYER", 60, 0.453, 0.554},     {"3D GAME/DEMOS", 75, 0.562, 0.663},
};

#endif
