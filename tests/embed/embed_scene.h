// The one check of both embedded games: a scene loads from the embedded project's content, and a
// clip the build made loads from the generated folder the embedded project exports, with no error
// logged. Exit code 0 when all of it held.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

inline int CheckEmbeddedScene(const std::string& scene, const std::string& clip) {
  engine::LogCapture log;
  engine::HarnessOptions options;
  options.generatedDir = GENERATED_DIR;  // pocketduo::engine's POCKETDUO_GENERATED_DIR
  engine::Harness h(options);
  h.world().LoadScene(scene);
  h.RunFor(0.5);
  const bool clipLoaded = h.world().resources().Load<engine::AudioClip>(clip) != nullptr;
  const bool errors =
      std::ranges::any_of(log.lines(), [](const auto& l) { return l.level == engine::LogLevel::Error; });
  const bool loaded = h.world().activeScene().name == scene && !h.world().activeScene().rootObjects().empty();
  for (const auto& l : log.lines())
    if (l.level == engine::LogLevel::Error) std::printf("error: %s\n", l.text.c_str());
  std::printf("%s %s; %s %s\n", scene.c_str(), loaded ? "loaded" : "did not load", clip.c_str(),
              clipLoaded ? "loaded" : "did not load");
  return loaded && clipLoaded && !errors ? 0 : 1;
}
