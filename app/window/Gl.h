#pragma once
// OpenGL 3.3 core entry points. GLVND's libGL exports them all, so declaring the prototypes is
// enough; no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL_opengl.h>
