// Where things fall on the 240 x 320 screen: the projection shows, at a
// distance d in front of the eye, 0.33118 d units either side of the axis
// and 0.41398 d above and below it.
#ifndef MENU3D_TEST_LAYOUT_H
#define MENU3D_TEST_LAYOUT_H

#include <math.h>

#include "image.h"

const double kHalfWidth = 0.33118;
const double kHalfHeight = 0.41398;

// Screen position, in pixels from the left and top edges, of eye-space
// (x, y) at distance d.
inline double ScreenX(double x, double d) { return (x / (kHalfWidth * d) + 1.0) * 120.0; }
inline double ScreenY(double y, double d) { return (1.0 - y / (kHalfHeight * d)) * 160.0; }

// Eye-space position at distance d of the centre of pixel (px, py).
inline double EyeX(int px, double d) { return ((px + 0.5) / 120.0 - 1.0) * kHalfWidth * d; }
inline double EyeY(int py, double d) { return (1.0 - (py + 0.5) / 160.0) * kHalfHeight * d; }

// Bilinear sample of a square RGB image with wrap-around, as GL_LINEAR with
// GL_REPEAT samples it; s and t in texture units (t = 0 is the first row).
inline void SampleImage(const unsigned char *image, int size, double s, double t, double out[3])
{
    double u = s * size - 0.5, v = t * size - 0.5;
    int u0 = (int)floor(u), v0 = (int)floor(v);
    double fu = u - u0, fv = v - v0;
    for (int c = 0; c < 3; c++) {
        double sum = 0;
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                int x = ((u0 + i) % size + size) % size, y = ((v0 + j) % size + size) % size;
                double w = (i ? fu : 1 - fu) * (j ? fv : 1 - fv);
                sum += w * image[(y * size + x) * 3 + c];
            }
        out[c] = sum;
    }
}

// One multiply pass of the veil on an 8-bit channel, rounded as the
// framebuffer stores it.
inline int Veil(int value, int passes)
{
    for (int i = 0; i < passes; i++)
        value = (int)lround(value * 192.0 / 255.0);
    return value;
}

#endif
