// Goods Sort alone, embedded: its menu and a clip the build made.
#include "goodssort/goodssort.h"
#include "tests/embed/embed_scene.h"

int main() {
  GoodsSort::RegisterGoodsSortTypes();
  return CheckEmbeddedScene("Main", "Sounds/ClickButton");
}
