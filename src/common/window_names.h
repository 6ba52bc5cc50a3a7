// The window's class name and title, which every shell's window carries.
// The desktop entry finds the window by the class (StartupWMClass); the
// build reads both defines from this file as text (CMakeLists.txt), and
// the tests check the real windows against them.
#ifndef MENU3D_WINDOW_NAMES_H
#define MENU3D_WINDOW_NAMES_H

#define MENU3D_WINDOW_CLASS "OGLNUMOXU"
#define MENU3D_WINDOW_TITLE "New MOXU *PLOV*"

#endif
