// The desktop shell under a real window manager (openbox), where every size
// and place it asks for is answered later and may be another: full screen
// at start and by F11, leaving it, resizes and a maximise by the manager, a
// change of the screen's size, clicks after each, iconifying; and a start
// after a manager has gone and left its traces.
#include <stdlib.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "cursor.h"
#include "screen.h"

namespace {

// Icon centres at rest on the 240 x 320 screen: places 1 to 4 of the column.
const int kPlaceX[5] = {0, 29, 29, 37, 29};
const int kPlaceY[5] = {0, 44, 121, 199, 276};

// The item a place shows when the menu rests on selected.
int ItemAtPlace(int selected, int place)
{
    return (selected + place - 3 + 6 - 1) % 6 + 1;
}

// Where the shell must draw the picture in a framebuffer of that size.
struct Placement {
    int zoom, left, top;
};
Placement Fit(int width, int height)
{
    int zoom = std::max(1, std::min({width / kScreenWidth, height / kScreenHeight, (int)kMaxZoom}));
    return {zoom, (width - kScreenWidth * zoom) / 2, (height - kScreenHeight * zoom) / 2};
}

class UnderOpenbox : public ScreenTest {
protected:
    UnderOpenbox()
    {
        windowManager_ = true;
        screenWidth_ = 1024;
        screenHeight_ = 768;
    }

    // menus[z][k]: the recorder's menu at rest on item k at zoom z.
    std::vector<Image> menus_[kMaxZoom + 1];
    int selected_ = 4;

    const std::vector<Image> &Menus(int zoom)
    {
        if (menus_[zoom].empty())
            menus_[zoom] = MenusAtRest(zoom);
        EXPECT_EQ(menus_[zoom].size(), 7u) << "no recorder frames at zoom " << zoom;
        return menus_[zoom];
    }

    // The placement the window's client area now calls for.
    Placement Now()
    {
        WindowFacts facts;
        EXPECT_TRUE(x_->ReadFacts(window_, &facts));
        return Fit(facts.width, facts.height);
    }

    // Waits until the picture rests on the selected item where the window's
    // size puts it, with black around it.
    void ExpectPicture(const std::string &what)
    {
        Placement p = Now();
        ASSERT_LE(p.zoom, 3) << what << ": a zoom this screen cannot hold";
        const std::vector<Image> &menus = Menus(p.zoom);
        ASSERT_EQ(menus.size(), 7u);
        // llvmpipe interpolates in window coordinates: the same picture at
        // another place rounds a few pixels by one the other way.
        ASSERT_NO_FATAL_FAILURE(WaitForPicture(menus[selected_], p.left, p.top,
                                               what + ", zoom " + std::to_string(p.zoom), 2,
                                               30000));
        EXPECT_TRUE(BlackAround(Shot(), p.left, p.top, p.left + kScreenWidth * p.zoom,
                                p.top + kScreenHeight * p.zoom))
            << what << ": not black around the picture";
    }

    // Clicks the icon at a place where the picture is drawn now; the menu
    // must come to rest on that place's item.
    void ClickPlace(int place, const std::string &what)
    {
        Placement p = Now();
        int x = p.left + kPlaceX[place] * p.zoom, y = p.top + kPlaceY[place] * p.zoom;
        ASSERT_TRUE(x_->Click(window_, x, y, {1}));
        selected_ = ItemAtPlace(selected_, place);
        ASSERT_NO_FATAL_FAILURE(ExpectPicture(what + ", a click on place " +
                                              std::to_string(place)));
    }

    // Both ends of the column: above the selection and below it.
    void ClickAround(const std::string &what)
    {
        ASSERT_NO_FATAL_FAILURE(ClickPlace(1, what));
        ASSERT_NO_FATAL_FAILURE(ClickPlace(4, what));
    }

    bool Xdotool(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunChild(argv, {x_->Env()}, "", dir_ + "/xdotool.log", 15000) == 0;
    }

    bool Run(const std::vector<std::string> &argv)
    {
        return RunChild(argv, {x_->Env()}, dir_ + "/tools.log", dir_ + "/tools.log", 15000) == 0;
    }

    std::string Id() const { return std::to_string(window_); }

    // The screen, in full screen at 1024 x 768, goes to 800 x 600 and back:
    // the picture follows at each size's zoom and takes clicks.
    void FollowsTheScreensSize()
    {
        // Xvfb's one output takes a mode added at run time, up to its size
        // at start.
        ASSERT_TRUE(Run({"xrandr", "--newmode", "800x600", "40", "800", "840", "968", "1056",
                         "600", "601", "605", "628"}));
        ASSERT_TRUE(Run({"xrandr", "--addmode", "screen", "800x600"}));
        ASSERT_TRUE(Run({"xrandr", "--output", "screen", "--mode", "800x600"}));
        ASSERT_EQ(WaitForSize(800, 600).width, 800) << "the window did not follow the screen";
        ASSERT_NO_FATAL_FAILURE(ExpectPicture("the screen at 800 x 600"));
        ASSERT_NO_FATAL_FAILURE(ClickPlace(1, "the screen at 800 x 600"));
        ASSERT_TRUE(Run({"xrandr", "--output", "screen", "--mode", "1024x768"}));
        ASSERT_EQ(WaitForSize(1024, 768).width, 1024);
        ASSERT_NO_FATAL_FAILURE(ExpectPicture("the screen at 1024 x 768 again"));
        ClickPlace(4, "the screen at 1024 x 768 again");
    }
};

TEST_F(UnderOpenbox, OpensWithItsTitleBarOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    // The frame's corner at the screen's: the client area lies below the
    // title bar, never at the top of the screen under it.
    EXPECT_GT(facts.y, 0);
    EXPECT_LT(facts.y, 60);
    EXPECT_GE(facts.x, 0);
    EXPECT_LT(facts.x, 20);
}

TEST_F(UnderOpenbox, FullScreenAtStartDrawsTheWholeZoomCentred)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--fullscreen", "--verbose"}));
    WindowFacts facts = WaitForSize(1024, 768);
    ASSERT_EQ(facts.width, 1024);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen at start"));
    ClickAround("full screen");
    std::string said = ReadFile(dir_ + "/stderr.txt");
    EXPECT_NE(said.find("full screen 1024 x 768, zoom 2"), std::string::npos) << said;
}

// F11 on every toggle: full screen at the screen's whole zoom, then the
// window back where it was moved to and as large as it was, its title bar
// on screen. Presses in one quick burst each count.
TEST_F(UnderOpenbox, F11TogglesAndLeavingRestoresThePlace)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    ASSERT_TRUE(Xdotool({"windowmove", "--sync", Id(), "301", "211"}));
    WindowFacts before;
    ASSERT_TRUE(x_->ReadFacts(window_, &before));
    ASSERT_GT(before.x, 250) << "the window manager did not move the window";

    for (int round = 1; round <= 2; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
        ASSERT_EQ(WaitForSize(1024, 768).width, 1024);
        ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen by F11"));
        ASSERT_NO_FATAL_FAILURE(ClickPlace(1, "full screen by F11"));

        ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
        // NOTE: openbox places a window that leaves full screen a moment
        // after its size.
        WindowFacts after = WaitForSizeAndPlace(before);
        ASSERT_EQ(after.width, before.width);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        ASSERT_NO_FATAL_FAILURE(ExpectPicture("the window again"));
        ASSERT_NO_FATAL_FAILURE(ClickPlace(4, "the window again"));
    }

    // Three quick presses, faster than the manager answers, toggle three
    // times. (Within 20 ms of each other GLFW would read them as the
    // keyboard's auto-repeat of one held key.)
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11", "F11", "F11"}, 40));
    ASSERT_EQ(WaitForSize(1024, 768).width, 1024) << "three presses did not end in full screen";
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("after three presses"));
}

// Sizes a window manager forces, bigger and smaller than the picture's
// zoom, then a maximise: the picture takes the whole zoom that fits,
// centred, and clicks land on it.
TEST_F(UnderOpenbox, ResizesAndAMaximiseRefitThePicture)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--zoom", "2"}));
    ASSERT_EQ(WaitForSize(480, 640).width, 480);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at zoom 2"));
    const struct {
        int width, height;
    } kSizes[] = {{700, 700}, {300, 340}, {600, 330}, {481, 641}};
    for (const auto &size : kSizes) {
        std::string what = std::to_string(size.width) + " x " + std::to_string(size.height);
        SCOPED_TRACE(what);
        ASSERT_TRUE(Xdotool({"windowsize", "--sync", Id(), std::to_string(size.width),
                             std::to_string(size.height)}));
        ASSERT_EQ(WaitForSize(size.width, size.height).width, size.width);
        ASSERT_NO_FATAL_FAILURE(ExpectPicture(what));
        ASSERT_NO_FATAL_FAILURE(ClickAround(what));
    }
    WindowFacts small;
    ASSERT_TRUE(x_->ReadFacts(window_, &small));
    ASSERT_TRUE(Run({"wmctrl", "-i", "-r", Id(), "-b", "add,maximized_vert,maximized_horz"}));
    WindowFacts facts;
    const long long deadline = MonotonicMs() + 10000;
    while (MonotonicMs() < deadline && x_->ReadFacts(window_, &facts) &&
           facts.width == small.width)
        SleepMs(50);
    ASSERT_GT(facts.width, 900) << "not maximised";
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("maximised"));
    ClickAround("maximised");
}

// Press and release are read where each happened, however fast they come:
// each gesture is one quick xdotool run, and the program draws at zoom 2 on
// one rendering thread, so that a whole gesture comes while it draws and is
// read at once, as under load. A press on an icon and a release on the
// backdrop, then a press on the backdrop and a release on an icon, select
// nothing; a quick upward drag is a swipe to the next item.
// NOTE: on the bare server: openbox's click-to-focus grab freezes the
// pointer at a press, and the server then merges the motions of a quick
// gesture, under load even across its release.
class OnTheBareServer : public UnderOpenbox {
protected:
    OnTheBareServer() { windowManager_ = false; }
};

TEST_F(OnTheBareServer, GesturesAreReadWhereEachEventHappened)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--zoom", "2"}, {"LP_NUM_THREADS=0"}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    auto queued = [&](const std::vector<std::pair<int, int>> &pressRelease) {
        std::vector<std::string> args;
        for (size_t i = 0; i < pressRelease.size(); i++)
            args.insert(args.end(),
                        {"mousemove", std::to_string(facts.x + 2 * pressRelease[i].first),
                         std::to_string(facts.y + 2 * pressRelease[i].second),
                         i % 2 ? "mouseup" : "mousedown", "1"});
        return Xdotool(args);
    };
    ASSERT_TRUE(queued({{kPlaceX[4], kPlaceY[4]}, {200, 60}, {150, 150}, {kPlaceX[1], kPlaceY[1]}}));
    SleepMs(600);  // time for a gesture taken as a click to start a scroll
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("after drags between the backdrop and icons"));
    ASSERT_TRUE(queued({{150, 250}, {150, 150}}));
    selected_ = 5;
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("after a quick swipe up"));
    ClickPlace(1, "a plain click");
}

// Over an icon of the menu the pointer is a hand, as over a link; off the
// icons it is not, and the hand follows the picture when it is enlarged.
TEST_F(OnTheBareServer, TheHandShowsOverIcons)
{
    std::vector<unsigned long> hand = HandCursorPicture(x_.get());
    ASSERT_FALSE(hand.empty()) << "the server shows no cursor pictures";
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    auto shapeAt = [&](int x, int y, bool wantHand) {
        // The program answers the motion when it reads it: polled, bounded.
        x_->Click(window_, x, y, {});
        const long long deadline = MonotonicMs() + 5000;
        std::vector<unsigned long> now = CursorPicture(x_.get());
        while ((now == hand) != wantHand && MonotonicMs() < deadline) {
            SleepMs(50);
            now = CursorPicture(x_.get());
        }
        return now == hand;
    };
    EXPECT_TRUE(shapeAt(kPlaceX[1], kPlaceY[1], true)) << "no hand over the icon at place 1";
    EXPECT_FALSE(shapeAt(150, 150, false)) << "a hand over the model";
    EXPECT_TRUE(shapeAt(kPlaceX[3], kPlaceY[3], true)) << "no hand over the selected icon";
    EXPECT_FALSE(shapeAt(kPlaceX[1], 83, false)) << "a hand between two icons";
}

TEST_F(UnderOpenbox, AZoomTooLargeForTheScreenIsBroughtDown)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--zoom", "8"}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("zoom 8 asked"));
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    EXPECT_EQ(facts.width, 480);
    EXPECT_EQ(facts.height, 640);
    std::string said = ReadFile(dir_ + "/stderr.txt");
    EXPECT_NE(said.find("zoom 8 does not fit the 1024 x 768 work area; opening at zoom 2"),
              std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Full screen follows the screen: a smaller size, then the first again.
TEST_F(UnderOpenbox, FullScreenFollowsAChangeOfTheScreensSize)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--fullscreen"}));
    ASSERT_EQ(WaitForSize(1024, 768).width, 1024);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen"));
    FollowsTheScreensSize();
}

// With no manager to resize it, the shell follows the screen itself.
TEST_F(OnTheBareServer, FullScreenFollowsAChangeOfTheScreensSize)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--fullscreen"}));
    ASSERT_EQ(WaitForSize(1024, 768).width, 1024);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen"));
    FollowsTheScreensSize();
}

// Two heads joined by Xinerama, and no RandR to report them as monitors
// (GLFW then sees one monitor and places its full screen wrongly): F11
// covers the first head, the primary one, and the picture is centred on
// it at its zoom.
class OnXineramaWithoutRandr : public UnderOpenbox {
protected:
    OnXineramaWithoutRandr()
    {
        screenWidth_ = 1024;
        screenHeight_ = 768;
        xvfbArgs_ = {"+xinerama", "-extension", "RANDR", "-screen", "1", "800x600x24"};
    }
};

TEST_F(OnXineramaWithoutRandr, FullScreenCoversThePrimaryHead)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    WindowFacts before;
    ASSERT_TRUE(x_->ReadFacts(window_, &before));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WindowFacts facts = WaitForSize(1024, 768);
    ASSERT_EQ(facts.width, 1024);
    ASSERT_EQ(facts.height, 768);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen on the first head"));
    ASSERT_NO_FATAL_FAILURE(ClickPlace(1, "full screen on the first head"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    facts = WaitForSizeAndPlace(before);
    ASSERT_EQ(facts.width, before.width);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("the window again"));
    EXPECT_EQ(facts.x, before.x);
    EXPECT_EQ(facts.y, before.y);
}

// CPU time the program used over ms of wall time, in ms.
double CpuMsOver(pid_t pid, int ms)
{
    long long before = ProcessCpuNs(pid);
    SleepMs(ms);
    long long after = ProcessCpuNs(pid);
    return before < 0 || after < 0 ? -1 : (after - before) / 1e6;
}

// Iconified, the shell waits for events: it uses next to no CPU (drawing at
// rest costs tens of times more); restored, the picture comes back.
TEST_F(UnderOpenbox, IconifiedItRestsAndRestoredItDrawsAgain)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    double visible = CpuMsOver(program_.pid, 2000);
    ASSERT_TRUE(Xdotool({"windowminimize", "--sync", Id()}));
    SleepMs(300);  // the last frames in flight
    double iconified = CpuMsOver(program_.pid, 3000);
    printf("CPU per second: visible at rest %.1f ms, iconified %.1f ms\n", visible / 2,
           iconified / 3);
    RecordProperty("cpu_ms_per_s_visible", (int)(visible / 2));
    RecordProperty("cpu_ms_per_s_iconified", (int)(iconified / 3));
    // The kernel counts CPU time in ticks of 10 ms: one or two of them.
    EXPECT_LE(iconified, 30) << "iconified it still works";
    EXPECT_GT(visible, 10 * std::max(iconified, 3.0)) << "no difference to measure";
    ASSERT_TRUE(Xdotool({"windowactivate", "--sync", Id()}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("restored"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Right"}));
    selected_ = 5;
    ExpectPicture("a key after the restore");
}

// A window manager that has exited leaves the root's check naming its gone
// window: both builds start on such a screen. A check naming a live window
// that does not confirm it cannot be mended safely: a failed start with one
// line naming it.
struct StaleCase {
    const char *name;
    const char *program;
    const char *says;  // how the program's one line begins
};
inline void PrintTo(const StaleCase &c, std::ostream *out) { *out << c.name; }
const StaleCase kStale[] = {
    {"Desktop", MENU3D_GLFW, "menu3d: "},
    {"OpenGLES", MENU3D_GLFW_GLES, "menu3d-gles: "},
};

class AfterOpenbox : public UnderOpenbox, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(AfterOpenbox, StartsDespiteItsStaleCheck)
{
    XWindowId gone = wm_->CheckWindow();
    wm_->Stop();
    ASSERT_EQ(RootWindowManagerCheck(x_.get()), gone) << "openbox took its check with it";
    ASSERT_FALSE(x_->WindowExists(gone));
    ASSERT_NO_FATAL_FAILURE(Launch({GetParam().program}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("after openbox"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"}));
    EXPECT_EQ(WaitForExit(15000), 1);
}

TEST_P(AfterOpenbox, EndsWithOneLineOnACheckItCannotMend)
{
    wm_->Stop();
    // A live window that carries no check of its own.
    XWindowId plain = CreatePlainWindow(x_.get());
    ASSERT_NE(plain, 0UL);
    ASSERT_TRUE(SetRootWindowManagerCheck(x_.get(), plain));
    int status = RunChild({GetParam().program}, x_->DesktopEnv(), dir_ + "/stdout.txt",
                          dir_ + "/stderr.txt", 30000);
    std::string said = ReadFile(dir_ + "/stderr.txt");
    EXPECT_EQ(status, 3) << said;
    EXPECT_EQ(said.rfind(GetParam().says, 0), 0u) << said;
    EXPECT_NE(said.find("_NET_SUPPORTING_WM_CHECK"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(RootWindowManagerCheck(x_.get()), plain) << "a check it could not judge was changed";
}

INSTANTIATE_TEST_SUITE_P(Builds, AfterOpenbox, ::testing::ValuesIn(kStale),
                         [](const ::testing::TestParamInfo<StaleCase> &info) {
                             return std::string(info.param.name);
                         });

// Under each manager users have, started by the fixture on a 1920 x 1080
// screen: the window shows within the launch's bounded wait (its time
// printed), a click selects, F11 gives the picture at the screen's whole
// zoom (3), centred with black around, F11 again puts the window back
// where it was; then --fullscreen at start stays shown, never iconic, and
// takes clicks. One server and one manager for all of it.
class UnderEachManager : public UnderOpenbox, public ::testing::WithParamInterface<std::string> {
protected:
    UnderEachManager()
    {
        managerName_ = GetParam();
        screenWidth_ = 1920;
        screenHeight_ = 1080;
    }

    // Launches the program and says how long its window took to show.
    void LaunchTimed(const std::vector<std::string> &argv, const std::string &what)
    {
        long long start = MonotonicMs();
        ASSERT_NO_FATAL_FAILURE(Launch(argv));
        long long shown = MonotonicMs() - start;
        printf("under %s, %s: the window showed %lld ms after the start\n", GetParam().c_str(),
               what.c_str(), shown);
        RecordProperty(what + "_shown_ms", (int)shown);
    }

    void ExpectFullScreen(const std::string &what)
    {
        WindowFacts facts = WaitForSize(1920, 1080);
        ASSERT_EQ(facts.width, 1920) << what << ": not full screen";
        ASSERT_EQ(facts.height, 1080) << what << ": not full screen";
        EXPECT_EQ(facts.x, 0);
        EXPECT_EQ(facts.y, 0);
        EXPECT_EQ(Now().zoom, 3);
        ASSERT_NO_FATAL_FAILURE(ExpectPicture(what));
        ASSERT_NO_FATAL_FAILURE(ClickPlace(1, what));
        EXPECT_FALSE(WindowIconic(x_.get(), window_)) << what << ": iconified";
    }
};

TEST_P(UnderEachManager, ShowsTakesClicksAndHoldsFullScreen)
{
    ASSERT_NO_FATAL_FAILURE(LaunchTimed({MENU3D_GLFW}, "window"));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    ASSERT_NO_FATAL_FAILURE(ClickPlace(4, "the window"));
    WindowFacts before;
    ASSERT_TRUE(x_->ReadFacts(window_, &before));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    ASSERT_NO_FATAL_FAILURE(ExpectFullScreen("full screen by F11"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WindowFacts after = WaitForSizeAndPlace(before);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("the window again"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"}));
    EXPECT_EQ(WaitForExit(15000), 1);

    selected_ = 4;
    ASSERT_NO_FATAL_FAILURE(LaunchTimed({MENU3D_GLFW, "--fullscreen"}, "full_screen"));
    ASSERT_NO_FATAL_FAILURE(ExpectFullScreen("full screen at start"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"}));
    EXPECT_EQ(WaitForExit(15000), 1);
}

INSTANTIATE_TEST_SUITE_P(Managers, UnderEachManager, ::testing::ValuesIn(WindowManagerNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

// One screen split into two monitors (RandR 1.5's, which GLFW 3.3 does not
// see): F11 on a window lying on the second fills the second, and F11
// again puts it back.
class OnASplitScreen : public UnderOpenbox, public ::testing::WithParamInterface<std::string> {
protected:
    OnASplitScreen()
    {
        windowManager_ = !GetParam().empty();
        managerName_ = GetParam();
        screenWidth_ = 1920;
        screenHeight_ = 1080;
    }
};

TEST_P(OnASplitScreen, F11OnTheSecondHeadFillsIt)
{
    ASSERT_TRUE(Run({"xrandr", "--setmonitor", "left", "960/254x1080/286+0+0", "screen"}));
    ASSERT_TRUE(Run({"xrandr", "--setmonitor", "right", "960/254x1080/286+960+0", "none"}));
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    ASSERT_TRUE(Xdotool({"windowmove", "--sync", Id(), "1200", "300"}));
    WindowFacts before;
    ASSERT_TRUE(x_->ReadFacts(window_, &before));
    ASSERT_GE(before.x, 960) << "the window is not on the second head";
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WindowFacts facts = WaitForSize(960, 1080);
    ASSERT_EQ(facts.width, 960) << "the second head is not filled";
    ASSERT_EQ(facts.height, 1080);
    EXPECT_EQ(facts.x, 960);
    EXPECT_EQ(facts.y, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen on the second head"));
    EXPECT_EQ(Now().zoom, 3);
    ASSERT_NO_FATAL_FAILURE(ClickPlace(1, "full screen on the second head"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    facts = WaitForSizeAndPlace(before);
    EXPECT_EQ(facts.x, before.x);
    EXPECT_EQ(facts.y, before.y);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("the window again"));
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnASplitScreen, ::testing::Values("", "metacity"),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             return info.param.empty() ? std::string("NoManager") : info.param;
                         });

// A manager replaced while the demo is in full screen (GLFW's auto-iconify
// would minimise it at the next click): it stays shown and takes clicks,
// and F11 works under the new manager.
TEST_F(UnderOpenbox, ReplacedInFullScreenItStaysShown)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW, "--fullscreen"}));
    ASSERT_EQ(WaitForSize(1024, 768).width, 1024);
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen"));
    std::unique_ptr<WindowManager> next(new WindowManager(x_.get(), dir_, "openbox", true));
    ASSERT_TRUE(next->Ok()) << next->Error();
    wm_ = std::move(next);
    ASSERT_TRUE(WaitFramed(x_.get(), window_, 10000)) << "the new manager did not frame it";
    ASSERT_NO_FATAL_FAILURE(ClickPlace(1, "after the manager was replaced"));
    ASSERT_NO_FATAL_FAILURE(ClickPlace(4, "after the manager was replaced"));
    EXPECT_FALSE(WindowIconic(x_.get(), window_)) << "iconified";
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    ASSERT_EQ(WaitForSize(kScreenWidth, kScreenHeight).width, kScreenWidth)
        << "F11 did not leave full screen";
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("the window under the new manager"));
}

// A manager that dies leaves the window as it would be with none: F11
// covers the screen, full screen follows the screen's size, and F11
// leaves it.
TEST_F(UnderOpenbox, AfterTheManagerDiesFullScreenStillWorks)
{
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
    WindowFacts before;
    ASSERT_TRUE(x_->ReadFacts(window_, &before));
    wm_->Stop();
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    ASSERT_EQ(WaitForSize(1024, 768).width, 1024) << "F11 did nothing";
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("full screen with no manager"));
    ASSERT_NO_FATAL_FAILURE(FollowsTheScreensSize());
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    WindowFacts after = WaitForSize(before.width, before.height);
    ASSERT_EQ(after.width, before.width) << "F11 did not leave full screen";
    ASSERT_NO_FATAL_FAILURE(ExpectPicture("the window with no manager"));
}

// A desktop that fails under the program: it ends at once, with one line
// naming the cause and a status of its own (never the normal end's 1).
enum class DesktopFault { WindowDestroyed, ServerKilled, ForwardCompatibleGl };
struct DesktopFailure {
    const char *name;
    const char *program;
    DesktopFault fault;
    int status;
    const char *says;  // in its one line
};
inline void PrintTo(const DesktopFailure &c, std::ostream *out) { *out << c.name; }
const DesktopFailure kFailures[] = {
    {"WindowDestroyedDesktop", MENU3D_GLFW, DesktopFault::WindowDestroyed, 6,
     "menu3d: X11: the window was destroyed by another client"},
    {"WindowDestroyedOpenGLES", MENU3D_GLFW_GLES, DesktopFault::WindowDestroyed, 6,
     "menu3d-gles: X11: the window was destroyed by another client"},
    {"ServerKilledDesktop", MENU3D_GLFW, DesktopFault::ServerKilled, 5,
     "menu3d: X11: the connection to display :"},
    {"ServerKilledOpenGLES", MENU3D_GLFW_GLES, DesktopFault::ServerKilled, 5,
     "menu3d-gles: X11: the connection to display :"},
    {"ForwardCompatibleGl", MENU3D_GLFW, DesktopFault::ForwardCompatibleGl, 3,
     "menu3d: the GL context (\"3.2 (Core Profile)"},
};

class WhenTheDesktopFails : public UnderOpenbox,
                            public ::testing::WithParamInterface<DesktopFailure> {
protected:
    WhenTheDesktopFails() { windowManager_ = false; }
};

TEST_P(WhenTheDesktopFails, EndsAtOnceWithOneLineAndItsStatus)
{
    const DesktopFailure &c = GetParam();
    long long faultAt = 0;
    int status = -1;
    if (c.fault == DesktopFault::ForwardCompatibleGl) {
        faultAt = MonotonicMs();
        status = RunChild({c.program}, {x_->Env(), "MESA_GL_VERSION_OVERRIDE=3.2FC"},
                          dir_ + "/stdout.txt", dir_ + "/stderr.txt", 10000);
    } else {
        ASSERT_NO_FATAL_FAILURE(Launch({c.program}));
        ASSERT_NO_FATAL_FAILURE(ExpectPicture("at start"));
        // During a scroll, when the program draws every pass.
        ASSERT_TRUE(x_->SendKeys(window_, route_, {"1"}));
        faultAt = MonotonicMs();
        if (c.fault == DesktopFault::WindowDestroyed)
            ASSERT_TRUE(Xdotool({"windowclose", Id()}));
        else
            x_->KillServer();
        if (!WaitChild(&program_, 10000, &status))
            status = -1;
    }
    long long took = MonotonicMs() - faultAt;
    printf("%s: ended %lld ms after the fault\n", c.name, took);
    RecordProperty("ms_to_end", (int)took);
    std::string said = ReadFile(dir_ + "/stderr.txt");
    // The verbose lines are not asked for: the one line is all.
    EXPECT_EQ(status, c.status) << "(-1: still running 10 s later) " << said;
    EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Faults, WhenTheDesktopFails, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<DesktopFailure> &info) {
                             return std::string(info.param.name);
                         });

// The recorder on a context without fixed-function GL would write black
// frames: a GL failure instead, status 1, one line, nothing written.
TEST(RecorderOnAForwardCompatibleContext, FailsAndWritesNothing)
{
    std::string dir = MakeTempDir("recorder-fc");
    ASSERT_FALSE(dir.empty());
    int status = RunChild({MENU3D_RECORD, "--passes", "3", "--frames", "1,3", "--out", dir},
                          {"MESA_GL_VERSION_OVERRIDE=3.2FC"}, dir + "/stdout.txt",
                          dir + "/stderr.txt", 30000);
    std::string said = ReadFile(dir + "/stderr.txt");
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("forward-compatible"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(ReadFile(dir + "/frame-000001.png").empty()) << "a frame was written";
    EXPECT_TRUE(ReadFile(dir + "/frame-000003.png").empty()) << "a frame was written";
}

}  // namespace
