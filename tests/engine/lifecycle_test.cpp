#include <gtest/gtest.h>

#include "engine/world.h"

TEST(Lifecycle, Smoke) {
  engine::World w;
  auto* go = engine::GameObject::Create("A");
  EXPECT_TRUE(go->activeInHierarchy());
  w.Frame();
}
