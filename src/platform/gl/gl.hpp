// The OpenGL entry points: epoxy on the desktop, the GLES 3 headers in the browser build.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
