// Whether the current GL context has the fixed-function pipeline the scene
// draws with. Header only: the includer's GL header (desktop GL or ES 1.1)
// decides which checks apply, so it is included after it.
//
// A core or forward-compatible context (a driver override such as
// MESA_GL_VERSION_OVERRIDE=3.2FC gives one) takes every legacy call as an
// error and draws nothing: a black window or black frames, which must not
// pass for the demo.
#ifndef MENU3D_FIXED_FUNCTION_H
#define MENU3D_FIXED_FUNCTION_H

#include <stdio.h>
#include <string.h>

// Null where the current context draws the scene; else why not, in a few
// words for a one-line message (it quotes GL_VERSION).
static inline const char *MissingFixedFunction()
{
    static char why[200];
    const char *version = (const char *)glGetString(GL_VERSION);
    if (!version)
        return "the GL context reports no version";
#ifdef MENU3D_GLES
    // ES 1.x names its profile: "OpenGL ES-CM 1.1" or "OpenGL ES-CL 1.1".
    if (strncmp(version, "OpenGL ES-C", 11) == 0)
        return NULL;
    snprintf(why, sizeof why, "the context is \"%s\", not OpenGL ES 1.x", version);
    return why;
#else
    int major = 0, minor = 0;
    if (sscanf(version, "%d.%d", &major, &minor) != 2)
        return NULL;  // a version it cannot read: let the driver show
    const GLint kContextFlags = 0x821E, kForwardCompatibleBit = 0x1;
    const GLint kProfileMask = 0x9126, kCoreProfileBit = 0x1;
    GLint flags = 0, profile = 0;
    if (major >= 3)
        glGetIntegerv(kContextFlags, &flags);
    if (major > 3 || (major == 3 && minor >= 2))
        glGetIntegerv(kProfileMask, &profile);
    const char *kind = (flags & kForwardCompatibleBit) ? "forward-compatible"
                       : (profile & kCoreProfileBit)   ? "core-profile"
                                                       : NULL;
    if (!kind)
        return NULL;
    snprintf(why, sizeof why, "the GL context (\"%s\") is %s, without the fixed-function pipeline",
             version, kind);
    return why;
#endif
}

#endif
