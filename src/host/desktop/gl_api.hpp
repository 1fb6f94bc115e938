#pragma once
// The OpenGL entry points the views draw with: libepoxy's on the desktop (OpenGL 3.3 core or
// OpenGL ES 3.0), the browser's WebGL 2 in the page (the OpenGL ES 3.0 API).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace qf {

/// True on desktop OpenGL, false on OpenGL ES (always in the browser).
inline bool isDesktopGl() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace qf
