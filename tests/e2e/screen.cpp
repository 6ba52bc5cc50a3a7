#include "screen.h"

#include <stdlib.h>

#include "record.h"

const char *const kTitle = "New MOXU *PLOV*";
const Box kIconColumn = {7, 0, 69, 320, "icon column"};
const Box kTitleStrip = {104, 288, 240, 312, "title strip"};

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
    if (shot.width != 240 || shot.height != 320)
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
    return shot.width == 240 && shot.height == 320 && LitOutsideBand(shot) > 1000;
}

int Mismatches(const Image &a, const Image &b, const Box &box)
{
    if (a.width != 240 || a.height != 320 || b.width != 240 || b.height != 320)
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

std::vector<Image> ExpectedMenus(const std::vector<ScriptKey> &keys)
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
                             "--frames", frames});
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
    x_.reset(new XServer(dir_));
    ASSERT_TRUE(x_->Ok()) << x_->Error();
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
    std::vector<std::string> all = {x_->Env(), "WAYLAND_DISPLAY="};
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

int ScreenTest::WaitForExit(int timeoutMs)
{
    int status = -1;
    if (!WaitChild(&program_, timeoutMs, &status))
        ADD_FAILURE() << "still running " << timeoutMs / 1000 << " s later";
    return status;
}
