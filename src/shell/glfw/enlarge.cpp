// The enlargement: zoom 1 drawn in the top-left corner, copied to the picture's
// place at its zoom, with the GL state left as the scene expects it
// (blending off, depth test on, 2D texturing on, identity model-view in
// model-view mode, the projection the scene set, the texture environment
// and current colour untouched, no array pointer used).
#include "enlarge.h"

#include "app.h"
#include "gl.h"

#ifdef MENU3D_GLES

bool EnlargementAvailable()
{
    return false;
}

void BeginEnlargedFrame(int, bool)
{
}

void EndEnlargedFrame(int, bool)
{
}

#else

#include <string.h>

// The picture's place, the viewport FitPicture set, read on entry and put
// back on return.
static GLint picture[4];
// The bottom row of the top-left corner the scene draws zoom 1 in, in GL's
// rows from the bottom.
static int corner;

// A rectangle of the zoom-1 picture, in its pixels, rows from the bottom:
// [x0, x1) x [y0, y1); empty where x0 >= x1.
struct Span {
    int x0, y0, x1, y1;
};
static const Span kWhole = {0, 0, kScreenWidth, kScreenHeight};

// Only what changed is copied: the scene redraws the whole picture every
// frame, but at rest only the model window changes. The last frame drawn,
// read back, tells what did; each back buffer of a swap chain of up to
// kFullClears missed the changes of the frames drawn into the others, so
// the copy covers what changed in the last kFullClears frames.
static uint32_t lastFrame[kScreenWidth * kScreenHeight], frame[kScreenWidth * kScreenHeight];
static Span changed[kFullClears];  // by frame, the oldest overwritten
static unsigned frames;

bool EnlargementAvailable()
{
    return true;
}

void BeginEnlargedFrame(int framebufferHeight, bool fullClear)
{
    glGetIntegerv(GL_VIEWPORT, picture);
    corner = framebufferHeight - kScreenHeight;
    glViewport(0, corner, kScreenWidth, kScreenHeight);
    if (fullClear) {
        // Every buffer gets the whole picture again.
        for (int i = 0; i < kFullClears; i++)
            changed[i] = kWhole;
    } else {
        glScissor(0, corner, kScreenWidth, kScreenHeight);
        glEnable(GL_SCISSOR_TEST);
    }
}

// What differs between this frame and the last, by whole rows and columns.
static Span Changed()
{
    Span span = {kScreenWidth, kScreenHeight, 0, 0};
    for (int y = 0; y < kScreenHeight; y++) {
        const uint32_t *a = frame + y * kScreenWidth, *b = lastFrame + y * kScreenWidth;
        if (!memcmp(a, b, sizeof(uint32_t) * kScreenWidth))
            continue;
        int x0 = 0, x1 = kScreenWidth;
        while (a[x0] == b[x0])
            x0++;
        while (a[x1 - 1] == b[x1 - 1])
            x1--;
        span.x0 = x0 < span.x0 ? x0 : span.x0;
        span.x1 = x1 > span.x1 ? x1 : span.x1;
        span.y0 = y < span.y0 ? y : span.y0;
        span.y1 = y + 1;
    }
    return span;
}

static void Unite(Span *a, const Span &b)
{
    if (b.x0 >= b.x1)
        return;
    if (a->x0 >= a->x1) {
        *a = b;
        return;
    }
    a->x0 = b.x0 < a->x0 ? b.x0 : a->x0;
    a->y0 = b.y0 < a->y0 ? b.y0 : a->y0;
    a->x1 = b.x1 > a->x1 ? b.x1 : a->x1;
    a->y1 = b.y1 > a->y1 ? b.y1 : a->y1;
}

void EndEnlargedFrame(int zoom, bool drew)
{
    glDisable(GL_SCISSOR_TEST);
    if (drew) {
        int left = picture[0], bottom = picture[1];
        int top = corner + kScreenHeight - (bottom + picture[3]);  // rows above the picture
        glReadPixels(0, corner, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame);
        // Where the picture overlaps the corner, the corner's drawing lies
        // over part of it each frame: all of it is copied then.
        bool overlaps = left < kScreenWidth && top < kScreenHeight;
        changed[frames++ % kFullClears] = overlaps ? kWhole : Changed();
        memcpy(lastFrame, frame, sizeof frame);
        Span copy = {0, 0, 0, 0};
        for (int i = 0; i < kFullClears; i++)
            Unite(&copy, changed[i]);
        // Pixel rectangles are textured and depth-tested like any fragment.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        if (copy.x0 < copy.x1) {
            // The raster position at the copy's place in the picture: with
            // both matrices the identity, (-1, -1) is the viewport's corner.
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            glViewport(left + copy.x0 * zoom, bottom + copy.y0 * zoom, kScreenWidth, kScreenHeight);
            glRasterPos2f(-1.0f, -1.0f);
            glPixelZoom((GLfloat)zoom, (GLfloat)zoom);
            // GL defines the copy as a read of the whole source followed by
            // a draw, so a picture overlapping the corner is copied whole.
            glCopyPixels(copy.x0, corner + copy.y0, copy.x1 - copy.x0, copy.y1 - copy.y0, GL_COLOR);
            glPixelZoom(1.0f, 1.0f);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        }
        // What of the corner lies outside the picture: a strip left of it
        // and one above it, black as around the picture.
        glEnable(GL_SCISSOR_TEST);
        int wide = left < kScreenWidth ? left : kScreenWidth;
        int high = top < kScreenHeight ? top : kScreenHeight;
        if (wide > 0) {
            glScissor(0, corner, wide, kScreenHeight);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (high > 0) {
            glScissor(0, corner + kScreenHeight - high, kScreenWidth, high);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
    }
    glViewport(picture[0], picture[1], picture[2], picture[3]);
}

#endif
