// Renderer set-up: the projection, the GL state InitGL leaves, and the
// texture slots from start-up to release.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "images.h"
#include "scene.h"
#include "scene_fixture.h"

namespace {

// What one texture slot must hold: slot indexes both Textures and TextureID, image is compared by
// pointer and then by content, and size is the side of a square in texels. The test reads size *
// size * 3 bytes from image, so size must not exceed what the array holds.
struct Slot {
    int slot;
    const unsigned char *image;
    int size;
};

const Slot kSlots[] = {
    {0, Back_Img, 128},      {1, Logo_Img, 256},       {2, Icon01_Img, 64},
    {3, Icon02_Img, 64},     {4, Icon03_Img, 64},      {5, Icon04_Img, 64},
    {6, Icon05_Img, 64},     {7, Icon06_Img, 64},      {8, Game1_Img, 128},
    {9, Game2_Img, 128},     {10, Mp3_Img, 128},       {11, Panel_Img, 128},
    {12, PanelMask_Img, 128}, {13, PicDec_Img, 128},   {14, Camera_Img, 128},
    {15, MovEnc_Img, 128},   {16, Camcoder_Img, 128},  {17, String_Img, 128},
    {18, shadow_rectangle, 64}, {20, gray20percent, 64},
};

}  // namespace

TEST_F(SceneTest, ProjectionUsesTheTunedFrustum)
{
    InitGL();
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // glFrustum: m[0] = 2n/(r-l), m[5] = 2n/(t-b), m[10] = -(f+n)/(f-n),
    // m[14] = -2fn/(f-n), m[11] = -1.
    const double right = 0.33118, top = 0.41398, n = 1, f = 100;
    EXPECT_NEAR(m[0], 1.0 / right, 2e-4);
    // 3.14 for pi gives top 0.41398; the exact constant would give 0.41421.
    EXPECT_NEAR(m[5], 1.0 / top, 2e-4);
    // 1/0.41398 is about 2.4156 and 1/0.41421 about 2.4142, some 0.0013 apart. The 2e-4 tolerance
    // above is therefore tight enough to tell the two apart, and this line makes that explicit.
    EXPECT_GT(std::abs(m[5] - 1.0 / 0.41421), 1e-3);
    EXPECT_NEAR(m[10], -(f + n) / (f - n), 1e-6);
    EXPECT_NEAR(m[14], -2 * f * n / (f - n), 1e-5);
    EXPECT_EQ(m[11], -1.0f);
    EXPECT_EQ(m[8], 0.0f);  // symmetric: left = -right, bottom = -top
    EXPECT_EQ(m[9], 0.0f);

    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL stores the 4 x 4 matrix as 16 values, so the diagonal lies at 0, 5, 10 and 15: the
    // modelview must be the identity.
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f);
}

TEST_F(SceneTest, InitLeavesTheStateTheDrawsCountOn)
{
    InitGL();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint shade, env;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_SMOOTH);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_MODULATE);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2], 0.0f);
    EXPECT_EQ(clear[3], 1.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kScreenWidth);
    EXPECT_EQ(viewport[3], kScreenHeight);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(CurPos[i], i);
}

TEST_F(SceneTest, SlotsHoldTheirImagesUntilRelease)
{
    // Checked before InitGL, so that the pointers found afterwards are known to come from it.
    for (int i = 0; i < kSlotCount; i++)
        EXPECT_EQ(Textures[i], nullptr);
    InitGL();

    // A set drops duplicates, so its size reaches kSlotCount only if no two slots share a name.
    std::set<GLuint> names;
    for (int i = 0; i < kSlotCount; i++) {
        EXPECT_NE(TextureID[i], 0u) << "slot " << i;
        names.insert(TextureID[i]);
    }
    EXPECT_EQ(names.size(), (size_t)kSlotCount) << "texture names must be distinct";

    for (const Slot &s : kSlots) {
        SCOPED_TRACE("slot " + std::to_string(s.slot));
        EXPECT_EQ(Textures[s.slot], s.image);
        // The queries below read whichever texture is bound, so the bind has to come first.
        glBindTexture(GL_TEXTURE_2D, TextureID[s.slot]);
        GLint w = 0, h = 0, format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(w, s.size);
        EXPECT_EQ(h, s.size);
        EXPECT_EQ(format, GL_RGB);
        // Starts at -1 so that a query that writes nothing fails the check; a level that was never
        // defined reports width 0.
        GLint level1 = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
        EXPECT_EQ(level1, 0) << "no mipmap level beyond 0";
        // GL's default minifying filter uses mipmaps, and with level 0 alone the texture would be
        // incomplete; GL_LINEAR needs no further levels.
        const GLenum params[][2] = {
            {GL_TEXTURE_WRAP_S, GL_REPEAT},
            {GL_TEXTURE_WRAP_T, GL_REPEAT},
            {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
            {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
        };
        for (const auto &p : params) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, p[0], &value);
            EXPECT_EQ((GLenum)value, p[1]);
        }
        // The texture holds exactly the image: its first stored row is t = 0.
        std::vector<unsigned char> texels((size_t)s.size * s.size * 3);
        // Rows are padded to a multiple of 4 bytes. The sizes here give rows of 192, 384 or 768
        // bytes, so no padding appears and texels is exactly large enough; a side of 50 (150
        // bytes, padded to 152) would overrun it.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_TRUE(std::equal(texels.begin(), texels.end(), s.image));
    }
    // Slot 19 is named but never filled.
    EXPECT_EQ(Textures[19], nullptr);
    // A generated name becomes a texture only when first bound, so this holds only while nothing,
    // the loop above included, binds slot 19.
    EXPECT_FALSE(glIsTexture(TextureID[19]));

    CloseGL();
    for (int i = 0; i < kSlotCount; i++) {
        EXPECT_EQ(Textures[i], nullptr) << "slot " << i;
        // Holds whether CloseGL keeps the old names or zeroes them, as glIsTexture is false for a
        // deleted name and for 0.
        EXPECT_FALSE(glIsTexture(TextureID[i])) << "slot " << i;
    }
}
