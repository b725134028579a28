// What the level and its clocks show on the level screen, told without knowing the screen: the
// screen (ui/) derives from LevelScreen and stands in while it lives; with none the level plays
// unseen. Likewise the dialogs over the level answer DialogOpen() once one of them has been shown.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace GamePlay {
class Container;
}

namespace GoodsSort {

class LevelScreen {
 public:
  // The level screen of the current world, or null.
  static LevelScreen* Current();

  virtual void SetComboFill(float fill) = 0;
  virtual void SetProgressUI(const std::string& text, float value) = 0;
  virtual void SetLevelTextText(const std::string& t) = 0;
  virtual void SetTimeTextText(const std::string& t) = 0;
  virtual void SetStarText(const std::string& t) = 0;
  virtual void SetLevelPassStarText(const std::string& t) = 0;
  virtual void ShowHint(const std::string& content) = 0;
  virtual void OnTimeOut() = 0;
  virtual void ShowVictoryPanel() = 0;
  virtual void ShowUnlockNewGoodPanel() = 0;
  virtual void HidePauseButton() = 0;
  // The lives countdown on whichever of the restart and fail panels is shown.
  virtual void ShowHealthTime(const std::string& text) = 0;
  // A good of a one-way shelf has left it: its counter goes down.
  virtual void OnDanTuiGoodRemoved(GamePlay::Container* container) = 0;
  // Shows a copy of a good template in `slot` (a child of the unlock panel); the copy, or null.
  virtual engine::Transform* PlaceUnlockedGood(engine::Transform* slot, const engine::GameObject& goodTemplate) = 0;
  // Where flying stars are made and where they land; null when the screen has none.
  virtual engine::Transform* StarCanvas() const = 0;
  virtual engine::Transform* StarTarget() const = 0;
  // The canvas the first level's hand animation is shown on; null when the screen has none.
  virtual engine::Transform* TutorialCanvas() const = 0;

 protected:
  // The screen, a component, stands in while it lives (from its waking).
  void StandIn(engine::Component* self);
  ~LevelScreen() = default;
};

// Whether a dialog stands over the level: the drag input and the level countdown wait while one does.
bool DialogOpen();
// The dialogs' own answer, given once by the dialogs of the current world.
void AnswerDialogOpen(bool (*anyOpen)());

}  // namespace GoodsSort
