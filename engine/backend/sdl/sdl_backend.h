// The desktop backend: an SDL2 window with an OpenGL 3.3 core context (through libepoxy), the
// world drawn by SceneRenderer and the registered overlays (screen widgets) over it, sound mixed
// by the world's AudioSystem into an SDL audio device, and mouse, touch, wheel and keys queued
// into the world's input. F11 toggles fullscreen; F12 saves a screenshot into the data folder.
//
//   auto backend = std::make_unique<engine::SdlBackend>(engine::SdlOptions{});
//   if (!backend->ok()) { ... backend->error() ... }
//   backend->AddOverlay(std::make_unique<MyWidgetDrawer>());
//   options.backend = std::move(backend);
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/backend.h"

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace engine {

class OverlayRenderer;
class SceneRenderer;
struct GlDraw;

struct SdlOptions {
  int width = 540, height = 960;  // window size in screen points
  std::string title = "Pocket Duo";
  bool vsync = true;
  bool audio = true;
  bool hidden = false;        // no window on screen (benchmarks)
  int msaa = 0;               // samples per pixel for smooth edges (0: off)
  std::string screenshotDir;  // where F12 saves; empty: the current folder
};

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(SdlOptions options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when the window or the GL context could not be made; error() says why.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  const char* Name() const override { return "sdl"; }
  void PollEvents(World& world) override;
  void Render(World& world) override;
  void WaitForNextFrame(World& world) override;
  int ScreenWidth() const override { return drawableW_; }
  int ScreenHeight() const override { return drawableH_; }
  bool TouchSupported() const override;
  bool SaveScreenshot(const std::string& path) override;

  // Overlays draw after the world, in the order added.
  void AddOverlay(std::unique_ptr<OverlayRenderer> overlay);
  GlDraw& draw() { return *draw_; }
  const SceneRenderer& sceneRenderer() const { return *scene_; }
  void SetFullscreen(bool on);
  // The graphics memory the GL driver reports, in MB; 0 when it reports none.
  int graphicsMemoryMB() const { return graphicsMemoryMB_; }
  // Seconds the last frame's drawing took on the CPU side, up to the buffer swap.
  double lastRenderSeconds() const { return lastRenderSeconds_; }

 private:
  void HandleEvent(World& world, const SDL_Event& e);
  void UpdateDrawableSize();
  void OpenAudio(World& world);
  void DrawFrame(World& world);
  void UpdateMsaaTarget();
  Vector2 ToScreen(float windowX, float windowY) const;  // window points to screen pixels

  SdlOptions options_;
  bool ok_ = false;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  int graphicsMemoryMB_ = 0;
  std::unique_ptr<GlDraw> draw_;
  std::unique_ptr<SceneRenderer> scene_;
  std::vector<std::unique_ptr<OverlayRenderer>> overlays_;
  std::vector<std::pair<int64_t, int>> fingers_;  // SDL finger id -> our small finger number
  World* lastWorld_ = nullptr;
  uint32_t audioDevice_ = 0;
  bool audioTried_ = false;
  bool shownFrame_ = false;  // a frame was swapped onto the window
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
  int msaaSamples_ = 0;  // of the offscreen target the frame is drawn into, then resolved
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int msaaW_ = 0, msaaH_ = 0;
  bool fullscreen_ = false;
  bool minimized_ = false;
  std::chrono::steady_clock::time_point nextFrame_{};
  double lastRenderSeconds_ = 0;
};

}  // namespace engine
