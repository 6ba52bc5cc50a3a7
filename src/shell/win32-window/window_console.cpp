#include "window_console.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>

#include "shell_options.h"

static bool connected;  // stdout and stderr go somewhere
static bool tried;

// A standard handle that leads somewhere: a file, a pipe or a console.
static bool HandleLeads(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    return handle != NULL && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool ConnectConsole()
{
    if (tried)
        return connected;
    tried = true;
    if (HandleLeads(STD_OUTPUT_HANDLE) && HandleLeads(STD_ERROR_HANDLE)) {
        connected = true;
        return true;
    }
    // NOTE: a prompt does not wait for a GUI program, so what is written
    // to its console lands after the prompt it has shown again.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    if (!HandleLeads(STD_OUTPUT_HANDLE) && !freopen("CONOUT$", "w", stdout))
        return false;
    if (!HandleLeads(STD_ERROR_HANDLE) && !freopen("CONOUT$", "w", stderr))
        return false;
    connected = true;
    return true;
}

int ShowShellInfo(const std::string &text, const char *what)
{
    if (ConnectConsole())
        return WriteShellInfo(text, what);
    MessageBoxA(NULL, text.c_str(), kShellName, MB_OK | MB_ICONINFORMATION);
    return kExitInfo;
}

void ShowShellError(const std::string &line)
{
    if (ConnectConsole()) {
        fprintf(stderr, "%s\n", line.c_str());
        fflush(stderr);
        return;
    }
    MessageBoxA(NULL, line.c_str(), kShellName, MB_OK | MB_ICONERROR);
}
