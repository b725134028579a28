// Loads a Tugwick level scene from the embedded project's content: exit code 0 when it loaded
// with every asset it names and no error logged.
#include <algorithm>
#include <cstdio>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "tugwick/register_tugwick_types.h"

int main() {
  engine::LogCapture log;
  RegisterTugwickTypes();
  engine::Harness h;
  h.world().LoadScene("LevelGame");
  h.RunFor(0.5);
  const bool errors =
      std::ranges::any_of(log.lines(), [](const auto& l) { return l.level == engine::LogLevel::Error; });
  const bool loaded =
      !errors && h.world().activeScene().name == "LevelGame" && !h.world().activeScene().rootObjects().empty();
  for (const auto& l : log.lines())
    if (l.level == engine::LogLevel::Error) std::printf("error: %s\n", l.text.c_str());
  std::printf("%s\n", loaded ? "LevelGame loaded" : "LevelGame did not load");
  return loaded ? 0 : 1;
}
