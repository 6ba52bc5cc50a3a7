/*
 * Builds the expected file map of an install and reads the actual one in the same form, so a test
 * can compare the two with a single equality. Commands go through RunOutput, which sends both
 * streams to one log and reads it back after RunChild returns. HelpOptions takes its lines from
 * Lines, so help output and a rendered manual page are read by the same rule.
 */
#include "package_files.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

std::map<std::string, std::string> ExpectedInstall()
{
    const std::string id = MENU3D_APP_ID;
    std::map<std::string, std::string> files = {
        {"bin/menu3d", ""},
        {"bin/menu3d-gles", ""},
        {"bin/menu3d-record", ""},
        {"bin/menu3d-record-gles", ""},
        {"share/applications/" + id + ".desktop", ""},
        {"share/metainfo/" + id + ".metainfo.xml", ""},
        {"share/icons/hicolor/scalable/apps/" + id + ".svg", ""},
        {"share/man/man1/menu3d.1.gz", ""},
        {"share/man/man1/menu3d-record.1.gz", ""},
        {"share/man/man1/menu3d-gles.1.gz", "menu3d.1.gz"},
        {"share/man/man1/menu3d-record-gles.1.gz", "menu3d-record.1.gz"},
        {"share/doc/menu3d/copyright", ""},
        {"share/doc/menu3d/changelog.gz", ""},
    };
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string s = std::to_string(size);
        files["share/icons/hicolor/" + s + "x" + s + "/apps/" + id + ".png"] = "";
    }
    return files;
}

std::map<std::string, std::string> FilesUnder(const std::string &root)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    std::error_code ec;
    // With the error_code a missing root does not throw but gives an empty map; an error while
    // advancing ends the walk with the entries found so far.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Tested first because is_directory() follows links: a link to a directory is kept as an
        // entry, while real directories are skipped, even empty ones.
        bool link = it->is_symlink();
        if (!link && it->is_directory())
            continue;
        out[it->path().lexically_relative(root).string()] = link ? fs::read_symlink(it->path()).string() : "";
    }
    return out;
}

void InstallInto(const std::string &destdir, const std::string &prefix)
{
    // DESTDIR goes in front of the prefix: /tmp/a with /opt/b installs under /tmp/a/opt/b.
    Output o = RunOutput({"cmake", "--install", MENU3D_BUILD_DIR, "--prefix", prefix},
                   {"DESTDIR=" + destdir});
    // ASSERT leaves only this function, so callers need ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(o.status, 0) << "cmake --install failed:\n" << o.text;
}

std::string DebPath()
{
    return std::string(MENU3D_PACKAGE_DIR "/deb/menu3d_") + MENU3D_VERSION + "_amd64.deb";
}

Output RunOutput(const std::vector<std::string> &argv, const std::vector<std::string> &env,
           int timeoutMs)
{
    std::string dir = MakeTempDir("run");
    std::string log = dir + "/output.txt";
    Output o;
    o.status = RunChild(argv, env, log, log, timeoutMs);
    o.text = ReadFile(log);
    return o;
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line, but blank lines between others are kept: "a\n\nb\n"
    // gives "a", "" and "b".
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::set<std::string> HelpOptions(const std::string &help)
{
    std::set<std::string> options;
    for (const std::string &line : Lines(help)) {
        size_t at = line.find_first_not_of(' ');
        if (at == 0 || at == std::string::npos || line[at] != '-')
            continue;
        // "-h, --help   print this": the option words before the first
        // word that is not one.
        std::istringstream words(line.substr(at));
        for (std::string w; words >> w && w[0] == '-';) {
            // Without this "-h," and "-h" would be two different options in the set.
            if (w.back() == ',')
                w.pop_back();
            options.insert(w);
        }
    }
    return options;
}
