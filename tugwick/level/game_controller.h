// Runs one Tugwick level scene: loads the level of the mode's strategy, builds and frames it, sets
// up the moves and the screens, starts it, turns taps into pulls, and reports a clear or a loss.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "tugwick/level/game_strategy.h"
#include "tugwick/level/moves_controller.h"

namespace Tugwick {

class InputController;
class CameraController;
class TutorialController;
class HookHandle;
struct GameConfig;

class GameController : public engine::Component {
 public:
  // Chosen by the main scene before the level scene loads; they outlive the scene.
  static std::shared_ptr<IGameStrategy>& gameStrategy();
  static GameConfig*& gameConfig();
  static GameController* Instance();

  engine::Handle<engine::Transform> gameSpace;
  engine::Handle<InputController> inputController;
  engine::Handle<CameraController> cameraController;
  std::unique_ptr<MovesController> movesController;
  engine::Handle<TutorialController> tutorialController;
  engine::Handle<TugwickLevel> Level;
  std::shared_ptr<IGameStartStrategy> gameStartStrategy;
  std::shared_ptr<IGameJudgedStrategy> gameJudgedStrategy;

  int32_t LeftMove() const { return movesController ? movesController->CountMovesLeft() : 0; }

  void LoadLevel();
  void Restart();
  void NextLevel();
  void TryMove(HookHandle* hookHandle);
  void ForceMoveOutPin(int pinCount);
  void AddMoves(int addMovesCount);
  void SetMoves(int moves);
  Event<int32_t>::Token RegisteOnMovesLeftChange(std::function<void(int32_t)> action);
  void GameClear();
  void GameFail();
  void JudgeGame(bool isClear);
  void EnableInput();
  void DisableInput();
  void ShowTutorial(TugwickLevel* level);
  void HideTutorial();
  float GetCameraFov() const;
  void SetCameraFov(float fov);
  engine::Vector3 GetCameraPos() const;
  void MoveGameCameraTo(engine::Vector3 pos);
  engine::Vector3 GetCameraEulerAngle() const;
  void RotateCamera(engine::Vector3 angle);
  void SetGameStartStrategy(std::shared_ptr<IGameStartStrategy> s) { gameStartStrategy = std::move(s); }
  void SetGameJudgedStrategy(std::shared_ptr<IGameJudgedStrategy> s) { gameJudgedStrategy = std::move(s); }

  // (Re)starts the level load; an earlier load or start still running is stopped first.
  void StartWaitToLoadLevel();
  engine::Routine WaitToLoadLevel();
  // Starts a start strategy's routine on this controller; stopped when the next load begins.
  void RunStartStrategy(std::shared_ptr<IGameStartStrategy> s);
  // True from the moment a level is started (input on) until the next load begins.
  bool IsLevelReady() const { return levelReady_; }
  // Raised by GameClear (true) and GameFail (false) while the level copy still stands, before the
  // screens are asked to show the end (a first challenge level goes straight on to the next).
  Event<bool> OnLevelEnded;

  // Frames the level with the camera rig (public for tools and benchmarks).
  void InitCamera();

  static void Describe(engine::Fields<GameController>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine InitializeLevel();
  void InitMoves();
  void InitUI();
  void InitTutorial();
  engine::Routine FailToMenuIE(std::string why);
  void DestroyLevel();

  engine::RoutineHandle loading_;
  std::vector<engine::RoutineHandle> startRoutines_;
  std::vector<std::shared_ptr<IGameStartStrategy>> runningStarts_;
  std::vector<std::pair<int, uint64_t>> uiTokens_;
  bool levelReady_ = false;
  bool levelShown_ = false;  // a level of this scene has been built (reloads skip the loading screen)
  bool isInstance_ = false;
};

// A screen's subscription to the moves left of the scene's game controller: Follow from the
// screen's Start (the controller becomes the instance in its own Awake, which may come later),
// End from its OnDestroy.
class MovesLeftFollower {
 public:
  template <class Screen>
  void Follow(Screen* screen, void (Screen::*setLeftMove)(int)) {
    engine::Handle<Screen> self(screen);
    Subscribe([self, setLeftMove](int32_t moves) {
      if (self) (self.get()->*setLeftMove)(moves);
    });
  }
  void End();

 private:
  void Subscribe(std::function<void(int32_t)> onChange);
  Event<int32_t>::Token token_ = 0;
  bool subscribed_ = false;
};

}  // namespace Tugwick
