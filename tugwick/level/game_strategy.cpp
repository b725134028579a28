/*
 * Supplies the two play modes and the small start strategies they assemble. A mode's LoadLevel
 * runs inside GameController::WaitToLoadLevel: it queues the start strategies, stores the queue on
 * the controller, and leaves a prototype and a LevelConfig to be read back. Level mode takes its
 * position from the stored last level, while challenge mode moves between a first and a second
 * level of its own. NextLevel and Restart settle that position, reset the ad timer and have the
 * controller load again.
 */
#include "tugwick/level/game_strategy.h"

#include "ads/level_ad_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/camera_controller.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/tutorial_controller.h"

namespace Tugwick {

namespace {
// A new level or a restart shows the timed level ad at once.
void ResetLevelAdTimer() {
  if (auto* ads = PlatformSDK::LevelADManager::Instance()) ads->ResetAdTimer();
}
}  // namespace

using engine::Handle;
using engine::Vector3;

// Empties the queue, launching each part as a routine of its own, so the parts can overlap and a
// second run finds nothing left to start.
engine::Routine CombineGameStartStrategy::StartGame() {
  GameController* gc = GameController::Instance();
  while (!strategies.empty()) {
    std::shared_ptr<IGameStartStrategy> s = strategies.front();
    strategies.pop_front();
    if (gc) gc->RunStartStrategy(s);
  }
  co_return;
}

void CombineGameJudgedStrategy::JudgedGame(bool isClear) {
  while (!strategies.empty()) {
    std::shared_ptr<IGameJudgedStrategy> s = strategies.front();
    // Popped before the call, so a second verdict finds the queue empty and does nothing.
    strategies.pop_front();
    s->JudgedGame(isClear);
  }
}

engine::Routine DirectlyStartStrategy::StartGame() {
  GameController* gc = GameController::Instance();
  if (gc && gc->Level && !gc->Level->gameObject()->activeSelf()) gc->Level->gameObject()->SetActive(true);
  co_return;
}

engine::Routine ForceSetCameraPosStrategy::StartGame() {
  if (GameController* gc = GameController::Instance()) gc->MoveGameCameraTo(cameraPos);
  co_return;
}

engine::Routine ForceSetMoveStrategy::StartGame() {
  if (GameController* gc = GameController::Instance()) gc->SetMoves(moves);
  co_return;
}

engine::Routine ForceShowTutorialStrategy::StartGame() {
  GameController* gc = GameController::Instance();
  if (gc) gc->ShowTutorial(gc->Level.get());
  co_return;
}

engine::Routine ForceHideTutorialStrategy::StartGame() {
  if (GameController* gc = GameController::Instance()) gc->HideTutorial();
  co_return;
}

engine::Routine FlyInStartStrategy::StartGame() {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->Level) co_return;
  // A copy of the list, with each handle tested again before use, because hooks may go during the
  // waits.
  std::vector<Handle<HookController>> list = gc->Level->TutorialHooks();
  int c = 0;
  for (size_t i = list.size(); i-- > 0;)
    if (list[i]) {
      list[i]->gameObject()->SetActive(false);
      ++c;
    }
  co_await engine::NextFrame();
  // The count is above zero from here on, which the division below relies on.
  if (c == 0 || !gc->Level) co_return;
  Vector3 p = gc->GetCameraPos();
  float interval = animAllTime / static_cast<float>(c);
  // Hooks due less than 0.02 s apart are released in batches. With animAllTime 2, 50 hooks come
  // 0.04 s apart one by one; 400 would come 0.005 s apart, so ceil(0.02 / 0.005) = 4 start per
  // frame.
  int perFrame = interval >= 0.02f ? 1 : static_cast<int>(std::ceil(0.02f / interval));
  engine::Tween last;
  int inBatch = 0;
  for (size_t i = list.size(); i-- > 0;) {
    HookController* hook = list[i].get();
    if (!hook) continue;
    hook->gameObject()->SetActive(true);
    Vector3 end = hook->transform()->position();
    float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    Vector3 q{p.x + 500 * std::cos(angle), p.y + 500 * std::sin(angle), p.z};
    // Starts 10 units beyond q as seen from end, q being a random point on a circle of radius 500
    // around the camera, at the camera's z.
    Vector3 start = q + (q - end).normalized() * 10.0f;
    hook->transform()->SetPosition(start);
    last = engine::DOMove(hook->transform(), end, flyTime);
    // Index 0 is the last hook in release order, so the routine waits for its tween before ending.
    if (i == 0) {
      // The awaiter is a named local: a temporary holding captures is not safe in a co_await
      // expression with this compiler.
      auto landed = std::make_shared<bool>(false);
      last.OnKill([landed] { *landed = true; });
      auto wait = engine::WaitUntil([landed] { return *landed; });
      co_await wait;
      co_return;
    }
    if (perFrame == 1) {
      co_await engine::WaitForSecondsRealtime(interval);
    } else if (++inBatch >= perFrame) {
      inBatch = 0;
      co_await engine::NextFrame();
    }
  }
}

// ---- level mode ------------------------------------------------------------------------------

engine::Routine LevelGameStrategy::LoadLevel() {
  GameController* gc = GameController::Instance();
  auto start = std::make_shared<CombineGameStartStrategy>();
  start->Combine(std::make_shared<DirectlyStartStrategy>()).Combine(std::make_shared<StartRecordStrategy>());
  if (gc) gc->gameStartStrategy = start;
  GameConfigHolder* holder = GameConfigHolder::Instance();
  GameDataManager* data = GameDataManager::Instance();
  // Cleared first, so each early exit below reads as a failed load to the controller.
  levelPrototype_ = nullptr;
  if (!holder || !data) {
    engine::Log::Error("Tugwick: the data holders are missing from the scene");
    co_return;
  }
  // The level list arrives a few frames after the holder starts.
  auto configLoaded = engine::WaitUntil([] {
    GameConfigHolder* h = GameConfigHolder::Instance();
    return !h || h->IsConfigLoaded();
  });
  co_await configLoaded;
  // Fetched again, since the holder may have gone during the wait.
  holder = GameConfigHolder::Instance();
  if (!holder) co_return;
  const LevelGameConfig& config = holder->levelGameConfig;
  if (config.LevelCount() == 0) {
    engine::Log::Error("Tugwick: the level list is empty");
    levelConfig_ = {};
    co_return;
  }
  int stored = data->LastLevel->Get();
  // GetLevelConfig throws for an index outside the list, so the stored one is checked first: with
  // 3 levels, a stored 3 becomes 0.
  if (stored < 0 || stored >= config.LevelCount()) {
    // A stored level outside the list (a shorter list, a debug jump) starts at the first level.
    engine::Log::Warning("TUGWICK_LAST_LEVEL {} is outside the level list of {}; starting at the first level", stored,
                         config.LevelCount());
    stored = 0;
    data->SetLevel(0);
  }
  levelID_ = stored;
  levelConfig_ = config.GetLevelConfig(levelID_);
  // Levels are played one at a time: the last one's template goes, so memory never holds them all.
  std::string path = LevelTemplatePath(levelConfig_.name);
  // A restart has the same path and so keeps its template.
  if (!loadedLevelPath_.empty() && loadedLevelPath_ != path) engine::Resources::UnloadTemplate(loadedLevelPath_);
  loadedLevelPath_ = path;
  engine::GameObject* tpl = engine::Resources::LoadTemplate(path);
  co_await engine::NextFrame();
  TugwickLevel* level = tpl ? tpl->GetComponent<TugwickLevel>() : nullptr;
  if (tpl && !level) engine::Log::Error("{}.json is not a Tugwick level", LevelTemplatePath(levelConfig_.name));
  levelPrototype_ = level;
}

void LevelGameStrategy::NextLevel() {
  ResetLevelAdTimer();
  GameConfigHolder* holder = GameConfigHolder::Instance();
  GameDataManager* data = GameDataManager::Instance();
  // The list wraps: with 3 levels, 0 goes to 1, 1 to 2 and 2 back to 0. LoadLevel then reads the
  // stored value back.
  if (holder && data) data->SetLevel(levelID_ < holder->levelGameConfig.LevelCount() - 1 ? levelID_ + 1 : 0);
  if (GameController* gc = GameController::Instance()) gc->StartWaitToLoadLevel();
}

// The stored level is left alone, so LoadLevel reads the same one again.
void LevelGameStrategy::Restart() {
  ResetLevelAdTimer();
  if (GameController* gc = GameController::Instance()) gc->StartWaitToLoadLevel();
}

// ---- challenge mode --------------------------------------------------------------------------

ChallengeGameStrategy::ChallengeGameStrategy(const ChallengeConfig& c)
    : firstLevel(c.firstLevel), secondLevel(c.secondLevel), secondLevelMoves(c.secondLevelMoves) {
  levelID_ = FIRST_LEVEL;
}

engine::Routine ChallengeGameStrategy::LoadLevel() {
  GameController* gc = GameController::Instance();
  auto start = std::make_shared<CombineGameStartStrategy>();
  int moves;
  if (levelID_ == FIRST_LEVEL) {
    levelPrototype_ = firstLevel;
    start->Combine(std::make_shared<DirectlyStartStrategy>())
        .Combine(std::make_shared<ForceShowTutorialStrategy>())
        .Combine(std::make_shared<StartRecordStrategy>());
    // InitMoves takes 10 as it is for up to 10 hooks and adds the hook count above that: 12 hooks
    // give 22.
    moves = 10;
  } else {
    levelPrototype_ = secondLevel;
    // FlyInStartStrategy waits a frame after hiding the hooks, so the camera move queued behind it
    // is launched before the fly-in reads the camera position.
    start->Combine(std::make_shared<FlyInStartStrategy>(1.0f, 2.0f))
        .Combine(std::make_shared<ForceSetCameraPosStrategy>(Vector3{-440, 70, -400}))
        .Combine(std::make_shared<ForceSetMoveStrategy>(secondLevelMoves))
        .Combine(std::make_shared<ForceHideTutorialStrategy>());
    // With hooks present, 0 makes InitMoves derive a budget from the minimal count;
    // ForceSetMoveStrategy then replaces it with secondLevelMoves.
    moves = 0;
  }
  if (gc) gc->gameStartStrategy = start;
  levelConfig_ = TugwickLevelConfig{};
  levelConfig_.moves = moves;
  levelConfig_.pinMaterialId = PinMaterialId::defaultMat;
  co_return;
}

void ChallengeGameStrategy::NextLevel() {
  ResetLevelAdTimer();
  // Called on the second level, this loads the second again.
  levelID_ = SECOND_LEVEL;
  if (GameController* gc = GameController::Instance()) gc->StartWaitToLoadLevel();
}

void ChallengeGameStrategy::Restart() {
  ResetLevelAdTimer();
  // A restart from the second level also goes back to the first.
  levelID_ = FIRST_LEVEL;
  if (GameController* gc = GameController::Instance()) gc->StartWaitToLoadLevel();
}

}  // namespace Tugwick
