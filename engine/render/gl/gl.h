#pragma once
// OpenGL 3.3 core entry points, linked from the vendor-neutral GL library; works with
// any current context (SDL's window or the offscreen EGL one). Private to the backend.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
