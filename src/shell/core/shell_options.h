// The portable shells' command line, its usage text, and their exit
// statuses: one set of options for every portable program (the desktop
// shells, the portable Windows program).
#ifndef MENU3D_SHELL_OPTIONS_H
#define MENU3D_SHELL_OPTIONS_H

#include <string>

#include "app.h"  // kMaxZoom

// The demo's normal end keeps the Windows program's status 1; a command
// line it cannot take, a start that fails, help that cannot be written and
// a desktop that fails under it have statuses of their own.
enum {
    kExitInfo = 0,          // --help or --version printed
    kExitNormal = 1,        // the demo ran and was ended
    kExitUsage = 2,         // a bad command line; nothing was opened
    kExitStartFailed = 3,   // no display, no window, or no GL context with fixed-function GL
    kExitOutputFailed = 4,  // --help or --version could not be written
    kExitDisplayLost = 5,   // the connection to the display was lost while running
    kExitWindowLost = 6,    // another client destroyed the window
};

struct ShellOptions {
    int zoom = 0;  // 1 to kMaxZoom, or 0: from the monitor's scale
    bool fullScreen = false;
    bool verbose = false;
};

enum ShellParse { kShellRun, kShellHelp, kShellVersion, kShellBadUsage };

// On kShellBadUsage, error holds a one-line message naming the argument.
ShellParse ParseShellOptions(int argc, const char *const *argv, ShellOptions *options,
                             std::string *error);

// The program's own name, whatever its file is called: "menu3d",
// "menu3d-gles" for the OpenGL ES build, "menu3d-window" on Windows. Its
// messages, usage and version begin with it.
extern const char kShellName[];

// The usage, or the name and version, as --help and --version print them.
std::string ShellUsage();
std::string ShellVersion();

// Writes text to standard output and makes sure it got there. Returns the
// status to exit with: kExitInfo, or kExitOutputFailed after one line on
// standard error saying what could not be written and why.
int WriteShellInfo(const std::string &text, const char *what);

#endif
