// The icon carousel: the selected item, the wrapping column of six icons
// at the left edge, and the scroll steps that keys start and frames play.
#include "scene.h"

uint32_t SelIcon = 4;
uint32_t TopIcon = 1;
uint32_t BotIcon = 6;
int32_t TopCnt = 6;    // the row just below the bottom row
int32_t BotCnt = -1;   // the row just above the top row
int32_t CurPos[6];     // row of each item's icon, seeded by InitGL
float IconPos = 1.6f;  // vertical offset of the whole column
float TempPos = 0.0f;  // how far the running step has moved
uint32_t bIconUp = 0;    // up-steps still to run, the running one included
uint32_t bIconDown = 0;  // down-steps still to run, the running one included

const GLfloat Icon_arrays[18] = {
    -2.5f, 3.0f, 0,  -2.5f, 1.8f, 0,  -1.5f, 1.8f, 0,
    -1.5f, 3.0f, 0,  -2.5f, 3.0f, 0,  -1.5f, 1.8f, 0,
};
static const GLfloat Icon_tex[] = {
    0, 0,  0, 1,  1, 1,
    1, 0,  0, 0,  1, 1,
};

// Carries the hidden top icon to the row below the bottom and moves the
// selection on by one.
static void UpRingShift()
{
    CurPos[TopIcon - 1] = TopCnt;
    TopCnt++;
    TopIcon++;
    SelIcon++;
    BotCnt++;
    BotIcon++;
    if (TopIcon > 6) TopIcon = 1;
    if (SelIcon > 6) SelIcon = 1;
    if (BotIcon > 6) BotIcon = 1;
}

// Carries the hidden bottom icon to the row above the top and moves the
// selection back by one.
static void DownRingShift()
{
    CurPos[BotIcon - 1] = BotCnt;
    BotCnt--;
    BotIcon--;
    SelIcon--;
    TopCnt--;
    TopIcon--;
    if (BotIcon == 0) BotIcon = 6;
    if (SelIcon == 0) SelIcon = 6;
    if (TopIcon == 0) TopIcon = 6;
}

void SetIconKey(int32_t item)
{
    if (bIconUp != 0 || bIconDown != 0)
        return;
    int32_t d = (int32_t)SelIcon - item;
    if (d > 0) {
        bIconDown = (uint32_t)d;
        DownRingShift();
    } else if (d < 0) {
        bIconUp = (uint32_t)-d;
        UpRingShift();
    }
}

void KeyControl(uint32_t key)
{
    switch (key) {
    case kVkLeft:
    case kVkUp:
        if (bIconDown != 0 || bIconUp != 0)
            return;
        bIconDown = 1;
        DownRingShift();
        break;
    case kVkRight:
    case kVkDown:
        if (bIconUp != 0 || bIconDown != 0)
            return;
        bIconUp = 1;
        UpRingShift();
        break;
    case kVk0 + 1: case kVk0 + 2: case kVk0 + 3: case kVk0 + 4: case kVk0 + 5: case kVk0 + 6:
        SetIconKey((int32_t)(key - kVk0));
        break;
    default:
        break;
    }
}

void KeyUpControl(uint32_t key)
{
    (void)key;
}

void PlaceIcon(uint32_t i, IconPlace *place)
{
    place->enlarged = i == SelIcon - 1 && bIconUp == 0 && bIconDown == 0;
    double xOffset = place->enlarged ? 0.65 : 0.0;
    double yOffset = place->enlarged ? 0.2 : 0.0;
    place->x = (float)(xOffset + 0.1);
    place->y = (float)(-1.6 * (double)CurPos[i] + (double)IconPos + yOffset - 0.1);
}

void SetIcon()
{
    for (uint32_t i = 0; i < 6; i++) {
        IconPlace place;
        PlaceIcon(i, &place);
        glPushMatrix();
        if (place.enlarged)
            glScalef(kIconScale, kIconScale, 1.0f);
        glTranslatef(place.x, place.y, kShadowZ);

        // The shadow draws with the texture coordinates left current: the
        // panel's or the previous icon's, both the same unit mapping.
        glEnable(GL_BLEND);
        glVertexPointer(3, GL_FLOAT, 0, Icon_arrays);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, TextureID[18]);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisable(GL_BLEND);

        glTranslatef(kIconShift[0], kIconShift[1], kIconShift[2]);
        glVertexPointer(3, GL_FLOAT, 0, Icon_arrays);
        glTexCoordPointer(2, GL_FLOAT, 0, Icon_tex);
        glBindTexture(GL_TEXTURE_2D, TextureID[i + 2]);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glPopMatrix();
    }

    if (bIconUp != 0 && TempPos < 1.6) {
        double a = 0.1 * (double)(1u << (bIconUp - 1));
        TempPos = (float)(TempPos + a);
        IconPos = (float)(IconPos + a);
    }
    if (TempPos >= 1.6) {
        bIconUp--;
        TempPos = 0.0f;
        if (bIconUp != 0)
            UpRingShift();
    }
    if (bIconDown != 0 && TempPos > -1.6) {
        double a = 0.1 * (double)(1u << (bIconDown - 1));
        TempPos = (float)(TempPos - a);
        IconPos = (float)(IconPos - a);
    }
    if (TempPos <= -1.6) {
        bIconDown--;
        TempPos = 0.0f;
        if (bIconDown != 0)
            DownRingShift();
    }
}
