// The menu's layers as the layout predicts them, pixel by pixel, from the
// compiled-in pictures: what the backdrop, the fore panel, an icon and the
// title strip put at a screen pixel.
#ifndef MENU3D_TEST_MENU_EXPECT_H
#define MENU3D_TEST_MENU_EXPECT_H

#include <stdlib.h>

#include "image.h"
#include "layout.h"

struct Texel {
    bool inside;  // the layer covers this pixel
    double c[3];
};

// The backdrop quad (6 x 7.6) at distance 9.1.
Texel BackdropAt(int px, int py);
// The fore panel: the same quad scaled by 0.435 at distance 4; mask and image.
Texel PanelMaskAt(int px, int py);
Texel PanelImageAt(int px, int py);
// The title quad of item (1 to 6) at distance 5, 0.75 right and 1.8 down.
Texel TitleAt(int px, int py, int item);
// Solidly inside the panel's frame: the mask is black at this pixel and
// two pixels all around.
bool UnderFrame(int px, int py);

// The icon of item at place (0 to 5) of the column, which stands shift
// units above its rest position; enlarged as the selected icon at rest is.
Texel IconAt(int px, int py, int item, int place, bool enlarged, double shift = 0);
// The icon's screen rectangle, in whole pixels whose centres it covers.
void IconBox(int place, bool enlarged, int *x0, int *y0, int *x1, int *y1, double shift = 0);

// The menu without a model and without its icons: backdrop, panel, title.
// Returns false where the prediction is not sharp enough to test (a layer's
// edge, or a steep gradient between neighbouring pixels).
bool ExpectedMenuPixel(int px, int py, int titleItem, Rgb *out);

inline bool Near(Rgb a, Rgb b, int tolerance)
{
    return abs(a.r - b.r) <= tolerance && abs(a.g - b.g) <= tolerance &&
           abs(a.b - b.b) <= tolerance;
}

#endif
