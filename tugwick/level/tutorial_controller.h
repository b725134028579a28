// The tutorial hand: floats a fixed distance in front of the camera on the line of sight to the
// handle of the tutorial hook it taps, and moves on as tutorial hooks leave.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"

namespace Tugwick {

class TugwickLevel;
class HookController;

class TutorialElement : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> _tutorialSprite;
  engine::Handle<engine::Transform> _tutorialTransform;

  static void Describe(engine::Fields<TutorialElement>& f) {
    f.Field("_tutorialSprite", &TutorialElement::_tutorialSprite)
        .Field("_tutorialTransform", &TutorialElement::_tutorialTransform);
  }
};

class TutorialController : public engine::Component {
 public:
  engine::Handle<TutorialElement> _tutorialElement;
  engine::Handle<TugwickLevel> level;
  engine::Handle<engine::Camera> gameCamera;
  engine::Handle<engine::Transform> targetHandle;
  engine::Tween fingerTween;
  static inline const engine::Vector3 TAP_LIFT{0.3f, -0.35f, 0};  // where the hand rests between taps
  float distance = 10;

  // A level without tutorial hooks hides the finger.
  void ShowTutorial(TugwickLevel* level);
  void Hide();
  void SetTarget(HookController* hook);
  void TryNextHook(HookController* removedHook);
  bool IsShown() const;

  static void Describe(engine::Fields<TutorialController>& f) {
    f.Field("_tutorialElement", &TutorialController::_tutorialElement)
        .Field("gameCamera", &TutorialController::gameCamera)
        .Field("distance", &TutorialController::distance);
  }

 protected:
  void LateUpdate() override;
};

}  // namespace Tugwick
