#pragma once
// The GL entry points the backend uses: OpenGL 3.3 core on the desktop, linked from
// the vendor-neutral GL library (works with SDL's window or the offscreen EGL
// context); OpenGL ES 3.0 in a browser, where it is WebGL2. The backend keeps to
// what both have; the shader prelude (gl_program.h) covers the GLSL differences.
// Private to the backend.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
