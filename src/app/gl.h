// The one place that pulls in the OpenGL 1.1 header. Windows' <GL/gl.h>
// needs <windows.h> (WINGDIAPI, APIENTRY) first; everywhere else it stands
// alone.
#ifndef MENU3D_GL_H
#define MENU3D_GL_H

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#include <GL/gl.h>

#endif
