// The Debian package, checked as a distribution would and then used without
// installing it on this machine: lintian, its file list, apt's resolution
// of its dependencies, and its programs run from an unpacked copy.
#include <png.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "package_files.h"
#include "screen.h"
#include "window_property.h"

namespace {

void RequireDeb()
{
    ASSERT_EQ(access(DebPath().c_str(), R_OK), 0)
        << "no package at " << DebPath() << "; its setup test (package.deb) builds it";
}

// Warnings too: the package has none, so a new one is a change to look at.
TEST(DebPackage, LintianFindsNoErrorsOrWarnings)
{
    ASSERT_NO_FATAL_FAILURE(RequireDeb());
    Output o = RunOutput({"lintian", "--fail-on", "error,warning", DebPath()}, {}, 240000);
    EXPECT_EQ(o.status, 0) << o.text;
    for (const std::string &line : Lines(o.text)) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }
}

// Either of Debian's GLFW builds serves: the X11 one or the Wayland one,
// which conflict; the rest as dpkg-shlibdeps finds it, libc among it.
TEST(DebPackage, DependsOnEitherGlfwBuild)
{
    ASSERT_NO_FATAL_FAILURE(RequireDeb());
    Output o = RunOutput({"dpkg-deb", "-f", DebPath(), "Depends"});
    ASSERT_EQ(o.status, 0) << o.text;
    EXPECT_NE(o.text.find("libglfw3 (>= 3.3) | libglfw3-wayland (>= 3.3)"), std::string::npos)
        << o.text;
    EXPECT_EQ(o.text.find("libglfw3 (>= 3.3.8)"), std::string::npos) << "GLFW named twice: " << o.text;
    EXPECT_NE(o.text.find("libc6 (>="), std::string::npos) << o.text;
}

TEST(DebPackage, HoldsTheInstallUnderUsrOwnedByRoot)
{
    ASSERT_NO_FATAL_FAILURE(RequireDeb());
    Output o = RunOutput({"dpkg-deb", "-c", DebPath()});
    ASSERT_EQ(o.status, 0) << o.text;
    // "-rwxr-xr-x root/root 1234 2026-12-24 07:00 ./usr/bin/menu3d",
    // links with " -> target" after the path.
    std::map<std::string, std::string> listed;
    for (const std::string &line : Lines(o.text)) {
        std::istringstream in(line);
        std::string mode, owner, size, date, time, path, arrow, target;
        if (!(in >> mode >> owner >> size >> date >> time >> path))
            continue;
        EXPECT_EQ(owner, "root/root") << line;
        if (mode[0] == 'd')
            continue;
        if (in >> arrow >> target) {
            EXPECT_EQ(arrow, "->") << line;
        }
        listed[path.substr(path.rfind("./", 0) == 0 ? 2 : 0)] = target;
    }
    std::map<std::string, std::string> expected;
    for (const auto &f : ExpectedInstall())
        expected["usr/" + f.first] = f.second;
    EXPECT_EQ(listed, expected);
}

// dpkg's package state (the file apt reads it from) with menu3d's entry
// left out, written to path.
void WriteStateWithoutMenu3d(const std::string &path)
{
    Output where = RunOutput({"apt-config", "shell", "STATUS", "Dir::State::status/f"});
    ASSERT_EQ(where.status, 0) << where.text;
    // STATUS='/var/lib/dpkg/status'
    size_t open = where.text.find('\''), close = where.text.rfind('\'');
    ASSERT_TRUE(open != std::string::npos && close > open) << where.text;
    std::ifstream in(where.text.substr(open + 1, close - open - 1));
    std::stringstream state;
    state << in.rdbuf();
    ASSERT_TRUE(in.good() || in.eof()) << where.text;
    std::ofstream out(path);
    std::string text = state.str();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\n\n", start);
        end = end == std::string::npos ? text.size() : end + 2;
        std::string entry = text.substr(start, end - start);
        if (entry.rfind("Package: menu3d\n", 0) != 0)
            out << entry;
        start = end;
    }
    out.close();
    ASSERT_TRUE(out) << path;
}

// apt resolves what dpkg-shlibdeps wrote against this machine's archive
// and installed packages, changing nothing. It reads a package state
// without menu3d, so that it resolves the package whether or not this
// machine has it installed (as the README's install line leaves it);
// with it installed apt would only answer that it is the newest version.
TEST(DebPackage, AptResolvesEveryDependency)
{
    ASSERT_NO_FATAL_FAILURE(RequireDeb());
    std::string state = std::string(MENU3D_PACKAGE_DIR) + "/apt-state-without-menu3d";
    ASSERT_NO_FATAL_FAILURE(WriteStateWithoutMenu3d(state));
    Output o = RunOutput({"apt-get", "install", "--simulate", "--no-install-recommends", "-q",
                          "-o", "Dir::State::status=" + state, DebPath()},
                         {"LANG=C"}, 120000);
    EXPECT_EQ(o.status, 0) << o.text;
    EXPECT_NE(o.text.find("Inst menu3d (" MENU3D_VERSION), std::string::npos) << o.text;
}

// Straight RGBA rows of a PNG file; empty on failure.
std::vector<unsigned char> ReadRgba(const std::string &path, int *size)
{
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return {};
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, NULL, pixels.data(), 0, NULL))
        return {};
    *size = int(png.width);
    return pixels;
}

class UnpackedDeb : public ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RequireDeb());
        ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
        root_ = dir_ + "/root";
        Output o = RunOutput({"dpkg-deb", "-x", DebPath(), root_});
        ASSERT_EQ(o.status, 0) << o.text;
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        if (!HasFailure())
            std::filesystem::remove_all(root_);
    }

    std::string root_;
};

TEST_F(UnpackedDeb, PrintsItsVersion)
{
    Output o = RunOutput({root_ + "/usr/bin/menu3d", "--version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.text, "menu3d " MENU3D_VERSION "\n");
}

TEST_F(UnpackedDeb, OpensItsWindowWithTheInstalledIconAndTheEntrysClass)
{
    ASSERT_NO_FATAL_FAILURE(Launch({root_ + "/usr/bin/menu3d"}));
    WindowFacts facts;
    ASSERT_TRUE(x_->ReadFacts(window_, &facts));
    std::string entry = ReadFile(root_ + "/usr/share/applications/" MENU3D_APP_ID ".desktop");
    EXPECT_NE(entry.find("\nStartupWMClass=" + facts.className + "\n"), std::string::npos)
        << "the window's class is " << facts.className << "; the entry:\n" << entry;

    std::vector<unsigned long> icon = WaitForWindowIcon(x_->Connection(), window_, 10000);
    ASSERT_FALSE(icon.empty()) << "no _NET_WM_ICON on the window within 10 s";

    std::vector<int> sizes;
    for (size_t at = 0; at + 2 <= icon.size();) {
        int width = int(icon[at]), height = int(icon[at + 1]);
        ASSERT_EQ(width, height);
        ASSERT_LE(at + 2 + size_t(width) * height, icon.size()) << "a truncated icon";
        sizes.push_back(width);
        // Each size is the installed theme icon of that size, pixel for pixel.
        std::string s = std::to_string(width);
        int pngSize = 0;
        std::vector<unsigned char> png = ReadRgba(
            root_ + "/usr/share/icons/hicolor/" + s + "x" + s + "/apps/" MENU3D_APP_ID ".png", &pngSize);
        ASSERT_EQ(pngSize, width) << "no installed icon of " << s << " pixels";
        int differ = 0;
        for (int i = 0; i < width * height; i++) {
            const unsigned char *p = &png[4 * size_t(i)];
            unsigned long argb = (unsigned long)p[3] << 24 | p[0] << 16 | p[1] << 8 | p[2];
            differ += (icon[at + 2 + i] & 0xffffffffUL) != argb;
        }
        EXPECT_EQ(differ, 0) << "pixels of the " << s << " icon differ from the installed one";
        at += 2 + size_t(width) * height;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

}  // namespace
