// PNG output of recorded frames, through libpng into memory: the caller
// writes the bytes itself, so that a failed write has a reason it can give.
#include <stdio.h>

#include <png.h>

#include "headless.h"

static void AppendBytes(png_structp png, png_bytep data, png_size_t size)
{
    std::vector<unsigned char> *out = (std::vector<unsigned char> *)png_get_io_ptr(png);
    out->insert(out->end(), data, data + size);
}

// A real function, since libpng would replace a NULL flush with its default, which treats the io
// pointer as a FILE.
static void NoFlush(png_structp) {}

// rgb holds height rows of width * 3 bytes with no padding. On failure out may hold part of a
// file.
bool EncodePng(const unsigned char *rgb, int width, int height, std::vector<unsigned char> *out)
{
    out->clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    // An error inside libpng jumps back here with a nonzero value, so one branch frees both
    // structs. If png is NULL, so is info, and setjmp is not reached.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++)
        png_write_row(png, (png_const_bytep)(rgb + (size_t)y * width * 3));
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const char *path, const unsigned char *rgb, int width, int height)
{
    std::vector<unsigned char> png;
    if (!EncodePng(rgb, width, height, &png))
        return false;
    FILE *file = fopen(path, "wb");
    if (!file)
        return false;
    bool ok = fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first so that the file is closed even after a short write; it can fail itself
    // when it flushes buffered bytes.
    return fclose(file) == 0 && ok;
}
