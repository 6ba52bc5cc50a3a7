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

// The picture's place, the viewport FitPicture set, read on entry and put
// back on return.
static GLint picture[4];
// The bottom row of the top-left corner the scene draws zoom 1 in, in GL's
// rows from the bottom.
static int corner;

bool EnlargementAvailable()
{
    return true;
}

void BeginEnlargedFrame(int framebufferHeight, bool fullClear)
{
    glGetIntegerv(GL_VIEWPORT, picture);
    corner = framebufferHeight - kScreenHeight;
    glViewport(0, corner, kScreenWidth, kScreenHeight);
    if (!fullClear) {
        glScissor(0, corner, kScreenWidth, kScreenHeight);
        glEnable(GL_SCISSOR_TEST);
    }
}

void EndEnlargedFrame(int zoom, bool drew)
{
    glDisable(GL_SCISSOR_TEST);
    if (drew) {
        int left = picture[0], bottom = picture[1];
        int top = corner + kScreenHeight - (bottom + picture[3]);  // rows above the picture
        // Pixel rectangles are textured and depth-tested like any fragment.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        // The raster position at the picture's bottom-left corner: with
        // both matrices the identity, (-1, -1) is the viewport's corner.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glViewport(left, bottom, kScreenWidth, kScreenHeight);
        glRasterPos2f(-1.0f, -1.0f);
        glPixelZoom((GLfloat)zoom, (GLfloat)zoom);
        // GL defines the copy as a read of the whole source followed by a
        // draw, so a picture overlapping the corner is copied whole.
        glCopyPixels(0, corner, kScreenWidth, kScreenHeight, GL_COLOR);
        glPixelZoom(1.0f, 1.0f);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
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
