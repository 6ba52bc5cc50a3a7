// The desktop shell's pace on the software rasteriser, seen on a private X
// server: a picture above zoom 1 drawn at its own zoom is the recorder's
// at that zoom; drawn at zoom 1 and enlarged (MENU3D_PACE=enlarge forces
// what the pace rule chooses on a machine that cannot keep up) it is the
// recorder's zoom-1 frame with each pixel made zoom x zoom, wherever it
// lies, with black around; and a window fully covered by another rests as
// an iconified one does.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "screen.h"

// NOTE: after GoogleTest, whose names Xlib's macros (None, Bool) clash with.
#include <X11/Xlib.h>

namespace {

// Each pixel made zoom x zoom: what an exact enlargement shows.
Image Enlarged(const Image &image, int zoom)
{
    Image out;
    out.width = image.width * zoom;
    out.height = image.height * zoom;
    out.rgb.resize((size_t)out.width * out.height * 3);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++)
            for (int c = 0; c < 3; c++)
                out.rgb[((size_t)y * out.width + x) * 3 + c] =
                    image.rgb[((size_t)(y / zoom) * image.width + x / zoom) * 3 + c];
    return out;
}

// Waits, bounded, until the program's stderr holds text.
bool StderrSays(const std::string &path, const std::string &text, int timeoutMs)
{
    const long long deadline = MonotonicMs() + timeoutMs;
    while (MonotonicMs() < deadline) {
        if (ReadFile(path).find(text) != std::string::npos)
            return true;
        SleepMs(50);
    }
    return false;
}

// F11 on a screen: full screen at the screen's largest whole zoom, at
// (left, top), drawn as the setting says.
struct PaceCase {
    const char *name;
    const char *program;
    int screenWidth, screenHeight;
    const char *setting;  // MENU3D_PACE
    int zoom, left, top;
    bool enlarged;
};
inline void PrintTo(const PaceCase &c, std::ostream *out) { *out << c.name; }
const PaceCase kPaceCases[] = {
    // The picture fills the screen: drawn where the recorder draws.
    {"SharpFillingTheScreen", MENU3D_GLFW, 720, 960, "sharp", 3, 0, 0, false},
    {"EnlargedFillingTheScreen", MENU3D_GLFW, 720, 960, "enlarge", 3, 0, 0, true},
    // Centred far from the corner that zoom 1 is drawn in.
    {"EnlargedCentred", MENU3D_GLFW, 1024, 768, "enlarge", 2, 272, 64, true},
    // Over most of that corner: the copy overlaps its source, and strips
    // of the corner left of and above the picture must turn black.
    {"EnlargedOverTheCorner", MENU3D_GLFW, 500, 700, "enlarge", 2, 10, 30, true},
    // OpenGL ES 1.1 has no pixel copy: its picture stays at the whole zoom.
    {"OpenGLESStaysWhole", MENU3D_GLFW_GLES, 720, 960, "enlarge", 3, 0, 0, false},
};

class GlfwPace : public ScreenTest, public ::testing::WithParamInterface<PaceCase> {
protected:
    GlfwPace()
    {
        screenWidth_ = GetParam().screenWidth;
        screenHeight_ = GetParam().screenHeight;
    }
};

TEST_P(GlfwPace, FullScreenShowsTheExactPicture)
{
    const PaceCase &c = GetParam();
    // [0] at rest on item 4, [1] after Right, on item 5.
    const std::vector<ScriptKey> keys = {{"Right", "Right"}};
    std::vector<Image> plain = ExpectedMenus(keys, 1);
    std::vector<Image> zoomed = c.enlarged ? std::vector<Image>() : ExpectedMenus(keys, c.zoom);
    ASSERT_EQ(plain.size(), 2u);
    auto expected = [&](int step) {
        return c.enlarged ? Enlarged(plain[step], c.zoom) : zoomed[step];
    };
    ASSERT_NO_FATAL_FAILURE(
        Launch({c.program, "--verbose"}, {std::string("MENU3D_PACE=") + c.setting}));
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(plain[0], 0, 0, "the window at start"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WindowFacts facts = WaitForSize(c.screenWidth, c.screenHeight);
    ASSERT_EQ(facts.width, c.screenWidth);
    ASSERT_EQ(facts.height, c.screenHeight);
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(expected(0), c.left, c.top, "full screen"));
    const int right = c.left + kScreenWidth * c.zoom, bottom = c.top + kScreenHeight * c.zoom;
    EXPECT_TRUE(BlackAround(Shot(), c.left, c.top, right, bottom)) << "not black around";
    std::string said = ReadFile(dir_ + "/stderr.txt");
    EXPECT_EQ(said.find("drawn at zoom 1 and enlarged") != std::string::npos, c.enlarged) << said;

    // A step redraws the whole column and the title, not only the model:
    // nothing of the last item may stay behind.
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Right"}));
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(expected(1), c.left, c.top, "full screen after a step"));
    EXPECT_TRUE(BlackAround(Shot(), c.left, c.top, right, bottom)) << "not black around";

    // Back in the zoom-1 window nothing is enlarged.
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WaitForSize(kScreenWidth, kScreenHeight);
    WaitForPicture(plain[1], 0, 0, "the window again");
}

INSTANTIATE_TEST_SUITE_P(Cases, GlfwPace, ::testing::ValuesIn(kPaceCases),
                         [](const ::testing::TestParamInfo<PaceCase> &info) {
                             return std::string(info.param.name);
                         });

// CPU time the program used over ms of wall time, in ms.
double CpuMs(pid_t pid, int ms)
{
    long long before = ProcessCpuNs(pid);
    SleepMs(ms);
    long long after = ProcessCpuNs(pid);
    return before < 0 || after < 0 ? -1 : (after - before) / 1e6;
}

// Another window mapped over the demo's: covering all of it the demo rests
// (next to no CPU, drawing at rest costs tens of times more) and says so;
// covering part of it, it draws on.
struct CoverCase {
    const char *name;
    int x, y, width, height;  // the other window, in the 640 x 480 screen
    bool rests;
};
inline void PrintTo(const CoverCase &c, std::ostream *out) { *out << c.name; }
const CoverCase kCovers[] = {
    {"Whole", 0, 0, 400, 400, true},
    {"Part", 120, 0, 400, 400, false},
};

class GlfwCovered : public ScreenTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(GlfwCovered, RestsOnlyWhileWhollyCovered)
{
    const CoverCase &c = GetParam();
    std::vector<Image> menus = MenusAtRest();
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--verbose"}));
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[4], "at start"));
    double visible = CpuMs(program_.pid, 2000);

    Display *display = x_->Connection();
    Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), c.x, c.y, c.width,
                                       c.height, 0, 0, WhitePixel(display, 0));
    XMapRaised(display, cover);
    XSync(display, False);
    std::string err = dir_ + "/stderr.txt";
    bool said = StderrSays(err, "covered: resting", c.rests ? 5000 : 1500);
    EXPECT_EQ(said, c.rests) << ReadFile(err);
    SleepMs(300);  // the last frames in flight
    double covered = CpuMs(program_.pid, 3000);
    printf("CPU per second: visible at rest %.1f ms, %s covered %.1f ms\n", visible / 2,
           c.name, covered / 3);
    if (c.rests) {
        // The kernel counts CPU time in ticks of 10 ms: one or two of them.
        EXPECT_LE(covered, 30) << "covered, it still works";
        EXPECT_GT(visible, 10 * std::max(covered, 3.0)) << "no difference to measure";
    } else {
        EXPECT_GT(covered, 3 * visible / 2 / 2) << "partly covered, it stopped drawing";
    }

    XDestroyWindow(display, cover);
    XSync(display, False);
    if (c.rests) {
        EXPECT_TRUE(StderrSays(err, "in sight again: drawing", 5000)) << ReadFile(err);
    }
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Right"}));
    WaitForMenu(menus[5], "a key once in sight");
}

INSTANTIATE_TEST_SUITE_P(Cases, GlfwCovered, ::testing::ValuesIn(kCovers),
                         [](const ::testing::TestParamInfo<CoverCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
