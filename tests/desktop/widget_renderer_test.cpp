// The screen widgets drawn in a real (hidden) window and read back: widgets under one that paints
// the whole screen in an opaque colour are not drawn (their pictures are not even uploaded), and
// anything short of that (see-through, smaller than the screen, rounded, a picture of its own)
// leaves what is under it on the screen. Needs a display (ctest runs it in Xvfb).
#include "engine/backend/sdl/widget_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/gl_draw.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/desktop/window_shot.h"

using namespace engine;

namespace {

struct Cover {
  const char* name;
  void (*shape)(RectTransform& rect, Image& image);
  bool hidesAll;  // what is under it is not drawn
  bool redShows;  // the red widget under it is seen
};

}  // namespace

TEST(WidgetRenderer, OnlyAScreenWideOpaqueWidgetHidesWhatIsUnderIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  RegisterEngineTypes();
  const Cover covers[] = {
      {"opaque, the whole screen", [](RectTransform&, Image&) {}, true, false},
      {"see-through", [](RectTransform&, Image& i) { i.color.a = 0.5f; }, false, true},
      {"a margin short of the edges",
       [](RectTransform& r, Image&) {
         r.sizeDelta = {-8, -8};
       },
       false, true},
      {"rounded corners", [](RectTransform&, Image& i) { i.cornerRadius = 40; }, false, true},
      // Its picture could have holes: it is never taken for a cover.
      {"a picture of its own", [](RectTransform&, Image& i) { i.sprite = Sprite::Create(Texture::Create(4, 4)); },
       false, false},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.name);
    SdlOptions so;
    so.vsync = false;
    so.audio = false;
    so.hidden = true;
    auto backend = std::make_unique<SdlBackend>(so);
    ASSERT_TRUE(backend->ok()) << backend->error();
    SdlBackend* sdl = backend.get();
    sdl->AddOverlay(std::make_unique<WidgetRenderer>());
    WorldOptions w;
    w.backend = std::move(backend);
    w.clock = std::make_unique<ManualClock>();
    World world(std::move(w));
    GameObject* cam = world.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    GameObject* canvas = world.CreateObject("Canvas", nullptr, TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    auto fullScreen = [&](const char* name) {
      GameObject* go = world.CreateObject(name, canvas->transform(), TransformKind::Rect);
      auto* rect = static_cast<RectTransform*>(go->transform());
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, 1};
      rect->sizeDelta = {0, 0};
      return go;
    };
    auto* under = fullScreen("Under")->AddComponent<Image>();
    under->sprite = Sprite::Create(Texture::Create(4, 4, Color(1, 0, 0, 1)));  // red
    GameObject* top = fullScreen("Cover");
    auto* cover = top->AddComponent<Image>();
    cover->color = Color(0, 1, 0, 1);  // green
    c.shape(*static_cast<RectTransform*>(top->transform()), *cover);

    world.Frame();
    world.Frame();
    EXPECT_EQ(sdl->draw().textures.size(), c.hidesAll ? 0u : 1u + (cover->sprite ? 1u : 0u));
    auto shot = WindowShot(*sdl);
    ASSERT_TRUE(shot);
    // The red under it is seen at the corner (a cover short of it) or everywhere (see-through).
    Color corner = shot->GetPixel(1, 1), middle = shot->GetPixel(shot->width / 2, shot->height / 2);
    EXPECT_EQ(std::max(corner.r, middle.r) > 0.3f, c.redShows) << corner.r << " " << middle.r;
    if (c.hidesAll) {
      EXPECT_GT(std::min(corner.g, middle.g), 0.95f) << "the cover's green everywhere";
    }
  }
}
