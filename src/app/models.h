// The seven model meshes and their expansion into flat triangle lists.
//
// Each device model (Camera, PicDec, MovEnc, Camcoder, Mp3) is an indexed
// mesh: distinct vertices, three vertex numbers per triangle counting from 1,
// and texture points in pixels of its 128 x 128 atlas with a parallel table
// of texture point numbers, also counting from 1. The two ships (Game1,
// Game2) number their vertices from 0 and come with flat, already
// normalised texture coordinates that GL takes as they are.
//
// SetIdx and Settex run once from InitGL and write the <Model>_arrays and
// <Model>_tex_arrays, which the model views hand to one glDrawArrays call
// per frame. Nothing here calls GL. The tables are global so that the views
// and the tests read them by name.
#ifndef MENU3D_MODELS_H
#define MENU3D_MODELS_H

#include <stdint.h>

// Triangle vertices per model: the length of every per-triangle-vertex table
// and the count each view draws.
enum {
    kCameraVerts = 102,
    kPicDecVerts = 90,
    kMovEncVerts = 72,
    kCamcoderVerts = 234,
    kMp3Verts = 144,
    kGame1Verts = 60,
    kGame2Verts = 144,
};

extern const float Camera_vtx[24 * 3];
extern const uint8_t Camera_idx[kCameraVerts];
extern const float Camera_tex[40 * 2];
extern const uint8_t Camera_tex_idx[kCameraVerts];

extern const float PicDec_vtx[20 * 3];
extern const uint8_t PicDec_idx[kPicDecVerts];
extern const float PicDec_tex[32 * 2];
extern const uint8_t PicDec_tex_idx[kPicDecVerts];

extern const float MovEnc_vtx[14 * 3];
extern const uint8_t MovEnc_idx[kMovEncVerts];
extern const float MovEnc_tex[20 * 2];
extern const uint8_t MovEnc_tex_idx[kMovEncVerts];

extern const float Camcoder_vtx[52 * 3];
extern const uint8_t Camcoder_idx[kCamcoderVerts];
extern const float Camcoder_tex[52 * 2];
extern const uint8_t Camcoder_tex_idx[kCamcoderVerts];

extern const float Mp3_vtx[32 * 3];
extern const uint8_t Mp3_idx[kMp3Verts];
extern const float Mp3_tex[40 * 2];
extern const float Mp3_tex_idx[kMp3Verts];  // whole numbers stored as floats

extern const float Game1_vtx[12 * 3];
extern const uint8_t Game1_idx[kGame1Verts];
extern const float Game1_tex[kGame1Verts * 2];

extern const float Game2_vtx[26 * 3];
extern const uint8_t Game2_idx[kGame2Verts];
extern const float Game2_tex[kGame2Verts * 2];

// Written by SetIdx: x, y, z per triangle vertex.
extern float Camera_arrays[kCameraVerts * 3];
extern float PicDec_arrays[kPicDecVerts * 3];
extern float MovEnc_arrays[kMovEncVerts * 3];
extern float Camcoder_arrays[kCamcoderVerts * 3];
extern float Mp3_arrays[kMp3Verts * 3];
extern float Game1_arrays[kGame1Verts * 3];
extern float Game2_arrays[kGame2Verts * 3];

// Written by Settex: s, t per triangle vertex, in 0..1 of the atlas.
extern float Camera_tex_arrays[kCameraVerts * 2];
extern float PicDec_tex_arrays[kPicDecVerts * 2];
extern float MovEnc_tex_arrays[kMovEncVerts * 2];
extern float Camcoder_tex_arrays[kCamcoderVerts * 2];
extern float Mp3_tex_arrays[kMp3Verts * 2];

void SetIdx();
void Settex();

#endif
