/*
 * Predicts screen colours by casting each pixel centre onto the menu's quads and sampling their
 * images there. The quad functions share one sampler, and the backdrop, panel and title samples
 * are blended into a menu pixel. Icons stay out of that blend and have their own sampler and pixel
 * box. The final prediction is refused near edges and strong detail, where small rasterizing
 * differences would matter.
 */
#include "menu_expect.h"

#include <math.h>

#include <algorithm>

#include "app.h"
#include "images.h"
#include "imagegen/label_bands.h"

namespace {

// Sample a quad that spans x0..x1, y0..y1 (top y1 at t = t0, bottom y0 at
// t = t1) at distance d with an image of the given size.
Texel QuadAt(int px, int py, double d, double x0, double x1, double y0, double y1, double t0,
             double t1, const unsigned char *image, int size)
{
    // Outside the quad the colour stays zero, which looks like black, so callers must test inside
    // first.
    Texel texel = {};
    double x = EyeX(px, d), y = EyeY(py, d);
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return texel;
    texel.inside = true;
    double s = (x - x0) / (x1 - x0);
    double t = t0 + (y1 - y) / (y1 - y0) * (t1 - t0);
    SampleImage(image, size, s, t, texel.c);
    return texel;
}

int Clamp(double v)
{
    return std::max(0, std::min(255, (int)lround(v)));
}

}  // namespace

Texel BackdropAt(int px, int py)
{
    // The quad is slightly narrower than the view: the centre of column 239 lies at x = 3.001, so
    // the outermost columns are not inside.
    return QuadAt(px, py, 9.1, -3, 3, -3.8, 3.8, 0, 1, Back_Img, 128);
}

Texel PanelMaskAt(int px, int py)
{
    const double k = 0.435;
    return QuadAt(px, py, 4, -3 * k, 3 * k, -3.8 * k, 3.8 * k, 0, 1, PanelMask_Img, 128);
}

Texel PanelImageAt(int px, int py)
{
    const double k = 0.435;
    return QuadAt(px, py, 4, -3 * k, 3 * k, -3.8 * k, 3.8 * k, 0, 1, Panel_Img, 128);
}

Texel TitleAt(int px, int py, int item)
{
    const LabelBand &band = kLabelBands[item - 1];
    // The left edge, x = -0.225, falls at 103.7 pixels, so column 104 is the first one covered.
    return QuadAt(px, py, 5, 0.75 - 1.5 * 0.65, 0.75 + 1.5 * 0.65, -1.8 - 0.3 * 0.5,
                  -1.8 + 0.3 * 0.5, band.t0, band.t1, String_Img, 128);
}

bool UnderFrame(int px, int py)
{
    // The whole 5 by 5 block must have a black mask, which keeps filtered mask edges out.
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            Texel m = PanelMaskAt(px + dx, py + dy);
            if (!m.inside || m.c[0] > 0.5)
                return false;
        }
    return true;
}

static void IconQuad(int place, bool enlarged, double shift, double *x0, double *x1, double *y0,
                     double *y1)
{
    // At rest the icon's translation is y = 1.6 - 1.6 place (plus the
    // enlargement's offsets, all scaled by 1.35 when enlarged).
    double k = enlarged ? 1.35 : 1.0, dx = enlarged ? 0.65 : 0.0, dy = enlarged ? 0.2 : 0.0;
    // Place 1 at rest gives ty = 0 and y from 1.8 to 3.0; a shift of 1.6 moves the icon up one
    // row.
    double ty = 1.6 - 1.6 * place + shift + dy;
    *x0 = k * (dx - 2.5);
    *x1 = k * (dx - 1.5);
    *y0 = k * (ty + 1.8);
    *y1 = k * (ty + 3.0);
}

Texel IconAt(int px, int py, int item, int place, bool enlarged, double shift)
{
    static const unsigned char *const icons[6] = {Icon01_Img, Icon02_Img, Icon03_Img,
                                                  Icon04_Img, Icon05_Img, Icon06_Img};
    double x0, x1, y0, y1;
    IconQuad(place, enlarged, shift, &x0, &x1, &y0, &y1);
    return QuadAt(px, py, 8, x0, x1, y0, y1, 0, 1, icons[item - 1], 64);
}

// Bounds are inclusive and count pixels whose centres are covered: x from -2.5 to -1.5 gives
// columns 7 to 51. They are not clipped to the screen.
void IconBox(int place, bool enlarged, int *bx0, int *by0, int *bx1, int *by1, double shift)
{
    double x0, x1, y0, y1;
    IconQuad(place, enlarged, shift, &x0, &x1, &y0, &y1);
    *bx0 = (int)ceil(ScreenX(x0, 8) - 0.5);
    *bx1 = (int)floor(ScreenX(x1, 8) - 0.5);
    *by0 = (int)ceil(ScreenY(y1, 8) - 0.5);
    *by1 = (int)floor(ScreenY(y0, 8) - 0.5);
}

static bool MenuPixel(int px, int py, int titleItem, double out[3])
{
    Texel back = BackdropAt(px, py), mask = PanelMaskAt(px, py), panel = PanelImageAt(px, py);
    Texel title = TitleAt(px, py, titleItem);
    if (!back.inside)
        return false;
    for (int c = 0; c < 3; c++) {
        double v = back.c[c];
        // Mask and panel share one quad, so one test serves both. A black mask leaves just the
        // panel; the sum saturates at 255 before the title multiplies it.
        if (mask.inside)
            v = std::min(255.0, v * mask.c[c] / 255.0 + panel.c[c]);
        if (title.inside)
            v = v * title.c[c] / 255.0;
        out[c] = v;
    }
    return true;
}

bool ExpectedMenuPixel(int px, int py, int titleItem, Rgb *out)
{
    double centre[3];
    if (!MenuPixel(px, py, titleItem, centre))
        return false;
    // Only where the picture is locally smooth: a pixel's neighbours
    // predict nearly the same colour, and all of them lie on the same side
    // of every layer's edge.
    static const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto &o : around) {
        int nx = px + o[0], ny = py + o[1];
        // Border pixels lack a neighbour to compare, so they are refused; out is written only on
        // success.
        if (nx < 0 || nx >= kScreenWidth || ny < 0 || ny >= kScreenHeight)
            return false;
        double n[3];
        if (!MenuPixel(nx, ny, titleItem, n))
            return false;
        if (PanelMaskAt(nx, ny).inside != PanelMaskAt(px, py).inside ||
            TitleAt(nx, ny, titleItem).inside != TitleAt(px, py, titleItem).inside)
            return false;
        for (int c = 0; c < 3; c++)
            if (fabs(n[c] - centre[c]) > 24)
                return false;
    }
    *out = Rgb{Clamp(centre[0]), Clamp(centre[1]), Clamp(centre[2])};
    return true;
}
