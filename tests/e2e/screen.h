// What the end-to-end tests look for on a real screen, and the fixture
// that runs one program on a private X server for one test.
//
// Where things stand on the 240 x 320 client area:
//   the splash logo fills the middle band, rows 83 to 237, red ink on black,
//   and nothing else is drawn;
//   in the menu, the icon column lies in x 7..68 and the title strip in
//   x 104..240, y 288..311. Both are still at rest whatever the model does,
//   so the recorder's frame of the same key script is their exact oracle.
#ifndef MENU3D_E2E_SCREEN_H
#define MENU3D_E2E_SCREEN_H

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app.h"
#include "image.h"
#include "process.h"
#include "window_manager.h"
#include "xserver.h"

extern const char *const kTitle;

struct Box {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
    const char *name;
};
extern const Box kIconColumn, kTitleStrip;
// Every pixel that a model view can reach, with a margin: the panel's
// window. Outside it the picture depends on the scene's state alone, not
// on the spin angle.
extern const Box kModelWindow;

// Why the picture is not the splash ("" if it is): black outside the logo
// band and plenty of red ink inside it.
std::string SplashFault(const Image &shot);
// Whether anything is lit outside the logo band, which only the menu does.
bool ShowsMenu(const Image &shot);
// Pixels of the box whose channels differ by more than a small tolerance.
int Mismatches(const Image &a, const Image &b, const Box &box);
// Whether the box, or both the icon column and the title strip, match the
// expected frame.
bool BoxMatches(const Image &shot, const Image &expected, const Box &box);
bool MenuMatches(const Image &shot, const Image &expected);

// Pixels outside the model window, at the zoom of the expected picture,
// where the shot read at (left, top) differs from it by more than
// tolerance in a channel; the whole picture's count if the shot is too
// small to hold it.
int DiffOutsideModel(const Image &shot, int left, int top, const Image &expected, int tolerance);
// Whether every pixel of the shot outside [x0, x1) x [y0, y1) is black.
bool BlackAround(const Image &shot, int x0, int y0, int x1, int y1);
// The recorder's menu at rest on item 4 at a zoom.
Image RestingFrame(int zoom);

// One step of a key script: the key as xdotool names it, and as the
// recorder names it ("" for a key the shell must drop before the scene).
struct ScriptKey {
    const char *xdotool;
    const char *recorder;
};

struct KeyScript {
    const char *name;
    std::vector<ScriptKey> keys;
};
inline void PrintTo(const KeyScript &script, std::ostream *out) { *out << script.name; }

// The recorder's frames of the menu at rest: [0] before the first key,
// [i] after key i. Empty on failure (the calling test has failed then).
// At a zoom, the frames are zoom times the size.
std::vector<Image> ExpectedMenus(const std::vector<ScriptKey> &keys, int zoom = 1);

// The recorder's menu at rest on each item: [k] for item k (1 to 6), [0]
// empty. At rest the icon column and the title strip depend on the
// selection alone, so these tell any resting state apart.
std::vector<Image> MenusAtRest(int zoom = 1);

// Seeded random keys as xdotool names, never Escape; the same seed gives the
// same keys. systemKeys adds Alt combinations, Alt and F10, which a Windows
// window hands to its default window procedure.
std::vector<std::string> StormKeys(std::mt19937 *rng, int count, bool systemKeys);

// A key storm: bursts of random keys typed at full speed, one xdotool run
// each: up to splashBursts while the splash shows, then menuBursts once the
// menu shows.
struct StormPlan {
    const char *name;
    unsigned seed;
    int burstKeys;
    int splashBursts;
    int menuBursts;
};
inline void PrintTo(const StormPlan &plan, std::ostream *out) { *out << plan.name; }

// A window fault: a close request or a held Escape, in the splash or while a
// digit jump scrolls, after a burst of random keys if burstKeys > 0.
enum class FaultMoment { Splash, Scroll };
enum class Fault { CloseRequest, EscapeHeld };
struct FaultCase {
    const char *name;
    FaultMoment when;
    int burstKeys;
    Fault fault;
};
inline void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.name; }

// One program with one window on a private X server. Whatever the outcome,
// TearDown saves what the screen showed last when the test failed and stops
// the program's process group and the server by their ids.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;  // SaveFailurePicture, StopProgram, StopServer

    void SaveFailurePicture();
    void StopProgram() { KillChild(&program_); }
    void StopServer()
    {
        wm_.reset();
        x_.reset();
    }

    // Starts the program with DISPLAY set to the private server and waits,
    // bounded, for its window. Fatal failures name what went wrong.
    void Launch(const std::vector<std::string> &argv, const std::vector<std::string> &env = {});

    // Polls the screen until the splash shows; fails (and keeps the last
    // picture) if the menu comes first or the bound passes.
    void WaitForSplash(int timeoutMs = 30000);
    // Polls the screen until the icon column and title strip match.
    void WaitForMenu(const Image &expected, const std::string &what, int timeoutMs = 30000);
    // Sends the keys one by one; after each, the icon column and the title
    // strip must come to rest as the recorder draws them for the same keys.
    void PlayScript(const std::vector<ScriptKey> &keys);
    // Waits, bounded, for the program to end and returns its exit status.
    int WaitForExit(int timeoutMs);

    // Polls the screen until the picture at (left, top) of the window
    // equals the recorder's outside the model window; fails with the best
    // count seen.
    void WaitForPicture(const Image &expected, int left, int top, const std::string &what,
                        int tolerance = 0, int timeoutMs = 30000);
    // Polls until the window has the size (window managers answer later);
    // returns what it last read.
    WindowFacts WaitForSize(int width, int height, int timeoutMs = 10000);
    // Polls until the window has the size and then the place of was (a
    // manager may place a window a moment after it sizes it).
    WindowFacts WaitForSizeAndPlace(const WindowFacts &was, int timeoutMs = 10000);

    // Fails, with the exit status, if the program has ended.
    void AssertRunning(const std::string &during);
    // Polls until the menu rests on one item for half a second and returns
    // it (1 to 6), or fails and returns 0.
    int WaitForRest(const std::vector<Image> &menus, int timeoutMs);
    // Launches the program and storms it from the splash on; it must live
    // through every burst, then rest on an item, take one more key and end
    // with status 1 on Escape within exitTimeoutMs.
    void StormThenEscape(const std::vector<std::string> &argv,
                         const std::vector<std::string> &env, const StormPlan &plan,
                         int exitTimeoutMs);
    // Launches the program and brings on the fault; it must end with
    // status 1 within exitTimeoutMs.
    void FaultThenExit(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                       const FaultCase &c, int exitTimeoutMs);

    Image Shot();  // a capture, also kept for the failure picture

    std::string dir_;
    // The private server's screen and kind, set before SetUp.
    int screenWidth_ = 640, screenHeight_ = 480;
    XBackend backend_ = XBackend::Xvfb;
    std::vector<std::string> xvfbArgs_;  // more of Xvfb's options
    // Whether SetUp starts a window manager on the server, and which.
    bool windowManager_ = false;
    std::string managerName_ = "openbox";
    std::unique_ptr<XServer> x_;
    std::unique_ptr<WindowManager> wm_;
    Child program_;
    XWindowId window_ = 0;
    KeyRoute route_ = KeyRoute::Focus;
    bool systemKeys_ = true;  // whether storms may hold Alt or press F10
    Image last_;
};

#endif
