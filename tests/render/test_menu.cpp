// The menu's picture: the layers composed as the layout predicts, the icon
// column at its places, the title strip, the panel's frame and the menu's
// fade-in.
#include <vector>

#include <gtest/gtest.h>

#include "carousel_check.h"
#include "menu_expect.h"
#include "process.h"
#include "record.h"
#include "scene.h"
#include "scene_fixture.h"
#include "timeline.h"

namespace {

// Pixels of an icon's box, less a margin for its antialiased edges, that
// do not show the predicted icon.
int IconMismatches(const Image &frame, int item, int place, bool enlarged, double shift = 0)
{
    int x0, y0, x1, y1, bad = 0;
    IconBox(place, enlarged, &x0, &y0, &x1, &y1, shift);
    for (int y = std::max(0, y0 + 2); y <= std::min(319, y1 - 2); y++)
        for (int x = x0 + 2; x <= x1 - 2; x++) {
            Texel t = IconAt(x, y, item, place, enlarged, shift);
            Rgb want{(int)lround(t.c[0]), (int)lround(t.c[1]), (int)lround(t.c[2])};
            bad += !Near(frame.At(x, y), want, 8);
        }
    return bad;
}

bool InTitleBox(int x, int y) { return x >= 104 && y >= 288 && y <= 311; }

// Solid frame of the panel, away from the icon column with its shadows and
// from the title.
bool IsFramePixel(int x, int y)
{
    return x >= 80 && !InTitleBox(x, y) && x <= 237 && y >= 2 && y <= 317 && UnderFrame(x, y);
}

class MenuLayers : public SceneTest {};

}  // namespace

TEST(MenuLayout, IconBoxesAreTheLayoutsPlaces)
{
    struct Case {
        int place;
        bool enlarged;
        int x0, y0, x1, y1;
    } cases[] = {
        {1, false, 7, 15, 52, 73},   {2, false, 7, 92, 52, 150}, {3, true, 7, 160, 68, 238},
        {4, false, 7, 247, 52, 305}, {3, false, 7, 170, 52, 228},
    };
    for (const Case &c : cases) {
        int x0, y0, x1, y1;
        IconBox(c.place, c.enlarged, &x0, &y0, &x1, &y1);
        EXPECT_NEAR(x0, c.x0, 1) << "place " << c.place;
        EXPECT_NEAR(x1, c.x1, 1) << "place " << c.place;
        EXPECT_NEAR(y0, c.y0, 1) << "place " << c.place;
        EXPECT_NEAR(y1, c.y1, 1) << "place " << c.place;
    }
}

TEST_F(MenuLayers, BackdropPanelAndTitleComposeAsPredicted)
{
    InitGL();
    for (uint32_t t = 0; !bUIStart; t += 10)
        Pass(1000 + t);
    int window = 0, strip = 0, frame = 0, title = 0, bad = 0;
    for (int item = 1; item <= 6; item++) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SelIcon = (uint32_t)item;
        DrawBackGround();
        DrawForePanel();
        DrawTitle();
        Image shot = Screen();
        for (int y = 0; y < kScreenHeight; y++)
            for (int x = 0; x < kScreenWidth; x++) {
                Rgb want;
                if (!ExpectedMenuPixel(x, y, item, &want))
                    continue;
                Texel m = PanelMaskAt(x, y);
                window += m.inside && m.c[0] > 254.5;
                strip += m.inside && fabs(m.c[0] - 98) < 0.5;
                frame += m.inside && m.c[0] < 0.5;
                title += TitleAt(x, y, item).inside;
                if (!Near(shot.At(x, y), want, 4)) {
                    if (bad++ < 5)
                        ADD_FAILURE() << "item " << item << " pixel " << x << "," << y;
                }
            }
        if (bad)
            SavePng(MakeTempDir("layers") + "/failed.png", shot);
    }
    EXPECT_EQ(bad, 0);
    // The comparison covered the window (backdrop unchanged), the green
    // strip (darkened to 98/255 plus the green), the frame and the title.
    EXPECT_GT(window, 6 * 10000);
    EXPECT_GT(strip, 6 * 2000);
    EXPECT_GT(frame, 6 * 10000);
    EXPECT_GT(title, 6 * 600);
}

TEST(Menu, IconsStandAtTheirPlacesTheSelectedOneEnlarged)
{
    // Rest frames with different selections: the start, after an up-step,
    // after a jump down to 1, across the seam to 6.
    Recording rec = Record({"--passes", "420", "--key", "240:Down", "--key", "280:1",
                            "--key", "340:Up", "--frames", "230,270,330,400"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    struct Case {
        int pass;
        int selected;
    } cases[] = {{230, 4}, {270, 5}, {330, 1}, {400, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE("pass " + std::to_string(c.pass));
        ASSERT_EQ(rec.trace[c.pass - 1].Int("SelIcon"), c.selected);
        ASSERT_EQ(rec.trace[c.pass - 1].Int("bIconUp") + rec.trace[c.pass - 1].Int("bIconDown"), 0);
        Image frame = rec.Frame(c.pass);
        for (int place = 1; place <= 4; place++) {
            int item = (int)ItemAfter(c.selected, place - 3);
            EXPECT_EQ(IconMismatches(frame, item, place, place == 3), 0)
                << "item " << item << " at place " << place;
        }
        // Not the neighbour's icon: the check tells icons apart.
        EXPECT_GT(IconMismatches(frame, (int)ItemAfter(c.selected, 1), 3, true), 100);
    }
}

TEST(Menu, NoIconIsEnlargedDuringAScroll)
{
    // Down at pass 240: frames 240 to 255 play the step; 256 is at rest.
    Recording rec = Record({"--passes", "260", "--key", "240:Down", "--frames", "239,240,255,256"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    // The step's first frame shows the column where it rested, item 4 at
    // place 3 now at normal size.
    Image first = rec.Frame(240);
    EXPECT_EQ(IconMismatches(first, 4, 3, false), 0);
    EXPECT_GT(IconMismatches(first, 4, 3, true), 100);
    // In the frame that ends the step the column is 0.1 short of its rest,
    // and item 5 arriving at place 3 is still at normal size.
    Image last = rec.Frame(255);
    EXPECT_EQ(IconMismatches(last, 5, 3, false, -0.1), 0);
    EXPECT_EQ(IconMismatches(last, 6, 4, false, -0.1), 0);
    // The next frame is at rest with the new selection enlarged.
    Image rest = rec.Frame(256);
    EXPECT_EQ(IconMismatches(rest, 5, 3, true), 0);
    EXPECT_EQ(IconMismatches(rest, 4, 2, false), 0);
    for (int p = 240; p <= 254; p++)
        EXPECT_NE(rec.trace[p - 1].Int("bIconUp"), 0) << "pass " << p;
    EXPECT_EQ(rec.trace[255 - 1].Int("bIconUp"), 0);
}

TEST(Menu, TitleChangesInTheFirstFrameAfterTheKey)
{
    Recording rec = Record({"--passes", "260", "--key", "240:Down", "--frames", "239,240"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    Image before = rec.Frame(239), after = rec.Frame(240);
    int changedInBox = 0, changedOutside = 0;
    for (int y = 276; y < kScreenHeight; y++)
        for (int x = 72; x < kScreenWidth; x++) {
            bool changed = !Near(before.At(x, y), after.At(x, y), 0);
            if (InTitleBox(x, y))
                changedInBox += changed;
            else
                changedOutside += changed;
        }
    EXPECT_GT(changedInBox, 100) << "the title did not change with the selection";
    EXPECT_EQ(changedOutside, 0) << "the title strip drew outside its box";
}

TEST(Menu, PanelFrameIsTheSameInEveryMenuFrame)
{
    Recording rec = Record({"--passes", "700", "--key", "300:3", "--key", "420:6", "--key", "560:Left",
                            "--frames", "227,300,330,450,600,699"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    std::vector<Image> frames;
    for (int pass : {227, 300, 330, 450, 600, 699})
        frames.push_back(rec.Frame(pass));
    int checked = 0, differs = 0, unlike = 0;
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++) {
            if (!IsFramePixel(x, y))
                continue;
            checked++;
            Texel panel = PanelImageAt(x, y);
            Rgb want{(int)lround(panel.c[0]), (int)lround(panel.c[1]), (int)lround(panel.c[2])};
            if (!Near(frames[0].At(x, y), want, 4) && unlike++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
            for (const Image &f : frames)
                differs += !Near(f.At(x, y), frames[0].At(x, y), 0);
        }
    EXPECT_GT(checked, 10000);
    EXPECT_EQ(differs, 0) << "the frame changed with the scene behind it";
    EXPECT_EQ(unlike, 0) << "the frame does not show the panel image";
}

TEST(Menu, FadeInVeilStrengthPassByPass)
{
    Recording rec = Record({"--passes", "230", "--frames", "200-230"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    Image clear = rec.Frame(227);
    for (int pass = 201; pass <= 230; pass++) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        int passes = (int)rec.trace[pass - 1].Int("veil");
        ASSERT_EQ(passes, ExpectedTick(pass).veil);
        Image frame = rec.Frame(pass);
        int off = 0;
        for (int y = 0; y < kScreenHeight; y++)
            for (int x = 0; x < kScreenWidth; x++) {
                if (!IsFramePixel(x, y))
                    continue;
                Rgb c = clear.At(x, y), v = frame.At(x, y);
                off += abs(v.r - Veil(c.r, passes)) > 1 || abs(v.g - Veil(c.g, passes)) > 1 ||
                       abs(v.b - Veil(c.b, passes)) > 1;
            }
        EXPECT_EQ(off, 0) << "not darkened to (192/255)^" << passes;
    }
}
