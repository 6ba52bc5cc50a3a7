// Fill-ins for the fixed-function calls that emscripten's GL 1.x emulation
// does not take as the scene makes them. The web link wraps these symbols
// (-Wl,--wrap=NAME), so the scene calls these and these call the emulation.
#include "gl.h"

extern "C" void __real_glMaterialfv(GLenum face, GLenum pname, const GLfloat *params);
extern "C" void __real_glShadeModel(GLenum mode);

// NOTE: the emulation throws on GL_AMBIENT_AND_DIFFUSE; GL defines it as
// setting both, which the emulation does take one at a time.
extern "C" void __wrap_glMaterialfv(GLenum face, GLenum pname, const GLfloat *params)
{
    if (pname == GL_AMBIENT_AND_DIFFUSE) {
        __real_glMaterialfv(face, GL_AMBIENT, params);
        __real_glMaterialfv(face, GL_DIFFUSE, params);
        return;
    }
    __real_glMaterialfv(face, pname, params);
}

// NOTE: the emulation always interpolates smoothly and answers any
// glShadeModel with a warning on the console; only flat shading needs it.
extern "C" void __wrap_glShadeModel(GLenum mode)
{
    if (mode != GL_SMOOTH)
        __real_glShadeModel(mode);
}
