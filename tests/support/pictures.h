// The twenty compiled-in pictures as the tests address them: each with its
// name, its bytes and the side it is stated to have.
#ifndef MENU3D_TEST_PICTURES_H
#define MENU3D_TEST_PICTURES_H

#include <stddef.h>

#include <ostream>

#include "images.h"

struct Pixel {
    // Bytes widened to int, so that differences between channels can go negative and the stream
    // operator prints numbers rather than characters.
    int r, g, b;
    bool operator==(const Pixel &o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Pixel &o) const { return !(*this == o); }
};

inline std::ostream &operator<<(std::ostream &os, const Pixel &p)
{
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

struct Picture {
    const char *name;
    const unsigned char *data;
    size_t bytes;
    int side;

    Pixel At(int x, int y) const
    {
        // Pixels are packed at three bytes each, row after row, without padding. In a picture of
        // side 128, pixel (5, 2) starts at byte 3 * (2 * 128 + 5) = 783. Nothing checks the
        // bounds, so x and y must both lie in 0 to side - 1.
        const unsigned char *p = data + 3 * (size_t(y) * side + x);
        return Pixel{p[0], p[1], p[2]};
    }
    // Reads the red channel alone, so it stands for the whole pixel only where the three channels
    // are equal.
    int Gray(int x, int y) const { return At(x, y).r; }
};

// The name must be an array whose bound is visible here, since sizeof on a pointer would give the
// pointer's size.
#define PICTURE(name, side) Picture{#name, name, sizeof(name), side}

inline const Picture kBack = PICTURE(Back_Img, 128);
inline const Picture kLogo = PICTURE(Logo_Img, 256);
inline const Picture kLabels = PICTURE(String_Img, 128);
inline const Picture kMask = PICTURE(PanelMask_Img, 128);
inline const Picture kPanel = PICTURE(Panel_Img, 128);
inline const Picture kShadow = PICTURE(shadow_rectangle, 64);
inline const Picture kVeil = PICTURE(gray20percent, 64);
inline const Picture kCamera = PICTURE(Camera_Img, 128);
inline const Picture kPicDec = PICTURE(PicDec_Img, 128);
inline const Picture kMovEnc = PICTURE(MovEnc_Img, 128);
inline const Picture kCamcoder = PICTURE(Camcoder_Img, 128);
inline const Picture kMp3 = PICTURE(Mp3_Img, 128);
inline const Picture kGame1 = PICTURE(Game1_Img, 128);
inline const Picture kGame2 = PICTURE(Game2_Img, 128);
inline const Picture kIcons[6] = {PICTURE(Icon01_Img, 64), PICTURE(Icon02_Img, 64),
                                  PICTURE(Icon03_Img, 64), PICTURE(Icon04_Img, 64),
                                  PICTURE(Icon05_Img, 64), PICTURE(Icon06_Img, 64)};

#endif
