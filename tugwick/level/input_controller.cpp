/*
 * Reads the pointer once per frame and hands the frame to one strategy: zoom before press, press
 * before hold. A change of strategy calls OnActivate before Step, which clears what the strategy
 * remembered from its last use. The strategies act on the level through GameController and do
 * nothing to it while there is none.
 */
#include "tugwick/level/input_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/ui/ui.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/hook_pick_area.h"

namespace Tugwick {

using engine::Input;
using engine::Vector2;

Vector2 PointerPosition() {
  if (Input::touchCount() > 0) return Input::GetTouch(0).position;
  return Input::mousePosition();
}

static bool PrimaryDown() {
  if (Input::touchCount() > 0) return Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return Input::GetMouseButtonDown(0);
}

// A touch counts as held in whatever phase it is, so this must be asked after PrimaryDown.
static bool PrimaryHeld() {
  if (Input::touchCount() > 0) return true;
  return Input::GetMouseButton(0);
}

void InputController::Update() {
  if (!isEnable_) return;
  IInputStrategy* chosen = nullptr;
  if (Input::mouseScrollDelta().magnitude() > 0 || Input::touchCount() > 1) {
    chosen = &fovStrategy;
  } else if (PrimaryDown()) {
    // A press on a screen widget belongs to the widget, not to the hooks behind it.
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    chosen = &tryMovePinStrategy;
    // The click sounds for a press on empty space too, since the ray is cast later, in Step.
    if (auto* audio = GameAudioManager::Instance()) audio->PlayCliCk();
  } else if (PrimaryHeld()) {
    chosen = &rotateStrategy;
  }
  if (!chosen) return;
  // A press makes tryMovePinStrategy current, so the first held frame after it is a change: the
  // rotation forgets its old position and the view does not jump.
  if (chosen != curStrategy) {
    curStrategy = chosen;
    chosen->OnActivate();
  }
  chosen->Step();
}

void TryMovePinStrategy::Step() {
  engine::Camera* cam = engine::Camera::main();
  GameController* gc = GameController::Instance();
  if (!cam || !gc) return;
  engine::Ray ray = cam->ScreenPointToRay(PointerPosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, 1000, 1u << Const::LAYER_HOOK_HANDLE)) return;
  // The nearest hook along the ray: its handle, or anywhere on it through its pick area.
  HookHandle* handle = hit.collider ? HookPickArea::HandleOf(hit.collider->gameObject()) : nullptr;
  if (handle) gc->TryMove(handle);
}

void RotateStrategy::Step() { UpdateInput(PointerPosition()); }

void RotateStrategy::UpdateInput(Vector2 pos) {
  // The first step after activation has nothing to compare with and just stores the position.
  if (lastInputPos) {
    Vector2 d = pos - *lastInputPos;
    float h = static_cast<float>(std::max(1, engine::Screen::height()));
    float w = static_cast<float>(std::max(1, engine::Screen::width()));
    // Dragging across the full screen turns 360 degrees at sensitivity 1. Moving 100 pixels up on
    // a screen 1000 high gives -36 degrees about x.
    engine::Vector3 angle{-d.y / h * 360.0f * sensitive, d.x / w * 360.0f * sensitive, 0};
    if (GameController* gc = GameController::Instance()) gc->RotateCamera(angle);
  }
  lastInputPos = pos;
}

void FovStrategy::Step() {
  float change;
  if (Input::touchCount() > 1) {
    float d = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    // Zero marks a pinch that has not been measured yet.
    if (lastTouchDistance == 0) lastTouchDistance = d;
    change = (d - lastTouchDistance) * sensitive;
  } else {
    change = Input::mouseScrollDelta().y * wheelSensitive;  // the desktop wheel
  }
  GameController* gc = GameController::Instance();
  if (!gc) return;
  // A positive change narrows the view: one wheel step at the default 2 takes 50 degrees to 48.
  float fov = engine::Mathf::Clamp(gc->GetCameraFov() - change, minFov, maxFov);
  gc->SetCameraFov(fov);
}

}  // namespace Tugwick
