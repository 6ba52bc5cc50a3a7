// The states in which every shell is set beside the recorder, and how two
// pictures of one state are compared.
//
// The reference recording (reference.cpp, once per test run) holds, for the
// states a shell can be brought into by keys from its start:
//   the splash with the logo unveiled;
//   the menu at rest on item 4, the start, through one whole turn of the
//   spin angle, so that a shell's picture can be matched to the frame of its
//   own angle and compared whole;
//   every frame of the scroll that the digit 1 starts from item 4;
//   the menu at rest on items 1, 2, 3, 5 and 6, reached by their digits.
// Only the model window depends on the spin angle; outside it a resting or
// scrolling menu depends on the selection and the scroll alone.
#ifndef MENU3D_CONFORMANCE_H
#define MENU3D_CONFORMANCE_H

#include <string>
#include <vector>

#include "image.h"
#include "screen.h"

// kModelWindow (screen.h) holds every pixel a model view can reach; the
// reference test checks that a whole turn changes nothing outside it.
extern const Box kWholeScreen;

// Passes of the reference recording.
const int kSplashPass = 100;                    // logo unveiled (ticks 29 to 172)
const int kTurnFirst = 240, kTurnLast = 599;    // item 4 at rest, 360 passes
const int kScrollKeyPass = 600;                 // "1": three steps up to item 1
const int kScrollFirst = 600, kScrollLast = 640;  // the scroll and a rest after it

struct RestState {
    const char *key;  // as xdotool and the recorder both name it
    int item;
    int keyPass;      // when the recorder takes it
    int framePass;    // the menu at rest on item
};
// In the order a shell is taken through them, from item 1 after the scroll.
extern const RestState kRests[5];
const int kReferencePasses = 850;

// The recorder's arguments for the reference recording (without --trace
// and --out).
std::vector<std::string> ReferenceArgs();

struct Reference {
    Image splash;
    std::vector<Image> turn;     // [i] is pass kTurnFirst + i
    std::vector<int> turnRot;    // rot of turn[i]
    std::vector<Image> scroll;   // [i] is pass kScrollFirst + i
    std::vector<Image> rests;    // [i] is kRests[i]
};
// Reads the reference recording made for this test run; fails the calling
// test (non-fatally) and returns false if any frame is missing.
bool LoadReference(Reference *ref);

// How far two pictures are apart inside a box, or outside it (the rest of
// the 240 x 320 screen).
struct Difference {
    long bytes = 0;   // channel values that differ
    long pixels = 0;  // pixels with any channel differing
    int max = 0;      // largest difference of one channel value
    bool Same() const { return bytes == 0; }
};
Difference Compare(const Image &a, const Image &b, const Box &box, bool outside = false);
std::string Describe(const Difference &d);

// The frame of the list closest to the shot (fewest differing bytes) in
// the box; its index in *index.
Difference Closest(const Image &shot, const std::vector<Image> &frames, const Box &box,
                   bool outside, int *index);

#endif
