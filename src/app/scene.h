// State shared by the scene module's files. Everything here is file-scope
// state of one scene that lives from load to exit; it is global because the
// frame composer, the carousel, the layers and the model views all read it.
// The recorder and the tests include this header to observe the scene; they
// never write it.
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
