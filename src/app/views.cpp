// Placeholder until the model tables land.
#include "scene.h"

void DrawCamera() {}
void DrawPicDec() {}
void DrawMovEnc() {}
void DrawCamcoder() {}
void DrawMp3() {}
void DrawGame() {}
