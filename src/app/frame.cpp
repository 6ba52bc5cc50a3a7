// The frame clock and the scene's two phases: the splash (the logo lifting
// out of the veil and darkening again) and the menu.
#include "scene.h"

PassProbe gPass;

uint32_t rot = 0;
uint32_t uWait = 0;
int32_t bUIStart = 0;

// The veil quad covers the whole window in the near plane.
static const GLfloat plane_vertex[] = {
    1, 1, 0,  -1, 1, 0,  -1, -1, 0,
    -1, -1, 0,  1, -1, 0,  1, 1, 0,
};
static const GLfloat plane_texcoord[] = {
    1, 0,  0, 0,  0, 1,
    0, 1,  1, 1,  1, 0,
};

// The logo quad samples only the upper half of the logo, where its
// lettering is.
static const GLfloat Logo_arrays[] = {
    -1, 1, 0,  -1, -1, 0,  1, -1, 0,
    1, 1, 0,  -1, 1, 0,  1, -1, 0,
};
static const GLfloat Logo_tex[] = {
    0, 0,  0, 0.5f,  1, 0.5f,
    1, 0,  0, 0,  1, 0.5f,
};

// The clock that UpdateGL and DrawGL each run on their own statics: reads
// the tick count and says whether 10 ms have passed since the reference. A
// reference of 0 is a clock not yet started, which ticks at once. Missed
// ticks are not made up: the caller moves the reference to nowTick.
static bool Ticks(uint32_t *preTick, uint32_t *nowTick)
{
    *nowTick = TickCount();
    if (*preTick == 0)
        *preTick = *nowTick - 10;
    return *nowTick - *preTick >= 10;  // modulo 2^32, so the wrap costs no tick
}

void UpdateGL()
{
    static uint32_t preTick = 0;
    static uint32_t nowTick = 0;

    gPass.updated = 0;
    if (!Ticks(&preTick, &nowTick))
        return;

    uWait++;
    if (uWait > 200)
        bUIStart = 1;
    rot++;
    if (rot > 359)
        rot = 0;

    gPass.updated = 1;
    preTick = nowTick;
}

void ViewMain()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glScalef(0.35f, 0.2f, 1.0f);
    glVertexPointer(3, GL_FLOAT, 0, Logo_arrays);
    glBindTexture(GL_TEXTURE_2D, TextureID[kSlotLogo]);
    glTexCoordPointer(2, GL_FLOAT, 0, Logo_tex);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void DrawGrayGrid()
{
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_BLEND);
    glTexCoordPointer(2, GL_FLOAT, 0, plane_texcoord);
    glBindTexture(GL_TEXTURE_2D, TextureID[kSlotGray]);
    glVertexPointer(3, GL_FLOAT, 0, plane_vertex);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_BLEND);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    gPass.veil++;
}

static void DrawVeil(int passes)
{
    for (int i = 0; i < passes; i++)
        DrawGrayGrid();
}

void DrawGL()
{
    static uint32_t preTick = 0;
    static uint32_t nowTick = 0;
    static uint8_t fadein = 30;

    gPass.drew = 0;
    gPass.veil = 0;
    gPass.model = 0;
    gPass.fadein = fadein;
    if (!Ticks(&preTick, &nowTick))
        return;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (bUIStart == 0) {
        ViewMain();
        if (uWait < 30) {
            DrawVeil(fadein / 3);
            if (fadein != 0)
                fadein--;
        } else if (uWait > 170) {
            DrawVeil(fadein / 3);
            fadein++;
            if (fadein > 30)
                fadein = 30;
        }
    } else {
        DrawBackGround();
        switch (SelIcon) {
        case 1: DrawCamera(); break;
        case 2: DrawPicDec(); break;
        case 3: DrawMovEnc(); break;
        case 4: DrawCamcoder(); break;
        case 5: DrawMp3(); break;
        case 6: DrawGame(); break;
        default: break;
        }
        DrawForePanel();
        SetIcon();
        DrawTitle();
        if (uWait <= 249) {
            uWait++;
            DrawVeil(fadein / 2);
            if (fadein != 0)
                fadein--;
        }
    }

    gPass.drew = 1;
    gPass.fadein = fadein;
    preTick = nowTick;
}
