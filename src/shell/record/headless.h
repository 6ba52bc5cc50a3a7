// Headless helpers shared by the recorder and the tests: an EGL context on
// Mesa's surfaceless platform with a 240 x 320 pbuffer, the virtual clock,
// and the PNG and animation writers.
#ifndef MENU3D_HEADLESS_H
#define MENU3D_HEADLESS_H

#include <stddef.h>
#include <stdint.h>

enum { kScreenWidth = 240, kScreenHeight = 320 };

// Creates the context and its pbuffer (8 bits per colour channel, 16-bit
// depth) and makes them current. On failure writes a one-line reason into
// err and returns false.
bool HeadlessOpen(char *err, size_t errSize);
void HeadlessPresent();
// The picture in the drawing buffer, 240 x 320 RGB, top row first.
void HeadlessReadPixels(unsigned char *rgb);
void HeadlessClose();

// The virtual clock that TickCount() reads in headless programs.
void SetVirtualTick(uint32_t ms);

// Writes a 240 x 320 RGB picture, top row first. Returns false on failure.
bool WritePng(const char *path, const unsigned char *rgb, int width, int height);

// An animated WebP (lossless, true colour) built frame by frame.
struct Anim;
Anim *AnimOpen(int width, int height);
bool AnimAdd(Anim *anim, const unsigned char *rgb, int timestampMs);
// Finishes the animation at endMs and writes it; frees the encoder either way.
bool AnimFinish(Anim *anim, int endMs, const char *path);

#endif
