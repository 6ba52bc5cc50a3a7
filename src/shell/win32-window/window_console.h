// Where the portable Windows program's words go. It is a GUI program, so it
// has no console of its own: its standard output and error are those it was
// given (a file or a pipe it was started with, Wine's terminal), else the
// console of the program that started it (a prompt, PowerShell), else a
// message box, which is where words from a program started from Explorer
// or a shortcut go.
#ifndef MENU3D_WINDOW_CONSOLE_H
#define MENU3D_WINDOW_CONSOLE_H

#include <string>

// Makes stdout and stderr reach the starter's console where they have
// nowhere to go; returns whether they now go somewhere.
bool ConnectConsole();

// Writes --help's or --version's text (what names it) and returns the
// exit status, as WriteShellInfo; without a console, shows it in a box.
int ShowShellInfo(const std::string &text, const char *what);

// Says a one-line error (a bad command line, a failed start) on stderr,
// or in a box where stderr goes nowhere.
void ShowShellError(const std::string &line);

#endif
