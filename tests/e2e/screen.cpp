#include "screen.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "record.h"
#include "window_names.h"

const char *const kTitle = MENU3D_WINDOW_TITLE;
const Box kIconColumn = {7, 0, 69, kScreenHeight, "icon column"};
const Box kTitleStrip = {104, 288, kScreenWidth, 312, "title strip"};
const Box kModelWindow = {72, 6, 237, 201, "model window"};

namespace {

const int kBandTop = 83, kBandBottom = 237;  // the logo's rows, inclusive

bool Lit(const Rgb &p)
{
    return p.r > 8 || p.g > 8 || p.b > 8;
}

// Red ink as the splash shows it, unveiled or under a pass or two of veil.
bool RedInk(const Rgb &p)
{
    return p.r >= 128 && p.g <= 64 && p.b <= 64;
}

int LitOutsideBand(const Image &shot)
{
    return CountPixels(shot, 0, 0, shot.width, kBandTop, Lit) +
           CountPixels(shot, 0, kBandBottom + 1, shot.width, shot.height, Lit);
}

std::string TestDirTag()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string(info->test_suite_name()) + "." + info->name();
    for (char &c : tag)
        if (c == '/')
            c = '-';
    return tag;
}

}  // namespace

std::string SplashFault(const Image &shot)
{
    if (shot.width != kScreenWidth || shot.height != kScreenHeight)
        return "the picture is " + std::to_string(shot.width) + " x " +
               std::to_string(shot.height);
    int lit = LitOutsideBand(shot);
    if (lit > 0)
        return std::to_string(lit) + " pixels lit outside the logo band";
    int red = CountPixels(shot, 0, kBandTop, shot.width, kBandBottom + 1, RedInk);
    if (red < 200)
        return "only " + std::to_string(red) + " pixels of red ink in the logo band";
    return "";
}

bool ShowsMenu(const Image &shot)
{
    return shot.width == kScreenWidth && shot.height == kScreenHeight && LitOutsideBand(shot) > 1000;
}

int Mismatches(const Image &a, const Image &b, const Box &box)
{
    if (a.width != kScreenWidth || a.height != kScreenHeight || b.width != kScreenWidth || b.height != kScreenHeight)
        return (box.x1 - box.x0) * (box.y1 - box.y0);
    int n = 0;
    for (int y = box.y0; y < box.y1; y++)
        for (int x = box.x0; x < box.x1; x++) {
            Rgb p = a.At(x, y), q = b.At(x, y);
            n += abs(p.r - q.r) > 8 || abs(p.g - q.g) > 8 || abs(p.b - q.b) > 8;
        }
    return n;
}

bool BoxMatches(const Image &shot, const Image &expected, const Box &box)
{
    // The window and the recorder render alike on the same Mesa; the margin
    // only absorbs a rasteriser's rounding on an edge, never a moved icon
    // (a scroll frame moves the column by about 5 pixels).
    int area = (box.x1 - box.x0) * (box.y1 - box.y0);
    return Mismatches(shot, expected, box) * 200 <= area;
}

bool MenuMatches(const Image &shot, const Image &expected)
{
    return BoxMatches(shot, expected, kIconColumn) && BoxMatches(shot, expected, kTitleStrip);
}

// Pixels outside the model window, at the zoom of the expected picture,
// where the shot read at (left, top) differs from it by more than
// tolerance in a channel; the whole picture's count if the shot is too
// small to hold it.
int DiffOutsideModel(const Image &shot, int left, int top, const Image &expected, int tolerance)
{
    if (shot.width < left + expected.width || shot.height < top + expected.height)
        return expected.width * expected.height;
    int zoom = expected.width / kScreenWidth;
    int n = 0;
    for (int y = 0; y < expected.height; y++)
        for (int x = 0; x < expected.width; x++) {
            if (x >= kModelWindow.x0 * zoom && x < kModelWindow.x1 * zoom &&
                y >= kModelWindow.y0 * zoom && y < kModelWindow.y1 * zoom)
                continue;
            const unsigned char *p = &shot.rgb[((size_t)(top + y) * shot.width + left + x) * 3];
            const unsigned char *q = &expected.rgb[((size_t)y * expected.width + x) * 3];
            n += abs(p[0] - q[0]) > tolerance || abs(p[1] - q[1]) > tolerance ||
                 abs(p[2] - q[2]) > tolerance;
        }
    return n;
}

// Whether every pixel of the shot outside [x0, x1) x [y0, y1) is black.
bool BlackAround(const Image &shot, int x0, int y0, int x1, int y1)
{
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            if (x >= x0 && x < x1 && y >= y0 && y < y1)
                continue;
            Rgb p = shot.At(x, y);
            if (p.r || p.g || p.b)
                return false;
        }
    return true;
}

// The recorder's menu at rest on item 4 at a zoom.
Image RestingFrame(int zoom)
{
    Recording rec = Record({"--zoom", std::to_string(zoom), "--passes", "300", "--frames", "300"},
                           "view-expected");
    EXPECT_EQ(rec.status, 0) << rec.stderrText;
    Image frame = rec.Frame(300);
    EXPECT_EQ(frame.width, kScreenWidth * zoom) << "no frame at zoom " << zoom << " in " << rec.dir;
    return frame;
}

std::vector<Image> ExpectedMenus(const std::vector<ScriptKey> &keys, int zoom)
{
    // The menu is at rest from pass 226 on; a key every 100 passes leaves
    // time for the longest jump (31 frames) to end before the next one.
    std::vector<std::string> args;
    std::string frames = "249";
    for (size_t i = 0; i < keys.size(); i++) {
        int pass = 250 + 100 * (int)i;
        if (*keys[i].recorder)
            args.insert(args.end(), {"--key", std::to_string(pass) + ":" + keys[i].recorder});
        frames += "," + std::to_string(pass + 99);
    }
    args.insert(args.end(), {"--passes", std::to_string(250 + 100 * (int)keys.size()),
                             "--frames", frames, "--zoom", std::to_string(zoom)});
    Recording rec = Record(args, "e2e-expected");
    EXPECT_EQ(rec.status, 0) << "the recorder failed: " << rec.stderrText;
    std::vector<Image> out;
    for (size_t i = 0; i <= keys.size(); i++) {
        out.push_back(rec.Frame(249 + 100 * (int)i));
        if (out.back().Empty()) {
            ADD_FAILURE() << "the recorder wrote no frame " << 249 + 100 * i << " in " << rec.dir;
            return {};
        }
    }
    return out;
}

void ScreenTest::SetUp()
{
    dir_ = MakeTempDir(TestDirTag());
    ASSERT_FALSE(dir_.empty()) << "no temp directory under " << MENU3D_TEST_TMP;
    x_.reset(new XServer(dir_, screenWidth_, screenHeight_, backend_, xvfbArgs_));
    ASSERT_TRUE(x_->Ok()) << x_->Error();
    if (windowManager_) {
        wm_.reset(new WindowManager(x_.get(), dir_, managerName_));
        ASSERT_TRUE(wm_->Ok()) << wm_->Error();
    }
}

void ScreenTest::TearDown()
{
    SaveFailurePicture();
    StopProgram();
    StopServer();
}

void ScreenTest::SaveFailurePicture()
{
    if (HasFailure()) {
        // What the failed check saw, else what is there now.
        Image shot = last_;
        if (shot.Empty() && x_ && x_->Ok() && window_ && x_->WindowExists(window_))
            shot = x_->Capture(window_);
        if (!shot.Empty() && SavePng(dir_ + "/failure.png", shot))
            printf("what the screen showed: %s/failure.png\n", dir_.c_str());
        printf("logs of this test: %s\n", dir_.c_str());
    }
}

void ScreenTest::Launch(const std::vector<std::string> &argv, const std::vector<std::string> &env)
{
    std::vector<std::string> all = x_->DesktopEnv();
    // Pictures above zoom 1 stay at their own zoom unless a test asks for
    // the pace rule: on a loaded machine it could choose zoom 1 enlarged.
    if (std::none_of(env.begin(), env.end(),
                     [](const std::string &e) { return e.rfind("MENU3D_PACE=", 0) == 0; }))
        all.push_back("MENU3D_PACE=sharp");
    all.insert(all.end(), env.begin(), env.end());
    ASSERT_TRUE(StartChild(argv, all, dir_ + "/stdout.txt", dir_ + "/stderr.txt", &program_))
        << "could not start " << argv[0];
    window_ = x_->FindWindow(kTitle, 30000);
    ASSERT_NE(window_, 0UL) << "no window titled \"" << kTitle << "\" within 30 s; stderr: "
                            << ReadFile(dir_ + "/stderr.txt");
}

Image ScreenTest::Shot()
{
    Image shot = x_->Capture(window_);
    if (!shot.Empty())
        last_ = shot;
    return shot;
}

void ScreenTest::WaitForSplash(int timeoutMs)
{
    const long long deadline = MonotonicMs() + timeoutMs;
    std::string fault = "no picture";
    while (MonotonicMs() < deadline) {
        Image shot = Shot();
        fault = SplashFault(shot);
        if (fault.empty())
            return;
        if (ShowsMenu(shot)) {
            FAIL() << "the menu came without a splash picture before it: " << fault;
        }
        SleepMs(20);
    }
    FAIL() << "no splash picture within " << timeoutMs / 1000 << " s: " << fault;
}

void ScreenTest::WaitForMenu(const Image &expected, const std::string &what, int timeoutMs)
{
    const long long deadline = MonotonicMs() + timeoutMs;
    while (MonotonicMs() < deadline) {
        if (MenuMatches(Shot(), expected))
            return;
        SleepMs(50);
    }
    FAIL() << "the menu did not come to rest as " << what << " within " << timeoutMs / 1000
           << " s: " << Mismatches(last_, expected, kIconColumn) << " pixels of the "
           << kIconColumn.name << " and " << Mismatches(last_, expected, kTitleStrip)
           << " of the " << kTitleStrip.name << " differ from the recorder's frame";
}

void ScreenTest::PlayScript(const std::vector<ScriptKey> &keys)
{
    std::vector<Image> expected = ExpectedMenus(keys);
    ASSERT_EQ(expected.size(), keys.size() + 1);
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(expected[0], "at start"));
    for (size_t i = 0; i < keys.size(); i++) {
        const ScriptKey &key = keys[i];
        SCOPED_TRACE(std::string("key ") + std::to_string(i + 1) + ", " + key.xdotool);
        bool acts = *key.recorder && !MenuMatches(expected[i], expected[i + 1]);
        Image before = Shot();
        ASSERT_TRUE(x_->SendKeys(window_, route_, {key.xdotool})) << "xdotool failed";
        // Time for a key taken wrongly to start a scroll, so that a key
        // that must do nothing is seen to do nothing.
        SleepMs(600);
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(expected[i + 1], "the recorder draws it", 15000));
        EXPECT_EQ(MenuMatches(before, Shot()), !acts)
            << (acts ? "the picture did not change" : "the picture changed");
    }
}

void ScreenTest::WaitForPicture(const Image &expected, int left, int top, const std::string &what,
                                int tolerance, int timeoutMs)
{
    ASSERT_FALSE(expected.Empty());
    const long long deadline = MonotonicMs() + timeoutMs;
    int best = -1;
    while (MonotonicMs() < deadline) {
        int n = DiffOutsideModel(Shot(), left, top, expected, tolerance);
        if (n == 0)
            return;
        best = best < 0 ? n : std::min(best, n);
        SleepMs(50);
    }
    FAIL() << what << ": never the recorder's picture outside the model window at (" << left
           << ", " << top << "); at best " << best << " pixels differed";
}

WindowFacts ScreenTest::WaitForSize(int width, int height, int timeoutMs)
{
    WindowFacts facts;
    const long long deadline = MonotonicMs() + timeoutMs;
    while (MonotonicMs() < deadline) {
        if (x_->ReadFacts(window_, &facts) && facts.width == width && facts.height == height)
            break;
        SleepMs(50);
    }
    return facts;
}

WindowFacts ScreenTest::WaitForSizeAndPlace(const WindowFacts &was, int timeoutMs)
{
    WindowFacts facts = WaitForSize(was.width, was.height, timeoutMs);
    const long long deadline = MonotonicMs() + timeoutMs;
    while ((facts.x != was.x || facts.y != was.y) && MonotonicMs() < deadline) {
        SleepMs(50);
        x_->ReadFacts(window_, &facts);
    }
    return facts;
}

int ScreenTest::WaitForExit(int timeoutMs)
{
    int status = -1;
    if (!WaitChild(&program_, timeoutMs, &status))
        ADD_FAILURE() << "still running " << timeoutMs / 1000 << " s later";
    return status;
}

std::vector<Image> MenusAtRest(int zoom)
{
    // The same recorder draws the same frames: the first case of a run to
    // ask for a zoom's frames keeps them for the others, by the recorder
    // binary's size and time, under a lock (cases run in parallel). At
    // zoom 3 the recording costs some 25 s of CPU.
    struct stat recorder;
    if (stat(MENU3D_RECORD, &recorder) != 0)
        return {};
    std::string cache = std::string(MENU3D_TEST_TMP) + "/menus-at-rest-zoom" +
                        std::to_string(zoom) + "-" + std::to_string((long long)recorder.st_size) +
                        "-" + std::to_string((long long)recorder.st_mtim.tv_sec) + "." +
                        std::to_string((long long)recorder.st_mtim.tv_nsec);
    mkdir(MENU3D_TEST_TMP, 0755);
    int lock = open((cache + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    std::vector<Image> menus(7);
    bool cached = access((cache + "/complete").c_str(), F_OK) == 0;
    for (int item = 1; item <= 6 && cached; item++) {
        menus[item] = ReadPng(cache + "/item-" + std::to_string(item) + ".png");
        cached = !menus[item].Empty();
    }
    if (!cached) {
        // From item 4 the jumps to 1, 2, ... 6 rest on every item in turn.
        menus = ExpectedMenus(
            {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}}, zoom);
        if (menus.size() == 7) {
            menus[0] = Image();
            mkdir(cache.c_str(), 0755);
            bool saved = true;
            for (int item = 1; item <= 6; item++)
                saved = saved && SavePng(cache + "/item-" + std::to_string(item) + ".png", menus[item]);
            if (saved)
                close(open((cache + "/complete").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
    }
    if (lock >= 0)
        close(lock);
    return menus.size() == 7 ? menus : std::vector<Image>{};
}

namespace {

// A draw picks a kind of key first, so that the four arrows and the six
// digits that act come as often as the many keys that do nothing, and most
// keys meet a running scroll. No lock keys: a lock left on would outlive the
// storm, and the keys after it must mean what they say.
struct KeyKind {
    int weight;
    bool system;
    const char *names;  // separated by spaces
};
const KeyKind kKeyKinds[] = {
    {3, false, "Left Right Up Down"},
    {3, false, "1 2 3 4 5 6"},
    {1, false, "0 7 8 9"},
    {1, false, "KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9"},
    {1, false, "a b c d e f g h i j k l m n o p q r s t u v w x y z"},
    // F11 is the portable shell's full-screen toggle, with tests of its own.
    {1, false, "F1 F2 F3 F4 F5 F6 F7 F8 F9 F12"},
    {1, false,
     "space Return Tab BackSpace Home End Prior Next Insert Delete minus equal comma period "
     "slash semicolon apostrophe bracketleft bracketright backslash grave KP_Add KP_Subtract "
     "KP_Multiply KP_Divide KP_Decimal KP_Enter Shift_L Control_L Super_L Menu Pause "
     "shift+Left shift+5 ctrl+Right ctrl+3"},
    {1, true, "F10 Alt_L alt+Left alt+Right alt+2 alt+F4 alt+a"},
};

std::vector<std::string> Split(const char *names)
{
    std::vector<std::string> out;
    std::string word;
    for (const char *c = names;; c++) {
        if (*c == ' ' || *c == 0) {
            if (!word.empty())
                out.push_back(word);
            word.clear();
            if (*c == 0)
                return out;
        } else {
            word += *c;
        }
    }
}

}  // namespace

std::vector<std::string> StormKeys(std::mt19937 *rng, int count, bool systemKeys)
{
    std::vector<std::vector<std::string>> kinds;
    std::vector<int> weights;
    int total = 0;
    for (const KeyKind &kind : kKeyKinds) {
        if (kind.system && !systemKeys)
            continue;
        kinds.push_back(Split(kind.names));
        weights.push_back(kind.weight);
        total += kind.weight;
    }
    // Plain modulo rather than a standard distribution, whose results differ
    // between library versions: a seed names the same keys everywhere.
    std::vector<std::string> keys;
    for (int i = 0; i < count; i++) {
        int pick = (int)((*rng)() % (unsigned)total);
        size_t k = 0;
        while (pick >= weights[k])
            pick -= weights[k++];
        keys.push_back(kinds[k][(*rng)() % kinds[k].size()]);
    }
    return keys;
}

void ScreenTest::AssertRunning(const std::string &during)
{
    if (ChildRunning(program_))
        return;
    int status = -1;
    WaitChild(&program_, 5000, &status);
    FAIL() << "the program ended with status " << status << " during " << during;
}

int ScreenTest::WaitForRest(const std::vector<Image> &menus, int timeoutMs)
{
    // Held for a while, so that no key still on its way can start a scroll
    // after the item has been read.
    const int kStillMs = 500;
    const long long deadline = MonotonicMs() + timeoutMs;
    int item = 0;
    long long since = 0;
    while (MonotonicMs() < deadline) {
        Image shot = Shot();
        int now = 0;
        for (int k = 1; k <= 6 && !now; k++)
            now = MenuMatches(shot, menus[k]) ? k : 0;
        if (now != item) {
            item = now;
            since = MonotonicMs();
        } else if (item && MonotonicMs() - since >= kStillMs) {
            return item;
        }
        SleepMs(50);
    }
    std::string closest;
    for (int k = 1; k <= 6; k++)
        closest += "\n  item " + std::to_string(k) + ": " +
                   std::to_string(Mismatches(last_, menus[k], kIconColumn)) + " pixels of the " +
                   kIconColumn.name + ", " +
                   std::to_string(Mismatches(last_, menus[k], kTitleStrip)) + " of the " +
                   kTitleStrip.name;
    ADD_FAILURE() << "the menu did not rest on any item within " << timeoutMs / 1000
                  << " s; differences from the recorder's frames:" << closest;
    return 0;
}

void ScreenTest::StormThenEscape(const std::vector<std::string> &argv,
                                 const std::vector<std::string> &env, const StormPlan &plan,
                                 int exitTimeoutMs)
{
    // Recorded first: the splash lasts two seconds, the recording longer.
    std::vector<Image> menus = MenusAtRest();
    ASSERT_EQ(menus.size(), 7u);
    ASSERT_NO_FATAL_FAILURE(Launch(argv, env));
    ASSERT_NO_FATAL_FAILURE(WaitForSplash());

    std::mt19937 rng(plan.seed);
    int typed[2] = {0, 0};  // while the splash showed, in the menu
    // Far beyond what the storm takes, short enough that the whole case ends
    // within the test's time-out.
    const long long start = MonotonicMs(), deadline = start + 60000;
    auto burst = [&](int phase) {
        ASSERT_LT(MonotonicMs(), deadline) << "the storm still runs 60 s on";
        std::vector<std::string> keys = StormKeys(&rng, plan.burstKeys, systemKeys_);
        bool sent = x_->SendKeys(window_, route_, keys, 0);
        int before = typed[0] + typed[1];
        ASSERT_NO_FATAL_FAILURE(AssertRunning("keys " + std::to_string(before + 1) + " to " +
                                              std::to_string(before + plan.burstKeys) +
                                              " of the storm (seed " +
                                              std::to_string(plan.seed) + ")"));
        ASSERT_TRUE(sent) << "xdotool failed; see " << dir_ << "/xdotool.log";
        typed[phase] += (int)keys.size();
    };
    // A flood of queued messages holds off the Windows shell's frames, and
    // with them the end of the splash, so the splash gets a bounded share.
    bool inMenu = false;
    for (int b = 0; b < plan.splashBursts && !inMenu; b++) {
        ASSERT_NO_FATAL_FAILURE(burst(0));
        inMenu = ShowsMenu(Shot());
    }
    const Box screen = {0, 0, kScreenWidth, kScreenHeight, "screen"};
    Image seen = last_;
    long long changed = MonotonicMs();
    while (!inMenu) {
        ASSERT_LT(MonotonicMs(), deadline)
            << "no menu 60 s into the storm; the picture last changed "
            << (MonotonicMs() - changed) / 1000 << " s ago";
        SleepMs(50);
        Image shot = Shot();
        if (Mismatches(shot, seen, screen) > 0) {
            seen = shot;
            changed = MonotonicMs();
        }
        inMenu = ShowsMenu(shot);
    }
    for (int b = 0; b < plan.menuBursts; b++)
        ASSERT_NO_FATAL_FAILURE(burst(1));
    const long long took = MonotonicMs() - start;
    printf("storm %s: %d keys in %lld ms, %d while the splash showed and %d in the menu "
           "(seed %u)\n",
           plan.name, typed[0] + typed[1], took, typed[0], typed[1], plan.seed);
    RecordProperty("keys", typed[0] + typed[1]);

    // Still drawing and still taking keys: it rests on an item as the
    // recorder draws it and moves on to the next one.
    int item = WaitForRest(menus, 20000);
    ASSERT_NE(item, 0);
    int next = item % 6 + 1;
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Right"})) << "xdotool failed";
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(menus[next], "item " + std::to_string(next) +
                                                         " after Right from item " +
                                                         std::to_string(item),
                                        15000));
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"})) << "xdotool failed";
    EXPECT_EQ(WaitForExit(exitTimeoutMs), 1);
}

void ScreenTest::FaultThenExit(const std::vector<std::string> &argv,
                               const std::vector<std::string> &env, const FaultCase &c,
                               int exitTimeoutMs)
{
    std::vector<Image> menu;
    if (c.when == FaultMoment::Scroll) {
        menu = ExpectedMenus({});
        ASSERT_FALSE(menu.empty());
    }
    ASSERT_NO_FATAL_FAILURE(Launch(argv, env));
    if (c.when == FaultMoment::Splash) {
        ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    } else {
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(menu[0], "at start"));
        // From item 4 the jump to item 1 takes three steps, 28 frames; the
        // fault comes a few frames into it.
        ASSERT_TRUE(x_->SendKeys(window_, route_, {"1"})) << "xdotool failed";
        SleepMs(30);
    }
    if (c.burstKeys > 0) {
        std::mt19937 rng(1);
        bool sent = x_->SendKeys(window_, route_, StormKeys(&rng, c.burstKeys, systemKeys_), 0);
        ASSERT_NO_FATAL_FAILURE(AssertRunning("a burst of " + std::to_string(c.burstKeys) +
                                              " keys"));
        ASSERT_TRUE(sent) << "xdotool failed; see " << dir_ << "/xdotool.log";
    }

    const long long start = MonotonicMs();
    Child hold;
    if (c.fault == Fault::CloseRequest) {
        ASSERT_TRUE(x_->SendCloseRequest(window_)) << "the window is gone before the request";
    } else {
        // Held past the server's auto-repeat delay (660 ms), so that repeats
        // arrive while the program ends.
        ASSERT_TRUE(x_->StartHoldKey(window_, route_, "Escape", 1500, &hold)) << "no xdotool";
    }
    int status = WaitForExit(exitTimeoutMs);
    printf("%s: status %d, %lld ms after the fault began\n", c.name, status,
           MonotonicMs() - start);
    if (c.fault == Fault::EscapeHeld) {
        EXPECT_TRUE(x_->FinishHoldKey("Escape", &hold)) << "xdotool failed";
    }
    EXPECT_EQ(status, 1);
}
