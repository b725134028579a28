// The floor the web build is measured against: an SDL2 window with a WebGL 2 (OpenGL ES 3) context
// on the browser's main loop that only takes SDL's events, clears and swaps, at the same canvas size
// as the app (the viewport at the device pixel ratio). A press (touch or mouse) turns the clear
// colour and is recorded in `window.bare.presses` as the canvas pixel SDL reports, so the drivers
// can check that their touches arrive where they aimed.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

namespace {

SDL_Window* window = nullptr;
int presses = 0;

// Where SDL put a press, in drawable pixels with the origin bottom left (as the engine counts).
void Record(float x, float y) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  ++presses;
  EM_ASM({ window.bare.presses.push([ $0, $1 ]); }, x * w, h - y * h);
}

void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN) Record(e.tfinger.x, e.tfinger.y);
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
      int w = 1, h = 1;  // the mouse comes in window coordinates, a finger in 0..1
      SDL_GetWindowSize(window, &w, &h);
      Record(static_cast<float>(e.button.x) / w, static_cast<float>(e.button.y) / h);
    }
  }
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  glViewport(0, 0, w, h);
  if (presses % 2 == 0)
    glClearColor(0.16f, 0.42f, 0.62f, 1.0f);
  else
    glClearColor(0.93f, 0.55f, 0.18f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
}

}  // namespace

int main() {
  EM_ASM({ window.bare = {presses : []}; });
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is recorded once, as a finger
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare page: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  window = SDL_CreateWindow("bare page", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(cssWidth),
                            static_cast<int>(cssHeight),
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window || !SDL_GL_CreateContext(window)) {
    std::fprintf(stderr, "bare page: no WebGL 2 context: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("bare page: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
