/*
 * Runs the game in an SDL window with an OpenGL context: input events in, pictures and sound out.
 * The constructor makes the window and context and sets ok_ last; when it stops early, error_ says
 * why, PollEvents asks the world to quit and Render does nothing. PollEvents offers each event to
 * the overlays, then turns it into window state or queued world input. Render draws the scene,
 * then the overlays, through a multisampled target when there is one, and swaps; WaitForNextFrame
 * holds the pace. The window and drawable sizes are shared state: input positions, the
 * multisampled target and screenshots all depend on them.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/backend/sdl/gl.h"
#include "engine/backend/sdl/gl_draw.h"
#include "engine/backend/sdl/gl_memory.h"
#include "engine/backend/sdl/overlay_renderer.h"
#include "engine/backend/sdl/scene_renderer.h"
#include "engine/core/log.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_EXCEPT_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode has to keep each of these
// runs contiguous and in SDL's order: SDLK_c is two past SDLK_a and becomes A + 2. Keys without a
// counterpart give None, which HandleEvent drops.
KeyCode KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the back button of touch devices
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::LeftControl;
    default:
      return KeyCode::None;
  }
}

// Value-initialised, so fields that a kind does not set keep their defaults instead of stray
// values.
InputEvent Event(InputEvent::Kind kind) {
  InputEvent e{};
  e.kind = kind;
  return e;
}

// SDL numbers the middle button 2 and the right one 3, while the world's input has right as 1 and
// middle as 2. Other buttons give -1 and are ignored by HandleEvent.
int MouseButtonOf(uint8_t b) {
  return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
}

// SDL calls this on its own audio thread, so Mix runs alongside the game's thread. The length is
// in bytes and Mix is given stereo frames: 8192 bytes / (2 channels * 4 bytes) = 1024 frames.
void MixCallback(void* user, Uint8* stream, int len) {
  static_cast<AudioSystem*>(user)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The click that brings the window to the front also arrives as a normal mouse press.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2 on the page's canvas, sized by the page (its CSS size at the device pixel ratio).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // The GL attributes only affect windows and contexts made after them, so they all have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    error_ = std::string("the window could not be made: ") + SDL_GetError();
    return;
  }
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) {
    error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, gl_);
#ifndef __EMSCRIPTEN__  // the browser paces the frames (its animation frames) and gives WebGL 2 or no context
  // epoxy gives the version as ten times the major number plus the minor one, so 3.3 reads as 33.
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
    return;
  }
  if (options_.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive, else plain
  if (!options_.vsync) SDL_GL_SetSwapInterval(0);
#endif
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // These renderers draw on the processor, where each extra sample costs time, so multisampling
  // starts off and the cheaper fill path is chosen. The two environment variables below can
  // override either choice.
  const bool software =
      renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
      renderer.find("swrast") != std::string::npos || renderer.find("SwiftShader") != std::string::npos;
  msaaSamples_ = software ? 0 : options_.msaa;
  // Text that is not a number reads as 0, which turns multisampling off. The clamp below bounds a
  // forced count as well: 16 asked for with a driver limit of 8 gives 8.
  if (const char* forced = std::getenv("POCKETDUO_MSAA")) msaaSamples_ = std::atoi(forced);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  msaaSamples_ = std::clamp(msaaSamples_, 0, static_cast<int>(maxSamples));
  FillPath fill = software ? FillPath::Software : FillPath::Full;
  if (const char* forced = std::getenv("POCKETDUO_FILL"))
    fill = std::string(forced) == "software" ? FillPath::Software : FillPath::Full;
  graphicsMemoryMB_ = ReportedGraphicsMemoryMB();
  draw_ = std::make_unique<GlDraw>();
  scene_ = std::make_unique<SceneRenderer>(*draw_, fill);
  UpdateDrawableSize();
  ok_ = true;
  Log::Info("desktop window {}x{} ({}x{} pixels), {}, {} samples per pixel, {} fill", windowW_, windowH_, drawableW_,
            drawableH_, renderer, std::max(1, msaaSamples_), fill == FillPath::Software ? "software" : "full");
}

// Order matters: GL objects have to go while the context still exists, and the scene renderer
// holds a reference to *draw_, so draw_ goes after it. The checks let this run after a constructor
// that stopped halfway, with no window or no context.
SdlBackend::~SdlBackend() {
  if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
  if (msaaFbo_) {
    glDeleteFramebuffers(1, &msaaFbo_);
    glDeleteRenderbuffers(1, &msaaColor_);
    glDeleteRenderbuffers(1, &msaaDepth_);
  }
  overlays_.clear();
  scene_.reset();
  draw_.reset();
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// The order of adding counts twice: later overlays are drawn over earlier ones, but earlier ones
// are offered each event first.
void SdlBackend::AddOverlay(std::unique_ptr<OverlayRenderer> overlay) { overlays_.push_back(std::move(overlay)); }

bool SdlBackend::TouchSupported() const { return SDL_GetNumTouchDevices() > 0; }

void SdlBackend::UpdateDrawableSize() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
}

// Turns SDL window coordinates (origin at the top left) into drawable pixels with the origin at
// the bottom left. In an 800x600 window with a 1600x1200 drawable, (100, 150) becomes (200, 900).
// A window size of zero falls back to a scale of 1 rather than dividing by zero.
Vector2 SdlBackend::ToScreen(float x, float y) const {
  float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / windowW_ : 1.0f;
  float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / windowH_ : 1.0f;
  return {x * sx, (static_cast<float>(windowH_) - y) * sy};
}

void SdlBackend::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // The flag follows only a successful switch, so after a failure the next call with the same
  // value tries again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  UpdateDrawableSize();
}

void SdlBackend::OpenAudio(World& world) {
  // Set before anything can fail, so a machine without sound is tried once and not on every poll.
  audioTried_ = true;
  if (!options_.audio) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("no sound: {}", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = MixCallback;
  want.userdata = &world.System<engine::AudioSystem>();
  // The final 0 allows no deviation from the wanted format: SDL converts if the device differs, so
  // MixCallback can count on stereo floats. A buffer of 1024 frames at 48000 Hz lasts about 21 ms.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audioDevice_) {
    Log::Warning("no sound device: {}", SDL_GetError());
    return;
  }
  // The world's audio system closes the device when it goes, before the backend does.
  world.System<engine::AudioSystem>().AttachDevice(have.freq, [this] {
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
  });
  // SDL opens devices paused; the callback starts only here, after the audio system has been given
  // the device's rate.
  SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlBackend::PollEvents(World& world) {
  if (!ok_) {
    world.quitRequested = true;
    return;
  }
  // Sound opens once a frame is shown: a device can take tens of milliseconds to open (through a
  // sound server), which the first picture need not wait for. What plays before goes on from where
  // the game clock has taken it.
  if (!audioTried_ && shownFrame_) OpenAudio(world);
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(world, e);
}

void SdlBackend::HandleEvent(World& world, const SDL_Event& e) {
  // An overlay that returns true consumes the event: neither later overlays nor the world's
  // handling below see it.
  for (auto& overlay : overlays_)
    if (overlay->HandleEvent(world, e)) return;
  InputState& in = world.input();
  switch (e.type) {
    case SDL_QUIT:
      world.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          world.SetApplicationFocus(false);
          world.SetApplicationPause(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The reverse of the order on losing focus: the pause ends before focus is reported.
          world.SetApplicationPause(false);
          world.SetApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateDrawableSize();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // Read by WaitForNextFrame, which slows the game while the window is minimized.
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = MouseButtonOf(e.button.button);
      if (b < 0) break;
      InputEvent ev = Event(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp);
      ev.button = b;
      ev.position = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      in.Queue(ev);
      break;
    }
    case SDL_MOUSEMOTION: {
      InputEvent ev = Event(InputEvent::Kind::MouseMove);
      ev.position = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      in.Queue(ev);
      break;
    }
    case SDL_MOUSEWHEEL: {
      InputEvent ev = Event(InputEvent::Kind::Wheel);
      // With flipped ("natural") scrolling SDL reports the opposite sign; this undoes it, so a
      // wheel value means the same on every setup.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      ev.wheel = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
      in.Queue(ev);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers get the smallest free number while down, as touch screens number them.
      auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.first == e.tfinger.fingerId; });
      if (it == fingers_.end()) {
        // A move or release of a finger whose press was not recorded here has no number and is
        // dropped.
        if (e.type != SDL_FINGERDOWN) break;
        // With fingers 0 and 1 down, lifting 0 leaves 1 as it is, and the next finger to land
        // becomes 0 again.
        int n = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == n; })) ++n;
        fingers_.emplace_back(e.tfinger.fingerId, n);
        it = fingers_.end() - 1;
      }
      InputEvent ev = Event(e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                            : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                     : InputEvent::Kind::TouchMove);
      ev.button = it->second;
      // SDL gives finger positions as fractions of the window from the top left, so they scale
      // straight to pixels without ToScreen: y = 0.25 on a 1000 pixel high drawable is 750 from
      // the bottom.
      ev.position = {e.tfinger.x * static_cast<float>(drawableW_), (1 - e.tfinger.y) * static_cast<float>(drawableH_)};
      in.Queue(ev);
      // Only after the event has taken its number from the entry; the erase frees that number for
      // the next finger.
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      // F11 and F12 act once per press, not on key repeat. They are not consumed: KeyOf maps them
      // too, so the world also gets their key events.
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (k == SDLK_F11) SetFullscreen(!fullscreen_);
        if (k == SDLK_F12) {
          char stamp[32];
          std::time_t now = std::time(nullptr);
          std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
          std::filesystem::path dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
          std::string file = (dir / (std::string("screenshot-") + stamp + ".png")).string();
          if (SaveScreenshot(file)) Log::Info("screenshot saved to {}", file);
        }
      }
      // A held key reaches the world as one KeyDown and one KeyUp, with no repeats between.
      if (e.key.repeat) break;
      KeyCode key = KeyOf(k);
      if (key == KeyCode::None) break;
      InputEvent ev = Event(e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
      ev.key = key;
      in.Queue(ev);
      break;
    }
    default:
      break;
  }
}

// Makes the multisampled target on first use and gives it new storage when the drawable size
// changes; otherwise it returns at once. Needs the context to be current.
void SdlBackend::UpdateMsaaTarget() {
  if (msaaSamples_ <= 0 || (msaaFbo_ && msaaW_ == drawableW_ && msaaH_ == drawableH_)) return;
  if (!msaaFbo_) {
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
  }
  msaaW_ = drawableW_;
  msaaH_ = drawableH_;
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples_, GL_RGBA8, msaaW_, msaaH_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples_, GL_DEPTH24_STENCIL8, msaaW_, msaaH_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  // Zeroing the sample count makes the early return above hold from now on, so a refused target is
  // not tried again each frame. With msaaFbo_ at 0, DrawFrame draws straight into the window.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("no multisampled target of {} samples; drawing without", msaaSamples_);
    glDeleteFramebuffers(1, &msaaFbo_);
    glDeleteRenderbuffers(1, &msaaColor_);
    glDeleteRenderbuffers(1, &msaaDepth_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    msaaSamples_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the finished picture in the back buffer without swapping, so both Render and
// SaveScreenshot can use it.
void SdlBackend::DrawFrame(World& world) {
  SDL_GL_MakeCurrent(window_, gl_);
  UpdateMsaaTarget();
  // When there is no multisampled target msaaFbo_ is 0, which is the window's own framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  scene_->Draw(world, drawableW_, drawableH_);
  // Overlays are flat and painted in order, so depth testing and culling left on by the scene
  // would drop parts of them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  // Blending for premultiplied alpha: colours must already be multiplied by their alpha.
  // Half-transparent red, (0.5, 0, 0, 0.5), over white gives (1, 0.5, 0.5).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (auto& overlay : overlays_) {
    draw_->quads.Begin(drawableW_, drawableH_);
    overlay->Draw(world, *draw_, drawableW_, drawableH_);
    draw_->quads.End();
  }
  // The scissor rectangle also clips blits, so one left on by an overlay would cut the resolve
  // below down to its area.
  glDisable(GL_SCISSOR_TEST);
  if (msaaFbo_) {  // resolve into the window's back buffer
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples requires source and destination rectangles of the same size, which holds
    // because UpdateMsaaTarget has just matched the target to the drawable.
    glBlitFramebuffer(0, 0, drawableW_, drawableH_, 0, 0, drawableW_, drawableH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

void SdlBackend::Render(World& world) {
  if (!ok_) return;
  // SaveScreenshot draws this world again later, so the world has to outlive any such call.
  lastWorld_ = &world;
  auto start = std::chrono::steady_clock::now();
  DrawFrame(world);
  draw_->textures.EndFrame();
  draw_->text.EndFrame();
  draw_->quads.EndFrame();
  // Taken before the swap, so waiting for the display is not counted.
  lastRenderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SDL_GL_SwapWindow(window_);
  // Lets the next PollEvents open the sound device.
  shownFrame_ = true;
}

void SdlBackend::WaitForNextFrame(World& world) {
#ifdef __EMSCRIPTEN__
  (void)world;  // the browser calls each frame at its animation frame: nothing may block its thread
#else
  using namespace std::chrono;
  int fps = world.time().targetFrameRate;
  // Set before the check for no limit, so a minimized game is held to 10 frames a second even when
  // it has no target rate.
  if (minimized_) fps = 10;  // nothing to see: keep the game going, slowly
  if (fps <= 0) return;      // as fast as the swap allows
  const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
  auto now = steady_clock::now();
  // Each frame is due one period after the one before; when that is more than a period past (the
  // first frame, or one after a long frame), the count starts again from now, without a wait.
  if (nextFrame_.time_since_epoch().count() == 0 || nextFrame_ < now - period) {
    nextFrame_ = now;
    return;
  }
  // Stepping from the due time rather than from now keeps small delays from adding up. At 60
  // frames a second (16.7 ms), with the last due time at 100 ms and now at 110, the next is 116.7
  // and the wait 6.7 ms. At 120 ms the check above would have restarted the count.
  nextFrame_ += period;
  std::this_thread::sleep_until(nextFrame_);
#endif
}

// Needs a world that Render has drawn at least once. It draws that world anew, because the
// contents of the back buffer are undefined after a swap.
bool SdlBackend::SaveScreenshot(const std::string& path) {
  if (!ok_ || !lastWorld_) return false;
  DrawFrame(*lastWorld_);  // into the back buffer, which is read before anything swaps it
  // The cast comes first so that the whole product is computed in size_t rather than int.
  std::vector<uint8_t> px(static_cast<size_t>(drawableW_) * drawableH_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // DrawFrame ends with framebuffer 0 bound, the only one for which GL_BACK is a valid source; the
  // samples are already resolved into it.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, drawableW_, drawableH_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the window is opaque
  std::error_code ec;
  std::filesystem::path p(path);
  // An error here is not checked on its own: if the folder is missing, writing the file fails and
  // is reported below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // OpenGL returns the bottom row first while PNG stores the top row first. This is a global
  // setting of stb_image_write and stays on for later writes.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), drawableW_, drawableH_, 4, px.data(), drawableW_ * 4)) {
    Log::Error("screenshot {} could not be written", path);
    return false;
  }
  return true;
}

}  // namespace engine
