/*
 * Tries vendor extensions in turn and returns the first positive answer; a GL context must be
 * current on the calling thread.
 */
#include "engine/backend/sdl/gl_memory.h"

#ifdef __EMSCRIPTEN__
namespace engine {
int ReportedGraphicsMemoryMB() { return 0; }  // WebGL names no memory size
}  // namespace engine
#else
#include <epoxy/gl.h>
#include <epoxy/glx.h>

namespace engine {

int ReportedGraphicsMemoryMB() {
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
    // The driver answers in kilobytes, so 8388608 gives 8192; zero falls through to the GLX query.
    if (kb > 0) return kb / 1024;
  }
  // Null when no GLX context is current, as under EGL; the Mesa query is then skipped.
  Display* display = glXGetCurrentDisplay();
  if (display && epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) {
    unsigned int mb = 0;
    if (glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &mb) && mb > 0) return static_cast<int>(mb);
  }
  return 0;
}

}  // namespace engine
#endif
