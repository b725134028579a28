// Reads of the pointer routing of the current world. Game input code gives widgets priority over
// the 3D world with:
//
//   if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject()) PickInWorld();
//
// The routing runs without the component. A scene that carries event systems takes pointer input
// only while one of them is active and enabled: switching it off stops all widget input (used
// while a scene loads, so no further press is taken).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
 public:
  // True while the mouse or any touch is over a raycast-target widget this frame.
  static bool IsPointerOverGameObject();
  // The same for one pointer (PointerEventData::kMouse or a finger id).
  static bool IsPointerOverGameObject(int pointerId);
  // The topmost raycast-target widget's object at a screen point, or null.
  static GameObject* RaycastTop(Vector2 screen);
  // The object a pointer pressed and has not yet released, or null.
  static GameObject* currentPressed(int pointerId = -1);
  // False while the world has event systems and none of them is active and enabled.
  static bool InputAllowed();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
