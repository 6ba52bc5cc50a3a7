// The one place that pulls in the GL header: desktop OpenGL 1.1, or with
// MENU3D_GLES the OpenGL ES 1.1 common profile, which has every call the
// scene makes. Windows' <GL/gl.h> needs <windows.h> (WINGDIAPI, APIENTRY)
// first; everywhere else it stands alone.
#ifndef MENU3D_GL_H
#define MENU3D_GL_H

#if defined(MENU3D_GLES)
#include <GLES/gl.h>
// ES 1.1 has the frustum call in its float form only; the scene passes
// floats anyway.
#define glFrustum glFrustumf
#else
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#include <GL/gl.h>
#endif

#endif
