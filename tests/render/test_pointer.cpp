// The pointer's hit test against the icons as they are drawn: every pixel
// whose centre the hit test gives to an icon is a pixel the icon pass
// covered, read from the depth buffer (the icons alone lie at distance 8.0),
// and the other way round, at rest on every item, at every place of the
// column and for the enlarged icon, and in the middle of scrolls.
#include <math.h>

#include <set>
#include <string>
#include <vector>

#include "app.h"
#include "gl.h"
#include "headless.h"
#include "pointer.h"
#include "scene.h"
#include "scene_fixture.h"

namespace {

// The 16-bit window depth of eye distance d under the scene's frustum.
int DepthAt(double d)
{
    double n = kNearZ, f = kFarZ;
    double ndc = (f + n) / (f - n) - 2 * f * n / ((f - n) * d);
    return (int)lround((ndc + 1) / 2 * 65535);
}

const int kColumnRight = 100;  // the icon column lies left of this, enlarged icon included

class PointerHitTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGL();
    }
    void ToRestingMenu()
    {
        while (!bUIStart || uWait <= 249)
            Frame();
    }
    void Settle()
    {
        for (int guard = 0; (bIconUp || bIconDown) && guard < 100; guard++)
            Frame();
    }

    // The hit test's answer at every pixel centre for the state the next
    // frame draws (SetIcon draws first, then moves the column on).
    std::vector<int> HitMap(int width)
    {
        std::vector<int> map(kScreenWidth * kScreenHeight);
        for (int y = 0; y < kScreenHeight; y++)
            for (int x = 0; x < width; x++)
                map[y * kScreenWidth + x] = (int)IconAtPoint(x + 0.5, y + 0.5);
        return map;
    }

    // Where the frame just drawn has an icon, top row first.
    std::vector<bool> IconPixels()
    {
        std::vector<unsigned short> depth(kScreenWidth * kScreenHeight);
        glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     depth.data());
        int icon = DepthAt(8.0);
        std::vector<bool> mask(kScreenWidth * kScreenHeight);
        for (int y = 0; y < kScreenHeight; y++)
            for (int x = 0; x < kScreenWidth; x++)
                mask[y * kScreenWidth + x] =
                    abs(depth[(kScreenHeight - 1 - y) * kScreenWidth + x] - icon) <= 8;
        return mask;
    }

    // Draws the next frame and compares, over the whole screen or only the
    // column; returns the items the hit test found.
    std::set<int> CheckNextFrame(const std::string &what, int width = kScreenWidth)
    {
        SCOPED_TRACE(what);
        std::vector<int> map = HitMap(width);
        Frame();
        std::vector<bool> drawn = IconPixels();
        int wrong = 0, firstX = -1, firstY = -1;
        std::set<int> items;
        for (int i = 0; i < kScreenWidth * kScreenHeight; i++) {
            if (map[i])
                items.insert(map[i]);
            // The spinning models lie right of the column and can reach the
            // icons' distance there; nothing else comes near it.
            bool icon = i % kScreenWidth < kColumnRight && drawn[i];
            if ((map[i] != 0) != icon && wrong++ == 0) {
                firstX = i % kScreenWidth;
                firstY = i / kScreenWidth;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels where the hit test and the drawn icons disagree, the "
                            << "first at (" << firstX << ", " << firstY << ")";
        return items;
    }
};

// The bounds of the pixels the hit test gives to one item.
struct Bounds {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // inclusive
};
Bounds ItemBounds(uint32_t item)
{
    Bounds b;
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++)
            if (IconAtPoint(x + 0.5, y + 0.5) == item) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

uint32_t Cyclic(int item)
{
    return (uint32_t)(((item - 1) % 6 + 6) % 6 + 1);
}

TEST_F(PointerHitTest, FindsEveryDrawnIconAtRestOnEveryItem)
{
    ToRestingMenu();
    for (uint32_t selected = 1; selected <= 6; selected++) {
        KeyControl(kVk0 + selected);
        Settle();
        ASSERT_EQ(SelIcon, selected);
        std::set<int> items = CheckNextFrame("at rest on item " + std::to_string(selected));
        // Places 1 to 4 are in view: the two items before the selection,
        // the selection, and the one after it.
        std::set<int> inView = {(int)Cyclic((int)selected - 2), (int)Cyclic((int)selected - 1),
                                (int)selected, (int)Cyclic((int)selected + 1)};
        EXPECT_EQ(items, inView) << "on item " << selected;
    }
}

// The layout's own figures for the places at rest, in whole pixels: left
// and right, top and bottom, place 3 enlarged.
TEST_F(PointerHitTest, PlacesMatchTheLayout)
{
    ToRestingMenu();
    struct Place {
        int offset;  // from the selection
        int x0, x1, y0, y1;
    } places[] = {
        {-2, 7, 52, 15, 73},
        {-1, 7, 52, 92, 150},
        {0, 7, 68, 160, 238},
        {+1, 7, 52, 247, 305},
    };
    for (const Place &p : places) {
        Bounds b = ItemBounds(Cyclic((int)SelIcon + p.offset));
        SCOPED_TRACE("place " + std::to_string(p.offset + 3));
        EXPECT_NEAR(b.x0, p.x0, 1);
        EXPECT_NEAR(b.x1 + 1, p.x1, 1);
        EXPECT_NEAR(b.y0, p.y0, 1);
        EXPECT_NEAR(b.y1 + 1, p.y1, 1);
    }
    // Between icons, beside them and off the screen nothing is hit.
    const double misses[][2] = {{30, 83}, {30, 155}, {30, 242}, {60, 120}, {150, 200},
                                {30, -10}, {30, 330}, {-1, 190}};
    for (const auto &m : misses)
        EXPECT_EQ(IconAtPoint(m[0], m[1]), 0u) << "at " << m[0] << ", " << m[1];
}

TEST_F(PointerHitTest, FollowsTheColumnThroughScrolls)
{
    ToRestingMenu();
    const uint32_t keys[] = {kVkDown, kVk0 + 1, kVk0 + 6, kVkLeft};  // a jump down, then up
    for (uint32_t key : keys) {
        KeyControl(key);
        for (int frame = 0; (bIconUp || bIconDown) && frame < 40; frame++)
            CheckNextFrame("key " + std::to_string(key) + ", frame " + std::to_string(frame),
                           kColumnRight);
    }
    CheckNextFrame("at rest after the scrolls");
}

// What a click or a wheel notch sends is the key it stands for, so the
// scene drops it during a scroll as it drops keys.
TEST_F(PointerHitTest, ClicksAndStepsAreTheKeysTheyStandFor)
{
    ToRestingMenu();
    Bounds b = ItemBounds(Cyclic((int)SelIcon - 2));
    uint32_t target = Cyclic((int)SelIcon - 2);
    EXPECT_EQ(PointerSelect((b.x0 + b.x1) / 2.0, (b.y0 + b.y1) / 2.0), target);
    EXPECT_EQ(SelIcon, Cyclic((int)target + 1)) << "a jump of two steps starts with one";
    EXPECT_EQ(bIconDown, 2u);
    // During the scroll a click on another icon and a step do nothing.
    uint32_t during = SelIcon;
    Bounds other = ItemBounds(Cyclic((int)SelIcon + 1));
    PointerSelect((other.x0 + other.x1) / 2.0, (other.y0 + other.y1) / 2.0);
    PointerStep(1);
    EXPECT_EQ(SelIcon, during);
    EXPECT_EQ(bIconDown, 2u);
    EXPECT_EQ(bIconUp, 0u);
    Settle();
    EXPECT_EQ(SelIcon, target);
    // A click on nothing sends nothing; steps move one item each way.
    EXPECT_EQ(PointerSelect(150, 200), 0u);
    EXPECT_EQ(bIconUp + bIconDown, 0u);
    PointerStep(1);
    EXPECT_EQ(SelIcon, Cyclic((int)target + 1));
    Settle();
    PointerStep(-1);
    EXPECT_EQ(SelIcon, target);
}

}  // namespace
