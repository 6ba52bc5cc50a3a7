// The desktop program on a Wayland desktop: GLFW as Debian builds it talks
// X11, so it runs through the desktop's XWayland. Weston on its headless
// backend stands for the desktop, with a window manager of its own.
//
// NOTE: XWayland on Weston's headless backend has no input devices and ends
// on synthetic input (xdotool), so the keys are the Xvfb tests' part; here
// the window, its pictures and the close request that the compositor's
// close button sends.
#include <gtest/gtest.h>

#include "screen.h"
#include "window_names.h"

namespace {

class WaylandDesktop : public ScreenTest {
protected:
    WaylandDesktop() { backend_ = XBackend::WestonXWayland; }
};

TEST_F(WaylandDesktop, RunsThroughXWayland)
{
    std::vector<Image> menu = ExpectedMenus({});
    ASSERT_FALSE(menu.empty());
    ASSERT_NO_FATAL_FAILURE(Launch({MENU3D_GLFW}));
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    EXPECT_EQ(facts.className, MENU3D_WINDOW_CLASS);
    EXPECT_EQ(facts.width, kScreenWidth);
    EXPECT_EQ(facts.height, kScreenHeight);
    ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menu[0], "at start"));
    ASSERT_TRUE(x_->SendCloseRequest(window_));
    EXPECT_EQ(WaitForExit(15000), 1);
}

}  // namespace

// The same binaries natively on Wayland: Debian's Wayland build of GLFW in
// place of its X11 build (LD_LIBRARY_PATH), under Weston. Weston's X11
// backend draws its output into a window on the fixture's Xvfb and takes
// xdotool's keys there, so the picture, its zoom at the output's scale,
// keys, F11 and Escape are checked as on X11; its headless backend has no
// seat, so no pointer: there the program must run.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The library's directory once Debian's package is unpacked into the
// build tree, fetched on first use under a lock (tests run in parallel);
// "" and why on failure.
std::string WaylandGlfwDir(std::string *error)
{
    const std::string dir = MENU3D_WAYLAND_GLFW_DIR;
    const std::string lib = dir + "/root/usr/lib/x86_64-linux-gnu";
    mkdir(dir.c_str(), 0755);
    int lock = open((dir + "/.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        *error = "cannot lock " + dir;
        return "";
    }
    std::string result = lib;
    if (access((lib + "/libglfw.so.3").c_str(), R_OK) != 0) {
        std::string log = dir + "/fetch.log";
        int status = RunChild({"sh", "-c",
                               "cd '" + dir + "' && rm -f libglfw3-wayland_*.deb && "
                               "apt-get download libglfw3-wayland && "
                               "dpkg-deb -x libglfw3-wayland_*.deb root"},
                              {}, log, log, 120000);
        if (status != 0 || access((lib + "/libglfw.so.3").c_str(), R_OK) != 0) {
            *error = "could not fetch libglfw3-wayland into " + dir + " (see " + log + ")";
            result = "";
        }
    }
    close(lock);
    return result;
}

// The compositor's background, green from its configuration (its shell
// draws it within a step of the value).
bool IsBackground(Rgb p)
{
    return p.r <= 4 && p.g >= 250 && p.b <= 4;
}

// Whether all but a pointer's few pixels of the shot are background.
bool MostlyBackground(const Image &shot)
{
    size_t others = 0;
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++)
            others += !IsBackground(shot.At(x, y));
    return !shot.Empty() && others < 64 * 64;
}

// Pixels where the output showed anything but its background before the
// program started: Weston's own pointer, which it draws over every window.
std::vector<bool> CursorMask(const Image &background)
{
    std::vector<bool> mask((size_t)background.width * background.height);
    for (int y = 0; y < background.height; y++)
        for (int x = 0; x < background.width; x++) {
            mask[(size_t)y * background.width + x] = !IsBackground(background.At(x, y));
        }
    return mask;
}

// Rows and columns of the shot holding anything but the compositor's
// background (pure green, from its configuration), GLFW's own window
// decorations (light grey) and the pointer: the program's picture where it
// is windowed.
bool PictureBounds(const Image &shot, const std::vector<bool> &mask, int *x0, int *y0, int *x1,
                   int *y1)
{
    *x0 = shot.width;
    *y0 = shot.height;
    *x1 = *y1 = 0;
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            if (mask[(size_t)y * shot.width + x])
                continue;
            Rgb p = shot.At(x, y);
            bool background = IsBackground(p);
            bool decoration = p.r == p.g && p.g == p.b && p.r >= 200 && p.r <= 240;
            if (background || decoration)
                continue;
            *x0 = std::min(*x0, x);
            *y0 = std::min(*y0, y);
            *x1 = std::max(*x1, x + 1);
            *y1 = std::max(*y1, y + 1);
        }
    return *x1 > *x0 && *y1 > *y0;
}

// Whether every pixel outside [x0, x1) x [y0, y1) but the pointer is black.
bool BlackAroundBut(const Image &shot, const std::vector<bool> &mask, int x0, int y0, int x1,
                    int y1)
{
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            if ((x >= x0 && x < x1 && y >= y0 && y < y1) || mask[(size_t)y * shot.width + x])
                continue;
            Rgb p = shot.At(x, y);
            if (p.r || p.g || p.b)
                return false;
        }
    return true;
}

// NOTE: Mesa's EGL on Wayland grants the window's 5-6-5 colour request
// (X11's 24-bit visual gives 8-8-8), so every channel is rounded to 5 or
// 6 bits, and dithered: the recorder's 8-bit picture is met within this,
// but for a few edge pixels, under one in a thousand (another state, or
// another zoom, differs in tens of thousands).
const int kTolerance = 16;
int FewPixels(const Image &expected)
{
    return expected.width * expected.height / 1000;
}

class NativeWayland : public ScreenTest {
protected:
    NativeWayland()
    {
        screenWidth_ = 1920;
        screenHeight_ = 1080;
    }

    void TearDown() override
    {
        SaveFailurePicture();
        StopProgram();
        if (weston_.pid > 0)
            StopChild(&weston_, 5000);
        if (!runtime_.empty()) {
            for (const char *name : {"/menu3d-wl", "/menu3d-wl.lock"})
                unlink((runtime_ + name).c_str());
            rmdir(runtime_.c_str());
        }
        StopServer();
    }

    // Starts Weston: on the fixture's Xvfb at a scale, output 1920 x 1080
    // pixels, or headless. Waits, bounded, for its socket (and its window).
    void StartWeston(int scale, bool headless)
    {
        char runtime[] = "/tmp/menu3d-wl-XXXXXX";  // a socket path must be short
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtime_ = runtime;
        std::string ini = dir_ + "/weston.ini";
        FILE *file = fopen(ini.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs("[core]\nidle-time=0\n[shell]\nbackground-color=0xff00ff00\npanel-position=none\n"
              "locking=false\nanimation=none\nstartup-animation=none\n",
              file);
        fclose(file);
        std::vector<std::string> argv = {"weston", "--socket=menu3d-wl", "--config=" + ini,
                                         "--log=" + dir_ + "/weston.log", "--idle-time=0"};
        if (headless) {
            argv.insert(argv.end(), {"--backend=headless-backend.so", "--width=1920",
                                     "--height=1080"});
        } else {
            argv.insert(argv.end(), {"--backend=x11-backend.so", "--use-pixman",
                                     "--scale=" + std::to_string(scale),
                                     "--width=" + std::to_string(1920 / scale),
                                     "--height=" + std::to_string(1080 / scale)});
        }
        ASSERT_TRUE(StartChild(argv, {x_->Env(), "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY="},
                               dir_ + "/weston.out", dir_ + "/weston.out", &weston_))
            << "could not start weston";
        const long long deadline = MonotonicMs() + 30000;
        while (access((runtime_ + "/menu3d-wl").c_str(), F_OK) != 0 && ChildRunning(weston_) &&
               MonotonicMs() < deadline)
            SleepMs(50);
        ASSERT_EQ(access((runtime_ + "/menu3d-wl").c_str(), F_OK), 0)
            << "weston made no socket; see " << dir_ << "/weston.log";
        if (!headless) {
            window_ = x_->FindWindow("Weston Compositor - screen0", 30000);
            ASSERT_NE(window_, 0UL) << "no Weston window on the X server";
            // The X focus before any client: Weston gives its seat's keyboard
            // to a window it maps only while it has the X focus, and on
            // taking the focus later gives the keyboard back to what had it.
            ASSERT_EQ(RunChild({"xdotool", "windowfocus", "--sync", std::to_string(window_)},
                               {x_->Env()}, "", "", 10000),
                      0);
            // Its background drawn (by its shell's client) and still.
            const long long drawn = MonotonicMs() + 30000;
            Image background, before;
            while (MonotonicMs() < drawn) {
                background = Shot();
                if (MostlyBackground(background) && background.rgb == before.rgb)
                    break;
                before = background;
                SleepMs(100);
            }
            SavePng(dir_ + "/background.png", background);
            ASSERT_FALSE(background.Empty());
            ASSERT_TRUE(MostlyBackground(background)) << "Weston drew no background";
            cursor_ = CursorMask(background);
        }
    }

    // Starts the program as a Wayland client of that Weston.
    void LaunchNative(const std::vector<std::string> &argv)
    {
        std::string error;
        std::string lib = WaylandGlfwDir(&error);
        ASSERT_FALSE(lib.empty()) << error;
        ASSERT_TRUE(StartChild(argv,
                               // As Launch does: zoom 2 drawn as itself on a
                               // loaded machine too.
                               {"DISPLAY=", "WAYLAND_DISPLAY=menu3d-wl",
                                "XDG_RUNTIME_DIR=" + runtime_, "LD_LIBRARY_PATH=" + lib,
                                "MENU3D_PACE=sharp"},
                               dir_ + "/stdout.txt", dir_ + "/stderr.txt", &program_))
            << "could not start " << argv[0];
    }

    // Waits until the output shows the recorder's picture: windowed where
    // the compositor put it (found by its bounds), at the zoom its size
    // says, which must be zoom; or, with at, at that place.
    // With keys, sends them first, and again each 5 s while the picture has
    // not come (Weston, loaded, can lose a key sent as it takes the X
    // focus): only keys that a second press leaves as they are, or a
    // toggle that is seen not to have happened.
    void WaitForNativePicture(const Image &expected, int zoom, const std::string &what,
                              bool fullScreen, const std::vector<std::string> &keys = {})
    {
        const int width = kScreenWidth * zoom, height = kScreenHeight * zoom;
        const int left = (1920 - width) / 2, top = (1080 - height) / 2;
        const long long deadline = MonotonicMs() + 30000;
        long long resendAt = 0;
        std::string seen = "no picture";
        while (MonotonicMs() < deadline) {
            AssertRunning(what);
            if (!keys.empty() && MonotonicMs() >= resendAt) {
                ASSERT_TRUE(x_->SendKeys(window_, route_, keys, 200));
                resendAt = MonotonicMs() + 5000;
            }
            Image shot = Shot();
            if (shot.width != 1920 || shot.height != 1080)
                continue;
            int x0, y0, x1, y1;
            if (fullScreen) {
                int diff = DiffOutsideModel(shot, left, top, expected, kTolerance);
                bool black = BlackAroundBut(shot, cursor_, left, top, left + width, top + height);
                if (diff <= FewPixels(expected) && black)
                    return;
                seen = std::to_string(diff) + " pixels differ at (" + std::to_string(left) +
                       ", " + std::to_string(top) + ")" + (black ? "" : ", not black around");
            } else if (PictureBounds(shot, cursor_, &x0, &y0, &x1, &y1)) {
                int diff = DiffOutsideModel(shot, x0, y0, expected, kTolerance);
                seen = std::to_string(x1 - x0) + " x " + std::to_string(y1 - y0) + " at (" +
                       std::to_string(x0) + ", " + std::to_string(y0) + "), " +
                       std::to_string(diff) + " pixels differ (" +
                       std::to_string(DiffOutsideModel(shot, x0, y0, expected, 2)) +
                       " by more than 2, " +
                       std::to_string(DiffOutsideModel(shot, x0, y0, expected, 8)) + " by 8)";
                // The picture's corner is the bounds' (Weston's pointer, if
                // drawn, is off it): at another zoom nothing would match there.
                if (diff <= FewPixels(expected))
                    return;
            }
            SleepMs(50);
        }
        FAIL() << what << ": never the recorder's picture at zoom " << zoom << "; last seen "
               << seen;
    }

    Child weston_;
    std::string runtime_;
    std::vector<bool> cursor_;  // Weston's pointer on its output
};

class NativeWaylandAtAScale : public NativeWayland, public ::testing::WithParamInterface<int> {};

// The window opens at the output's scale as its zoom, in pixels (not the
// scale counted twice); a key selects, F11 fills the output at its whole
// zoom, centred on black, F11 again gives the window back, and Escape ends
// the demo with status 1.
TEST_P(NativeWaylandAtAScale, DrawsItsZoomTakesKeysAndFullScreen)
{
    const int scale = GetParam();
    std::vector<Image> windowed = MenusAtRest(scale), full = MenusAtRest(3);
    ASSERT_EQ(windowed.size(), 7u);
    ASSERT_EQ(full.size(), 7u);
    ASSERT_NO_FATAL_FAILURE(StartWeston(scale, false));
    ASSERT_NO_FATAL_FAILURE(LaunchNative({MENU3D_GLFW}));
    ASSERT_NO_FATAL_FAILURE(WaitForNativePicture(windowed[4], scale, "at start", false));
    // Digits, which a repeat cannot carry further: GLFW's Wayland build
    // repeats keys itself, on a timer that a loaded machine can let run out
    // before it reads the release.
    ASSERT_NO_FATAL_FAILURE(WaitForNativePicture(windowed[5], scale, "after 5", false, {"5"}));
    ASSERT_NO_FATAL_FAILURE(WaitForNativePicture(full[5], 3, "full screen", true, {"F11"}));
    ASSERT_NO_FATAL_FAILURE(
        WaitForNativePicture(full[4], 3, "4 in full screen", true, {"4"}));
    ASSERT_NO_FATAL_FAILURE(
        WaitForNativePicture(windowed[4], scale, "the window again", false, {"F11"}));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"}));
    EXPECT_EQ(WaitForExit(15000), 1) << ReadFile(dir_ + "/stderr.txt");
}

INSTANTIATE_TEST_SUITE_P(Scales, NativeWaylandAtAScale, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Scale" + std::to_string(info.param);
                         });

// A compositor with no seat, so no pointer (a kiosk's touch screen alone):
// GLFW 3.3's Wayland build crashes making a standard cursor there. The
// program opens its window and draws, frame after frame.
TEST_F(NativeWayland, RunsWhereTheSeatHasNoPointer)
{
    ASSERT_NO_FATAL_FAILURE(StartWeston(1, true));
    ASSERT_NO_FATAL_FAILURE(LaunchNative({MENU3D_GLFW, "--verbose"}));
    const long long deadline = MonotonicMs() + 30000;
    while (ReadFile(dir_ + "/stderr.txt").find("window 240 x 320, zoom 1") == std::string::npos &&
           ChildRunning(program_) && MonotonicMs() < deadline)
        SleepMs(50);
    ASSERT_NE(ReadFile(dir_ + "/stderr.txt").find("window 240 x 320, zoom 1"), std::string::npos)
        << ReadFile(dir_ + "/stderr.txt");
    // Drawing costs CPU time: a second of it is some hundred frames.
    long long cpu = 0;
    while ((cpu = ProcessCpuNs(program_.pid)) < 1000000000LL && ChildRunning(program_) &&
           MonotonicMs() < deadline)
        SleepMs(100);
    ASSERT_NO_FATAL_FAILURE(AssertRunning("drawing with no pointer"));
    EXPECT_GE(cpu, 1000000000LL) << "it drew too little to tell";
}

}  // namespace
