/*
 * Claims the singleton, keeps its object across scene loads and registers a callback that builds
 * the label from the current frame time at each draw.
 */
#include "debug/fps_manager.h"

#include <fmt/format.h>

#include "engine/platform/immediate_gui.h"
#include "engine/scene/world.h"

std::string FPSManager::LabelText(float smoothedFrameSeconds) {
  // Zero gives 0 instead of a division by zero; 0.02 s gives 50.
  float fps = smoothedFrameSeconds > 0 ? 1.0f / smoothedFrameSeconds : 0.0f;
  return fmt::format("<size=50>FPS:{:.0f}</size>", fps);
}

void FPSManager::Awake() {
  // A duplicate leaves here, before it could add a second label.
  if (!ClaimSingleton()) return;
  engine::DontDestroyOnLoad(gameObject());
  engine::World::Current().System<engine::ImmediateGui>().Add(*this, [](engine::ImmediateGui& gui) {
    gui.Label(LabelText(engine::World::Current().time().smoothUnscaledDeltaTime));
  });
}
