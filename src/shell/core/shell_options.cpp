/*
 * Reads the command line into a ShellOptions and a ShellParse result, and builds and writes the
 * texts for --help and --version. The parser prints nothing and never exits: a refusal comes back
 * as a message in error, and acting on the result is left to the caller. Text from ShellUsage or
 * ShellVersion can go to WriteShellInfo, whose return value is an exit status. No state is kept
 * between calls.
 */
#include "shell_options.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "text.h"

// The flavour's own name, whatever the file is called.
#if defined(MENU3D_GLES)
const char kShellName[] = "menu3d-gles";
#elif defined(_WIN32)
// Reached only when MENU3D_GLES is not defined, so a GLES build on Windows is still "menu3d-gles".
const char kShellName[] = "menu3d-window";
#else
const char kShellName[] = "menu3d";
#endif

// Both %s stand for the program's name.
static const char kUsage[] =
    "Usage: %s [options]\n"
    "A three-dimensional main menu for a " MENU3D_TEXT(MENU3D_SCREEN_WIDTH) " x " MENU3D_TEXT(
        MENU3D_SCREEN_HEIGHT) " handset screen, running by itself.\n"
    "\n"
    "  --zoom N       open the window at N times the screen's size, N from 1 to " MENU3D_TEXT(
        MENU3D_MAX_ZOOM) "\n"
    "                 (default: the monitor's content scale, whole, at least 1); an N\n"
    "                 that does not fit the monitor's work area is brought down\n"
    "  --fullscreen   start in full screen (F11 toggles it)\n"
    "  --verbose      say what the shell chose (zoom, GL driver settings)\n"
    "  -h, --help     print this and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Keys: Left/Up and Right/Down step through the items, 1 to 6 jump to one, Escape\n"
    "quits, F11 toggles full screen. A click on an icon selects it (press and release\n"
    "on the same icon); the wheel and a vertical drag step. The window can be resized\n"
    "and maximised: the picture takes the largest whole zoom that fits, centred.\n"
    "\n"
    "Exit status: 1 when the demo ends (Escape or closing the window), 0 after --help\n"
    "or --version, 2 for a bad command line, 3 when it cannot start (no display, no\n"
    "window, or no GL context with the fixed-function pipeline), 4 when --help or\n"
    "--version cannot be written, 5 when the display is lost, 6 when another program\n"
    "destroys the window.\n"
    "\n"
    "Example: %s --zoom 2\n";

std::string ShellUsage()
{
    // The 64 spare bytes hold both copies of the name: the longest, "menu3d-window", adds 2 x 13
    // characters. A much longer name, or more %s, would be cut off by snprintf.
    char text[sizeof kUsage + 64];
    snprintf(text, sizeof text, kUsage, kShellName, kShellName);
    return text;
}

std::string ShellVersion()
{
    return std::string(kShellName) + " " MENU3D_VERSION "\n";
}

int WriteShellInfo(const std::string &text, const char *what)
{
    // A full disk or a closed pipe shows only when the buffer goes out.
    errno = 0;
    bool written = fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // fflush comes first in the chain so that it runs even after a short fwrite.
    written = fflush(stdout) == 0 && written && !ferror(stdout);
    if (written)
        return kExitInfo;
    // Saved before fprintf, which may change errno itself.
    int error = errno;
    fprintf(stderr, "%s: cannot write the %s to standard output: %s\n", kShellName, what,
            error ? strerror(error) : "write error");
    return kExitOutputFailed;
}

static bool ParseZoom(const char *text, int *zoom)
{
    // One digit exactly, so "02", "+2" and "2x" are refused and *zoom stays as it was. The
    // comparison works only while kMaxZoom is at most 9.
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
        // Returns at once, leaving later arguments unchecked: "--help --bogus" gives help,
        // "--bogus --help" a usage error.
        if (!strcmp(arg, "-h") || !strcmp(arg, "--help"))
            return kShellHelp;
        if (!strcmp(arg, "--version"))
            return kShellVersion;
        if (!strcmp(arg, "--fullscreen")) {
            options->fullScreen = true;
        } else if (!strcmp(arg, "--verbose")) {
            options->verbose = true;
        } else if (!strcmp(arg, "--zoom") || !strncmp(arg, "--zoom=", 7)) {
            // "--zoom" has six characters, so arg[6] is '=' or the terminator. "--zoom=2" reads
            // "2" in place; "--zoom 2" takes the next argument and steps i past it, even if that
            // looks like an option. "--zoom=" yields an empty value, which ParseZoom refuses.
            const char *value = arg[6] == '=' ? arg + 7 : (i + 1 < argc ? argv[++i] : NULL);
            if (!value) {
                *error = std::string(kShellName) +
                         ": --zoom needs a value from 1 to " MENU3D_TEXT(MENU3D_MAX_ZOOM);
                return kShellBadUsage;
            }
            if (!ParseZoom(value, &options->zoom)) {
                *error = std::string(kShellName) +
                         ": --zoom takes a whole number from 1 to " MENU3D_TEXT(
                             MENU3D_MAX_ZOOM) ", not '" +
                         ShownArg(value) + "'";
                return kShellBadUsage;
            }
        } else {
            *error = std::string(kShellName) + ": unknown option '" + ShownArg(arg) + "' (try --help)";
            return kShellBadUsage;
        }
    }
    return kShellRun;
}
