// The title strip drawn by itself over white: each item's band prints its
// own label and nothing of its neighbours', inside the strip's pixel box.
#include "menu_expect.h"
#include "scene.h"
#include "scene_fixture.h"

namespace {

class TitleStrip : public SceneTest {};

bool Ink(Rgb p) { return p.r < 128 && p.g < 128 && p.b < 128; }

}  // namespace

TEST_F(TitleStrip, EachBandPrintsItsOwnLabelOnly)
{
    InitGL();
    std::vector<Image> strips;
    for (int item = 1; item <= 6; item++) {
        SCOPED_TRACE("item " + std::to_string(item));
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        SelIcon = (uint32_t)item;
        DrawTitle();
        Image shot = Screen();
        strips.push_back(shot);
        int ink = 0, outside = 0, edge = 0, mismatch = 0, left = kScreenWidth, right = -1;
        for (int y = 0; y < kScreenHeight; y++)
            for (int x = 0; x < kScreenWidth; x++) {
                bool dark = Ink(shot.At(x, y));
                bool inBox = x >= 104 && y >= 288 && y <= 311;
                if (!inBox) {
                    outside += !Near(shot.At(x, y), Rgb{255, 255, 255}, 0);
                    continue;
                }
                ink += dark;
                if (dark) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                // The band's margins above and below the letters stay white:
                // a neighbour's letters would show there first.
                if (y <= 290 || y >= 309)
                    edge += dark;
                Texel t = TitleAt(x, y, item);
                mismatch += t.inside && dark != (t.c[0] < 128);
            }
        EXPECT_EQ(outside, 0) << "the strip drew outside its box";
        EXPECT_GT(ink, 150) << "no label printed";
        EXPECT_EQ(edge, 0) << "ink in the band's margins";
        EXPECT_LE(mismatch, 6) << "the label does not come from its band";
        // Every label starts about 107 pixels from the left edge.
        EXPECT_NEAR(left, 107, 3);
        EXPECT_LE(right, 239);
    }
    for (int a = 0; a < 6; a++)
        for (int b = a + 1; b < 6; b++)
            EXPECT_FALSE(strips[a].rgb == strips[b].rgb) << "items " << a + 1 << " and " << b + 1;
}
