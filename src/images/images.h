// Placeholder pictures: generated, do not edit.
#ifndef MENU3D_IMAGES_H
#define MENU3D_IMAGES_H

extern const unsigned char Back_Img[49152];  // 128 x 128
extern const unsigned char Camcoder_Img[49152];  // 128 x 128
extern const unsigned char Camera_Img[49152];  // 128 x 128
extern const unsigned char Game1_Img[49152];  // 128 x 128
extern const unsigned char Game2_Img[49152];  // 128 x 128
extern const unsigned char Icon01_Img[12288];  // 64 x 64
extern const unsigned char Icon02_Img[12288];  // 64 x 64
extern const unsigned char Icon03_Img[12288];  // 64 x 64
extern const unsigned char Icon04_Img[12288];  // 64 x 64
extern const unsigned char Icon05_Img[12288];  // 64 x 64
extern const unsigned char Icon06_Img[12288];  // 64 x 64
extern const unsigned char Logo_Img[196608];  // 256 x 256
extern const unsigned char MovEnc_Img[49152];  // 128 x 128
extern const unsigned char Mp3_Img[49152];  // 128 x 128
extern const unsigned char Panel_Img[49152];  // 128 x 128
extern const unsigned char PanelMask_Img[49152];  // 128 x 128
extern const unsigned char PicDec_Img[49152];  // 128 x 128
extern const unsigned char String_Img[49152];  // 128 x 128
extern const unsigned char shadow_rectangle[12288];  // 64 x 64
extern const unsigned char gray20percent[12288];  // 64 x 64

#endif
