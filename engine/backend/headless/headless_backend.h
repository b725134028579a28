// The headless backend of the harness: no window, no sound device, a screen size the test sets;
// input comes from tests and tools through the world's input queue.
#pragma once

#include "engine/scene/backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(int width = 540, int height = 960) : width_(width), height_(height) {}
  const char* Name() const override { return "headless"; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void SetScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  int width_, height_;
};

}  // namespace engine
