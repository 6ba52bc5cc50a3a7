// Renderer set-up: the GL state that never changes after start-up, the
// projection, and the texture slots filled from the compiled-in pictures.
#include <math.h>

#include "images.h"
#include "scene.h"

GLuint TextureID[kSlotCount];
const unsigned char *Textures[kSlotCount];
const GLfloat materialCol[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The logo goes first, then the others in slot order.
const SlotPicture kSlotPictures[kSlotCount - 1] = {
    {kSlotLogo, Logo_Img, 256},
    {kSlotBack, Back_Img, 128},
    {kSlotIcon01, Icon01_Img, 64},
    {kSlotIcon02, Icon02_Img, 64},
    {kSlotIcon03, Icon03_Img, 64},
    {kSlotIcon04, Icon04_Img, 64},
    {kSlotIcon05, Icon05_Img, 64},
    {kSlotIcon06, Icon06_Img, 64},
    {kSlotGame1, Game1_Img, 128},
    {kSlotGame2, Game2_Img, 128},
    {kSlotMp3, Mp3_Img, 128},
    {kSlotPanel, Panel_Img, 128},
    {kSlotPanelMask, PanelMask_Img, 128},
    {kSlotPicDec, PicDec_Img, 128},
    {kSlotCamera, Camera_Img, 128},
    {kSlotMovEnc, MovEnc_Img, 128},
    {kSlotCamcoder, Camcoder_Img, 128},
    {kSlotString, String_Img, 128},
    {kSlotShadow, shadow_rectangle, 64},
    {kSlotGray, gray20percent, 64},  // kSlotNone stays empty
};

void FrustumEdges(float fovy, float aspect, float zNear, float *top, float *right)
{
    // The scene's layout is tuned to this frustum, 3.14 for pi included.
    double half = fovy * 3.14 / 360.0;
    float t = (float)tan(half);
    *top = t * zNear;
    *right = *top * aspect;
}

void setPersfective(float fovy, float aspect, float zNear, float zFar)
{
    float top, right;
    FrustumEdges(fovy, aspect, zNear, &top, &right);
    float bottom = -top;
    float left = bottom * aspect;
    glFrustum(left, right, bottom, top, zNear, zFar);
}

void BindingTexture(const unsigned char *image, int slot, int width, int height)
{
    Textures[slot] = image;
    glBindTexture(GL_TEXTURE_2D, TextureID[slot]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 Textures[slot]);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (GLfloat)GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (GLfloat)GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_LINEAR);
}

// The matrices as the scene draws with them: the projection set once, the
// model-view matrix selected and the identity.
static void SetUpMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    setPersfective(kFovY, kAspect, kNearZ, kFarZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The rest of the fixed state and the texture slots, filled into names
// generated here.
static void SetUpStateAndSlots()
{
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, materialCol);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    glGenTextures(kSlotCount, TextureID);
    for (const SlotPicture &p : kSlotPictures)
        BindingTexture(p.image, p.slot, p.side, p.side);

    glEnable(GL_TEXTURE_2D);
}

void InitGL()
{
    SetUpMatrices();

    SetIdx();
    Settex();

    SetUpStateAndSlots();

    for (int i = 0; i < 6; i++)
        CurPos[i] = i;
}

// A new context starts with none of the old one's state or textures. The
// expanded models and the scene's state (the item, the phase, the spin, a
// running scroll and its rows) live outside GL and stay as they are.
void RestoreGL()
{
    SetUpMatrices();
    SetUpStateAndSlots();
}

void CloseGL()
{
    glDeleteTextures(kSlotCount, TextureID);
    for (int i = 0; i < kSlotCount; i++)
        Textures[i] = 0;
}
