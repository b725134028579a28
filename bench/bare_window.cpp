// The bare floor of the window's memory: an SDL2 + OpenGL program that only opens a window as the
// desktop backend does and clears and swaps it (`clear`), or also draws one full-window triangle
// with one trivial shader program (`one-program`: the GL driver's shader compiler and its first
// program, which any drawing pays for). Nothing of the app is linked in, so its peak resident set
// is what the window alone costs. bench_desktop's peak-memory case runs it beside the scenes, and
// tools/startup_time.sh times its first frame beside the app's (it logs that frame as the app does):
//   bench_bare_window clear|one-program [frames]
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/process_times.h"

namespace {

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const bool oneProgram = argc > 1 && std::strcmp(argv[1], "one-program") == 0;
  if (argc < 2 || (!oneProgram && std::strcmp(argv[1], "clear") != 0)) {
    std::fprintf(stderr, "usage: %s clear|one-program [frames]\n", argv[0]);
    return 2;
  }
  const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  GLuint program = 0, vao = 0;
  if (oneProgram) {
    program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER,
                                    "#version 330 core\n"
                                    "void main() { gl_Position = vec4(vec2(gl_VertexID & 1, "
                                    "gl_VertexID >> 1) * 4.0 - 1.0, 0, 1); }"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                    "#version 330 core\nout vec4 c;\n"
                                    "void main() { c = vec4(gl_FragCoord.xy / vec2(540, 960), "
                                    "0.5, 1); }"));
    glLinkProgram(program);
    glGenVertexArrays(1, &vao);
  }
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;  // closed, or a SIGTERM
    if (quit) break;
    glClearColor(0.2f, 0.3f, 0.4f + 0.1f * static_cast<float>(frame % 60) / 60.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (program) {
      glUseProgram(program);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(window);
    glFinish();
    if (frame == 0) {
      engine::ProcessTimes times = engine::ReadProcessTimes();
      std::printf("first frame of the scene (%.0f ms after the process started, %.0f ms of processor time)\n",
                  times.sinceStartMs, times.processorMs);
      std::fflush(stdout);
    }
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
