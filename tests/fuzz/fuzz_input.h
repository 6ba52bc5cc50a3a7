// How a fuzz input reads as a recorder command line: the words separated by
// NUL bytes, then after the first pair of NULs the text of the key script
// that "--keys keys" reads. Shared by the fuzz target and the replay test.
#ifndef MENU3D_FUZZ_INPUT_H
#define MENU3D_FUZZ_INPUT_H

#include <stddef.h>

#include <string>
#include <vector>

struct FuzzInput {
    std::vector<std::string> words;  // the arguments after the program name
    std::string script;
};

inline FuzzInput SplitFuzzInput(const std::string &input, size_t maxWords)
{
    FuzzInput in;
    size_t split = input.find(std::string("\0\0", 2));
    std::string words = input.substr(0, split);
    if (split != std::string::npos)
        in.script = input.substr(split + 2);
    for (size_t start = 0; !words.empty() && start <= words.size() && in.words.size() < maxWords;) {
        size_t end = words.find('\0', start);
        if (end == std::string::npos)
            end = words.size();
        in.words.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    return in;
}

#endif
