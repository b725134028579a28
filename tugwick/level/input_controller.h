// Pointer input of a level: a press pulls the hook under it, holding turns the view, the wheel or
// two fingers zoom. One strategy runs per frame; the first that applies wins.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Tugwick {

class IInputStrategy {
 public:
  virtual ~IInputStrategy() = default;
  virtual void Step() = 0;
  virtual void OnActivate() = 0;
};

struct RotateStrategy : IInputStrategy {
  float sensitive = 1;
  std::optional<engine::Vector2> lastInputPos;
  void Step() override;
  void OnActivate() override { lastInputPos.reset(); }
  void UpdateInput(engine::Vector2 pos);
  static void Describe(engine::Fields<RotateStrategy>& f) { f.Field("sensitive", &RotateStrategy::sensitive); }
};

struct FovStrategy : IInputStrategy {
  float sensitive = 1;       // degrees per pixel of pinch
  float wheelSensitive = 2;  // degrees per wheel step (the desktop path)
  float minFov = 20;
  float maxFov = 60;
  float lastTouchDistance = 0;
  void Step() override;
  void OnActivate() override { lastTouchDistance = 0; }
  static void Describe(engine::Fields<FovStrategy>& f) {
    f.Field("sensitive", &FovStrategy::sensitive)
        .Field("wheelSensitive", &FovStrategy::wheelSensitive)
        .Field("minFov", &FovStrategy::minFov)
        .Field("maxFov", &FovStrategy::maxFov);
  }
};

struct TryMovePinStrategy : IInputStrategy {
  void Step() override;
  void OnActivate() override {}
};

// The primary pointer: the first touch on a touch screen, else the mouse.
engine::Vector2 PointerPosition();

class InputController : public engine::Component {
 public:
  RotateStrategy rotateStrategy;
  FovStrategy fovStrategy;
  TryMovePinStrategy tryMovePinStrategy;
  IInputStrategy* curStrategy = nullptr;

  bool IsEnable() const { return isEnable_; }
  void SetIsEnable(bool v) { isEnable_ = v; }

  static void Describe(engine::Fields<InputController>& f) {
    f.Field("rotateStrategy", &InputController::rotateStrategy).Field("fovStrategy", &InputController::fovStrategy);
  }

 protected:
  void Update() override;

 private:
  bool isEnable_ = false;
};

}  // namespace Tugwick
