// What the frame clock's timeline gives for update tick k (k from 1), with
// both clocks ticking in the same pass.
#ifndef MENU3D_TEST_TIMELINE_H
#define MENU3D_TEST_TIMELINE_H

#include <stdint.h>

struct TickExpectation {
    int veil;        // veil passes drawn in the frame
    unsigned fadein; // veil counter after the frame
    uint32_t uWait;  // phase counter after the pass
    int32_t bUIStart;
};

inline TickExpectation ExpectedTick(int k)
{
    static const int lifting[29] = {10, 9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5,
                                    5,  4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0};
    static const int darkening[30] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5,
                                      5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10};
    static const int menu[25] = {15, 14, 14, 13, 13, 12, 12, 11, 11, 10, 10, 9, 9,
                                 8,  8,  7,  7,  6,  6,  5,  5,  4,  4,  3,  3};
    if (k <= 29) return {lifting[k - 1], (unsigned)(30 - k), (uint32_t)k, 0};
    if (k <= 170) return {0, 1, (uint32_t)k, 0};
    if (k <= 200) return {darkening[k - 171], (unsigned)(k - 169 > 30 ? 30 : k - 169), (uint32_t)k, 0};
    // In the menu's fade-in the frame adds one more to uWait.
    if (k <= 225) return {menu[k - 201], (unsigned)(230 - k), (uint32_t)(2 * k - 200), 1};
    return {0, 5, (uint32_t)(k + 25), 1};
}

#endif
