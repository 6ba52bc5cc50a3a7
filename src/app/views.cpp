// The feature model views: the selected item's model spinning behind the
// fore panel's window, one view per item (two ships for item 6).
//
// DrawGL calls one view per menu frame, with the model-view matrix at the
// identity, depth testing on and blending off; a view changes none of that
// state. It sets both array pointers and binds its own atlas every time,
// because the layer drawn before it has left its own behind.
#include "scene.h"

static void DrawModel(const GLfloat *vertices, const GLfloat *texcoords, int slot, int count)
{
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texcoords);
    glBindTexture(GL_TEXTURE_2D, TextureID[slot]);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

// The double-speed models double rot as an integer, so their angle runs up to
// 718 and steps by 2 degrees modulo 360 even where rot wraps from 359 to 0.
static GLfloat Spin()
{
    return (GLfloat)rot;
}

static GLfloat DoubleSpin()
{
    return (GLfloat)(2u * rot);
}

void DrawCamera()
{
    gPass.model = "DrawCamera";
    glPushMatrix();
    glTranslatef(0.7f, 0.9f, -7.0f);
    glRotatef(20.0f, 1.0f, 1.0f, 1.0f);
    glRotatef(10.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(Spin(), 0.0f, 1.0f, 0.0f);
    glScalef(0.6f, 0.6f, 0.6f);
    DrawModel(Camera_arrays, Camera_tex_arrays, kSlotCamera, kCameraVerts);
    glPopMatrix();
}

void DrawPicDec()
{
    gPass.model = "DrawPicDec";
    glPushMatrix();
    glTranslatef(0.7f, 0.9f, -7.0f);
    glRotatef(-20.0f, 1.0f, 1.0f, 1.0f);
    glRotatef(DoubleSpin(), 0.0f, 1.0f, 0.0f);
    glScalef(0.6f, 0.6f, 0.6f);
    DrawModel(PicDec_arrays, PicDec_tex_arrays, kSlotPicDec, kPicDecVerts);
    glPopMatrix();
}

void DrawMovEnc()
{
    gPass.model = "DrawMovEnc";
    glPushMatrix();
    glTranslatef(0.7f, 0.8f, -7.0f);
    glRotatef(Spin(), 0.0f, 1.0f, 0.0f);
    glScalef(0.6f, 0.6f, 0.6f);
    DrawModel(MovEnc_arrays, MovEnc_tex_arrays, kSlotMovEnc, kMovEncVerts);
    glPopMatrix();
}

// The Camcoder is about 7 units wide after its expansion, hence the smaller
// scale.
void DrawCamcoder()
{
    gPass.model = "DrawCamcoder";
    glPushMatrix();
    glTranslatef(0.6f, 0.7f, -7.0f);
    glScalef(0.4f, 0.4f, 0.4f);
    glRotatef(20.0f, 1.0f, 1.0f, 1.0f);
    glRotatef(10.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(Spin(), 0.0f, 1.0f, 0.0f);
    DrawModel(Camcoder_arrays, Camcoder_tex_arrays, kSlotCamcoder, kCamcoderVerts);
    glPopMatrix();
}

void DrawMp3()
{
    gPass.model = "DrawMp3";
    glPushMatrix();
    glTranslatef(0.7f, 0.9f, -7.0f);
    glRotatef(-20.0f, 1.0f, 1.0f, 1.0f);
    glRotatef(DoubleSpin(), 0.0f, -1.0f, 0.0f);
    glScalef(0.6f, 0.6f, 0.6f);
    DrawModel(Mp3_arrays, Mp3_tex_arrays, kSlotMp3, kMp3Verts);
    glPopMatrix();
}

// The ships come with ready-made texture coordinates; nothing expands them.
void DrawGame()
{
    gPass.model = "DrawGame";
    glPushMatrix();
    glTranslatef(0.2f, 0.3f, -7.0f);
    glScalef(2.2f, 2.2f, 2.2f);
    glRotatef(Spin(), 0.0f, 1.0f, 0.0f);
    DrawModel(Game1_arrays, Game1_tex, kSlotGame1, kGame1Verts);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(1.2f, 1.7f, -7.0f);
    glScalef(2.2f, 2.2f, 2.2f);
    glRotatef(DoubleSpin(), 0.0f, -1.0f, 0.0f);
    DrawModel(Game2_arrays, Game2_tex, kSlotGame2, kGame2Verts);
    glPopMatrix();
}
