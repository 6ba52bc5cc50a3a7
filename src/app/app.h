// The scene module's entry points, called by the shells.
//
// The scene knows nothing of windows. A shell makes a GL context current,
// calls InitGL once, then UpdateGL and DrawGL on every idle pass of its loop,
// passes key-downs and key-ups on as Windows virtual-key codes, and calls
// CloseGL once while the context is still current.
#ifndef MENU3D_APP_H
#define MENU3D_APP_H

#include <stdint.h>

// The screen the scene draws for, in pixels. The scene never sets a
// viewport, so a shell's drawing area is the viewport: the portable shells
// draw it at a whole zoom, 1 to kMaxZoom, zoom times this size. The macros
// let usage texts and messages spell the numbers: "1 to "
// MENU3D_TEXT(MENU3D_MAX_ZOOM).
#define MENU3D_SCREEN_WIDTH 240
#define MENU3D_SCREEN_HEIGHT 320
#define MENU3D_MAX_ZOOM 8
#define MENU3D_TEXT(value) MENU3D_TEXT_(value)
#define MENU3D_TEXT_(value) #value
enum {
    kScreenWidth = MENU3D_SCREEN_WIDTH,
    kScreenHeight = MENU3D_SCREEN_HEIGHT,
    kMaxZoom = MENU3D_MAX_ZOOM,
};

// The Windows virtual-key codes the scene and the portable shells act on.
// The scene takes keys in Windows' numbering on every platform; a digit n of
// the main keyboard is kVk0 + n, of the keypad kVkNumpad0 + n.
enum : uint32_t {
    kVkEscape = 0x1B,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVk0 = 0x30,
    kVkNumpad0 = 0x60,
};

// The other keys the portable shells pass on, as Windows reports them; the
// scene ignores them. A letter is kVkA + its place in the alphabet, a
// function key Fn kVkF1 + n - 1, the keypad's keys with NumLock off the
// navigation keys they are marked with (kVkClear for its 5).
enum : uint32_t {
    kVkBack = 0x08, kVkTab = 0x09, kVkClear = 0x0C, kVkReturn = 0x0D,
    kVkShift = 0x10, kVkControl = 0x11, kVkPause = 0x13, kVkCapital = 0x14,
    kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24,
    kVkSnapshot = 0x2C, kVkInsert = 0x2D, kVkDelete = 0x2E,
    kVkA = 0x41, kVkLWin = 0x5B, kVkRWin = 0x5C, kVkApps = 0x5D,
    kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkDivide = 0x6F,
    kVkF1 = 0x70, kVkNumLock = 0x90, kVkScroll = 0x91,
    kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD,
    kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
    kVkOem6 = 0xDD, kVkOem7 = 0xDE, kVkOem102 = 0xE2,
    kVkOemClear = 0xFE,  // the highest code a key can have
};

void InitGL();
void CloseGL();
// Sets up a new context as InitGL did the first (after a context was lost)
// and leaves the scene where it was.
void RestoreGL();
void UpdateGL();
void DrawGL();
void KeyControl(uint32_t key);
void KeyUpControl(uint32_t key);

// The millisecond tick count, wrapping at 2^32. Not part of the scene: every
// executable links its own (the kernel's on Windows, a monotonic clock on
// POSIX, a virtual clock in the recorder and the tests).
uint32_t TickCount();

// What the last UpdateGL/DrawGL pair did. The scene resets it at the start
// of each call and counts into it (DrawGrayGrid adds each veil pass); its
// drawing never depends on it. Shells and the recorder look at it after a
// pass.
struct PassProbe {
    int updated;        // UpdateGL ticked in this pass
    int drew;           // DrawGL ticked (cleared and composed a frame)
    int veil;           // veil passes drawn by DrawGL in this pass
    const char *model;  // model view drawn in this pass, or null
    unsigned fadein;    // DrawGL's veil counter after the pass
};
extern PassProbe gPass;

// What the scene shows and is about to do, copied out for the shells, the
// recorder and the benchmarks, which observe the scene and never write it.
// The names are the scene's own, as the trace prints them.
struct SceneState {
    uint32_t rot;       // spin angle in degrees, 0 to 359
    uint32_t uWait;     // phase counter
    int32_t bUIStart;   // 0 splash, 1 menu
    uint32_t SelIcon;   // the selected item, 1 to 6
    uint32_t TopIcon;   // the item on the column's top row
    uint32_t BotIcon;   // the item on its bottom row
    int32_t TopCnt;     // the row just below the bottom row
    int32_t BotCnt;     // the row just above the top row
    int32_t CurPos[6];  // row of each item's icon
    float IconPos;      // vertical offset of the whole column
    float TempPos;      // how far the running step has moved
    uint32_t bIconUp;   // up-steps still to run, the running one included
    uint32_t bIconDown; // down-steps still to run, the running one included
};
void ReadSceneState(SceneState *out);

// Whether the column is scrolling: keys and clicks are dropped until it ends.
inline bool Scrolling(const SceneState &state)
{
    return state.bIconUp != 0 || state.bIconDown != 0;
}

// The item (1 to 6) whose icon covers the point of the screen at (x, y), in
// pixels from its left and top edges (fractions allowed), or 0 where no icon
// is. Follows the column as DrawGL draws it now, the enlarged selected icon
// included; draws nothing.
uint32_t IconAtPoint(double x, double y);

#endif
