#include "package_files.h"

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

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

static void Walk(const std::string &root, const std::string &rel,
                 std::map<std::string, std::string> *out)
{
    DIR *d = opendir((root + "/" + rel).c_str());
    if (!d)
        return;
    while (struct dirent *e = readdir(d)) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, ".."))
            continue;
        std::string path = rel.empty() ? e->d_name : rel + "/" + e->d_name;
        std::string full = root + "/" + path;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            Walk(root, path, out);
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            ssize_t n = readlink(full.c_str(), target, sizeof target - 1);
            (*out)[path] = std::string(target, n > 0 ? size_t(n) : 0);
        } else {
            (*out)[path] = "";
        }
    }
    closedir(d);
}

std::map<std::string, std::string> FilesUnder(const std::string &root)
{
    std::map<std::string, std::string> out;
    Walk(root, "", &out);
    return out;
}

void InstallInto(const std::string &destdir, const std::string &prefix)
{
    Output o = RunOutput({"cmake", "--install", MENU3D_BUILD_DIR, "--prefix", prefix},
                   {"DESTDIR=" + destdir});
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
            if (w.back() == ',')
                w.pop_back();
            options.insert(w);
        }
    }
    return options;
}
