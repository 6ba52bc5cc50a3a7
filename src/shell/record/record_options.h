// The recorder's command line: options, scripted keys and the frame list.
#ifndef MENU3D_RECORD_OPTIONS_H
#define MENU3D_RECORD_OPTIONS_H

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "app.h"  // kMaxZoom, the key codes
#include "text.h"

struct RecordKey {
    uint32_t pass;  // delivered before this pass
    uint32_t code;  // Windows virtual-key code
};

struct RecordOptions {
    uint32_t passes = 400;
    uint32_t msPerPass = 10;
    uint32_t startMs = 1000;
    std::vector<RecordKey> keys;  // in the order given on the command line
    bool trace = false;
    std::string tracePath;  // "-" for standard output
    bool allFrames = false;
    std::vector<std::pair<uint32_t, uint32_t>> frames;  // inclusive pass ranges
    std::string outDir = ".";
    bool anim = false;
    std::string animPath;
    uint32_t every = 2;
    // Passes per animation frame as the run takes them: every, raised where
    // its frames would last less than browsers play.
    uint32_t animEvery = 2;
    bool lossy = false;
    uint32_t quality = 75;  // of a lossy animation, 0 to 100
    uint32_t zoom = 1;      // the pictures are zoom times the screen's size
    // What the run says on standard error before it starts, or empty.
    std::string note;
};

enum ParseResult { kParseOk, kParseHelp, kParseError };

// Parses and checks the whole command line before anything is written. On
// kParseError, error holds a one-line message naming the bad argument.
ParseResult ParseRecordOptions(int argc, const char *const *argv, RecordOptions *options,
                               std::string *error);

// KEY of --key P:KEY: Left, Right, Up, Down, Escape, 0-9, KP0-KP9 or 0xNN.
bool ParseKeyName(const char *name, uint32_t *code);

// A key script, as --keys reads it: one P:KEY per line; blank lines and
// lines starting with '#' are skipped. Appends the keys in file order. On a
// bad line (a NUL byte included), returns false with the line's number, its
// text and what is wrong with it in error.
bool ParseKeyScript(const std::string &text, std::vector<RecordKey> *keys, std::string *error);

// Whether the picture after this pass is written as a PNG frame.
bool FrameWanted(const RecordOptions &options, uint32_t pass);

// The animation frames the command line asks for: passes 1, 1 + K,
// 1 + 2 * K ... (K is animEvery) up to the last pass or the first Escape.
uint32_t AnimFramesAsked(const RecordOptions &options);
// The most frames a WebP file can hold: each takes some bytes, whatever its
// picture. How many fit depends on the pictures: a run that would pass the
// file's limit fails when it gets there.
uint32_t MaxAnimFrames();
const uint32_t kMaxAnimFrameMs = 0xFFFFFF;  // a WebP frame's duration has 24 bits
// Browsers and GIF viewers play a shorter frame as if it lasted 100 ms.
const uint32_t kMinAnimFrameMs = 20;

extern const char kRecordUsage[];

#endif
