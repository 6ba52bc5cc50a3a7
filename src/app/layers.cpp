// The menu's fixed layers: the backdrop, the fore panel (a multiply pass
// with the mask, then an additive pass with the panel image, which cuts the
// frame out of the scene without an alpha channel) and the title strip.
#include "scene.h"

static const GLfloat Back_arrays[] = {
    -3, 3.8f, 0,  -3, -3.8f, 0,  3, -3.8f, 0,
    3, 3.8f, 0,  -3, 3.8f, 0,  3, -3.8f, 0,
};
static const GLfloat Back_tex[] = {
    0, 0,  0, 1,  1, 1,
    1, 0,  0, 0,  1, 1,
};

static const GLfloat String_arrays[] = {
    -1.5f, 0.3f, 0,  -1.5f, -0.3f, 0,  1.5f, -0.3f, 0,
    1.5f, 0.3f, 0,  -1.5f, 0.3f, 0,  1.5f, -0.3f, 0,
};

// One band of the label image per item, the whole width of the image.
#define LABEL_BAND(top, bottom) { 0, top, 0, bottom, 1, bottom, 1, top, 0, top, 1, bottom }
static const GLfloat String1_tex[] = LABEL_BAND(0.0f, 0.101f);
static const GLfloat String2_tex[] = LABEL_BAND(0.109f, 0.21f);
static const GLfloat String3_tex[] = LABEL_BAND(0.226f, 0.327f);
static const GLfloat String4_tex[] = LABEL_BAND(0.336f, 0.437f);
static const GLfloat String5_tex[] = LABEL_BAND(0.453f, 0.554f);
static const GLfloat String6_tex[] = LABEL_BAND(0.562f, 0.663f);
#undef LABEL_BAND

void DrawBackGround()
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -9.1f);
    glVertexPointer(3, GL_FLOAT, 0, Back_arrays);
    glTexCoordPointer(2, GL_FLOAT, 0, Back_tex);
    glBindTexture(GL_TEXTURE_2D, TextureID[kSlotBack]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glPopMatrix();
}

void DrawForePanel()
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -4.0f);
    glScalef(0.435f, 0.435f, 1.0f);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glVertexPointer(3, GL_FLOAT, 0, Back_arrays);
    glTexCoordPointer(2, GL_FLOAT, 0, Back_tex);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, TextureID[kSlotPanelMask]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, TextureID[kSlotPanel]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void DrawTitle()
{
    static const GLfloat *const bands[6] = {
        String1_tex, String2_tex, String3_tex, String4_tex, String5_tex, String6_tex,
    };
    glPushMatrix();
    glTranslatef(0.75f, -1.8f, -5.0f);
    glScalef(0.65f, 0.5f, 1.0f);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glVertexPointer(3, GL_FLOAT, 0, String_arrays);
    // The selection never leaves 1 to 6; anything else would index past
    // the table, so it prints no name.
    if (SelIcon >= 1 && SelIcon <= 6) {
        glTexCoordPointer(2, GL_FLOAT, 0, bands[SelIcon - 1]);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, TextureID[kSlotString]);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
