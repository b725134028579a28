/*
 * Moves the scene's props each frame and answers presses that arrive two ways: through the method
 * registered by name, and through a hit test of the 3D key on screen. Both end in ClickButton,
 * which squashes the key; Update then eases it back to the scale that Start recorded. Each handle
 * is tested before use, so a scene may leave any of them unset.
 */
#include "app/showcase_demo.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"

void ShowcaseDemo::ClickButton() {
  ++clicks;
  if (sounds && clickClip) sounds->PlayOneShot(clickClip);
  if (burst) burst->Play();
  std::string text = clickedText;
  // Edits a copy, so clickedText keeps its placeholder for the next press. Only the first {} is
  // filled: on the third press "×{}" reads "×3".
  if (auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(clicks));
  if (buttonLabel) buttonLabel->text = text;
  if (screenLabel) screenLabel->text = text;
  // Scaled from the rest scale, not the current one, so quick presses don't add up.
  if (buttonKey) buttonKey->transform()->localScale = engine::Vector3::Scale(keyScale_, {1.06f, 0.85f, 1});
}

// Must run before the first press, or the squashed scale would be recorded as the rest scale.
void ShowcaseDemo::Start() {
  if (buttonKey) keyScale_ = buttonKey->transform()->localScale;
}

void ShowcaseDemo::Update() {
  float dt = engine::Time::deltaTime();
  for (auto& s : spinners)
    if (s) s->Rotate({0, spinSpeed * dt, 0}, engine::Space::World);
  if (orbiter) {
    // 1.6 radians a second, about 3.9 s a lap; the height swings twice per lap, between 3.65 and
    // 4.15.
    float a = static_cast<float>(engine::Time::time()) * 1.6f;
    orbiter->localPosition =
        engine::Vector3{std::cos(a) * 1.9f, 3.9f + std::sin(a * 2) * 0.25f, std::sin(a) * 0.6f - 0.6f};
  }
  if (buttonKey) {  // the key springs back after a press
    engine::Vector3 s = buttonKey->transform()->localScale;
    buttonKey->transform()->localScale = engine::Vector3::MoveTowards(s, keyScale_, dt * 0.8f);
  }
  // A press on the 3D key: inside the screen box of its bounds.
  engine::Camera* cam = engine::Camera::main();
  if (cam && buttonKey && engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverGameObject()) {
    engine::Bounds b = buttonKey->bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Bits 0, 1 and 2 of i pick max or min for x, y and z: i = 5 is max x, min y, max z. Any
    // corner can be outermost on screen, so all eight are projected.
    for (int i = 0; i < 8; ++i) {
      engine::Vector3 c{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
      engine::Vector3 p = cam->WorldToScreenPoint(c);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    engine::Vector2 m = engine::Input::mousePosition();
    if (m.x >= x0 && m.x <= x1 && m.y >= y0 && m.y <= y1) ClickButton();
  }
}

void ShowcaseDemo::Describe(engine::Fields<ShowcaseDemo>& f) {
  f.Field("spinners", &ShowcaseDemo::spinners)
      .Field("orbiter", &ShowcaseDemo::orbiter)
      .Field("buttonKey", &ShowcaseDemo::buttonKey)
      .Field("buttonLabel", &ShowcaseDemo::buttonLabel)
      .Field("screenLabel", &ShowcaseDemo::screenLabel)
      .Field("sounds", &ShowcaseDemo::sounds)
      .Field("burst", &ShowcaseDemo::burst)
      .Field("clickClip", &ShowcaseDemo::clickClip)
      .Field("clickedText", &ShowcaseDemo::clickedText)
      .Field("spinSpeed", &ShowcaseDemo::spinSpeed);
  f.Method("ClickButton", &ShowcaseDemo::ClickButton);
}

void RegisterShowcaseTypes() { engine::Register<ShowcaseDemo>("ShowcaseDemo"); }
