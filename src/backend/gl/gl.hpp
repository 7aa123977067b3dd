// The OpenGL entry points: epoxy on the desktop, the GLES 3 headers in the browser build.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// The bound 2D texture is sampled with `filter` and never wraps: frames, layers and maps drawn
// into by the renderer, read back only inside their edges.
inline void set_edge_clamped_filter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Whether frames can be drawn with their top row first in memory, as a window's own buffer holds
// its rows (an upper-left clip origin): desktop GL 4.5, or older with the extension; never GLES.
inline bool can_draw_rows_from_top(bool gles) {
#if defined(GL_UPPER_LEFT)
    return !gles && (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
#else
    (void)gles;
    return false;
#endif
}

// Whether one texture's texels can be copied into another on the GPU (glCopyImageSubData):
// desktop GL 4.3, or older with the extension; never GLES 3.0, which has no copy of depth.
inline bool can_copy_textures(bool gles) {
#if defined(__EMSCRIPTEN__)
    (void)gles;
    return false;
#else
    return !gles && (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"));
#endif
}

// Storage for the bound 2D texture as an 8-bit colour frame of `width` x `height`, in the byte
// order of the window's own buffer where the API has one (desktop GL): a pass that reads it onto
// the window then copies texels as they are, without swapping their bytes on a software
// rasteriser. GLES has no such order.
inline void store_frame_texture(GLsizei width, GLsizei height, bool gles) {
#if defined(GL_BGRA)
    const GLenum order = gles ? GL_RGBA : GL_BGRA;
#else
    const GLenum order = GL_RGBA;
    (void)gles;
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, order, GL_UNSIGNED_BYTE, nullptr);
}
