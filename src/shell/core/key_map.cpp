#include "key_map.h"

#include "app.h"

static bool quitPressed;
// F11 presses not yet taken by the shell's loop (never the scene's).
static int fullScreenPresses;

enum : uint32_t { kVkF11 = kVkF1 + 10 };

// The keypad's keys as Windows reports them when NumLock is off (or Shift
// is held with it): KP_0 to KP_9 and the decimal key as Insert, End, Down,
// Page Down, Left, Clear, Right, Home, Up, Page Up and Delete.
static const uint32_t kKeypadNavigation[11] = {
    kVkInsert, kVkEnd, kVkDown, kVkNext, kVkLeft, kVkClear, kVkRight, kVkHome, kVkUp, kVkPrior,
    kVkDelete,
};

uint32_t VirtualKey(int key, int mods, bool lockModsKnown)
{
    if (key >= kKey0 && key <= kKey9)
        return kVk0 + (uint32_t)(key - kKey0);
    if (key >= kKeyA && key <= kKeyZ)
        return kVkA + (uint32_t)(key - kKeyA);
    if ((key >= kKeyKp0 && key <= kKeyKp9) || key == kKeyKpDecimal) {
        int index = key == kKeyKpDecimal ? 10 : key - kKeyKp0;
        if (lockModsKnown && (!(mods & kModNumLock) || (mods & kModShift)))
            return kKeypadNavigation[index];
        return index == 10 ? kVkDecimal : kVkNumpad0 + (uint32_t)index;
    }
    if (key >= kKeyF1 && key <= kKeyF24) {
        // NOTE: Windows reports F10 as a system key, which never reaches the scene.
        return key == kKeyF10 ? 0 : kVkF1 + (uint32_t)(key - kKeyF1);
    }
    switch (key) {
    case kKeyLeft: return kVkLeft;
    case kKeyUp: return kVkUp;
    case kKeyRight: return kVkRight;
    case kKeyDown: return kVkDown;
    case kKeyEscape: return kVkEscape;
    case kKeyBackspace: return kVkBack;
    case kKeyTab: return kVkTab;
    case kKeyEnter: return kVkReturn;
    case kKeyKpEnter: return kVkReturn;
    case kKeyLeftShift: case kKeyRightShift: return kVkShift;
    case kKeyLeftControl: case kKeyRightControl: return kVkControl;
    case kKeyPause: return kVkPause;
    case kKeyCapsLock: return kVkCapital;
    case kKeySpace: return kVkSpace;
    case kKeyPageUp: return kVkPrior;
    case kKeyPageDown: return kVkNext;
    case kKeyEnd: return kVkEnd;
    case kKeyHome: return kVkHome;
    case kKeyPrintScreen: return kVkSnapshot;
    case kKeyInsert: return kVkInsert;
    case kKeyDelete: return kVkDelete;
    case kKeyLeftSuper: return kVkLWin;
    case kKeyRightSuper: return kVkRWin;
    case kKeyMenu: return kVkApps;
    case kKeyKpMultiply: return kVkMultiply;
    case kKeyKpAdd: return kVkAdd;
    case kKeyKpSubtract: return kVkSubtract;
    case kKeyKpDivide: return kVkDivide;
    case kKeyNumLock: return kVkNumLock;
    case kKeyScrollLock: return kVkScroll;
    case kKeySemicolon: return kVkOem1;
    case kKeyEqual: return kVkOemPlus;
    case kKeyComma: return kVkOemComma;
    case kKeyMinus: return kVkOemMinus;
    case kKeyPeriod: return kVkOemPeriod;
    case kKeySlash: return kVkOem2;
    case kKeyGraveAccent: return kVkOem3;
    case kKeyLeftBracket: return kVkOem4;
    case kKeyBackslash: return kVkOem5;
    case kKeyRightBracket: return kVkOem6;
    case kKeyApostrophe: return kVkOem7;
    case kKeyWorld1: return kVkOem102;
    default: return 0;  // Alt keys arrive as system keys on Windows; others have no code
    }
}

void ShellKey(int key, KeyAction action, int mods, bool lockModsKnown)
{
    if (mods & kModAlt)
        return;
    uint32_t vk = VirtualKey(key, mods, lockModsKnown);
    if (vk != 0)
        ShellVirtualKey(vk, action);
}

void ShellVirtualKey(uint32_t vk, KeyAction action)
{
    if (vk == kVkF11) {
        if (action == kKeyPressed)
            fullScreenPresses++;
        return;
    }
    if (action == kKeyReleased)
        KeyUpControl(vk);
    else if (vk == kVkEscape)
        quitPressed = true;
    else
        KeyControl(vk);
}

bool ShellQuitKeyPressed()
{
    return quitPressed;
}

int ShellFullScreenPresses()
{
    int presses = fullScreenPresses;
    fullScreenPresses = 0;
    return presses;
}
