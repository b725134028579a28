// Tugwick alone, embedded: a level scene and a clip the build made.
#include "tests/embed/embed_scene.h"
#include "tugwick/register_tugwick_types.h"

int main() {
  RegisterTugwickTypes();
  return CheckEmbeddedScene("LevelGame", "Sounds/Gloken_01");
}
