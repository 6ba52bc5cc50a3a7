// What an install holds, for the install, the Debian package and the manual
// page tests alike, and the few commands they share.
#ifndef MENU3D_PACKAGE_FILES_H
#define MENU3D_PACKAGE_FILES_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "process.h"

// Paths under the prefix, each with "" for a file or its target for a
// symbolic link.
std::map<std::string, std::string> ExpectedInstall();

// Every file and link under root, as paths relative to it, mapped as above.
std::map<std::string, std::string> FilesUnder(const std::string &root);

// `cmake --install` of the build tree into DESTDIR=destdir with the prefix;
// fails the calling test when it does not succeed.
void InstallInto(const std::string &destdir, const std::string &prefix);

// The Debian package that the group's setup test built.
std::string DebPath();

// A program's output (both streams) with its exit status; the status is -1
// after a time-out or a failure to start.
struct Output {
    int status = -1;
    std::string text;
};
Output RunOutput(const std::vector<std::string> &argv, const std::vector<std::string> &env = {},
           int timeoutMs = 60000);

// The options a --help text lists: the words starting with '-' at the head
// of its indented lines ("-h, --help" gives -h and --help).
std::set<std::string> HelpOptions(const std::string &help);

// The lines of text split at '\n'.
std::vector<std::string> Lines(const std::string &text);

#endif
