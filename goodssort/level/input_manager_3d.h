// Turns the pointer into moves of goods: press on a front-row good to pick it up, drag it, release
// it over a front slot. Enforces the drop rules, asks for the triple check, reveals an emptied
// shelf and decides after each drop whether a move is left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "goodssort/level/drag_look.h"

namespace engine {
class Camera;
}
namespace GamePlay {
class Container;
class Good;
}  // namespace GamePlay

namespace Control {

constexpr int kGoodLayer = 10;       // layer "Good": draggable front-row goods
constexpr int kFrontSlotLayer = 11;  // layer "FrontSlot": front-slot drop targets
constexpr float kRayDistance = 80;

class InputManager3D : public engine::Component {
 public:
  engine::Vector3 startDragPos;
  engine::Vector3 startMousePos;
  bool isDrag = false;
  float goodMovingAnimTime = 0.25f;
  engine::Handle<engine::GameObject> goodGo;
  engine::Vector3 oriScreenPos;
  uint32_t goodLayer = 0;
  uint32_t frontSlotLayer = 0;
  engine::Handle<engine::GameObject> dragShadow;  // template: the shadow under a held good

  void RaycastCheck();
  void HandleGoodDragEnd(GamePlay::Good* good);
  static bool FindThreeSameGoods(const std::vector<engine::GameObject*>& goods);

  static void Describe(engine::Fields<InputManager3D>& f) {
    f.Field("goodMovingAnimTime", &InputManager3D::goodMovingAnimTime).Field("dragShadow", &InputManager3D::dragShadow);
  }
  const GoodsSort::DragLook& dragLook() const { return look_; }

 protected:
  void Start() override;
  void Update() override { RaycastCheck(); }

 private:
  void MoveBack(GamePlay::Good* good);
  // The front slot under the pointer and its shelf; false when there is none.
  bool SlotUnderPointer(engine::Transform*& slot, GamePlay::Container*& shelf);
  // The held good goes back to where it was picked up (the level was paused or a dialog opened).
  void CancelDrag();
  void CheckMovesLeft();
  // The main camera, looked up again only when the remembered one is gone or switched off.
  engine::Camera* MainCamera();
  engine::Handle<engine::Camera> camera_;
  GoodsSort::DragLook look_;
};

}  // namespace Control
