// Text that the programs' messages and traces share.
#ifndef MENU3D_TEXT_H
#define MENU3D_TEXT_H

#include <string>

// An argument as a message quotes it: control characters become '?', and
// one longer than a readable length keeps its head and its tail around
// "..." (a path's end names the file).
std::string ShownArg(const std::string &text);

// The shortest text that reads back to the same float.
std::string FloatText(float value);

#endif
