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

// NOTE: the emulation draws client-side arrays by copying them into one
// interleaved buffer per draw, and on that copy it moves every array's
// pointer to the array's place in the copy, keeping the program's stride
// (0, tightly packed). A draw that reuses an array without setting it again,
// as the icon shadows reuse the texture coordinates left current, then
// reads it from the copy the previous draw made, with the wrong stride and
// after this draw's own vertices have overwritten part of it: the shadow
// quad got its own vertex coordinates, (0, 0), (-2.5, 1.8), (0, -2.5),
// (1.8, -1.5), (1.8, 0) and (0, -2.5), as texture coordinates, and the
// repeating shadow image tiled across it. GL keeps the pointer the program
// set until the program sets another, so each draw restates both arrays as
// the program last set them.
extern "C" void __real_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void *pointer);
extern "C" void __real_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void *pointer);
extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);

struct ClientArray {
    GLint size;
    GLenum type;
    GLsizei stride;
    const void *pointer;
};
static ClientArray vertexArray, texCoordArray;

extern "C" void __wrap_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void *pointer)
{
    vertexArray = ClientArray{size, type, stride, pointer};
    __real_glVertexPointer(size, type, stride, pointer);
}

extern "C" void __wrap_glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void *pointer)
{
    texCoordArray = ClientArray{size, type, stride, pointer};
    __real_glTexCoordPointer(size, type, stride, pointer);
}

extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (vertexArray.pointer)
        __real_glVertexPointer(vertexArray.size, vertexArray.type, vertexArray.stride, vertexArray.pointer);
    if (texCoordArray.pointer)
        __real_glTexCoordPointer(texCoordArray.size, texCoordArray.type, texCoordArray.stride,
                                 texCoordArray.pointer);
    __real_glDrawArrays(mode, first, count);
}
