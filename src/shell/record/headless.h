// Headless helpers shared by the recorder and the tests: an EGL context on
// Mesa's surfaceless platform with a pbuffer of the screen's size (or a
// multiple of it), the virtual clock, and the PNG and animation encoders.
#ifndef MENU3D_HEADLESS_H
#define MENU3D_HEADLESS_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "app.h"


// Creates the context and its width x height pbuffer (8 bits per colour
// channel, 16-bit depth) and makes them current; the pbuffer's size becomes
// the viewport. On failure writes a one-line reason into err and returns
// false.
bool HeadlessOpen(char *err, size_t errSize, int width = kScreenWidth,
                  int height = kScreenHeight);
// Completes the frame; false if EGL refused the swap.
bool HeadlessPresent();
// The picture in the drawing buffer, RGB at the pbuffer's size, top row
// first.
void HeadlessReadPixels(unsigned char *rgb);
void HeadlessClose();

// The virtual clock that TickCount() reads in headless programs.
void SetVirtualTick(uint32_t ms);

// The PNG file of an RGB picture, top row first, in memory. False if
// libpng fails.
bool EncodePng(const unsigned char *rgb, int width, int height, std::vector<unsigned char> *png);
// EncodePng into a file (for the tests). Returns false on failure.
bool WritePng(const char *path, const unsigned char *rgb, int width, int height);

// An animated WebP produced as a stream of bytes: the header first, then
// one chunk per frame, so that nothing but the previous picture is kept.
// The file's length is known only at its end: AnimRiffSize gives the four
// bytes that belong at offset 4 then.
//
// Lossless frames keep every pixel; lossy ones (VP8, at a quality from 0 to
// 100) are several times smaller and close to the pictures, not equal.
struct AnimEncoding {
    bool lossy = false;
    int quality = 75;  // of lossy frames
    // libwebp's effort (its method and, lossless, its quality) and the
    // transparent unchanged pixels: the recorder keeps these; the benchmark
    // sets the fastest without blending, which the recorder once used.
    int method = 4;
    int losslessEffort = 75;
    bool blend = true;
};
struct AnimStream {
    int width = 0;
    int height = 0;
    AnimEncoding encoding;
    std::vector<unsigned char> previous;  // the last frame's picture, RGB
};
// The largest file a WebP can be, from its 32-bit RIFF length.
const uint64_t kAnimMaxFileBytes = 0xFFFFFFFFull - 1;
// The file's header (RIFF, VP8X, ANIM), and the least one frame can take in
// it: its ANMF header and fields and its picture's chunk header, whatever
// the picture is.
const uint64_t kAnimHeaderBytes = 12 + 18 + 14;
const uint64_t kAnimMinFrameBytes = 8 + 16 + 8;
void AnimStart(AnimStream *anim, int width, int height, const AnimEncoding &encoding,
               std::vector<unsigned char> *bytes);
// Appends the frame's chunk, showing rgb for durationMs (at most 2^24 - 1):
// only the rectangle that changed since the previous frame is encoded.
// False if the encoder fails.
bool AnimFrame(AnimStream *anim, const unsigned char *rgb, uint32_t durationMs,
               std::vector<unsigned char> *bytes);
void AnimRiffSize(uint64_t fileBytes, unsigned char out[4]);

#endif
