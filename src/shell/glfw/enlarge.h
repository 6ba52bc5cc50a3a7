// Drawing the picture at zoom 1 and enlarging it to the whole zoom it is
// shown at, for a renderer that cannot keep the demo's pace at that zoom.
//
// The scene draws into the framebuffer's top-left 240 x 320 pixels, the
// place a zoom-1 window draws at: llvmpipe interpolates in window
// coordinates counted from the top, so only there does it give the same
// bytes. Its clear is kept to them by the scissor. The shell then copies
// them to the picture's place, each pixel zoom x zoom (glPixelZoom,
// glCopyPixels: OpenGL 1.1), only what changed in the last kFullClears
// frames (read back and compared: at rest only the model window changes),
// and blackens what of the corner the picture does not cover. No other
// pixel is filled: the black around the picture stays from the frames that
// cleared the whole window. This counts on each back buffer keeping its
// pixels from one of its frames to its next, as Mesa's software
// presentation does.
//
// Only desktop OpenGL has glCopyPixels: the OpenGL ES build always draws at
// the whole zoom (EnlargementAvailable is false there).
#ifndef MENU3D_ENLARGE_H
#define MENU3D_ENLARGE_H

bool EnlargementAvailable();

// Around DrawGL, on a pass that draws at zoom 1 for a picture shown at
// zoom (more than 1). The viewport on entry is the picture's, as
// FitPicture sets it, and it is again on return. fullClear lets the
// scene's clear cover the whole window (after the picture moved, or when
// the buffers may hold anything). drew: whether DrawGL drew.
void BeginEnlargedFrame(int framebufferHeight, bool fullClear);
void EndEnlargedFrame(int zoom, bool drew);

// Frames that clear the whole window after the picture moves or the
// enlargement starts: as many as the buffers a swap chain may cycle
// through, so that each has its black border.
enum { kFullClears = 4 };

#endif
