/*
 * Moves pictures between PNG files and an Image of packed RGB bytes; a failed read gives back an
 * Image as constructed, with no field filled in.
 */
#include "image.h"

#include <stdio.h>
#include <string.h>

#include <png.h>

#include "headless.h"

Image ReadPng(const std::string &path)
{
    Image image;
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer's size from it.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, NULL, pixels.data(), 0, NULL)) {
        png_image_free(&png);
        return image;
    }
    image.width = (int)png.width;
    image.height = (int)png.height;
    image.rgb.swap(pixels);
    return image;
}

bool SavePng(const std::string &path, const Image &image)
{
    return WritePng(path.c_str(), image.rgb.data(), image.width, image.height);
}
