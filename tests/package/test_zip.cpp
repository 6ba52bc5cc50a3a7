// The Windows download: what the zip holds and what Explorer reads from the
// program in it (the version and the icon).
#include <algorithm>

#include <gtest/gtest.h>

#include "package_files.h"

namespace {

// The version is part of the archive's name, so a zip built for another version counts as missing.
const std::string kZip = std::string(MENU3D_PACKAGE_DIR "/zip/menu3d-") + MENU3D_VERSION + "-win64.zip";
// Ends in a slash, so callers append the bare file name.
const std::string kUnpacked = MENU3D_PACKAGE_DIR "/zip/unpacked/";

TEST(WindowsZip, HoldsBothProgramsTheReadmeAndTheLicence)
{
    // With -Z1 unzip prints just the entry names, one to a line, which is what Lines splits.
    Output o = RunOutput({"unzip", "-Z1", kZip});
    ASSERT_EQ(o.status, 0) << "no zip at " << kZip << " (its setup test, package.zip, makes it)\n"
                           << o.text;
    std::vector<std::string> names = Lines(o.text);
    // Sorting makes the archive's own order irrelevant. In byte order capitals come first and '-'
    // (0x2D) precedes '.' (0x2E), hence menu3d-window.exe before menu3d.exe below. The whole list
    // is compared, so an extra entry fails as a missing one does.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"LICENSE.txt", "README.txt", "menu3d-window.exe", "menu3d.exe"}));
    std::string readme = ReadFile(MENU3D_PACKAGE_DIR "/zip/unpacked/README.txt");
    EXPECT_NE(readme.find("Escape"), std::string::npos) << readme;
    EXPECT_NE(readme.find("\r\n"), std::string::npos) << "README.txt without Windows line ends";
    EXPECT_NE(ReadFile(MENU3D_PACKAGE_DIR "/zip/unpacked/LICENSE.txt").find("MIT License"),
              std::string::npos);
}

// The version resource's strings are UTF-16: key, padding, value.
std::string Utf16(const std::string &ascii)
{
    std::string wide;
    for (char c : ascii) {
        // Low byte first, then a zero high byte: "me" becomes 6D 00 65 00. This holds for ASCII
        // only, and no terminator is added, so the result can also match inside a longer string.
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Each program carries its own version strings and the icon; the portable
// one also its manifest (type 24), which makes it DPI aware.
void ExpectResources(const std::string &program)
{
    const std::string kExe = kUnpacked + program + ".exe";
    Output list = RunOutput({"wrestool", "-l", kExe});
    ASSERT_EQ(list.status, 0) << list.text;
    EXPECT_NE(list.text.find("--type=14"), std::string::npos) << "no icon group:\n" << list.text;
    EXPECT_NE(list.text.find("--type=16"), std::string::npos) << "no version:\n" << list.text;

    std::string dir = MakeTempDir("resources-" + program);
    // --raw keeps the resource's bytes as stored, which the UTF-16 searches below need. A failed
    // ASSERT leaves only this helper; the calling loop goes on to the next program.
    ASSERT_EQ(RunChild({"wrestool", "-x", "--raw", "--type=16", "-o", dir + "/version.bin", kExe}, {}, "", "",
                       30000),
              0);
    std::string version = ReadFile(dir + "/version.bin");
    // Comparing two bools checks both directions: menu3d-window must have a manifest and menu3d
    // must not.
    EXPECT_EQ(list.text.find("--type=24") != std::string::npos, program == "menu3d-window")
        << "a manifest only in the portable program:\n" << list.text;
    if (program == "menu3d-window") {
        ASSERT_EQ(RunChild({"wrestool", "-x", "--raw", "--type=24", "-o", dir + "/manifest.xml", kExe}, {}, "",
                           "", 30000),
                  0);
        std::string manifest = ReadFile(dir + "/manifest.xml");
        EXPECT_NE(manifest.find(">PerMonitorV2"), std::string::npos) << manifest;
        EXPECT_NE(manifest.find(">true/pm<"), std::string::npos) << "nothing for Windows before 10:\n" << manifest;
    }
    // The file name tells the programs apart: "menu3d.exe" does not occur within
    // "menu3d-window.exe".
    for (const std::string &value : {std::string("menu3d"), std::string(MENU3D_VERSION), program + ".exe"})
        EXPECT_NE(version.find(Utf16(value)), std::string::npos) << "no \"" << value << "\" in it";
    EXPECT_NE(version.find(Utf16("ProductVersion")), std::string::npos);
    EXPECT_NE(version.find(Utf16("FileDescription")), std::string::npos);

    // The icon, rebuilt from the group and its images, is the generator's.
    ASSERT_EQ(RunChild({"wrestool", "-x", "--type=14", "-o", dir + "/icon.ico", kExe}, {}, "", "",
                       30000),
              0);
    Output sizes = RunOutput({"icotool", "-l", dir + "/icon.ico"});
    ASSERT_EQ(sizes.status, 0) << sizes.text;
    // The space after each number ends it, so "--width=16 " cannot match a width of 160.
    for (const char *size : {"--width=16 ", "--width=32 ", "--width=48 ", "--width=256 "})
        EXPECT_NE(sizes.text.find(size), std::string::npos) << sizes.text;
    // wrestool pads the rebuilt file with zeros after the last image.
    std::string rebuilt = ReadFile(dir + "/icon.ico");
    std::string generated = ReadFile(MENU3D_SOURCE_DIR "/src/icon/icon.ico");
    // The rebuilt file may be longer but never shorter. With equal sizes the search for a nonzero
    // byte starts at the end and finds none, so a file without padding passes too.
    ASSERT_GE(rebuilt.size(), generated.size());
    EXPECT_TRUE(rebuilt.compare(0, generated.size(), generated) == 0 &&
                rebuilt.find_first_not_of('\0', generated.size()) == std::string::npos)
        << "the program's icon is not src/icon/icon.ico";
}

TEST(WindowsZip, EachProgramCarriesItsVersionAndIconResources)
{
    for (const char *program : {"menu3d", "menu3d-window"}) {
        // Failures are reported at lines inside the helper, so the trace is what names the
        // program.
        SCOPED_TRACE(program);
        ExpectResources(program);
    }
}

}  // namespace
