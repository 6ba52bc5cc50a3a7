// The portable Windows program, menu3d-window.exe, under Wine: the picture
// refitted to a resized window, full screen and back, clicks, the wheel and
// swipes, nothing drawn while minimised, the zoom from the monitor's scale
// (Wine's LogPixels), the class's icon and its command line. Its pictures are the recorder's at the same zoom
// outside the model window, as for the other shells.
#include <algorithm>

#include <gtest/gtest.h>

#include "icon_pixels.h"
#include "window_property.h"
#include "wine_screen.h"

namespace {

// Icon centres at rest at zoom 1, from the layout: places 1 to 4 of the
// column (as in the desktop shell's pointer tests).
const int kPlaceX[5] = {0, 29, 29, 37, 29};
const int kPlaceY[5] = {0, 44, 121, 199, 276};

class PortableWindow : public WineScreen {
protected:
    PortableWindow()
    {
        screenWidth_ = 1024;
        screenHeight_ = 768;
    }

    void LaunchPortable(const std::vector<std::string> &args = {})
    {
        std::vector<std::string> argv = {"wine", MENU3D_WIN_WINDOW_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        Launch(argv, WineEnv());
    }

    // Runs a Wine tool or the program to its end against this case's
    // wineserver; returns its status.
    int RunWine(const std::vector<std::string> &argv, const std::string &out, const std::string &err)
    {
        std::vector<std::string> env = x_->DesktopEnv();
        for (const std::string &e : WineEnv())
            env.push_back(e);
        return RunChild(argv, env, out, err, 60000);
    }

    void Resize(int width, int height)
    {
        ASSERT_EQ(RunChild({"xdotool", "windowsize", std::to_string(window_), std::to_string(width),
                            std::to_string(height)},
                           x_->DesktopEnv(), "", dir_ + "/xdotool.log", 10000),
                  0);
    }

    // After time enough for a wrongly taken click to scroll, the menu must
    // rest on item.
    void ExpectRestOn(const std::vector<Image> &menus, int item, const std::string &what)
    {
        SleepMs(600);
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[item], what, 15000));
    }
};

// A resize (here by xdotool, as a user's drag of the border) refits the
// picture: the largest whole zoom that fits, centred on black, with the
// halves of an odd margin rounded down. Drawn away from the window's
// corner llvmpipe rounds a few pixels the other way (see the desktop
// shell's full-screen test), hence the tolerance of 2 there.
TEST_F(PortableWindow, ResizeRefitsThePictureCentredOnBlack)
{
    Image plain = RestingFrame(1), zoomed = RestingFrame(2);
    ASSERT_NO_FATAL_FAILURE(LaunchPortable());
    WindowFacts facts = WaitForSize(kScreenWidth, kScreenHeight, 15000);
    ASSERT_EQ(facts.width, kScreenWidth);
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(plain, 0, 0, "the window at start"));

    ASSERT_NO_FATAL_FAILURE(Resize(600, 700));
    facts = WaitForSize(600, 700);
    ASSERT_EQ(facts.width, 600);
    ASSERT_EQ(facts.height, 700);
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(zoomed, 60, 30, "600 x 700: zoom 2", 2));
    EXPECT_TRUE(BlackAround(Shot(), 60, 30, 60 + 480, 30 + 640)) << "not black around";

    ASSERT_NO_FATAL_FAILURE(Resize(251, 331));
    facts = WaitForSize(251, 331);
    ASSERT_EQ(facts.width, 251);
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(plain, 5, 5, "251 x 331: zoom 1", 2));
    EXPECT_TRUE(BlackAround(Shot(), 5, 5, 5 + kScreenWidth, 5 + kScreenHeight)) << "not black around";
}

// --fullscreen opens borderless over the monitor, the picture at the zoom
// that fits (2 on 1024 x 768, at 272, 64); F11 brings back the window at
// the place and size it had, and F11 again covers the monitor once more.
// F11 never reaches the scene, and Escape still ends with status 1.
TEST_F(PortableWindow, FullScreenFromTheCommandLineAndF11)
{
    Image plain = RestingFrame(1), zoomed = RestingFrame(2);
    ASSERT_NO_FATAL_FAILURE(LaunchPortable({"--fullscreen"}));
    WindowFacts facts = WaitForSize(1024, 768, 15000);
    ASSERT_EQ(facts.width, 1024);
    ASSERT_EQ(facts.height, 768);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(zoomed, 272, 64, "full screen", 2));
    EXPECT_TRUE(BlackAround(Shot(), 272, 64, 272 + 480, 64 + 640)) << "not black around";

    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    facts = WaitForSize(kScreenWidth, kScreenHeight);
    ASSERT_EQ(facts.width, kScreenWidth);
    ASSERT_EQ(facts.height, kScreenHeight);
    // The client area just inside the frame at the screen's corner.
    EXPECT_TRUE(facts.x > 0 && facts.x <= 10 && facts.y > 0 && facts.y <= 40)
        << "client area at " << facts.x << "," << facts.y << ", not where the window opened";
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(plain, 0, 0, "the window after F11"));

    ASSERT_TRUE(x_->SendKeys(window_, route_, {"F11"}));
    facts = WaitForSize(1024, 768);
    ASSERT_EQ(facts.width, 1024);
    ASSERT_NO_FATAL_FAILURE(WaitForPicture(zoomed, 272, 64, "full screen again", 2));

    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"}));
    EXPECT_EQ(WaitForExit(30000), 1);
}

// A press and release on an icon selects its item; a wheel notch steps one
// item (towards the user: the next), and so does a swipe (upwards: the next).
TEST_F(PortableWindow, ClicksOnTheIconsSelectTheWheelAndASwipeStep)
{
    std::vector<Image> menus = MenusAtRest();
    ASSERT_EQ(menus.size(), 7u);
    ASSERT_NO_FATAL_FAILURE(LaunchPortable());
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[4], "at start"));
    ASSERT_TRUE(x_->Click(window_, kPlaceX[1], kPlaceY[1], {1}));  // item 2
    ASSERT_NO_FATAL_FAILURE(ExpectRestOn(menus, 2, "a click on place 1"));
    ASSERT_TRUE(x_->Click(window_, kPlaceX[4], kPlaceY[4], {1}));  // item 3
    ASSERT_NO_FATAL_FAILURE(ExpectRestOn(menus, 3, "a click on place 4"));
    ASSERT_TRUE(x_->Click(window_, 150, 200, {1}));  // the model's window: nothing
    ASSERT_NO_FATAL_FAILURE(ExpectRestOn(menus, 3, "a click off the icons"));
    ASSERT_TRUE(x_->Click(window_, 150, 200, {5}));
    ASSERT_NO_FATAL_FAILURE(ExpectRestOn(menus, 4, "a notch down"));
    ASSERT_TRUE(x_->Click(window_, 150, 200, {4}));
    ASSERT_NO_FATAL_FAILURE(ExpectRestOn(menus, 3, "a notch up"));
    // A drag upwards over the backdrop is a swipe: the next item.
    std::string w = std::to_string(window_);
    ASSERT_EQ(RunChild({"xdotool", "mousemove", "--window", w, "150", "250", "mousedown", "1", "mousemove",
                        "--window", w, "150", "200", "mousemove", "--window", w, "150", "150", "mouseup",
                        "1"},
                       x_->DesktopEnv(), "", dir_ + "/xdotool.log", 10000),
              0);
    ASSERT_NO_FATAL_FAILURE(ExpectRestOn(menus, 4, "a swipe up"));
    // The close box's request ends it as Escape does.
    ASSERT_TRUE(x_->SendCloseRequest(window_)) << "the window is gone before the request";
    EXPECT_EQ(WaitForExit(30000), 1);
}

// Keys as the Windows program takes them: virtual-key codes to the scene,
// the keypad's digit a code of its own that does nothing, keys with Alt
// held to the system.
TEST_F(PortableWindow, KeysReachTheScene)
{
    ASSERT_NO_FATAL_FAILURE(LaunchPortable());
    PlayScript({{"Right", "Right"}, {"KP_1", "KP1"}, {"alt+Left", ""}, {"1", "1"}});
}

// At 200 % (LogPixels 192, what Wine's DPI setting writes) the program,
// per-monitor DPI aware, opens at zoom 2 with the recorder's zoom-2 picture
// instead of being stretched by the system.
class PortableWindowAt192Dpi : public PortableWindow {
protected:
    void TearDown() override
    {
        // The prefix is shared: the next case must find 96 dpi again.
        int status = RunWine({"wine", "reg", "delete", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                              "/f"},
                             dir_ + "/reg-delete.log", dir_ + "/reg-delete.log");
        EXPECT_EQ(status, 0) << "LogPixels left at 192 in the shared prefix";
        PortableWindow::TearDown();
    }
};

TEST_F(PortableWindowAt192Dpi, OpensAtZoomTwo)
{
    ASSERT_EQ(RunWine({"wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                       "REG_DWORD", "/d", "192", "/f"},
                      dir_ + "/reg-add.log", dir_ + "/reg-add.log"),
              0);
    Image zoomed = RestingFrame(2);
    ASSERT_NO_FATAL_FAILURE(LaunchPortable());
    WindowFacts facts = WaitForSize(480, 640, 15000);
    ASSERT_EQ(facts.width, 480);
    ASSERT_EQ(facts.height, 640);
    WaitForPicture(zoomed, 0, 0, "zoom 2 at 192 dpi");
}

// Minimised, the program draws nothing: its loop waits for a message, so
// it uses next to no CPU, where drawing at rest costs tens of times more;
// restored, the picture and the keys come back. Minimising takes a window
// manager (openbox, which the fixture starts).
class PortableWindowUnderOpenbox : public PortableWindow {
protected:
    PortableWindowUnderOpenbox() { windowManager_ = true; }

    // CPU time the program used over ms of wall time, in ms.
    double CpuMsOver(int ms)
    {
        long long before = ProcessCpuNs(program_.pid);
        SleepMs(ms);
        long long after = ProcessCpuNs(program_.pid);
        return before < 0 || after < 0 ? -1 : (after - before) / 1e6;
    }
    bool Xdotool(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunChild(argv, x_->DesktopEnv(), "", dir_ + "/xdotool.log", 10000) == 0;
    }
};

TEST_F(PortableWindowUnderOpenbox, MinimisedItDrawsNothing)
{
    std::vector<Image> menus = MenusAtRest();
    ASSERT_EQ(menus.size(), 7u);
    ASSERT_NO_FATAL_FAILURE(LaunchPortable());
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[4], "at start"));
    double shown = CpuMsOver(2000);
    ASSERT_TRUE(Xdotool({"windowminimize", "--sync", std::to_string(window_)}));
    SleepMs(300);  // the last frames in flight
    double minimised = CpuMsOver(3000);
    printf("CPU per second: shown at rest %.1f ms, minimised %.1f ms\n", shown / 2, minimised / 3);
    EXPECT_LE(minimised, 30) << "minimised it still works";
    EXPECT_GT(shown, 10 * std::max(minimised, 3.0)) << "no difference to measure";
    ASSERT_TRUE(Xdotool({"windowactivate", "--sync", std::to_string(window_)}));
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[4], "restored"));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Right"}));
    WaitForMenu(menus[5], "a key after the restore");
}

// The window class carries the application icon, which Wine hands the X
// window as _NET_WM_ICON: each size it gives is the generator's icon of
// that size, pixel for pixel.
TEST_F(PortableWindow, ItsWindowShowsTheApplicationIcon)
{
    ASSERT_NO_FATAL_FAILURE(LaunchPortable());
    std::vector<unsigned long> icon = WaitForWindowIcon(x_->Connection(), window_, 10000);
    ASSERT_FALSE(icon.empty()) << "no _NET_WM_ICON on the window within 10 s";
    int sizes = 0;
    for (size_t at = 0; at + 2 <= icon.size(); sizes++) {
        int width = int(icon[at]), height = int(icon[at + 1]);
        ASSERT_EQ(width, height);
        ASSERT_LE(at + 2 + size_t(width) * height, icon.size()) << "a truncated icon";
        const AppIconImage *image = nullptr;
        for (const AppIconImage &candidate : kAppIconImages)
            if (candidate.size == width)
                image = &candidate;
        ASSERT_NE(image, nullptr) << "an icon of " << width << " pixels, which the generator never drew";
        int differ = 0;
        for (int i = 0; i < width * height; i++) {
            const unsigned char *p = &image->rgba[4 * size_t(i)];
            unsigned long argb = (unsigned long)p[3] << 24 | p[0] << 16 | p[1] << 8 | p[2];
            differ += (icon[at + 2 + i] & 0xffffffffUL) != argb;
        }
        EXPECT_EQ(differ, 0) << "pixels of the " << width << " icon differ from the generator's";
        at += 2 + size_t(width) * height;
    }
    EXPECT_GE(sizes, 1);
}

// The command line as a console program's: its words on the standard
// output and error it was given, and the portable shells' statuses.
struct CommandCase {
    const char *name;
    std::vector<std::string> args;
    bool outFull;     // standard output on a full disk
    int status;
    const char *out;  // at the start of standard output
    const char *err;  // the one line on standard error, "" for none
};
void PrintTo(const CommandCase &c, std::ostream *out) { *out << c.name; }

const CommandCase kCommands[] = {
    {"Help", {"--help"}, false, 0, "Usage: menu3d-window [options]\n", ""},
    {"Version", {"--version"}, false, 0, "menu3d-window " MENU3D_VERSION "\n", ""},
    {"UnknownOption", {"--bogus"}, false, 2, "", "menu3d-window: unknown option '--bogus' (try --help)"},
    {"ZoomTooLarge", {"--zoom", "9"}, false, 2, "",
     "menu3d-window: --zoom takes a whole number from 1 to 8, not '9'"},
    {"HelpOnAFullDisk", {"--help"}, true, 4, "",
     "menu3d-window: cannot write the usage to standard output: No space left on device"},
};

class PortableCommandLine : public PortableWindow, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PortableCommandLine, EndsWithItsStatus)
{
    const CommandCase &c = GetParam();
    std::vector<std::string> argv = {"wine", MENU3D_WIN_WINDOW_EXE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string out = c.outFull ? "/dev/full" : dir_ + "/out.txt";
    int status = RunWine(argv, out, dir_ + "/err.txt");
    std::string err = ReadFile(dir_ + "/err.txt");
    EXPECT_EQ(status, c.status) << "stderr: " << err;
    if (!c.outFull) {
        // Windows' C library writes text with CRLF line ends.
        std::string text = ReadFile(out);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        EXPECT_EQ(text.rfind(c.out, 0), 0u) << "stdout: " << text;
    }
    if (*c.err) {
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << "stderr: " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "stderr: " << err;
    } else {
        EXPECT_EQ(err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PortableCommandLine, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
