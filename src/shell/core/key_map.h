// Keys for the portable shells: every key reaches the scene as the Windows
// virtual-key code that Windows would report for it, with the shells' own
// keys (Escape quits, F11 toggles full screen) taken out on the way.
//
// A shell whose window system reports keys by their place on the keyboard
// passes them in ShellKey's numbering, which is GLFW 3's (emscripten's port
// shares it): plain numbers, so the map needs no window-system header. A
// shell that gets virtual-key codes from its window system (Windows) passes
// them to ShellVirtualKey directly.
#ifndef MENU3D_KEY_MAP_H
#define MENU3D_KEY_MAP_H

#include <stdint.h>

enum ShellKey {
    kKeySpace = 32, kKeyApostrophe = 39, kKeyComma = 44, kKeyMinus = 45, kKeyPeriod = 46,
    kKeySlash = 47, kKey0 = 48, kKey9 = 57, kKeySemicolon = 59, kKeyEqual = 61, kKeyA = 65,
    kKeyZ = 90, kKeyLeftBracket = 91, kKeyBackslash = 92, kKeyRightBracket = 93,
    kKeyGraveAccent = 96, kKeyWorld1 = 161,
    kKeyEscape = 256, kKeyEnter = 257, kKeyTab = 258, kKeyBackspace = 259, kKeyInsert = 260,
    kKeyDelete = 261, kKeyRight = 262, kKeyLeft = 263, kKeyDown = 264, kKeyUp = 265,
    kKeyPageUp = 266, kKeyPageDown = 267, kKeyHome = 268, kKeyEnd = 269, kKeyCapsLock = 280,
    kKeyScrollLock = 281, kKeyNumLock = 282, kKeyPrintScreen = 283, kKeyPause = 284,
    kKeyF1 = 290, kKeyF10 = 299, kKeyF11 = 300, kKeyF24 = 313,
    kKeyKp0 = 320, kKeyKp9 = 329, kKeyKpDecimal = 330, kKeyKpDivide = 331,
    kKeyKpMultiply = 332, kKeyKpSubtract = 333, kKeyKpAdd = 334, kKeyKpEnter = 335,
    kKeyLeftShift = 340, kKeyLeftControl = 341, kKeyLeftSuper = 343, kKeyRightShift = 344,
    kKeyRightControl = 345, kKeyRightSuper = 347, kKeyMenu = 348,
};

// Modifier bits of a key event, in the same numbering.
enum {
    kModShift = 0x01,
    kModAlt = 0x04,
    kModNumLock = 0x20,
};

enum KeyAction { kKeyReleased = 0, kKeyPressed = 1, kKeyRepeated = 2 };

// The Windows virtual-key code of a key, or 0 for keys Windows would not
// report as a plain key-down. lockModsKnown: whether mods carries the
// NumLock state; without it the keypad reads as digits, as it would with
// NumLock on.
uint32_t VirtualKey(int key, int mods, bool lockModsKnown);

// A key event by place: keys with Alt held are dropped (Windows makes them
// system keys, which never reach the scene), the rest go on as
// ShellVirtualKey.
void ShellKey(int key, KeyAction action, int mods, bool lockModsKnown);

// A key event as a virtual-key code: Escape asks to quit, a press of F11
// (not its repeats) asks to toggle full screen, any other key-down and
// repeat goes to KeyControl and a key-up to KeyUpControl.
void ShellVirtualKey(uint32_t vk, KeyAction action);

// Escape was pressed.
bool ShellQuitKeyPressed();

// How many times F11 was pressed since the last call. Each press toggles,
// so two in one pass of the loop must not merge into one.
int ShellFullScreenPresses();

#endif
