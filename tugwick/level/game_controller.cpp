/*
 * Drives a level scene from load to result. WaitToLoadLevel is the spine: it lets the mode's
 * strategy pick a prototype, instantiates it, then sets up moves, camera, screens and tutorial in
 * that order, runs the start strategy and opens input. Restart and NextLevel drop the level copy
 * and go through the strategy, which comes back to StartWaitToLoadLevel. The strategy and config
 * slots live in the world rather than in the controller, and other code reaches the controller
 * through Instance.
 */
#include "tugwick/level/game_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_instance.h"
#include "framework/ui_manager.h"
#include "tugwick/level/camera_controller.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/gaming_ui_manager.h"
#include "tugwick/level/gloken_audio_manager.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/input_controller.h"
#include "tugwick/level/level_initializer.h"
#include "tugwick/level/loading_screen.h"
#include "tugwick/level/tutorial_controller.h"

namespace Tugwick {

using engine::Vector3;
using UI::IGamingUIManager;

namespace {
struct ModeSlots {
  std::shared_ptr<IGameStrategy> strategy;
  GameConfig* config = nullptr;
};
}  // namespace

std::shared_ptr<IGameStrategy>& GameController::gameStrategy() {
  return engine::World::Current().Local<ModeSlots>().strategy;
}
GameConfig*& GameController::gameConfig() { return engine::World::Current().Local<ModeSlots>().config; }
GameController* GameController::Instance() { return engine::WorldInstance<GameController>::Get(); }

void GameController::Describe(engine::Fields<GameController>& f) {
  f.Field("gameSpace", &GameController::gameSpace)
      .Field("inputController", &GameController::inputController)
      .Field("cameraController", &GameController::cameraController)
      .Field("tutorialController", &GameController::tutorialController);
}

namespace {
bool AnyPanelOpen() {
  GameExtension::UIManager* panels = GameExtension::UIManager::Instance();
  if (!panels) return false;
  for (auto& p : panels->panels)
    if (p) return true;
  return false;
}
}  // namespace

void GameController::Awake() {
  if (!engine::WorldInstance<GameController>::Claim(this)) return;
  // Start checks this flag, so a controller that lost the claim never loads a level from there.
  isInstance_ = true;
  movesController = std::make_unique<MovesController>();
}

void GameController::Start() {
  if (!isInstance_) return;
  if (IGamingUIManager* ui = IGamingUIManager::Instance()) {
    // The screens may hold these callbacks longer than the controller lives, so they test a handle
    // instead of using this.
    engine::Handle<GameController> self(this);
    ui->SubscribeOnOpenPanel([self] {
      if (self) self->DisableInput();
    });
    // Input comes back when the last open panel has closed: one closing over another leaves the
    // level beneath the panel still open.
    ui->SubscribeOnClosePanel([self] {
      if (self && !AnyPanelOpen()) self->EnableInput();
    });
  }
  StartWaitToLoadLevel();
}

void GameController::OnDestroy() {
  // A controller that lost the claim has no movesController.
  if (movesController) movesController->OnMovesLeftChanged.Clear();
}

void GameController::LoadLevel() { StartWaitToLoadLevel(); }

void GameController::DestroyLevel() {
  if (Level) engine::Destroy(Level->gameObject());
  Level = nullptr;
}

void GameController::Restart() {
  // The copy must go first: loading only overwrites Level and would leave the old one standing.
  DestroyLevel();
  if (gameStrategy()) gameStrategy()->Restart();
}

void GameController::NextLevel() {
  DestroyLevel();
  if (gameStrategy()) gameStrategy()->NextLevel();
}

void GameController::StartWaitToLoadLevel() {
  if (!loading_.IsDone()) StopCoroutine(loading_);
  // Routines are stopped before runningStarts_ is cleared, since a suspended StartGame still uses
  // its strategy object.
  for (auto& r : startRoutines_) StopCoroutine(r);
  startRoutines_.clear();
  runningStarts_.clear();
  levelReady_ = false;
  loading_ = StartCoroutine(WaitToLoadLevel());
}

void GameController::RunStartStrategy(std::shared_ptr<IGameStartStrategy> s) {
  if (!s) return;
  // StartGame holds no ownership of its object, and CombineGameStartStrategy has already popped s
  // from its queue. This entry keeps s alive while the routine is suspended, as in the fly-in.
  runningStarts_.push_back(s);
  startRoutines_.push_back(StartCoroutine(s->StartGame()));
}

engine::Routine GameController::WaitToLoadLevel() {
  DisableInput();
  if (auto* gloken = GlokenAudioManager::Instance()) gloken->ResetIndex();
  // The loading screen covers entering the scene only: a restart or the next level is built in
  // a frame or two, and the new level shows at once.
  const bool entering = !levelShown_;
  if (LoadingScreen* bar = LoadingScreen::Instance()) {
    bar->SetProgress(0);
    if (entering) bar->Show();
  }
  co_await engine::NextFrame();
  // The local copy keeps the strategy alive across the waits below even if the slot is given
  // another.
  std::shared_ptr<IGameStrategy> strategy = gameStrategy();
  if (!strategy) {
    // The level scene opened directly (not from the menu): it plays level mode.
    engine::Log::Info("Tugwick: no mode chosen; playing level mode");
    strategy = gameStrategy() = std::make_shared<LevelGameStrategy>();
  }
  // A config chosen earlier is kept; otherwise the strategy's type decides which of the holder's
  // two configurations the slot points to.
  if (!gameConfig())
    if (GameConfigHolder* holder = GameConfigHolder::Instance())
      gameConfig() = dynamic_cast<ChallengeGameStrategy*>(strategy.get())
                         ? static_cast<GameConfig*>(&holder->challengeConfig)
                         : &holder->levelGameConfig;
  // LoadLevel also sets LevelConfig and gameStartStrategy, which the steps below read.
  co_await strategy->LoadLevel();
  TugwickLevel* prototype = strategy->LevelPrototype();
  if (!prototype) {
    // Leaving here keeps levelReady_ false, and this routine does not turn input back on while the
    // error is on show.
    StartCoroutine(FailToMenuIE("level \"" + strategy->LevelConfig().name + "\" could not be loaded"));
    co_return;
  }
  engine::GameObject* copy = engine::Instantiate(*prototype->gameObject(), gameSpace ? gameSpace.get() : nullptr);
  Level = copy->GetComponent<TugwickLevel>();
  co_await InitializeLevel();
  if (!Level) co_return;
  // The order counts: InitMoves reads the hooks after InitHooks has run, and InitUI passes the
  // moves left on to the screen.
  InitMoves();
  InitCamera();
  InitUI();
  if (LoadingScreen* bar = LoadingScreen::Instance()) bar->SetProgress(1);
  levelShown_ = true;
  co_await engine::WaitForSecondsRealtime(0.5);
  if (LoadingScreen* bar = LoadingScreen::Instance()) bar->Hide();
  InitTutorial();
  // Runs after InitTutorial, so a strategy that forces the tutorial on or off has the last word. A
  // CombineGameStartStrategy returns as soon as its parts are launched, so input opens without
  // waiting for a fly-in to land.
  if (gameStartStrategy) co_await gameStartStrategy->StartGame();
  levelReady_ = true;
  EnableInput();
}

// The text is taken by value because the routine outlives the caller's temporary string.
engine::Routine GameController::FailToMenuIE(std::string why) {
  engine::Log::Error("Tugwick: {}; back to the menu", why);
  if (LoadingScreen* bar = LoadingScreen::Instance()) bar->ShowError("关卡加载失败 / the level could not be loaded");
  co_await engine::WaitForSecondsRealtime(2.0);
  if (LoadingScreen* bar = LoadingScreen::Instance()) bar->ShowError("");
  engine::SceneManager::LoadScene("MainScene");
}

engine::Routine GameController::InitializeLevel() {
  if (LevelInitInfo* info = Level->GetComponent<LevelInitInfo>()) {
    info->tugwickLevel = Level.get();
    LevelInitializer initializer;
    co_await initializer.InitializeLevel(info);
  }
  if (!Level) co_return;
  Level->InitHooks();
  Level->InitTutorialHooks();
  Level->InitHooksMaterial(gameStrategy()->LevelConfig().pinMaterialId);
}

// Turns the configured moves into the real budget. A count at or above the number of hooks is used
// as it is: 30 moves for 20 hooks stay 30. A smaller positive count is an allowance on top of the
// hooks, so 5 for 20 hooks gives 25. Below the hook count, zero or less gives the level's minimal
// count plus a fifth, rounded up: a minimum of 12 gives 12 + ceil(2.4) = 15.
void GameController::InitMoves() {
  int m = gameStrategy()->LevelConfig().moves;
  int n = static_cast<int>(Level->Hooks().size());
  if (m < n) {
    if (m <= 0) {
      int k = Level->GetMinimalMoveCount();
      m = k + static_cast<int>(std::ceil(k * 0.2));
    } else {
      m = m + n;
    }
  }
  movesController->InitMoves(m);
}

void GameController::InitCamera() {
  if (!cameraController) return;
  engine::Bounds box;
  bool first = true;
  // The first live hook's box starts the union; growing the default box instead would let that
  // box's own extent into the frame.
  for (auto& h : Level->Hooks()) {
    if (!h) continue;
    if (first)
      box = h->BoundingBox();
    else
      box.Encapsulate(h->BoundingBox());
    first = false;
  }
  cameraController->Reset();
  cameraController->MoveTo(box.center);
  Vector3 size = box.size();
  float fov = cameraController->Fov();
  // Divides the diagonal of the footprint by the sine of half the field of view; height is left
  // out. With x 30, z 40 and 60 degrees it is 50 / sin(30) = 100, which the next line lifts to
  // 103.5.
  float d = std::sqrt(size.x * size.x + size.z * size.z) / std::sin(fov * 0.5f * engine::Mathf::Deg2Rad);
  d = std::max(d, 103.5f);
  cameraController->MoveGameCameraTo({box.center.x, box.center.y + 6, box.center.z - d});
  cameraController->Rotate({0, 45, 0});
}

void GameController::InitUI() {
  IGamingUIManager* ui = IGamingUIManager::Instance();
  if (!ui) return;
  GameConfigHolder* holder = GameConfigHolder::Instance();
  std::unique_ptr<UI::IGamingUIInitParameter> param = ui->NewInitParameter();
  const GameConfig* mode = nullptr;
  // The type the screen hands out, not the strategy, decides which fields are filled; another type
  // gets only BasicGetCoin and LeftMove.
  if (auto* p = dynamic_cast<UI::LevelUIInitParameter*>(param.get())) {
    p->levelID = gameStrategy()->LevelID();
    p->hookCount = static_cast<int32_t>(Level->Hooks().size());
    if (holder) mode = &holder->levelGameConfig;
  } else if (auto* p = dynamic_cast<UI::ChallengeUIInitParameter*>(param.get())) {
    p->isSecondLevel = gameStrategy()->LevelID() == ChallengeGameStrategy::SECOND_LEVEL;
    if (holder) {
      // The cast assigns the ChallengeRescues part alone, leaving the parameter's other fields as
      // they are.
      static_cast<ChallengeRescues&>(*p) = holder->challengeConfig;
      mode = &holder->challengeConfig;
    }
  }
  if (param) {
    param->BasicGetCoin = 0;
    param->LeftMove = LeftMove();
  }
  // A mode is set only inside a branch where a cast of param succeeded, so param is not null here.
  if (mode) {
    param->MaxPinMoveOutChance = mode->maxPinMoveOutChance;
    param->PinMoveOutCount = mode->pinMoveOutCount;
  }
  ui->InitGameUI(param.get());
}

void GameController::InitTutorial() {
  GameConfigHolder* holder = GameConfigHolder::Instance();
  if (holder && holder->levelGameConfig.IsShowTutorial(gameStrategy()->LevelID()))
    ShowTutorial(Level.get());
  else
    HideTutorial();
}

void GameController::TryMove(HookHandle* hookHandle) {
  // These tests come before SubMoves, so a refused tap costs nothing.
  if (LeftMove() <= 0 || !hookHandle || !Level) return;
  HookController* hook = hookHandle->GetHookController();
  if (!hook || !hook->CanTryMove() || !Level->CanMoveHook()) return;
  Vector3 direction = hookHandle->GetMoveOutDirection();
  // The move is spent before the frozen check, so pulling a frozen hook costs one as well.
  movesController->SubMoves(1);
  hook->PlayBound();
  if (hook->IsFrozen()) {
    hook->ShowHeldByIce();
    hook->OnMoveOutFail.Invoke(hook);
    if (auto* gloken = GlokenAudioManager::Instance()) gloken->ResetIndex();
  } else {
    hook->PlayMoveOut(direction);
  }
  if (auto* gloken = GlokenAudioManager::Instance()) gloken->Play();
}

void GameController::ForceMoveOutPin(int pinCount) {
  if (Level) Level->MoveOutPin(pinCount);
}

void GameController::AddMoves(int addMovesCount) { movesController->AddMoves(addMovesCount); }
void GameController::SetMoves(int moves) { movesController->InitMoves(moves); }

Event<int32_t>::Token GameController::RegisteOnMovesLeftChange(std::function<void(int32_t)> action) {
  return movesController->OnMovesLeftChanged.Add(std::move(action));
}

void MovesLeftFollower::Subscribe(std::function<void(int32_t)> onChange) {
  // Without a controller subscribed_ stays false and End has nothing to remove.
  if (GameController* gc = GameController::Instance()) {
    token_ = gc->RegisteOnMovesLeftChange(std::move(onChange));
    subscribed_ = true;
  }
}

void MovesLeftFollower::End() {
  GameController* gc = GameController::Instance();
  if (subscribed_ && gc && gc->movesController) gc->movesController->OnMovesLeftChanged.Remove(token_);
  subscribed_ = false;
}

void GameController::GameClear() {
  DisableInput();
  if (auto* audio = GameAudioManager::Instance()) audio->PlayLeveL_win();
  OnLevelEnded.Invoke(true);
  if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->OpenClearPanel(nullptr);
}

void GameController::GameFail() {
  DisableInput();
  if (auto* audio = GameAudioManager::Instance()) audio->PlayLeveL_Loss();
  OnLevelEnded.Invoke(false);
  if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->OpenFailPanel(nullptr);
}

void GameController::JudgeGame(bool isClear) {
  // With no judged strategy set the verdict goes nowhere; GameClear and GameFail are not called
  // from here.
  if (gameJudgedStrategy) gameJudgedStrategy->JudgedGame(isClear);
}

void GameController::EnableInput() {
  if (inputController) inputController->SetIsEnable(true);
}
void GameController::DisableInput() {
  if (inputController) inputController->SetIsEnable(false);
}

void GameController::ShowTutorial(TugwickLevel* level) {
  if (tutorialController) tutorialController->ShowTutorial(level);
}
void GameController::HideTutorial() {
  if (tutorialController) tutorialController->Hide();
}

// Without a camera controller the getters give default values and the setters do nothing.
float GameController::GetCameraFov() const { return cameraController ? cameraController->Fov() : 0.0f; }
void GameController::SetCameraFov(float fov) {
  if (cameraController) cameraController->SetFov(fov);
}
Vector3 GameController::GetCameraPos() const { return cameraController ? cameraController->CameraPos() : Vector3(); }
void GameController::MoveGameCameraTo(Vector3 pos) {
  if (cameraController) cameraController->MoveGameCameraTo(pos);
}
Vector3 GameController::GetCameraEulerAngle() const {
  return cameraController ? cameraController->transform()->eulerAngles() : Vector3();
}
void GameController::RotateCamera(Vector3 angle) {
  // Roll is dropped: {10, 20, 30} is passed on as {10, 20, 0}.
  if (cameraController) cameraController->Rotate({angle.x, angle.y, 0});
}

}  // namespace Tugwick
