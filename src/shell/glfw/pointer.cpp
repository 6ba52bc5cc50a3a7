// Pointer and touch input: the icon under a point, found with the arithmetic
// the carousel draws with (its placement of each icon, the icon quad and the
// projection), and the key codes that clicks, wheel notches and swipes send.
#include "pointer.h"

#include "scene.h"


// Screen pixel of eye-space (x, y) at distance d in front of the eye, as the
// projection and the full-screen viewport place it.
static void EyeToScreen(double x, double y, double d, double *px, double *py)
{
    float top, right;
    FrustumEdges(kFovY, kAspect, kNearZ, &top, &right);
    double ndcX = x * kNearZ / (d * right);
    double ndcY = y * kNearZ / (d * top);
    *px = (ndcX + 1.0) * 0.5 * kScreenWidth;
    *py = (1.0 - ndcY) * 0.5 * kScreenHeight;
}

uint32_t IconAtPoint(double x, double y)
{
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
        return 0;
    for (uint32_t i = 0; i < 6; i++) {
        IconPlace place;
        PlaceIcon(i, &place);
        double scale = place.enlarged ? kIconScale : 1.0;
        double dx = (double)place.x + kIconShift[0];
        double dy = (double)place.y + kIconShift[1];
        double d = -((double)kShadowZ + kIconShift[2]);
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (int v = 0; v < 6; v++) {
            double px, py;
            EyeToScreen(scale * (Icon_arrays[v * 3] + dx), scale * (Icon_arrays[v * 3 + 1] + dy),
                        d, &px, &py);
            x0 = px < x0 ? px : x0;
            x1 = px > x1 ? px : x1;
            y0 = py < y0 ? py : y0;
            y1 = py > y1 ? py : y1;
        }
        if (x >= x0 && x < x1 && y >= y0 && y < y1)
            return i + 1;
    }
    return 0;
}

uint32_t PointerSelect(double x, double y)
{
    uint32_t item = IconAtPoint(x, y);
    if (item != 0)
        KeyControl(0x30 + item);  // the item's digit key, 0x31 to 0x36
    return item;
}

void PointerStep(int steps)
{
    for (; steps < 0; steps++)
        KeyControl(0x26);  // Up: the previous item
    for (; steps > 0; steps--)
        KeyControl(0x28);  // Down: the next item
}
