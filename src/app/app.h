// The scene module's entry points, called by the shells.
//
// The scene knows nothing of windows. A shell makes a GL context current,
// calls InitGL once, then UpdateGL and DrawGL on every idle pass of its loop,
// passes key-downs and key-ups on as Windows virtual-key codes, and calls
// CloseGL once while the context is still current.
#ifndef MENU3D_APP_H
#define MENU3D_APP_H

#include <stdint.h>

// The screen the scene draws for, in pixels. The scene never sets a
// viewport, so a shell's drawing area is the viewport: the portable shells
// draw it at a whole zoom, 1 to kMaxZoom, zoom times this size.
enum { kScreenWidth = 240, kScreenHeight = 320, kMaxZoom = 8 };

void InitGL();
void CloseGL();
// Sets up a new context as InitGL did the first (after a context was lost)
// and leaves the scene where it was.
void RestoreGL();
void UpdateGL();
void DrawGL();
void KeyControl(uint32_t key);
void KeyUpControl(uint32_t key);

// The millisecond tick count, wrapping at 2^32. Not part of the scene: every
// executable links its own (the kernel's on Windows, a monotonic clock on
// POSIX, a virtual clock in the recorder and the tests).
uint32_t TickCount();

// What the last UpdateGL/DrawGL pair did. The scene resets it at the start
// of each call and counts into it (DrawGrayGrid adds each veil pass); its
// drawing never depends on it. Shells and the recorder look at it after a
// pass.
struct PassProbe {
    int updated;        // UpdateGL ticked in this pass
    int drew;           // DrawGL ticked (cleared and composed a frame)
    int veil;           // veil passes drawn by DrawGL in this pass
    const char *model;  // model view drawn in this pass, or null
    unsigned fadein;    // DrawGL's veil counter after the pass
};
extern PassProbe gPass;

#endif
