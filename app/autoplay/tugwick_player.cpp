#include "app/autoplay/tugwick_player.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"
#include "tugwick/level/level_view.h"
#include "tugwick/play_session.h"
#include "tugwick/ui/screen_view.h"

namespace Autoplay {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;
using Tugwick::HandleSight;
using Tugwick::HookView;
using Tugwick::LevelView;
using Tugwick::PanelKind;
using Tugwick::ScreenView;
using Tugwick::SightBasis;
using Tugwick::WayOut;

namespace {
constexpr float FRAME = 0.02f;       // the player's frame step
constexpr double OPEN_SECONDS = 30;  // game seconds for a level to stand ready

bool Overlap(const Bounds& a, const Bounds& b) {
  Vector3 d = a.center - b.center;
  Vector3 e = a.extents + b.extents;
  return std::fabs(d.x) < e.x && std::fabs(d.y) < e.y && std::fabs(d.z) < e.z;
}
}  // namespace

// Plays the level each frame: queues presses for the next frame, watches the hooks on their way out.
class HookPuller : public engine::Component {
 public:
  double maxSeconds = 900;   // game time before the level counts as lost
  bool stopAtClear = false;  // leave the first clear screen to the person at the window

  // Plays the next level that stands ready (from the menu: presses its challenge button first);
  // result() is set once it has ended.
  void Begin(bool fromMenu = false) {
    phase_ = fromMenu ? Phase::Menu : Phase::WaitLevel;
    result_.reset();
  }
  bool waiting() const { return phase_ == Phase::WaitLevel || phase_ == Phase::Menu; }
  const std::optional<Record>& result() const { return result_; }
  int gameLevel() const { return gameLevel_; }  // the level the game played, counted from 1
  // The ended level went on by itself or by the player's press (next level, back to the menu).
  bool wentOn() const { return wentOn_; }

 protected:
  void Update() override;

 private:
  enum class Phase { Idle, Menu, WaitLevel, Play };
  void StartLevel();
  void PlayStep();
  // Plays the panel on top, if any: true while a panel is up (no pulls meanwhile).
  bool PanelStep();
  // Presses a button of the top panel where it is; false while it cannot be pressed yet.
  bool Press(ScreenView::Button button);
  void Finish(bool won);
  // Presses at the hook's handle when it is in sight; `hidden` is set when it is out of sight.
  bool Tap(const HookView& hook, bool& hidden);
  // Whether `hook`, pulled now, stays clear of every hook on its way out the whole time.
  bool ClearOfMoving(const HookView& hook) const;
  // Whether `hook` is blocked, asked of the physics world again only when the hook that blocked it
  // last time has moved, left or lost its ice, or (for a clear way) when a pulled hook came back.
  WayOut CachedWayOut(const HookView& hook);
  void QueueTap(Vector2 screen);
  void QueueTurn();

  Phase phase_ = Phase::Idle;
  std::optional<Record> result_;
  int gameLevel_ = 0;
  int allowance_ = 0;
  int addedMoves_ = 0;  // by the failure panel or the moves rescue
  int coinsAtStart_ = 0;
  std::map<std::string, int> panels_;  // offers taken, by panel name
  int panelWait_ = 0;                  // frames before the next press on a panel
  bool needleWaited_ = false;
  bool stopped_ = false;  // the clear screen is left to the person at the window
  bool wentOn_ = false;
  double startTime_ = 0;
  int releaseIn_ = -1;  // frames until the queued press is released
  Vector2 pressed_;
  int idleFrames_ = 0;
  int turnFrames_ = 0;
  std::optional<bool> ended_;
  struct Motion {  // a hook on its way out (or just tapped)
    Bounds box;    // where it is now
    Bounds sweep;  // the rest of its way
    Vector3 dir;
    float elapsed;  // seconds into its pull
  };
  std::vector<Motion> moving_;
  HookView pending_;  // tapped, its pull not seen yet
  int pendingFrames_ = 0;
  engine::Handle<engine::Camera> camera_;
  uint64_t returns_ = 0;  // pulls that ended back in place
  // What the last plan that found nothing to do saw; planning again waits until it changes.
  uint64_t idleSignature_ = 0;
  struct Blocker {
    HookView hook;  // empty: the way was clear (or its blocker has left)
    bool frozen;    // a blocker's ice may have been the obstacle: its breaking opens the way
    uint64_t returns;
  };
  std::unordered_map<uint64_t, Blocker> blockedBy_;  // by HookView::Id
  // Handles found hidden, with what hid them: asked of the physics world again once that changed.
  std::unordered_map<uint64_t, SightBasis> hiddenHandles_;  // by HookView::Id
};

WayOut HookPuller::CachedWayOut(const HookView& hook) {
  auto it = blockedBy_.find(hook.Id());
  if (it != blockedBy_.end()) {
    const Blocker& b = it->second;
    // A clear way stays clear until a pulled hook comes back into place.
    if (!b.hook && b.returns == returns_) return {true, {}};
    const HookView& o = b.hook;
    if (o && !o.IsMoving() && o.IsFrozen() == b.frozen && o.InPlay()) return {false, o};
  }
  WayOut way = hook.FindWayOut();
  blockedBy_[hook.Id()] = {way.firstObstacle, way.firstObstacle.IsFrozen(), returns_};
  return way;
}

bool HookPuller::ClearOfMoving(const HookView& hook) const {
  Bounds box = hook.Box();
  Vector3 dir = hook.MoveOutDirection();
  Bounds sweep = LevelView::Swept(box, dir, 0, LevelView::WayOutLength());
  const float pullSeconds = LevelView::PullSeconds();
  for (const Motion& m : moving_) {
    if (!Overlap(sweep, m.sweep)) continue;
    // Step through the pull, each step as the room swept in it; the moving hook's progress is
    // widened by a few frames either way for when the press is taken and the tweens step.
    float atStart = LevelView::PullTravel(m.elapsed);
    for (float t = 0; t < pullSeconds; t += FRAME) {
      float lo = m.elapsed + t - 3 * FRAME, hi = m.elapsed + t + 4 * FRAME;
      if (lo > pullSeconds) break;  // gone by then
      Bounds mine = LevelView::Swept(box, dir, LevelView::PullTravel(t), LevelView::PullTravel(t + FRAME));
      Bounds theirs =
          LevelView::Swept(m.box, m.dir, LevelView::PullTravel(lo) - atStart, LevelView::PullTravel(hi) - atStart);
      if (Overlap(mine, theirs)) return false;
    }
  }
  return true;
}

void HookPuller::QueueTap(Vector2 screen) {
  engine::InputEvent e{engine::InputEvent::Kind::MouseMove, 0, screen, {}, engine::KeyCode::None};
  engine::World::Current().input().Queue(e);
  e.kind = engine::InputEvent::Kind::MouseDown;
  engine::World::Current().input().Queue(e);
  pressed_ = screen;
  releaseIn_ = 1;
}

bool HookPuller::Tap(const HookView& hook, bool& hidden) {
  if (!camera_) camera_ = engine::Camera::main();
  Vector2 screen;
  HandleSight sight = HandleSight::Hidden;
  auto known = hiddenHandles_.find(hook.Id());
  if (camera_ && (known == hiddenHandles_.end() || !known->second.Holds())) {
    SightBasis basis;
    sight = hook.AimAtHandle(*camera_, screen, &basis);
    if (sight == HandleSight::Hidden)
      hiddenHandles_.insert_or_assign(hook.Id(), std::move(basis));
    else if (known != hiddenHandles_.end())
      hiddenHandles_.erase(known);
  }
  if (sight == HandleSight::Hidden) hidden = true;
  if (sight != HandleSight::InSight) return false;
  QueueTap(screen);
  // Until its pull shows, the tapped hook counts as starting to move.
  pending_ = hook;
  pendingFrames_ = 3;
  idleFrames_ = 0;
  return true;
}

void HookPuller::QueueTurn() {
  // A press where no handle is, then a drag: the view turns.
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  Vector2 at{w * 0.5f, h * 0.05f};
  engine::World::Current().input().Queue({engine::InputEvent::Kind::MouseMove, 0, at, {}, engine::KeyCode::None});
  engine::World::Current().input().Queue({engine::InputEvent::Kind::MouseDown, 0, at, {}, engine::KeyCode::None});
  pressed_ = at;
  turnFrames_ = 6;
}

void HookPuller::Update() {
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
  switch (phase_) {
    case Phase::Idle:
      break;
    case Phase::Menu: {
      Vector2 at;
      if (releaseIn_ < 0 && ScreenView::MenuChallengeButton(at)) {
        QueueTap(at);
        phase_ = Phase::WaitLevel;
      }
      break;
    }
    case Phase::WaitLevel:
      // After a press that goes on, the ended level stands ready until its reload begins.
      if (wentOn_ && LevelView::Ready()) break;
      wentOn_ = false;
      if (LevelView::Ready()) StartLevel();
      break;
    case Phase::Play:
      if (PanelStep()) break;
      if (ended_ && *ended_) {
        wentOn_ = true;  // cleared without a panel: the first challenge level goes straight on
        Finish(true);
      } else if (!LevelView::InLevel()) {
        if (!ended_) Finish(false);
      } else if (world.time().time - startTime_ > maxSeconds) {
        Finish(false);
      } else if (!ended_) {
        PlayStep();
      }
      break;
  }
}

void HookPuller::StartLevel() {
  allowance_ = LevelView::MovesLeft();
  addedMoves_ = 0;
  coinsAtStart_ = ScreenView::Coins();
  panels_.clear();
  needleWaited_ = false;
  gameLevel_ = LevelView::LevelNumber();
  startTime_ = engine::World::Current().time().time;
  ended_.reset();
  idleFrames_ = 0;
  moving_.clear();
  blockedBy_.clear();
  hiddenHandles_.clear();
  idleSignature_ = 0;
  returns_ = 0;
  pending_ = {};
  camera_ = nullptr;
  engine::Handle<HookPuller> self(this);
  LevelView::OnHookReturned([self] {
    if (self) ++self->returns_;
  });
  LevelView::OnLevelEnded([self](bool won) {
    if (self && self->phase_ == Phase::Play && !self->ended_) self->ended_ = won;
  });
  phase_ = Phase::Play;
}

void HookPuller::PlayStep() {
  if (releaseIn_ >= 0 || turnFrames_ > 0) return;
  if (!LevelView::TakesPulls()) return;
  if (pending_ && (pending_.IsMoving() || --pendingFrames_ <= 0)) pending_ = {};
  std::vector<HookView> hooks = LevelView::Hooks();
  std::vector<const HookView*> resting;
  moving_.clear();
  uint64_t signature = hooks.size();
  for (const HookView& h : hooks) {
    if (!h.InPlay()) continue;
    if (h.IsMoving() || h == pending_) {
      Bounds box = h.Box();
      Vector3 dir = h.MoveOutDirection();
      float elapsed = h.PullElapsed();
      moving_.push_back({box, LevelView::Swept(box, dir, 0, LevelView::WayOutLength() - LevelView::PullTravel(elapsed)),
                         dir, elapsed});
    } else {
      resting.push_back(&h);
    }
    signature = signature * 31 + (h.IsMoving() ? 1 : 0) + (h.IsFrozen() ? 2 : 0) + (h.CanTryMove() ? 4 : 0);
  }
  // While hooks move, the room they leave changes every frame: plan every frame.
  if (moving_.empty() && signature == idleSignature_) return;
  bool hidden = false;
  // Every hook whose way is free of the hooks in place goes, as soon as it cannot meet one on
  // its way out.
  for (const HookView* hook : resting) {
    if (hook->IsFrozen() || !hook->CanTryMove()) continue;
    if (!CachedWayOut(*hook).clear || !ClearOfMoving(*hook)) continue;
    if (Tap(*hook, hidden)) return;
  }
  // None: a hook blocked first by a frozen one breaks its ice.
  for (const HookView* hook : resting) {
    if (hook->IsFrozen() || !hook->CanTryMove()) continue;
    WayOut way = CachedWayOut(*hook);
    if (!way.firstObstacle || !way.firstObstacle.IsFrozen()) continue;
    // Asked afresh: the obstacle a cached answer names may no longer be the first.
    way = hook->FindWayOut();
    if (!way.firstObstacle || !way.firstObstacle.IsFrozen() || !ClearOfMoving(*hook)) continue;
    if (Tap(*hook, hidden)) return;
  }
  if (!moving_.empty()) return;
  if (hidden)
    QueueTurn();
  else
    idleSignature_ = signature;
  if (++idleFrames_ > 600) {
    engine::Log::Error("autoplay: Tugwick level {} has no hook left to pull", gameLevel_);
    Finish(false);
  }
}

bool HookPuller::Press(ScreenView::Button button) {
  Vector2 at;
  if (!ScreenView::ButtonPoint(button, at)) return false;
  QueueTap(at);
  panelWait_ = 10;  // the press lands and the panel answers
  return true;
}

bool HookPuller::PanelStep() {
  if (!ScreenView::AnyPanelUp()) return false;
  PanelKind panel = ScreenView::TopPanel();
  if (panel == PanelKind::None || stopped_ || releaseIn_ >= 0) return true;  // still opening, or a press lands
  if (panelWait_ > 0) {
    --panelWait_;
    return true;
  }
  const std::string name = ScreenView::TopPanelName();
  switch (panel) {
    case PanelKind::Clear:
    case PanelKind::ChallengeClear:
      if (stopAtClear) {
        stopped_ = true;
        engine::Log::Warning("autoplay: the clear screen is yours");
      } else if (ScreenView::NeedleMoving()) {
        // Take the coins somewhere in the needle's sweep (half a sweep reaches every segment).
        if (!needleWaited_) {
          needleWaited_ = true;
          panelWait_ = engine::Random::Range(0, 76);
        } else if (Press(ScreenView::Button::Take)) {
          ++panels_[name];
        }
      } else if (ScreenView::CoinsInFlight() == 0) {
        Vector2 at;
        if (ScreenView::ButtonPoint(ScreenView::Button::GoOn, at)) {
          Finish(true);
          wentOn_ = true;
          Press(ScreenView::Button::GoOn);
        }
      }
      break;
    case PanelKind::Gift:
      if (Press(ScreenView::Button::Take)) ++panels_[name];
      break;
    case PanelKind::OutOfMoves:
    case PanelKind::MoreTime:
    case PanelKind::MoreMoves: {
      int moves = ScreenView::MovesOffered();
      if (Press(ScreenView::Button::Take)) {
        ++panels_[name];
        addedMoves_ += moves;
        ended_.reset();  // play goes on
      }
      break;
    }
    case PanelKind::ChallengeLost:
      Finish(false);
      wentOn_ = true;
      Press(ScreenView::Button::GoOn);
      break;
    case PanelKind::None:  // handled above
    case PanelKind::Other:
      engine::Log::Error("autoplay: no way to play the panel {}", name);
      Finish(false);
      break;
  }
  return true;
}

void HookPuller::Finish(bool won) {
  if (phase_ != Phase::Play) return;
  Record r;
  r.won = won;
  r.allowance = allowance_;
  r.moves = allowance_ + addedMoves_ - LevelView::MovesLeft();
  r.seconds = engine::World::Current().time().time - startTime_;
  r.coins = ScreenView::Coins() - coinsAtStart_;
  r.panels = panels_;
  engine::Log::Info("autoplay: level {} {} in {} of {} moves, {:.1f} s, {} coins", gameLevel_, won ? "won" : "lost",
                    r.moves, allowance_, r.seconds, *r.coins);
  result_ = r;
  phase_ = Phase::Idle;
}

// ---- the player as the runner drives it ----

namespace {
// Frames until `done` holds; false when the window was closed or `seconds` of game time passed.
template <class Done>
bool FrameUntil(engine::Harness& h, double seconds, Done done) {
  double began = h.world().time().time;
  while (!done()) {
    if (h.world().quitRequested || h.world().time().time - began > seconds) return false;
    h.Frame();
  }
  return true;
}
}  // namespace

bool TugwickPlayer::Open(int from, int levels) {
  engine::World& world = harness_.world();
  engine::GameObject* go = world.CreateObject("AutoPlayer");
  puller_ = go->AddComponent<HookPuller>();
  puller_->maxSeconds = options_.maxLevelSeconds;
  puller_->stopAtClear = options_.stopAtClear;
  world.DontDestroyOnLoad(go);
  if (challenge() && from != 1) {
    engine::Log::Error("autoplay: challenge mode starts at its first level (--from 1), not at {}", from);
    return false;
  }
  if (challenge()) {
    // As a player does: the menu, its challenge button.
    Tugwick::PlaySession::OpenMenu(world);
    puller_->Begin(/*fromMenu=*/true);
  } else {
    Tugwick::PlaySession::StartAt(world, from);
  }
  if (!FrameUntil(harness_, OPEN_SECONDS, [] { return LevelView::Ready(); })) {
    engine::Log::Error("autoplay: Tugwick level {} did not open", from);
    return false;
  }
  int count = LevelView::LevelCount();
  if (static_cast<int64_t>(from) + levels - 1 > count) {
    engine::Log::Error("autoplay: Tugwick has {} levels; --from {} --levels {} goes beyond them", count, from, levels);
    return false;
  }
  return true;
}

LevelEnd TugwickPlayer::PlayLevel(int level, const RecordSink& write) {
  if (challenge() && played_ && !lastWon_) return LevelEnd::Lost;  // a lost challenge ends there
  if (played_ && !wentOn_) Tugwick::PlaySession::NextLevel(lastWon_);
  if (!puller_) return LevelEnd::BadContent;
  if (!puller_->waiting()) puller_->Begin();
  engine::World& world = harness_.world();
  double began = world.time().time;
  while (!puller_->result()) {
    if (world.quitRequested) return LevelEnd::Stopped;
    if (puller_->waiting() && world.time().time - began > OPEN_SECONDS) {
      engine::Log::Error("autoplay: Tugwick level {} did not open", level);
      return LevelEnd::BadContent;
    }
    harness_.Frame();
  }
  Record r = *puller_->result();
  r.level = level;
  played_ = true;
  lastWon_ = r.won;
  wentOn_ = puller_->wentOn();
  if (puller_->gameLevel() != level) {
    engine::Log::Error("autoplay: Tugwick played level {} in place of level {}", puller_->gameLevel(), level);
    return LevelEnd::BadContent;
  }
  write(r);
  return r.won ? LevelEnd::Won : LevelEnd::Lost;
}

}  // namespace Autoplay
