// The desktop shell's command line, and its exit statuses.
#ifndef MENU3D_GLFW_OPTIONS_H
#define MENU3D_GLFW_OPTIONS_H

#include <string>

#include "app.h"  // kMaxZoom

// The demo's normal end keeps the Windows program's status 1; a command
// line it cannot take, a start that fails and a desktop that fails under it
// have statuses of their own.
enum {
    kExitInfo = 0,         // --help or --version printed
    kExitNormal = 1,       // the demo ran and was ended
    kExitUsage = 2,        // a bad command line; nothing was opened
    kExitStartFailed = 3,  // no display, no window, or no GL context with fixed-function GL
    kExitDisplayLost = 4,  // the connection to the display was lost while running
    kExitWindowLost = 5,   // another client destroyed the window
};

struct ShellOptions {
    int zoom = 0;  // 1 to kMaxZoom, or 0: from the monitor's content scale
    bool fullScreen = false;
    bool verbose = false;
};

enum ShellParse { kShellRun, kShellHelp, kShellVersion, kShellBadUsage };

// On kShellBadUsage, error holds a one-line message naming the argument.
ShellParse ParseShellOptions(int argc, const char *const *argv, ShellOptions *options,
                             std::string *error);

// "menu3d", or "menu3d-gles" for the OpenGL ES build: what its messages,
// usage and version name.
extern const char kShellName[];

// The usage, on standard output.
void PrintShellUsage();

#endif
