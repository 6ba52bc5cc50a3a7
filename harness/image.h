// Pictures for the tests: PNG files read back, and pixel look-ups.
#ifndef MENU3D_TEST_IMAGE_H
#define MENU3D_TEST_IMAGE_H

#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first

    Rgb At(int x, int y) const
    {
        const unsigned char *p = &rgb[((size_t)y * width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }
    bool Empty() const { return rgb.empty(); }
};

// Reads an 8-bit RGB PNG; an empty image on failure.
Image ReadPng(const std::string &path);

// Writes the image as PNG (for looking at a failing frame).
bool SavePng(const std::string &path, const Image &image);

// Counts the pixels of the rectangle [x0, x1) x [y0, y1) that satisfy pred.
template <typename Pred>
int CountPixels(const Image &image, int x0, int y0, int x1, int y1, Pred pred)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += pred(image.At(x, y)) ? 1 : 0;
    return n;
}

#endif
