// What the shells may know of the scene without reaching into its state: a
// copy of the state they observe, and the icon under a point of the screen.
#include "scene.h"

void ReadSceneState(SceneState *out)
{
    out->rot = rot;
    out->uWait = uWait;
    out->bUIStart = bUIStart;
    out->SelIcon = SelIcon;
    out->TopIcon = TopIcon;
    out->BotIcon = BotIcon;
    out->TopCnt = TopCnt;
    out->BotCnt = BotCnt;
    for (int i = 0; i < 6; i++)
        out->CurPos[i] = CurPos[i];
    out->IconPos = IconPos;
    out->TempPos = TempPos;
    out->bIconUp = bIconUp;
    out->bIconDown = bIconDown;
}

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

// The icons are found with the arithmetic SetIcon draws with (PlaceIcon, the
// icon quad) and the projection's own edges, so the hit test cannot drift
// from the picture.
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
