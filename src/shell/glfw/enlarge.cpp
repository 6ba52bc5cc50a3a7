// The enlargement: zoom 1 drawn in the corner, copied to the picture's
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

void BeginEnlargedFrame(bool)
{
}

void EndEnlargedFrame(int, bool)
{
}

#else

// The picture's place, the viewport FitPicture set, read on entry and put
// back on return.
static GLint picture[4];

bool EnlargementAvailable()
{
    return true;
}

void BeginEnlargedFrame(bool fullClear)
{
    glGetIntegerv(GL_VIEWPORT, picture);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    if (!fullClear) {
        glScissor(0, 0, kScreenWidth, kScreenHeight);
        glEnable(GL_SCISSOR_TEST);
    }
}

void EndEnlargedFrame(int zoom, bool drew)
{
    glDisable(GL_SCISSOR_TEST);
    if (drew) {
        int left = picture[0], bottom = picture[1];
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
        glCopyPixels(0, 0, kScreenWidth, kScreenHeight, GL_COLOR);
        glPixelZoom(1.0f, 1.0f);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        // What of the corner lies outside the picture: a strip left of it
        // and one below it, black as around the picture.
        glEnable(GL_SCISSOR_TEST);
        int wide = left < kScreenWidth ? left : kScreenWidth;
        int high = bottom < kScreenHeight ? bottom : kScreenHeight;
        if (wide > 0) {
            glScissor(0, 0, wide, kScreenHeight);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (high > 0) {
            glScissor(0, 0, kScreenWidth, high);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
    }
    glViewport(picture[0], picture[1], picture[2], picture[3]);
}

#endif
