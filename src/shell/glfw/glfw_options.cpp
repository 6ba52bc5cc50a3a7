/*
 * Turns the command line into option fields and a verdict, in one left-to-right scan. Help,
 * version or the first bad argument ends the scan, so what follows is not checked; the error text
 * is set only for bad usage.
 */
#include "glfw_options.h"

#include <string.h>

#include "text.h"

// The range 1 to 8 is spelled out here and in the error messages, while ParseZoom tests kMaxZoom:
// change them together.
const char kShellUsage[] =
    "usage: menu3d [options]\n"
    "A three-dimensional main menu for a 240 x 320 handset screen, running by itself.\n"
    "\n"
    "  --zoom N       draw the screen at N times its size, N from 1 to 8 (default: the\n"
    "                 monitor's content scale, whole, at least 1, no larger than fits)\n"
    "  --fullscreen   start in full screen (F11 toggles it)\n"
    "  --verbose      say at start-up what the shell chose (zoom, GL driver settings)\n"
    "  -h, --help     print this and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Keys: Left/Up and Right/Down step through the items, 1 to 6 jump to one, Escape\n"
    "quits, F11 toggles full screen. A click on an icon selects it; the wheel steps.\n"
    "\n"
    "Exit status: 1 when the demo ends (Escape or closing the window), 0 after --help\n"
    "or --version, 2 for a bad command line, 3 when it cannot start (no display, no\n"
    "window or no GL context).\n"
    "\n"
    "Example: menu3d --zoom 2\n";

static bool ParseZoom(const char *text, int *zoom)
{
    // One digit exactly, so "02", "+2" and an empty value fail. The comparison with '0' + kMaxZoom
    // holds only while kMaxZoom is a single digit.
    if (strlen(text) != 1 || text[0] < '1' || text[0] > '0' + kMaxZoom)
        return false;
    *zoom = text[0] - '0';
    return true;
}

ShellParse ParseShellOptions(int argc, const char *const *argv, ShellOptions *options,
                             std::string *error)
{
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (!strcmp(arg, "-h") || !strcmp(arg, "--help"))
            return kShellHelp;
        if (!strcmp(arg, "--version"))
            return kShellVersion;
        if (!strcmp(arg, "--fullscreen")) {
            options->fullScreen = true;
        } else if (!strcmp(arg, "--verbose")) {
            options->verbose = true;
        } else if (!strcmp(arg, "--zoom") || !strncmp(arg, "--zoom=", 7)) {
            // In "--zoom=3" arg[6] is '=' and the value is "3"; in plain "--zoom" it is the
            // terminator, and ++i consumes the next argument, so "--zoom --help" is a bad value,
            // not a help request.
            const char *value = arg[6] == '=' ? arg + 7 : (i + 1 < argc ? argv[++i] : NULL);
            if (!value) {
                *error = "menu3d: --zoom needs a value from 1 to 8";
                return kShellBadUsage;
            }
            if (!ParseZoom(value, &options->zoom)) {
                *error = "menu3d: --zoom takes a whole number from 1 to 8, not '" +
                         ShownArg(value) + "'";
                return kShellBadUsage;
            }
        } else {
            *error = "menu3d: unknown option '" + ShownArg(arg) + "' (try --help)";
            return kShellBadUsage;
        }
    }
    // Fields no option named keep the caller's values; a repeated --zoom leaves the last.
    return kShellRun;
}
