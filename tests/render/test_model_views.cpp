// The model views on real Mesa: each item's model shows in the panel's
// window, turns with rot, is hidden by the solid frame, differs from the
// others; item 6 draws two ships turning in opposite directions.
#include <math.h>

#include <iterator>
#include <vector>

#include "menu_expect.h"
#include "scene.h"
#include "scene_fixture.h"

namespace {

typedef void (*View)();
const View kViews[6] = {DrawCamera, DrawPicDec, DrawMovEnc, DrawCamcoder, DrawMp3, DrawGame};
const char *const kNames[6] = {"DrawCamera", "DrawPicDec", "DrawMovEnc",
                               "DrawCamcoder", "DrawMp3", "DrawGame"};

class ModelViews : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGL();
    }
    // The menu's first layers with the given view (or none) at angle r.
    Image Compose(View view, uint32_t r, bool panel = true)
    {
        rot = r;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawBackGround();
        if (view)
            view();
        if (panel)
            DrawForePanel();
        return Screen();
    }
};

// Pixels that differ between two pictures.
std::vector<bool> Changed(const Image &a, const Image &b)
{
    std::vector<bool> out(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++)
            out[y * kScreenWidth + x] = !Near(a.At(x, y), b.At(x, y), 2);
    return out;
}

int Count(const std::vector<bool> &m)
{
    int n = 0;
    for (bool b : m)
        n += b;
    return n;
}

}  // namespace

TEST_F(ModelViews, EachModelShowsInTheWindowAndHidesBehindTheFrame)
{
    Image bare = Compose(nullptr, 0), bareNoPanel = Compose(nullptr, 0, false);
    std::vector<std::vector<bool>> shapes;
    int hiddenByFrame = 0;
    for (int item = 0; item < 6; item++) {
        SCOPED_TRACE(kNames[item]);
        gPass.model = nullptr;
        Image framed = Compose(kViews[item], 30);
        EXPECT_STREQ(gPass.model, kNames[item]);
        shapes.push_back(Changed(framed, bare));
        EXPECT_GT(Count(shapes.back()), 1500) << "the model does not show in the window";
        // It turns with rot.
        EXPECT_GT(Count(Changed(Compose(kViews[item], 75), framed)), 300) << "it did not turn";

        for (uint32_t r = 0; r < 360; r += 20) {
            std::vector<bool> seen = Changed(Compose(kViews[item], r), bare);
            // Without the panel, where the model would show under the frame.
            std::vector<bool> whole = Changed(Compose(kViews[item], r, false), bareNoPanel);
            int through = 0;
            for (int y = 0; y < kScreenHeight; y++)
                for (int x = 0; x < kScreenWidth; x++)
                    if (UnderFrame(x, y)) {
                        through += seen[y * kScreenWidth + x];
                        hiddenByFrame += whole[y * kScreenWidth + x];
                    }
            EXPECT_EQ(through, 0) << "the model shows through the solid frame at rot " << r;
        }
    }
    // Some models do reach behind the frame (the camcorder's reels, the
    // ships), so the check above saw the frame hide them.
    EXPECT_GT(hiddenByFrame, 100);
    for (int a = 0; a < 6; a++)
        for (int b = a + 1; b < 6; b++) {
            int differ = 0;
            for (size_t i = 0; i < shapes[a].size(); i++)
                differ += shapes[a][i] != shapes[b][i];
            EXPECT_GT(differ, 300) << kNames[a] << " looks like " << kNames[b];
        }
}

TEST_F(ModelViews, ViewsRestoreTheStateTheyFound)
{
    for (View view : kViews) {
        rot = 123;
        view();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f);
        GLint depth;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// A view's vertices as GL transforms them, read back through feedback
// mode: window x and depth of every vertex drawn, in drawing order, and
// the number of polygons (clipped triangles) drawn.
static std::vector<GLfloat> Feedback(View view, uint32_t r, int *polygons = nullptr)
{
    static GLfloat buffer[1 << 14];
    rot = r;
    glFeedbackBuffer(sizeof buffer / sizeof *buffer, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    view();
    GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "the feedback buffer overflowed";
    std::vector<GLfloat> vertices;  // x, depth per vertex
    if (polygons)
        *polygons = 0;
    for (GLint i = 0; i < n;) {
        GLint token = (GLint)buffer[i++];
        if (token == GL_POLYGON_TOKEN) {
            GLint count = (GLint)buffer[i++];
            for (GLint v = 0; v < count; v++, i += 3) {
                vertices.push_back(buffer[i]);
                vertices.push_back(buffer[i + 2]);
            }
            if (polygons)
                ++*polygons;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return vertices;
}

// Each view draws every triangle of its model's tables (both ships' for
// DrawGame): a count short of a table's entries, or another model's, would
// leave part of the model out. The tables are defined without a size, so
// their lengths are their real entries. A projection wide enough for every
// model keeps the clipper from dropping any triangle.
TEST_F(ModelViews, EachViewDrawsTheWholeOfItsTables)
{
    const size_t triangles[6] = {
        std::size(Camera_idx) / 3, std::size(PicDec_idx) / 3, std::size(MovEnc_idx) / 3,
        std::size(Camcoder_idx) / 3, std::size(Mp3_idx) / 3,
        (std::size(Game1_idx) + std::size(Game2_idx)) / 3,
    };
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    for (int item = 0; item < 6; item++) {
        int polygons;
        Feedback(kViews[item], 30, &polygons);
        EXPECT_EQ((size_t)polygons, triangles[item]) << kNames[item];
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(ModelViews, ShipsTurnInOppositeDirections)
{
    // Turning about +y carries the near side (small depth) towards +x.
    // The correlation of x motion with nearness tells the direction.
    for (uint32_t r : {0u, 100u, 250u}) {
        std::vector<GLfloat> a = Feedback(DrawGame, r), b = Feedback(DrawGame, r + 1);
        ASSERT_EQ(a.size(), b.size());
        // Feedback returns clipped triangles; the ships are in view, so
        // both draw every triangle.
        ASSERT_EQ(a.size(), (size_t)(kGame1Verts + kGame2Verts) * 2);
        double turn[2] = {0, 0};
        for (int ship = 0; ship < 2; ship++) {
            int from = ship == 0 ? 0 : kGame1Verts, to = ship == 0 ? kGame1Verts : kGame1Verts + kGame2Verts;
            double meanDepth = 0;
            for (int v = from; v < to; v++)
                meanDepth += a[2 * v + 1];
            meanDepth /= to - from;
            for (int v = from; v < to; v++)
                turn[ship] += (b[2 * v] - a[2 * v]) * (meanDepth - a[2 * v + 1]);
        }
        EXPECT_GT(turn[0], 0) << "ship 1 should turn counter-clockwise seen from above, rot " << r;
        EXPECT_LT(turn[1], 0) << "ship 2 should turn the other way, rot " << r;
    }
}

TEST_F(ModelViews, BothShipsAreDrawnApart)
{
    Image bare = Compose(nullptr, 0);
    std::vector<bool> seen = Changed(Compose(DrawGame, 40), bare);
    // Ship 1 stands near (0.2, 0.3), ship 2 near (1.2, 1.7), 7 units away.
    struct Region {
        int x0, y0, x1, y1;
    } ships[2] = {{95, 115, 170, 175}, {150, 35, 215, 100}};
    for (const Region &r : ships) {
        int n = 0;
        for (int y = r.y0; y < r.y1; y++)
            for (int x = r.x0; x < r.x1; x++)
                n += seen[y * kScreenWidth + x];
        EXPECT_GT(n, 200) << "no ship near " << r.x0 << "," << r.y0;
    }
}
