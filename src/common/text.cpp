#include "text.h"

#include <charconv>

// A cut that falls inside a UTF-8 sequence moves to the sequence's edge,
// back (step -1) or on (+1); a sequence has at most three continuation
// bytes, so bytes that are no UTF-8 at all move it no further than that.
static size_t CharEdge(const std::string &text, size_t at, int step)
{
    for (int i = 0; i < 3 && at > 0 && at < text.size() && ((unsigned char)text[at] & 0xC0) == 0x80;
         i++)
        at += step;
    return at;
}

std::string ShownArg(const std::string &text)
{
    const size_t kWhole = 160, kHead = 60, kTail = 80;
    std::string shown = text;
    if (shown.size() > kWhole)
        shown = shown.substr(0, CharEdge(shown, kHead, -1)) + "..." +
                shown.substr(CharEdge(shown, shown.size() - kTail, +1));
    for (char &c : shown)
        if ((unsigned char)c < 0x20 || c == 0x7F)
            c = '?';
    return shown;
}

std::string FloatText(float value)
{
    char buffer[32];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}
