// The world drawn in a real (hidden) window, read back from the screen: batched renderers keep
// their own colours, ground shadows fall on the floor only, what is partly in view is drawn, and
// the software and full fill paths draw a scene alike. Needs a display (ctest runs it in Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render.h"
#include "engine/scene/world.h"
#include "tests/desktop/window_shot.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
};

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    RegisterEngineTypes();
  }
  void TearDown() override {
    world_.reset();
    unsetenv("POCKETDUO_FILL");
  }

  // A world in a hidden 540 x 960 window; `fill` forces a fill path ("software" or "full").
  World& Open(const char* fill = nullptr) {
    world_.reset();
    if (fill) setenv("POCKETDUO_FILL", fill, 1);
    SdlOptions so;
    so.vsync = false;
    so.audio = false;
    so.hidden = true;
    auto backend = std::make_unique<SdlBackend>(so);
    EXPECT_TRUE(backend->ok()) << backend->error();
    sdl_ = backend.get();
    WorldOptions w;
    w.backend = std::move(backend);
    w.clock = std::make_unique<ManualClock>();
    world_ = std::make_unique<World>(std::move(w));
    return *world_;
  }
  Camera* AddCamera(Vector3 position, Vector3 target, CameraClear clear = CameraClear::SolidColor) {
    GameObject* go = world_->CreateObject("Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(Quaternion::LookRotation(target - position));
    auto* c = go->AddComponent<Camera>();
    c->clearFlags = clear;
    c->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    c->backgroundColorBottom = {0.9f, 0.8f, 0.6f, 1};
    return c;
  }
  Light* AddLight(Vector3 euler) {
    GameObject* go = world_->CreateObject("Light");
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Light>();
  }
  MeshRenderer* AddMesh(const char* mesh, Vector3 position, Vector3 scale, std::shared_ptr<Material> material) {
    GameObject* go = world_->CreateObject(mesh);
    go->transform()->SetPosition(position);
    go->transform()->localScale = scale;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Get(mesh);
    r->sharedMaterial = std::move(material);
    return r;
  }
  // Draws two frames and reads the window back.
  std::shared_ptr<Texture> Shot() {
    world_->Frame();
    world_->Frame();
    return WindowShot(*sdl_);
  }
  // The pixel where `world` is seen by the main camera.
  Pixel At(const Texture& shot, Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    Color c = shot.GetPixel(static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y));
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
  }

  std::unique_ptr<World> world_;
  SdlBackend* sdl_ = nullptr;
};

std::shared_ptr<Material> Plain(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

TEST_F(SceneRendererTest, RenderersSharingMeshAndMaterialKeepTheirOwnColours) {
  Open();
  AddCamera({0, 0, -10}, {0, 0, 0});
  AddLight({30, 20, 0});
  auto shared = Plain(Color::white());
  MeshRenderer* cubes[6];
  for (int i = 0; i < 6; ++i) {
    // One mirrored placement: it turns its triangles over and must still show its front.
    Vector3 scale = i == 3 ? Vector3{-0.8f, 0.8f, 0.8f} : Vector3{0.8f, 0.8f, 0.8f};
    cubes[i] = AddMesh("box", {-3.0f + 1.2f * static_cast<float>(i), 0, 0}, scale, shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", i % 2 ? Color(0.1f, 0.2f, 1) : Color(1, 0.15f, 0.1f));
    cubes[i]->SetPropertyBlock(block);
  }
  auto shot = Shot();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("cube " + std::to_string(i));
    Pixel p = At(*shot, cubes[i]->transform()->position());
    if (i % 2)
      EXPECT_GT(p.b, p.r + 60);
    else
      EXPECT_GT(p.r, p.b + 60);
  }
}

TEST_F(SceneRendererTest, GroundShadowsFallOnTheFloorAndNeverIntoTheAir) {
  for (bool floor : {true, false}) {
    SCOPED_TRACE(floor ? "with a floor" : "without a floor");
    Open();
    AddCamera({0, 4, -8}, {0, 0, 0});
    AddLight({90, 0, 0})->shadowStrength = 0.5f;  // straight down
    AddMesh("box", {0, 1.5f, 0}, Vector3::one(), Plain({0.9f, 0.6f, 0.2f}));
    if (floor) AddMesh("plane", {0, 0, 0}, Vector3::one(), Plain(Color::white()));
    auto shot = Shot();
    Pixel under = At(*shot, {0, 0, 0}), aside = At(*shot, {2, 0, 0});
    if (floor) {
      EXPECT_LT(under.r + under.g + under.b, aside.r + aside.g + aside.b - 120) << "the shadow darkens the floor";
    } else {
      EXPECT_NEAR(under.r, aside.r, 3) << "no shadow in mid-air: both are background";
      EXPECT_NEAR(under.b, aside.b, 3);
    }
  }
}

TEST_F(SceneRendererTest, AMeshPartlyInViewIsDrawn) {
  Open();
  AddCamera({0, 0, -10}, {0, 0, 0});
  AddLight({30, 20, 0});
  // Its centre is far left of the view; its right end reaches into it.
  AddMesh("box", {-7, 0, 0}, {12, 1, 1}, Plain({0.1f, 0.9f, 0.2f}));
  auto shot = Shot();
  Pixel p = At(*shot, {-1.5f, 0, 0});
  EXPECT_GT(p.g, p.r + 60);
  EXPECT_GT(p.g, p.b + 60);
}

TEST_F(SceneRendererTest, SoftwareAndFullFillPathsDrawASceneAlike) {
  std::shared_ptr<Texture> shots[2];
  const char* paths[2] = {"software", "full"};
  for (int k = 0; k < 2; ++k) {
    Open(paths[k]);
    AddCamera({0, 3, -8}, {0, 0.5f, 0}, CameraClear::Gradient);
    AddLight({50, -30, 0});
    AddMesh("plane", {0, 0, 0}, Vector3::one(), Plain({0.95f, 0.95f, 0.9f}));
    AddMesh("sphere", {-1.5f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, Plain({0.9f, 0.2f, 0.25f}));
    AddMesh("roundedBox", {1.5f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, Plain({0.2f, 0.5f, 0.9f}));
    shots[k] = Shot();
  }
  ASSERT_EQ(shots[0]->width, shots[1]->width);
  double total = 0;
  int far = 0;
  const std::vector<uint8_t>&a = shots[0]->pixels(), &b = shots[1]->pixels();
  const size_t n = a.size();
  for (size_t i = 0; i < n; i += 4)
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(a[i + c] - b[i + c]);
      total += d;
      if (d > 48) ++far;
    }
  // Per-pixel highlights differ a little from per-vertex ones; nothing else may.
  EXPECT_LT(total / (n / 4 * 3), 3.0);
  EXPECT_LT(far, static_cast<int>(n / 4 / 200)) << "under half a percent of the pixels differ much";
}

}  // namespace
