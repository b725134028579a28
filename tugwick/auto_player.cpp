#include "tugwick/auto_player.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/backend/headless/harness.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "tugwick/game_config_holder.h"
#include "tugwick/game_controller.h"
#include "tugwick/hook_controller.h"
#include "tugwick/hook_handle.h"
#include "tugwick/hook_part.h"
#include "tugwick/input_controller.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/tugwick_level.h"
#include "tugwick/ui/gaming_ui_manager.h"

namespace Tugwick {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr uint32_t HOOK_PIECES = (1u << 8) | (1u << Const::LAYER_HOOK_HANDLE);  // parts and handles
constexpr float SWEEP_LENGTH = HookController::MOVE_SPEED + 2;

bool Overlap(const Bounds& a, const Bounds& b) {
  Vector3 d = a.center - b.center;
  Vector3 e = a.extents + b.extents;
  return std::fabs(d.x) < e.x && std::fabs(d.y) < e.y && std::fabs(d.z) < e.z;
}

Vector3 DirectionOf(const HookController& hook) {
  return hook.hookHandle ? hook.hookHandle->GetMoveOutDirection() : hook.transform()->up();
}
}  // namespace

Bounds AutoPlayer::SweepBox(const HookController& hook) {
  Bounds box;
  bool first = true;
  for (HookPart* part : hook.gameObject()->GetComponentsInChildren<HookPart>()) {
    for (engine::Collider* c : part->gameObject()->GetComponents<engine::Collider>()) {
      if (!c->inPhysicsWorld()) continue;
      if (first) box = c->bounds();
      else box.Encapsulate(c->bounds());
      first = false;
    }
  }
  if (first) return {hook.transform()->position(), Vector3::zero()};
  Bounds moved = box;
  moved.center = moved.center + DirectionOf(hook) * SWEEP_LENGTH;
  box.Encapsulate(moved);
  return box;
}

WayOut FindWayOut(const HookController& hook) {
  Bounds sweep = AutoPlayer::SweepBox(hook);
  Vector3 dir = DirectionOf(hook);
  Vector3 from = hook.transform()->position();
  Vector3 half = sweep.extents - Vector3{0.05f, 0.05f, 0.05f};
  WayOut out{true, nullptr};
  float nearest = INFINITY;
  for (engine::Collider* c : engine::Physics::OverlapBox(sweep.center, half, engine::Quaternion::identity(),
                                                          HOOK_PIECES)) {
    HookPart* part = c->gameObject()->GetComponent<HookPart>();
    if (!part) continue;
    HookController* other = part->HookController();
    if (!other || other == &hook || other->IsMoving || !other->gameObject()->activeInHierarchy()) continue;
    if (part->IsIce() && !other->IsFrozen()) continue;
    Bounds b = c->bounds();
    float along = Vector3::Dot(b.center - from, dir) - std::fabs(Vector3::Dot(b.extents, dir));
    out.clear = false;
    if (along < nearest) {
      nearest = along;
      out.firstObstacle = other;
    }
  }
  return out;
}

WayOut AutoPlayer::CachedWayOut(HookController* hook) {
  auto it = blockedBy_.find(hook);
  if (it != blockedBy_.end()) {
    HookController* o = it->second.hook.get();
    if (o && !o->IsMoving && o->IsFrozen() == it->second.frozen && o->gameObject()->activeInHierarchy())
      return {false, o};
  }
  WayOut way = FindWayOut(*hook);
  if (way.firstObstacle) blockedBy_[hook] = {way.firstObstacle, way.firstObstacle->IsFrozen()};
  else blockedBy_.erase(hook);
  return way;
}

bool AutoPlayer::TapTarget(engine::Camera* cam, HookController* hook, Vector2& screen) const {
  if (!cam || !hook->hookHandle) return false;
  engine::Transform* handle = hook->hookHandle->transform();
  Vector3 sp = cam->WorldToScreenPoint(handle->position());
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Keep clear of the screen's edges, where the level's buttons sit.
  if (sp.z <= 0 || sp.x < 8 || sp.x > w - 8 || sp.y < h * 0.1f || sp.y > h * 0.86f) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay({sp.x, sp.y}), hit, 1000, 1u << Const::LAYER_HOOK_HANDLE))
    return false;
  if (!hit.collider || hit.collider->gameObject() != handle->gameObject()) return false;
  screen = {sp.x, sp.y};
  return true;
}

void AutoPlayer::QueueTap(Vector2 screen) {
  engine::InputEvent e{engine::InputEvent::Kind::MouseMove, 0, screen, {}, engine::KeyCode::None};
  engine::World::Current().input().Queue(e);
  e.kind = engine::InputEvent::Kind::MouseDown;
  engine::World::Current().input().Queue(e);
  pressed_ = screen;
  releaseIn_ = 1;
}

void AutoPlayer::QueueTurn() {
  // A press where no handle is, then a drag: the view turns.
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  Vector2 at{w * 0.5f, h * 0.05f};
  engine::World::Current().input().Queue({engine::InputEvent::Kind::MouseMove, 0, at, {}, engine::KeyCode::None});
  engine::World::Current().input().Queue({engine::InputEvent::Kind::MouseDown, 0, at, {}, engine::KeyCode::None});
  pressed_ = at;
  turnFrames_ = 6;
}

void AutoPlayer::Update() {
  engine::World& world = engine::World::Current();
  if (releaseIn_ == 0) {
    world.input().Queue({engine::InputEvent::Kind::MouseUp, 0, pressed_, {}, engine::KeyCode::None});
    releaseIn_ = -1;
  } else if (releaseIn_ > 0) {
    --releaseIn_;
  }
  if (turnFrames_ > 0) {
    --turnFrames_;
    pressed_.x += engine::Screen::width() * 0.02f;
    auto kind = turnFrames_ == 0 ? engine::InputEvent::Kind::MouseUp : engine::InputEvent::Kind::MouseMove;
    world.input().Queue({kind, 0, pressed_, {}, engine::KeyCode::None});
  }
  if (done) return;
  GameController* gc = GameController::Instance();
  switch (phase_) {
    case Phase::Boot:
      levelIndex_ = options.from - 1;
      phase_ = Phase::WaitLevel;
      [[fallthrough]];
    case Phase::WaitLevel:
      if (gc && gc->IsLevelReady() && gc->Level) StartLevel();
      break;
    case Phase::Play:
      if (!gc || !gc->Level) {
        if (!ended_) Finish(false);
        break;
      }
      if (ended_) Finish(*ended_);
      else if (world.time().time - startTime_ > options.maxSecondsPerLevel) Finish(false);
      else PlayStep();
      break;
    case Phase::Ended:
      break;
  }
}

void AutoPlayer::StartLevel() {
  GameController* gc = GameController::Instance();
  allowance_ = gc->LeftMove();
  startTime_ = engine::World::Current().time().time;
  ended_.reset();
  idleFrames_ = 0;
  movingSweeps_.clear();
  blockedBy_.clear();
  idleSignature_ = 0;
  engine::Handle<AutoPlayer> self(this);
  engine::Handle<TugwickLevel> level = gc->Level;
  gc->OnLevelEnded.Add([self, level](bool won) {
    if (self && level && self->phase_ == Phase::Play && !self->ended_) self->ended_ = won;
  });
  phase_ = Phase::Play;
}

void AutoPlayer::PlayStep() {
  GameController* gc = GameController::Instance();
  TugwickLevel* level = gc->Level.get();
  if (releaseIn_ >= 0 || turnFrames_ > 0) return;
  if (!gc->inputController || !gc->inputController->IsEnable() || !level->CanMoveHook()) return;
  std::vector<HookController*> resting;
  movingSweeps_.clear();
  bool anyMoving = false;
  uint64_t signature = level->Hooks().size();
  for (auto& h : level->Hooks()) {
    if (!h || !h->gameObject()->activeInHierarchy()) continue;
    if (h->IsMoving) {
      anyMoving = true;
      movingSweeps_.push_back(SweepBox(*h));
    } else {
      resting.push_back(h.get());
    }
    signature = signature * 31 + (h->IsMoving ? 1 : 0) + (h->IsFrozen() ? 2 : 0) + (h->CanTryMove() ? 4 : 0);
  }
  signature = signature * 31 + static_cast<uint64_t>(engine::World::Current().time().frameCount / 25);
  if (signature == idleSignature_) return;
  bool freeButHidden = false;
  engine::Camera* cam = engine::Camera::main();
  for (HookController* hook : resting) {
    if (hook->IsFrozen() || !hook->CanTryMove()) continue;
    if (!CachedWayOut(hook).clear) continue;
    Bounds sweep = SweepBox(*hook);
    bool crossesMoving = false;
    for (const Bounds& m : movingSweeps_) crossesMoving = crossesMoving || Overlap(sweep, m);
    if (crossesMoving) continue;
    Vector2 screen;
    if (!TapTarget(cam, hook, screen)) {
      freeButHidden = true;
      continue;
    }
    QueueTap(screen);
    idleFrames_ = 0;
    return;
  }
  if (anyMoving) return;
  for (HookController* hook : resting) {
    if (hook->IsFrozen() || !hook->CanTryMove()) continue;
    // Asked afresh: a hook that was travelling when the way was last asked may be back in it.
    WayOut way = FindWayOut(*hook);
    if (!way.firstObstacle || !way.firstObstacle->IsFrozen()) continue;
    Vector2 screen;
    if (!TapTarget(cam, hook, screen)) {
      freeButHidden = true;
      continue;
    }
    QueueTap(screen);
    idleFrames_ = 0;
    return;
  }
  if (freeButHidden) QueueTurn();
  else idleSignature_ = signature;
  if (++idleFrames_ > 600) {
    engine::Log::Error("autoplay: level {} has no hook left to pull", levelIndex_ + 1);
    Finish(false);
  }
}

void AutoPlayer::Finish(bool won) {
  GameController* gc = GameController::Instance();
  AutoplayLevelResult r;
  r.level = levelIndex_ + 1;
  r.won = won;
  r.allowance = allowance_;
  r.moves = gc ? allowance_ - gc->LeftMove() : 0;
  r.seconds = engine::World::Current().time().time - startTime_;
  results.push_back(r);
  engine::Log::Info("autoplay: level {} {} in {} of {} moves, {:.1f} s", r.level, won ? "won" : "lost", r.moves,
                    r.allowance, r.seconds);
  ++played_;
  if (played_ >= options.levels || !gc) {
    done = true;
    phase_ = Phase::Ended;
    return;
  }
  NextLevel(won);
}

void AutoPlayer::NextLevel(bool won) {
  if (UI::IGamingUIManager* ui = UI::IGamingUIManager::Instance()) won ? ui->CloseClearPanel() : ui->CloseFailPanel();
  levelIndex_ += 1;
  phase_ = Phase::WaitLevel;
  if (GameController* gc = GameController::Instance()) gc->NextLevel();
}

int RunAutoplay(const AutoplayOptions& o) {
  engine::HarnessOptions ho;
  ho.dataDir = o.dataDir;
  ho.seed = o.seed;
  ho.step = 0.02;
  ho.wallClock = std::chrono::system_clock::now();
  ho.backend = o.makeBackend;
  engine::Harness h(ho);
  engine::World& world = h.world();
  RegisterTugwickTypes();
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  world.prefs().SetInt("TUGWICK_LAST_LEVEL", o.from - 1);
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  engine::GameObject* go = world.CreateObject("AutoPlayer");
  auto* player = go->AddComponent<AutoPlayer>();
  player->options = o;
  world.DontDestroyOnLoad(go);
  world.LoadScene("LevelGame");
  double limit = (o.maxSecondsPerLevel + 30) * o.levels;
  auto began = std::chrono::steady_clock::now();
  while (!player->done && !world.quitRequested && world.time().time < limit) h.Frame();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  nlohmann::json report = nlohmann::json::array();
  int won = 0;
  for (const AutoplayLevelResult& r : player->results) {
    report.push_back({{"level", r.level}, {"won", r.won}, {"moves", r.moves}, {"allowance", r.allowance},
                      {"seconds", r.seconds}});
    won += r.won ? 1 : 0;
  }
  if (!o.report.empty()) {
    std::ofstream f(o.report);
    if (!f) {
      engine::Log::Error("autoplay: the report {} cannot be written", o.report);
    } else {
      f << report.dump(1) << "\n";
    }
  }
  std::printf("autoplay: %d of %zu levels won (%d asked) in %.1f s, %.1f levels per second\n", won,
              player->results.size(), o.levels, wall, wall > 0 ? player->results.size() / wall : 0.0);
  if (player->results.empty()) return 2;
  return won == o.levels ? 0 : 1;
}

}  // namespace Tugwick
