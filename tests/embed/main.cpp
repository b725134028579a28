// Loads a Tugwick level scene from the embedded project's content: exit code 0 when it loaded.
#include <cstdio>

#include "engine/backend/headless/harness.h"
#include "engine/scene/world.h"
#include "tugwick/register_tugwick_types.h"

int main() {
  RegisterTugwickTypes();
  engine::Harness h;
  h.world().LoadScene("LevelGame");
  h.RunFor(0.5);
  const bool loaded = h.world().activeScene().name == "LevelGame" && !h.world().activeScene().rootObjects().empty();
  std::printf("%s\n", loaded ? "LevelGame loaded" : "LevelGame did not load");
  return loaded ? 0 : 1;
}
