// State shared by the scene module's files. Everything here is file-scope
// state of one scene that lives from load to exit; it is global because the
// frame composer, the carousel, the layers and the model views all read it.
// Only the scene's files and the tests include this header: the shells, the
// recorder and the benchmarks read the scene through app.h (ReadSceneState,
// IconAtPoint). Unit tests may set a value to reach a case directly.
#ifndef MENU3D_SCENE_H
#define MENU3D_SCENE_H

#include <stdint.h>

#include "app.h"
#include "gl.h"
#include "models.h"

// Renderer set-up and texture slots.
enum { kSlotCount = 21 };
extern GLuint TextureID[kSlotCount];               // GL texture name per slot
extern const unsigned char *Textures[kSlotCount];  // image each slot was filled from
extern const GLfloat materialCol[4];
void BindingTexture(const unsigned char *image, int slot, int width, int height);
void setPersfective(float fovy, float aspect, float zNear, float zFar);
// The frustum InitGL sets, and its top and right edges in the near plane as
// setPersfective forms them (bottom and left are their negatives).
const float kFovY = 45.0f, kAspect = 0.8f, kNearZ = 1.0f, kFarZ = 100.0f;
void FrustumEdges(float fovy, float aspect, float zNear, float *top, float *right);

// Frame clock and phases.
extern uint32_t rot;       // spin angle in degrees, 0 to 359
extern uint32_t uWait;     // phase counter
extern int32_t bUIStart;   // 0 splash, 1 menu
void ViewMain();
void DrawGrayGrid();

// Icon carousel.
extern uint32_t SelIcon;
extern uint32_t TopIcon;
extern uint32_t BotIcon;
extern int32_t TopCnt;
extern int32_t BotCnt;
extern int32_t CurPos[6];
extern float IconPos;
extern float TempPos;
extern uint32_t bIconUp;
extern uint32_t bIconDown;
void SetIconKey(int32_t item);
void SetIcon();

// Where SetIcon draws item i + 1's icon in this frame: with its model-view
// matrix scaled by kIconScale in x and y first when the icon is enlarged
// (the selected item at rest), the shadow translated to (x, y, kShadowZ),
// and the icon a further kIconShift on. Reads the carousel, draws nothing,
// so IconAtPoint finds the icons by the same arithmetic.
struct IconPlace {
    bool enlarged;
    float x;
    float y;
};
void PlaceIcon(uint32_t i, IconPlace *place);
extern const GLfloat Icon_arrays[18];  // the icon quad, six (x, y, z) vertices
const float kIconScale = 1.35f;
const float kShadowZ = -8.1f;
const float kIconShift[3] = {-0.1f, 0.1f, 0.1f};

// Backdrop, fore panel and title strip.
void DrawBackGround();
void DrawForePanel();
void DrawTitle();

// Feature model views.
void DrawCamera();
void DrawPicDec();
void DrawMovEnc();
void DrawCamcoder();
void DrawMp3();
void DrawGame();

#endif
