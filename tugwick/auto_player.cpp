/*
 * Plays levels unattended by queuing mouse events into the world's input and records how each
 * level went. RunAutoplay sets up the harness, the game mode and the player object, then runs
 * frames until the player is done or the time is up. In each frame Update first carries on a press
 * or drag already begun, then waits for a level, answers the top panel or looks for a hook to
 * pull. Hooks are chosen by box geometry, against resting hooks through a cache and against moving
 * ones step by step in time. Only one press is under way at once, and Finish decides whether
 * another level follows.
 */
#include "tugwick/auto_player.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/pref_data.h"
#include "tugwick/game_config_holder.h"
#include "tugwick/game_controller.h"
#include "tugwick/hook_controller.h"
#include "tugwick/hook_handle.h"
#include "tugwick/hook_part.h"
#include "tugwick/hook_pick_area.h"
#include "tugwick/input_controller.h"
#include "tugwick/register_tugwick_types.h"
#include "tugwick/tugwick_level.h"
#include "engine/scene/random.h"
#include "framework/ui_manager.h"
#include "tugwick/game_data_manager.h"
#include "tugwick/ui/functional_panels.h"
#include "tugwick/ui/game_clear_panel.h"
#include "tugwick/ui/game_fail_panel.h"
#include "tugwick/ui/gaming_ui_manager.h"
#include "tugwick/ui/gift_unlocked_panel.h"

namespace Tugwick {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr uint32_t HOOK_PIECES = (1u << 8) | (1u << Const::LAYER_HOOK_HANDLE);  // parts and handles
// Two units longer than a full pull, so a way counts as clear only with some room left beyond the
// hook's end position.
constexpr float SWEEP_LENGTH = HookController::MOVE_SPEED + 2;
constexpr float FRAME = 0.02f;  // the player's frame step

// `box` moved along `dir` by every distance from `from` to `to`.
Bounds Swept(const Bounds& box, Vector3 dir, float from, float to) {
  // The result encloses both end positions. On a slanted path it also takes in corners the box
  // does not touch, so it may report a meeting that would not happen but does not miss one.
  Bounds a = box, b = box;
  a.center = box.center + dir * from;
  b.center = box.center + dir * to;
  a.Encapsulate(b);
  return a;
}

// How far a pulled hook has travelled `t` seconds into its pull (the pull's default easing; it
// then shrinks where it stands, which only frees room).
float Travel(float t) {
  // Clamping lets callers pass times outside the pull: before it the distance is 0, and after
  // MOVE_OUT_SECONDS it stays at the full distance.
  float x = engine::Mathf::Clamp01(t / HookController::MOVE_OUT_SECONDS);
  return HookController::MOVE_SPEED * engine::Easing::Evaluate(engine::DOTween::defaultEase, x);
}
constexpr float PULL_SECONDS = HookController::MOVE_OUT_SECONDS + HookController::SHRINK_SECONDS;

// Boxes that only touch do not overlap: with half-sizes of 1 and 1 and centres 2 apart, 2 < 2 is
// false.
bool Overlap(const Bounds& a, const Bounds& b) {
  Vector3 d = a.center - b.center;
  Vector3 e = a.extents + b.extents;
  return std::fabs(d.x) < e.x && std::fabs(d.y) < e.y && std::fabs(d.z) < e.z;
}

Vector3 DirectionOf(const HookController& hook) {
  return hook.hookHandle ? hook.hookHandle->GetMoveOutDirection() : hook.transform()->up();
}
}  // namespace

// Joins the bounds of the colliders on the hook's parts. The first one is copied rather than
// added, because growing a default box would pull its own centre into the result.
Bounds AutoPlayer::HookBox(const HookController& hook) {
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
  // With no collider in the physics world the hook is a point at its own position, so the sweeps
  // still have a place to start.
  if (first) return {hook.transform()->position(), Vector3::zero()};
  return box;
}

Bounds AutoPlayer::SweepBox(const HookController& hook) { return Swept(HookBox(hook), DirectionOf(hook), 0, SWEEP_LENGTH); }

// Asks physics for hook pieces inside the sweep and keeps the hook whose piece starts nearest
// along the pull. One piece of another resting hook is enough to make the way not clear.
WayOut FindWayOut(const HookController& hook) {
  Bounds sweep = AutoPlayer::SweepBox(hook);
  Vector3 dir = DirectionOf(hook);
  Vector3 from = hook.transform()->position();
  // Shrunk a little on each side so that neighbours lying flush against the path do not count as
  // blocking it.
  Vector3 half = sweep.extents - Vector3{0.05f, 0.05f, 0.05f};
  WayOut out{true, nullptr};
  float nearest = INFINITY;
  for (engine::Collider* c : engine::Physics::OverlapBox(sweep.center, half, engine::Quaternion::identity(),
                                                          HOOK_PIECES)) {
    HookPart* part = c->gameObject()->GetComponent<HookPart>();
    if (!part) continue;
    HookController* other = part->HookController();
    // Hooks already on their way out are left to ClearOfMoving, which looks at where they will be
    // rather than where they are.
    if (!other || other == &hook || other->IsMoving || !other->gameObject()->activeInHierarchy()) continue;
    // An ice part blocks only while its hook is still frozen.
    if (part->IsIce() && !other->IsFrozen()) continue;
    Bounds b = c->bounds();
    // Distance to the near face of the piece: for a pull along an axis, a centre 5 ahead with a
    // half-size of 1 gives 4.
    float along = Vector3::Dot(b.center - from, dir) - std::fabs(Vector3::Dot(b.extents, dir));
    out.clear = false;
    if (along < nearest) {
      nearest = along;
      out.firstObstacle = other;
    }
  }
  return out;
}

// Saves a physics query per hook per frame by reusing the last answer. A blocked answer is kept
// while its blocker rests in place with the same frozen state, so it may name a hook that is no
// longer the nearest one.
WayOut AutoPlayer::CachedWayOut(HookController* hook) {
  auto it = blockedBy_.find(hook);
  if (it != blockedBy_.end()) {
    const Blocker& b = it->second;
    // A clear way stays clear until a pulled hook comes back into place.
    if (!b.hook && b.returns == returns_) return {true, nullptr};
    HookController* o = b.hook.get();
    if (o && !o->IsMoving && o->IsFrozen() == b.frozen && o->gameObject()->activeInHierarchy()) return {false, o};
  }
  WayOut way = FindWayOut(*hook);
  // The frozen state is stored so that a thawed blocker forces a new search, and returns_ marks
  // the moment at which a clear answer was found.
  blockedBy_[hook] = {way.firstObstacle, way.firstObstacle && way.firstObstacle->IsFrozen(), returns_};
  return way;
}

// Tells whether a pull begun now would stay apart from each hook that is moving or about to move,
// by stepping both pulls through the same stretch of time.
bool AutoPlayer::ClearOfMoving(const HookController& hook) const {
  Bounds box = HookBox(hook);
  Vector3 dir = DirectionOf(hook);
  Bounds sweep = Swept(box, dir, 0, SWEEP_LENGTH);
  for (const Motion& m : moving_) {
    // A cheap test first: if the whole paths do not meet, there is no need to step through time.
    if (!Overlap(sweep, m.sweep)) continue;
    // Step through the pull, each step as the room swept in it; the moving hook's progress is
    // widened by a few frames either way for when the press is taken and the tweens step.
    float atStart = Travel(m.elapsed);
    for (float t = 0; t < PULL_SECONDS; t += FRAME) {
      // With 0.40 s elapsed and t at 0.10, the other hook is taken to be anywhere it passes
      // between 0.44 s and 0.58 s.
      float lo = m.elapsed + t - 3 * FRAME, hi = m.elapsed + t + 4 * FRAME;
      if (lo > PULL_SECONDS) break;  // gone by then
      Bounds mine = Swept(box, dir, Travel(t), Travel(t + FRAME));
      // The moving hook's box was measured where it stands now, so the distance already covered is
      // taken off. If it has gone 3 and will be at 5, its box moves 2.
      Bounds theirs = Swept(m.box, m.dir, Travel(lo) - atStart, Travel(hi) - atStart);
      if (Overlap(mine, theirs)) return false;
    }
  }
  return true;
}

// Looks for a screen point whose ray meets this hook before another one. The point is written only
// for Ok; Hidden means no tried point works from this view, while Busy means a moving hook covers
// at least one of them.
AutoPlayer::Aim AutoPlayer::TapTarget(HookController* hook, Vector2& screen) {
  if (!camera_) camera_ = engine::Camera::main();
  engine::Camera* cam = camera_.get();
  if (!cam || !hook->hookHandle) return Aim::Hidden;
  // A press anywhere on the hook picks it: try its handle, then points along its shaft.
  Vector3 head = hook->hookHandle->transform()->position();
  Bounds box = HookBox(*hook);
  Vector3 dir = DirectionOf(*hook);
  // Signed distance from the handle to the rear of the hook, normally negative. For a hook 4 long
  // on an axis with its handle at the front face it is -4, and the points tried lie at 0, -1.4 and
  // -2.8.
  float back = Vector3::Dot(box.center - head, dir) - std::fabs(Vector3::Dot(box.extents, dir));
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  Aim result = Aim::Hidden;
  for (float along : {0.0f, back * 0.35f, back * 0.7f}) {
    // A depth of 0 or less is behind the camera, where the screen position means nothing.
    Vector3 sp = cam->WorldToScreenPoint(head + dir * along);
    // Keep clear of the screen's edges, where the level's buttons sit.
    if (sp.z <= 0 || sp.x < 8 || sp.x > w - 8 || sp.y < h * 0.1f || sp.y > h * 0.86f) continue;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({sp.x, sp.y}), hit, 1000, 1u << Const::LAYER_HOOK_HANDLE) ||
        !hit.collider)
      continue;
    HookHandle* picked = HookPickArea::HandleOf(hit.collider->gameObject());
    if (picked == hook->hookHandle.get()) {
      screen = {sp.x, sp.y};
      return Aim::Ok;
    }
    // Behind a hook on its way out: in sight again in a moment.
    HookController* other = picked ? picked->GetHookController() : nullptr;
    if (other && other->IsMoving) result = Aim::Busy;
  }
  return result;
}

// Queues the move and the press but not the release. Update counts releaseIn_ from 1 to 0 and
// queues the release a frame later; -1 means no press is held.
void AutoPlayer::QueueTap(Vector2 screen) {
  engine::InputEvent e{engine::InputEvent::Kind::MouseMove, 0, screen, {}, engine::KeyCode::None};
  engine::World::Current().input().Queue(e);
  e.kind = engine::InputEvent::Kind::MouseDown;
  engine::World::Current().input().Queue(e);
  pressed_ = screen;
  releaseIn_ = 1;
}

// Returns false with nothing queued if the hook cannot be hit. The hidden flag is only ever set
// here, so the caller can gather it over several hooks.
bool AutoPlayer::Tap(HookController* hook, bool& hidden) {
  Vector2 screen;
  Aim aim = TapTarget(hook, screen);
  if (aim == Aim::Hidden) hidden = true;
  if (aim != Aim::Ok) return false;
  QueueTap(screen);
  // Until its pull shows, the tapped hook counts as starting to move.
  pending_ = hook;
  pendingFrames_ = 3;
  idleFrames_ = 0;
  return true;
}

void AutoPlayer::QueueTurn() {
  // A press where no handle is, then a drag: the view turns.
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // At 5% of the height this is below the band from 10% to 86% in which TapTarget looks for hooks.
  Vector2 at{w * 0.5f, h * 0.05f};
  engine::World::Current().input().Queue({engine::InputEvent::Kind::MouseMove, 0, at, {}, engine::KeyCode::None});
  engine::World::Current().input().Queue({engine::InputEvent::Kind::MouseDown, 0, at, {}, engine::KeyCode::None});
  pressed_ = at;
  // Update moves the pointer by 2% of the width in each of six frames, the last of which releases
  // it, so the drag runs from 50% to 62%.
  turnFrames_ = 6;
}

// Runs the input steps before looking at done, so that a press made in the last level is still
// released.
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
      // Level numbers in the options count from 1, the index from 0.
      levelIndex_ = options.from - 1;
      phase_ = Phase::WaitLevel;
      [[fallthrough]];
    case Phase::WaitLevel:
      // The level just finished may still be loaded while the next one is on its way, so it must
      // not be started again.
      if (gc && gc->IsLevelReady() && gc->Level && gc->Level.get() != finishedLevel_.get()) StartLevel();
      break;
    case Phase::Play:
      // Panels come before the hooks: while one is up, nothing below is reached, not even the time
      // limit.
      if (PanelStep()) break;
      if (ended_ && *ended_) {
        Finish(true);  // cleared with no panel: the first challenge level goes straight on
        break;
      }
      if (!gc || !gc->Level) break;  // a panel is on its way, or the next level is loading
      // Once the level has ended no more hooks are pulled, and a loss waits for its panel within
      // the time limit.
      if (world.time().time - startTime_ > options.maxSecondsPerLevel) Finish(false);
      else if (!ended_) PlayStep();
      break;
    case Phase::Ended:
      break;
  }
}

// Clears what was remembered of the previous level, takes the starting moves and coins that Finish
// subtracts from, and listens to the new level.
void AutoPlayer::StartLevel() {
  GameController* gc = GameController::Instance();
  allowance_ = gc->LeftMove();
  addedMoves_ = 0;
  coinsAtStart_ = GameDataManager::Instance() ? GameDataManager::Instance()->Coin->Get() : 0;
  panelsUsed_.clear();
  needleWaited_ = false;
  startTime_ = engine::World::Current().time().time;
  ended_.reset();
  idleFrames_ = 0;
  moving_.clear();
  blockedBy_.clear();
  idleSignature_ = 0;
  returns_ = 0;
  pending_ = nullptr;
  camera_ = nullptr;
  engine::Handle<AutoPlayer> self(this);
  engine::Handle<TugwickLevel> level = gc->Level;
  for (auto& h : level->Hooks()) {
    if (!h) continue;
    h->OnMoveOutFail.Add([self](HookController*) {
      // A hook that came back fills room that cached clear answers took to be empty, so the raised
      // count makes them out of date. The handle is tested because the listener may outlive the
      // player.
      if (self) ++self->returns_;
    });
  }
  // Heard for this level only (a level that goes straight on is already destroyed by then).
  const uint64_t attempt = ++attempts_;
  gc->OnLevelEnded.Add([self, attempt](bool won) {
    // The number keeps listeners of earlier levels quiet if the controller lives on. Only the
    // first ending is kept, until a rescue panel clears it.
    if (self && self->attempts_ == attempt && self->phase_ == Phase::Play && !self->ended_) self->ended_ = won;
  });
  phase_ = Phase::Play;
}

// Sorts the hooks into resting and moving, then makes at most one tap: first a hook with a free
// way, failing that one that knocks against ice. If nothing moves and a hook was out of sight, it
// turns the view.
void AutoPlayer::PlayStep() {
  GameController* gc = GameController::Instance();
  TugwickLevel* level = gc->Level.get();
  if (releaseIn_ >= 0 || turnFrames_ > 0) return;
  if (!gc->inputController || !gc->inputController->IsEnable() || !level->CanMoveHook()) return;
  // The grace of three frames counts only in calls that get this far, after the release. If the
  // tap did not start a pull by then, the hook is a candidate again.
  if (pending_ && (pending_->IsMoving || --pendingFrames_ <= 0)) pending_ = nullptr;
  std::vector<HookController*> resting;
  moving_.clear();
  uint64_t signature = level->Hooks().size();
  for (auto& h : level->Hooks()) {
    if (!h || !h->gameObject()->activeInHierarchy()) continue;
    if (h->IsMoving || h.get() == pending_.get()) {
      Bounds box = HookBox(*h);
      Vector3 dir = DirectionOf(*h);
      float elapsed = h->IsMoving ? h->moveOutTween.Elapsed() : 0.0f;
      // The box already stands part of the way along, so only the rest of the sweep is left.
      moving_.push_back({box, Swept(box, dir, 0, SWEEP_LENGTH - Travel(elapsed)), dir, elapsed});
    } else {
      resting.push_back(h.get());
    }
    // Each hook adds its own mix of flags: a resting, frozen hook that can be tried gives 0 + 2 +
    // 4 = 6. A change in one of them makes the player look again.
    signature = signature * 31 + (h->IsMoving ? 1 : 0) + (h->IsFrozen() ? 2 : 0) + (h->CanTryMove() ? 4 : 0);
  }
  // While hooks move, the room they leave changes every frame: plan every frame.
  if (moving_.empty() && signature == idleSignature_) return;
  bool hidden = false;
  // Every hook whose way is free of the hooks in place goes, as soon as it cannot meet one on
  // its way out.
  for (HookController* hook : resting) {
    if (hook->IsFrozen() || !hook->CanTryMove()) continue;
    if (!CachedWayOut(hook).clear || !ClearOfMoving(*hook)) continue;
    if (Tap(hook, hidden)) return;
  }
  // None: a hook blocked first by a frozen one breaks its ice.
  for (HookController* hook : resting) {
    if (hook->IsFrozen() || !hook->CanTryMove()) continue;
    // The cache is good enough to pass over hooks not held by ice without a new query.
    WayOut way = CachedWayOut(hook);
    if (!way.firstObstacle || !way.firstObstacle->IsFrozen()) continue;
    // Asked afresh: the obstacle a cached answer names may no longer be the first.
    way = FindWayOut(*hook);
    if (!way.firstObstacle || !way.firstObstacle->IsFrozen() || !ClearOfMoving(*hook)) continue;
    if (Tap(hook, hidden)) return;
  }
  // A hook on its way out may open a way or uncover a handle, so wait for it before turning the
  // view or giving up on this state.
  if (!moving_.empty()) return;
  // After a turn the signature is not stored, because the same hooks must be tried again from the
  // new view.
  if (hidden) QueueTurn();
  else idleSignature_ = signature;
  // Turns count too, so a level in which they bring no hook into reach ends as lost after more
  // than 600 tries without a tap.
  if (++idleFrames_ > 600) {
    engine::Log::Error("autoplay: level {} has no hook left to pull", levelIndex_ + 1);
    Finish(false);
  }
}

// Presses the middle of the button, taking its corners as screen positions: opposite corners at
// (100, 200) and (300, 260) give (200, 230). False means nothing was queued, so the caller must
// not count the panel as answered.
bool AutoPlayer::PressButton(engine::Button* button) {
  if (!button || !button->IsInteractable() || !button->gameObject()->activeInHierarchy()) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
  if (!rect) return false;
  engine::Vector3 c[4];
  rect->GetWorldCorners(c);
  QueueTap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  panelWait_ = 10;  // let the press land and the panel answer
  return true;
}

// Answers the last active panel in the manager's list. True means a panel is up and play must
// wait, even if nothing was pressed in this frame.
bool AutoPlayer::PanelStep() {
  auto* ui = GameExtension::UIManager::Instance();
  GameExtension::UIPanel* top = nullptr;
  if (ui)
    for (auto it = ui->panels.rbegin(); it != ui->panels.rend() && !top; ++it)
      if (*it && (*it)->gameObject()->activeInHierarchy()) top = it->get();
  if (!top) return false;
  if (stopped_ || releaseIn_ >= 0) return true;
  if (panelWait_ > 0) {
    --panelWait_;
    return true;
  }
  if (top->transform()->localScale.get().x < 0.999f) return true;  // still opening
  const std::string name = top->gameObject()->name;
  // Counted under the object's name and only after a press was queued, for the level's result.
  auto used = [&] { ++panelsUsed_[name]; };
  if (auto* clear = dynamic_cast<UI::GameClearPanel*>(top)) {
    if (options.stopAtClear) {
      stopped_ = true;
      engine::Log::Warning("autoplay: the clear screen is yours");
      return true;
    }
    if (clear->btnCanvasGroup && clear->btnCanvasGroup->interactable) {
      // Take the coins somewhere in the needle's sweep.
      if (!needleWaited_) {
        needleWaited_ = true;
        panelWait_ = engine::Random::Range(0, 76);  // up to half a sweep: any segment
      } else if (PressButton(clear->getBtn.get())) {
        used();
      }
      return true;
    }
    // Finish reads the coin total, so the level is not recorded while coins are still flying.
    if (clear->CoinsInFlight() > 0) return true;
    auto* challenge = dynamic_cast<UI::GameChallengeClearPanel*>(clear);
    engine::Button* next = challenge ? (challenge->showBackBtnStrategy ? challenge->showBackBtnStrategy->backBtn.get() : nullptr)
                                     : (clear->showNextLevelBtnStrategy ? clear->showNextLevelBtnStrategy->nextBtn.get() : nullptr);
    if (next && next->IsInteractable()) {
      // Recorded before the press, while the controller still holds this level and its moves.
      // After the last ordinary level the button is left alone so that no further level loads; the
      // challenge panel's back button is pressed either way.
      Finish(true);
      if (!done || challenge) PressButton(next);
    }
    return true;
  }
  if (auto* gift = dynamic_cast<UI::GiftUnlockedPanel*>(top)) {
    if (PressButton(gift->_getButton.get())) used();
    return true;
  }
  if (auto* fail = dynamic_cast<UI::GameFailPanel*>(top)) {
    if (PressButton(fail->_addMovesButton.get())) {
      used();
      // The extra moves are added up so that Finish can still work out how many were used, and the
      // ending is forgotten so that play goes on and a second one is heard.
      addedMoves_ += fail->_addMovesCount;
      ended_.reset();
    }
    return true;
  }
  if (auto* rescue = dynamic_cast<UI::FunctionalPanel<int32_t>*>(top)) {
    if (PressButton(rescue->functionalBtn.get())) {
      used();
      // Only this kind of rescue gives moves; the parameter of another kind must not enter the
      // move count.
      if (dynamic_cast<UI::MoveUseUpPanel*>(rescue)) addedMoves_ += rescue->functionParameter;
      ended_.reset();
    }
    return true;
  }
  if (auto* lost = dynamic_cast<UI::GameChallengeFailPanel*>(top)) {
    Finish(false);
    PressButton(lost->backToMainBtn.get());
    return true;
  }
  // An unknown panel would hold up play for good, since the level's time limit is not reached
  // while a panel is up.
  engine::Log::Error("autoplay: no way to play the panel {}", name);
  Finish(false);
  return true;
}

// Adds the level's result, then either waits for the next level or ends the run.
void AutoPlayer::Finish(bool won) {
  GameController* gc = GameController::Instance();
  AutoplayLevelResult r;
  r.level = levelIndex_ + 1;
  r.won = won;
  r.allowance = allowance_;
  // With 20 moves allowed, 5 added and 3 left, 22 were used.
  r.moves = gc ? allowance_ + addedMoves_ - gc->LeftMove() : 0;
  r.seconds = engine::World::Current().time().time - startTime_;
  // The change over the level, so coins spent during it lower the figure.
  r.coins = (GameDataManager::Instance() ? GameDataManager::Instance()->Coin->Get() : 0) - coinsAtStart_;
  r.panels = panelsUsed_;
  results.push_back(r);
  engine::Log::Info("autoplay: level {} {} in {} of {} moves, {:.1f} s, {} coins", r.level, won ? "won" : "lost",
                    r.moves, r.allowance, r.seconds, r.coins);
  ++played_;
  ended_.reset();
  // Remembered so that WaitLevel can tell the next level from this one.
  finishedLevel_ = gc ? gc->Level : engine::Handle<TugwickLevel>();
  levelIndex_ += 1;
  const int levels = options.challenge ? 2 : options.levels;
  // A loss ends the run at once, as does a missing controller. The challenge mode has two levels
  // whatever number was asked for.
  if (played_ >= levels || !gc || !won) {
    done = true;
    phase_ = Phase::Ended;
    return;
  }
  phase_ = Phase::WaitLevel;
}

// Returns 0 if as many levels were won as asked for, 1 if fewer were, and 2 if the game's
// configuration is missing or no level was recorded.
int RunAutoplay(const AutoplayOptions& o) {
  engine::HarnessOptions ho;
  ho.dataDir = o.dataDir;
  ho.seed = o.seed;
  // The same step as FRAME, which the planning of pulls counts in; change them together.
  ho.step = 0.02;
  ho.wallClock = std::chrono::system_clock::now();
  ho.backend = o.makeBackend;
  engine::Harness h(ho);
  engine::World& world = h.world();
  RegisterTugwickTypes();
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  // The videos of the rewards play at once, as the stub ad player does.
  SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  // The stored index counts from 0, so starting from level 5 stores 4.
  GameExtension::PrefInt("TUGWICK_LAST_LEVEL").SetValue(o.from - 1);
  // As the main scene's mode buttons do: it makes the game's holders, the mode is chosen, the
  // level scene opens.
  h.LoadScene("MainScene");
  GameConfigHolder* holder = GameConfigHolder::Instance();
  if (!holder) return 2;
  if (o.challenge) {
    GameController::gameStrategy() = std::make_shared<ChallengeGameStrategy>(holder->challengeConfig);
    GameController::gameConfig() = &holder->challengeConfig;
  } else {
    GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
    GameController::gameConfig() = &holder->levelGameConfig;
  }
  engine::GameObject* go = world.CreateObject("AutoPlayer");
  auto* player = go->AddComponent<AutoPlayer>();
  player->options = o;
  // Without this, opening the level scene would destroy the player along with the main scene.
  world.DontDestroyOnLoad(go);
  world.LoadScene(o.challenge ? "ChallengeGame" : "LevelGame");
  const int levels = o.challenge ? 2 : o.levels;
  // A limit in game time for the whole run, with 30 s a level for loading and panels: 10 levels of
  // at most 120 s give 1500 s. It also ends a run held up by a panel.
  double limit = (o.maxSecondsPerLevel + 30) * levels;
  auto began = std::chrono::steady_clock::now();
  // Left at the clear screen, the window stays until it is closed.
  while ((!player->done || o.stopAtClear) && !world.quitRequested && (o.stopAtClear || world.time().time < limit))
    h.Frame();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  nlohmann::json report = nlohmann::json::array();
  int won = 0;
  for (const AutoplayLevelResult& r : player->results) {
    report.push_back({{"mode", o.challenge ? "challenge" : "level"}, {"level", r.level}, {"won", r.won},
                      {"moves", r.moves}, {"allowance", r.allowance}, {"seconds", r.seconds}, {"coins", r.coins},
                      {"panels", r.panels}});
    won += r.won ? 1 : 0;
  }
  // A report that cannot be written is logged but does not change the return value.
  if (!o.report.empty()) {
    std::ofstream f(o.report);
    if (!f) {
      engine::Log::Error("autoplay: the report {} cannot be written", o.report);
    } else {
      f << report.dump(1) << "\n";
    }
  }
  std::printf("autoplay: %d of %zu levels won (%d asked) in %.1f s, %.1f levels per second\n", won,
              player->results.size(), levels, wall, wall > 0 ? player->results.size() / wall : 0.0);
  if (player->results.empty()) return 2;
  return won == levels ? 0 : 1;
}

}  // namespace Tugwick
