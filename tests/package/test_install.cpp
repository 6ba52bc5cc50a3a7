// `cmake --install` as a user or a packager runs it: the files it puts under
// the prefix, the programs running from there, the desktop files passing
// the validators distributions run, and the manual pages.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "app.h"
#include "image.h"
#include "package_files.h"
#include "window_names.h"

namespace {

class Install : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = MakeTempDir("install");
        ASSERT_FALSE(dir_.empty());
        ASSERT_NO_FATAL_FAILURE(InstallInto(dir_ + "/root", prefix_));
        under_ = dir_ + "/root" + prefix_;
    }

    // A failed case keeps its install to look at.
    void TearDown() override
    {
        if (!HasFailure())
            std::filesystem::remove_all(dir_);
    }

    std::string dir_;
    const std::string prefix_ = "/opt/menu3d-test";
    std::string under_;  // the prefix inside DESTDIR
};

TEST_F(Install, PutsExactlyTheProgramsAndTheirDesktopFilesUnderThePrefix)
{
    // Nothing outside the prefix either: DESTDIR holds the prefix alone.
    std::map<std::string, std::string> all = FilesUnder(dir_ + "/root");
    std::map<std::string, std::string> expected;
    for (const auto &f : ExpectedInstall())
        expected["opt/menu3d-test/" + f.first] = f.second;
    EXPECT_EQ(all, expected);
}

TEST_F(Install, RecorderRunsFromThePrefixAndDrawsWhatTheBuildTreeDraws)
{
    // A frame of the menu after a scroll: every layer and a model drawn.
    auto record = [&](const std::string &program, const std::string &out) {
        return RunOutput({program, "--passes", "260", "--key", "220:Down", "--frames", "260", "--out",
                    out});
    };
    Output built = record(MENU3D_RECORD, dir_ + "/built");
    Output installed = record(under_ + "/bin/menu3d-record", dir_ + "/installed");
    ASSERT_EQ(built.status, 0) << built.text;
    ASSERT_EQ(installed.status, 0) << installed.text;
    Image expected = ReadPng(dir_ + "/built/frame-000260.png");
    Image shot = ReadPng(dir_ + "/installed/frame-000260.png");
    ASSERT_EQ(expected.width, kScreenWidth);
    ASSERT_EQ(expected.height, kScreenHeight);
    EXPECT_TRUE(shot.width == expected.width && shot.height == expected.height &&
                shot.rgb == expected.rgb)
        << "the installed recorder's frame differs from the build tree's";
}

// Key=value lines of a desktop entry's main group.
std::map<std::string, std::string> DesktopKeys(const std::string &path)
{
    std::map<std::string, std::string> keys;
    for (const std::string &line : Lines(ReadFile(path))) {
        size_t eq = line.find('=');
        if (eq != std::string::npos && line[0] != '#')
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST_F(Install, DesktopEntryLaunchesTheInstalledProgramWithTheInstalledIcon)
{
    std::map<std::string, std::string> entry =
        DesktopKeys(under_ + "/share/applications/" MENU3D_APP_ID ".desktop");
    EXPECT_EQ(entry["Exec"], "menu3d");
    EXPECT_EQ(access((under_ + "/bin/" + entry["Exec"]).c_str(), X_OK), 0);
    EXPECT_EQ(entry["Icon"], MENU3D_APP_ID);
    for (const char *size : {"16x16", "32x32", "48x48", "256x256", "512x512"}) {
        Image icon = ReadPng(under_ + "/share/icons/hicolor/" + size + "/apps/" + entry["Icon"] +
                             ".png");
        EXPECT_EQ(std::to_string(icon.width) + "x" + std::to_string(icon.height), size)
            << "the " << size << " icon";
    }
    // The window's class as the shell sets it (the e2e group checks the
    // window itself).
    EXPECT_EQ(entry["StartupWMClass"], MENU3D_WINDOW_CLASS);

    std::string meta = ReadFile(under_ + "/share/metainfo/" MENU3D_APP_ID ".metainfo.xml");
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" MENU3D_APP_ID ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(meta.find("<release version=\"" MENU3D_VERSION "\""), std::string::npos)
        << "the metadata's release is not the program's version " MENU3D_VERSION;
}

struct Validator {
    const char *name;
    std::vector<std::string> command;  // the file's path follows
    const char *file;                  // under the prefix
};
void PrintTo(const Validator &v, std::ostream *out) { *out << v.name; }

class Validators : public Install, public ::testing::WithParamInterface<Validator> {};

// Warnings and hints count as failures too: a clean file prints nothing
// but the validator's own verdict.
TEST_P(Validators, PassWithoutRemarks)
{
    const Validator &v = GetParam();
    std::vector<std::string> argv = v.command;
    argv.push_back(under_ + "/" + v.file);
    Output o = RunOutput(argv);
    EXPECT_EQ(o.status, 0) << o.text;
    for (const std::string &line : Lines(o.text))
        EXPECT_TRUE(line.empty() || line.find("Validation was successful") != std::string::npos)
            << v.name << ": " << line;
}

const Validator kValidators[] = {
    {"DesktopEntry", {"desktop-file-validate"}, "share/applications/" MENU3D_APP_ID ".desktop"},
    {"AppStream", {"appstreamcli", "validate", "--no-net", "--pedantic", "--no-color"},
     "share/metainfo/" MENU3D_APP_ID ".metainfo.xml"},
};
INSTANTIATE_TEST_SUITE_P(Installed, Validators, ::testing::ValuesIn(kValidators),
                         [](const ::testing::TestParamInfo<Validator> &info) {
                             return std::string(info.param.name);
                         });


struct Page {
    const char *program;
    const char *page;  // under share/man/man1
};
void PrintTo(const Page &p, std::ostream *out) { *out << p.program; }

class ManualPages : public Install, public ::testing::WithParamInterface<Page> {
protected:
    // The page as man shows it, without formatting; groff's and man's
    // warnings go to *warnings.
    std::string Rendered(int width, std::string *warnings)
    {
        std::string out = dir_ + "/page.txt", err = dir_ + "/warnings.txt";
        int status = RunChild({"man", "--warnings", "-l", under_ + "/share/man/man1/" + GetParam().page},
                              {"MANWIDTH=" + std::to_string(width), "MAN_KEEP_FORMATTING=", "PAGER=cat",
                               "MANPAGER=cat", "LANG=C.UTF-8"},
                              out, err, 30000);
        EXPECT_EQ(status, 0) << "man -l failed";
        *warnings = ReadFile(err);
        return ReadFile(out);
    }
};

TEST_P(ManualPages, RenderWithoutWarnings)
{
    std::string warnings;
    std::string page = Rendered(80, &warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_NE(page.find("EXIT STATUS"), std::string::npos) << page;
    EXPECT_NE(page.find("FILES"), std::string::npos) << page;
}

// The options of a page are those its DESCRIPTION (or OPTIONS) section
// lists; the hand-written sections after it mention options in passing.
TEST_P(ManualPages, ListExactlyTheOptionsOfTheProgramsHelp)
{
    std::string warnings;
    std::string section;
    bool inside = false;
    // Wide enough that no paragraph wraps onto a line of its own.
    for (const std::string &line : Lines(Rendered(400, &warnings))) {
        if (!line.empty() && line[0] != ' ')
            inside = line == "DESCRIPTION" || line == "OPTIONS";
        else if (inside)
            section += line + "\n";
    }
    Output help = RunOutput({under_ + "/bin/" + GetParam().program, "--help"});
    ASSERT_EQ(help.status, 0) << help.text;
    std::set<std::string> expected = HelpOptions(help.text);
    EXPECT_GE(expected.size(), 5u) << "too few options read from --help:\n" << help.text;
    EXPECT_EQ(HelpOptions(section), expected) << section;
}

const Page kPages[] = {
    {"menu3d", "menu3d.1.gz"},
    {"menu3d-gles", "menu3d-gles.1.gz"},
    {"menu3d-record", "menu3d-record.1.gz"},
    {"menu3d-record-gles", "menu3d-record-gles.1.gz"},
};
INSTANTIATE_TEST_SUITE_P(Installed, ManualPages, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page> &info) {
                             std::string name = info.param.program;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
