// The panels of a lost level. Level mode offers extra moves for a rewarded video, or a restart;
// challenge mode, once its rescues are used up or declined, only leads back to the main scene.
// Both show a short emoji face that smiles hopefully, then cries.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/scene/animation.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"

namespace Tugwick::UI {

// Plays the two face clips one after the other, stepping them in real time (the clips keep
// moving when the game's time is slowed or stopped).
class CryAnimator : public engine::Component {
 public:
  static constexpr const char* SMILE_CLIP = "HearEyesEmojiSmile";
  static constexpr const char* CRY_CLIP = "CryingEmojiAnimation";

  engine::Handle<engine::Animation> animation;

  void StartCry();
  engine::Routine IEStartCry();

  static void Describe(engine::Fields<CryAnimator>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::RoutineHandle cry_;
};

class GameFailPanel : public GameExtension::UIPanel {
 public:
  int32_t _addMovesCount = 5;
  engine::Handle<engine::Text> _addMovesButtonText;
  engine::Handle<engine::Button> _addMovesButton;
  engine::Handle<engine::Button> _loseButton;
  engine::Handle<CryAnimator> cryAnimator;

  // Extra moves for a rewarded video; nothing changes without the reward.
  void AddMoves();
  // Gives up: the level is judged lost and starts again.
  void Restart();

  void OnShowStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<GameFailPanel>& f);

 protected:
  void Awake() override;
};

class GameChallengeFailPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> backToMainBtn;
  engine::Handle<CryAnimator> cryAnimator;

  void BackToMain();

  void OnShowStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<GameChallengeFailPanel>& f);

 protected:
  void Awake() override;
};

}  // namespace Tugwick::UI
