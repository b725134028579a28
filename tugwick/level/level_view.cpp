/*
 * Answers questions about the level in play and its hooks: where a hook's box is, what stands in
 * its way, where on the screen a press would pick it, and how far a pull has come. Hook geometry
 * is worked out in the space of the hook's parent, so a turned level changes nothing in the sums.
 * FindWayOut builds on Box, MoveOutDirection and Swept; AimAtHandle can also fill a SightBasis,
 * whose Holds later tells whether that aim may be reused.
 */
#include "tugwick/level/level_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/hook_part.h"
#include "tugwick/level/hook_pick_area.h"
#include "tugwick/level/input_controller.h"
#include "tugwick/level/tugwick_level.h"

namespace Tugwick {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr uint32_t HOOK_PIECES = (1u << 8) | (1u << Const::LAYER_HOOK_HANDLE);  // parts and handles

TugwickLevel* LevelInPlay() {
  GameController* gc = GameController::Instance();
  return gc ? gc->Level.get() : nullptr;
}

// The level root: the hooks stand on its grid, so their pieces are boxes along its axes there,
// however the level is turned in the world.
const engine::Transform* FrameOf(const HookController& hook) { return hook.transform()->parent(); }

// The matrix from the world into `frame` (none: the world itself).
engine::Matrix4x4 ToFrame(const engine::Transform* frame) {
  return frame ? frame->worldToLocalMatrix() : engine::Matrix4x4::identity();
}

// A collider's box in the frame that `toFrame` maps the world into.
Bounds BoxIn(const engine::Collider& c, const engine::Matrix4x4& toFrame) {
  // Stays zero for any other collider type, whose box then shrinks to its centre point.
  Vector3 half;
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
    half = box->size * 0.5f;
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
    half = {sphere->radius, sphere->radius, sphere->radius};
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    half = {capsule->radius, capsule->radius, capsule->radius};
    // Height includes the round ends, so the half length is never less than the radius. Radius 0.5
    // with height 2 gives 1; with height 0.6 it gives 0.5.
    float along = std::max(capsule->radius, capsule->height * 0.5f);
    (capsule->direction == 0 ? half.x : capsule->direction == 1 ? half.y : half.z) = along;
  }
  // Scale and rotation come in through the matrix. For a collider turned against the frame's axes
  // the result is the larger box that encloses it.
  const engine::Matrix4x4 m = toFrame * c.transform()->localToWorldMatrix();
  Bounds out;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = c.center + Vector3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    Vector3 p = m.MultiplyPoint3x4(corner);
    if (i == 0)
      out = {p, Vector3::zero()};
    else
      out.Encapsulate(p);
  }
  return out;
}

// The newest world stamp of the hook's handle and pieces: what its aim points and box are made of.
uint64_t NewestStamp(HookController& hook) {
  // Without a handle the hook's own transform stands in for it.
  uint64_t stamp = (hook.hookHandle ? hook.hookHandle->transform() : hook.transform())->worldStamp();
  for (const engine::Handle<engine::Collider>& c : hook.PartColliders())
    if (c) stamp = std::max(stamp, c->transform()->worldStamp());
  return stamp;
}

// Compares bytes, so 0 and -0 count as different. For Holds that merely means aiming again.
bool SameMatrix(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}
}  // namespace

// ---- one hook ----

HookView::HookView(HookController* hook) : hook_(hook) {}

HookView::operator bool() const { return static_cast<bool>(hook_); }
bool HookView::operator==(const HookView& o) const { return hook_ == o.hook_; }
// Zero stands for a hook that is gone.
uint64_t HookView::Id() const { return hook_ ? hook_->GetInstanceID() : 0; }
bool HookView::InPlay() const { return hook_ && hook_->gameObject()->activeInHierarchy(); }
bool HookView::IsMoving() const { return hook_ && hook_->IsMoving; }
bool HookView::IsFrozen() const { return hook_ && hook_->IsFrozen(); }
bool HookView::CanTryMove() const { return hook_ && hook_->CanTryMove(); }
float HookView::PullElapsed() const { return hook_ && hook_->IsMoving ? hook_->moveOutTween.Elapsed() : 0.0f; }

// Needs a live hook, unlike the short queries above, which accept a missing one. The same holds
// for Box and FindWayOut.
Vector3 HookView::MoveOutDirection() const {
  Vector3 world = hook_->hookHandle ? hook_->hookHandle->GetMoveOutDirection() : hook_->transform()->up();
  const engine::Transform* frame = FrameOf(*hook_);
  return frame ? frame->InverseTransformDirection(world) : world;
}

Bounds HookView::Box() const {
  Bounds box;
  bool first = true;
  const engine::Matrix4x4 toFrame = ToFrame(FrameOf(*hook_));
  for (const engine::Handle<engine::Collider>& collider : hook_->PartColliders()) {
    engine::Collider* c = collider.get();
    // Colliders outside the physics world cannot block or be hit, so they do not widen the box.
    if (!c || !c->inPhysicsWorld()) continue;
    Bounds b = BoxIn(*c, toFrame);
    if (first)
      box = b;
    else
      box.Encapsulate(b);
    first = false;
  }
  // With no collider left, the box is a point at the hook's position rather than at the origin.
  if (first) return {toFrame.MultiplyPoint3x4(hook_->transform()->position()), Vector3::zero()};
  return box;
}

// Sweeps the hook's box along its pull direction and asks the physics world what the sweep
// touches. The way is clear when no other resting, active hook has a piece in it; otherwise the
// obstacle with the nearest front face is reported.
WayOut HookView::FindWayOut() const {
  const HookController& hook = *hook_;
  const engine::Transform* frame = FrameOf(hook);
  const engine::Matrix4x4 toFrame = ToFrame(frame);
  Vector3 dir = MoveOutDirection();
  Bounds sweep = LevelView::Swept(Box(), dir, 0, LevelView::WayOutLength());
  Vector3 from = toFrame.MultiplyPoint3x4(hook.transform()->position());
  // Trimmed on every side so that neighbours that merely touch the path do not count as obstacles:
  // a half width of 0.5 is tested as 0.45.
  Vector3 half = sweep.extents - Vector3{0.05f, 0.05f, 0.05f};
  // The sweep is measured in the parent's space, while the query takes its centre and rotation in
  // the world.
  Vector3 centre = frame ? frame->TransformPoint(sweep.center) : sweep.center;
  engine::Quaternion turn = frame ? frame->rotation() : engine::Quaternion::identity();
  WayOut out{true, {}};
  float nearest = INFINITY;
  for (engine::Collider* c : engine::Physics::OverlapBox(centre, half, turn, HOOK_PIECES)) {
    HookPart* part = c->gameObject()->GetComponent<HookPart>();
    // The layer mask also lets handles and pick areas through; without a HookPart they are no
    // obstacle.
    if (!part) continue;
    HookController* other = part->HookController();
    // The sweep starts at the hook's own box and so finds its own pieces. Moving hooks are passed
    // over as they are already leaving their place.
    if (!other || other == &hook || other->IsMoving || !other->gameObject()->activeInHierarchy()) continue;
    // Ice blocks the way only while its hook is frozen.
    if (part->IsIce() && !other->IsFrozen()) continue;
    Bounds b = BoxIn(*c, toFrame);
    // Distance from this hook's position to the near face of the piece. With the direction along
    // an axis, a centre 5 ahead and a half size of 1 give 4.
    float along = Vector3::Dot(b.center - from, dir) - std::fabs(Vector3::Dot(b.extents, dir));
    out.clear = false;
    if (along < nearest) {
      nearest = along;
      out.firstObstacle = HookView(other);
    }
  }
  return out;
}

// Tries three points on the hook and returns the first one whose ray picks this hook's handle,
// writing it to screen. On any other result screen is left unchanged.
HandleSight HookView::AimAtHandle(const engine::Camera& camera, Vector2& screen, SightBasis* basis) const {
  // Filled before the early return, so that the basis also describes a Hidden answer.
  if (basis) {
    *basis = {};
    basis->hook = *this;
    basis->camera = &camera;
    basis->projection = camera.projectionMatrix();
    basis->cameraStamp = camera.transform()->worldStamp();
    basis->screenWidth = engine::Screen::width();
    basis->screenHeight = engine::Screen::height();
    if (hook_) {
      basis->hookStamp = NewestStamp(*hook_);
      for (engine::Collider* c : hook_->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        basis->placements.emplace_back(c, c->placement());
    }
  }
  if (!hook_ || !hook_->hookHandle) return HandleSight::Hidden;
  // A press anywhere on the hook picks it: its handle first, then points along its shaft.
  Vector3 head = hook_->hookHandle->transform()->position();
  Vector3 dir = MoveOutDirection();
  Bounds box = Box();
  // Signed distance from the handle to the rear end of the box. A centre at -2 and a half length
  // of 2.5 give -4.5, so the loop tries 0, -1.575 and -3.15.
  float back = Vector3::Dot(box.center - head, dir) - std::fabs(Vector3::Dot(box.extents, dir));
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  HandleSight sight = HandleSight::Hidden;
  for (float along : {0.0f, back * 0.35f, back * 0.7f}) {
    // A point with z at or below 0 lies behind the camera. On a screen 1000 high, y must lie
    // between 100 and 860.
    Vector3 sp = camera.WorldToScreenPoint(head + dir * along);
    // Clear of the screen's edges, where the level's buttons sit.
    if (sp.z <= 0 || sp.x < 8 || sp.x > w - 8 || sp.y < h * 0.1f || sp.y > h * 0.86f) continue;
    engine::RaycastHit hit;
    const engine::Ray ray = camera.ScreenPointToRay({sp.x, sp.y});
    constexpr uint32_t HANDLES = 1u << Const::LAYER_HOOK_HANDLE;
    if (!engine::Physics::Raycast(ray, hit, 1000, HANDLES) || !hit.collider) continue;
    HookHandle* picked = HookPickArea::HandleOf(hit.collider->gameObject());
    if (picked == hook_->hookHandle.get()) {
      screen = {sp.x, sp.y};
      return HandleSight::InSight;
    }
    // The blocking collider belongs to the answer: once it moves, the hook behind it may come into
    // sight.
    if (basis) {
      basis->placements.emplace_back(hit.collider, hit.collider->placement());
      // Met at the same distance as this hook: which one the ray meets first rests on the order
      // the physics world keeps them in, which changes as other hooks move.
      for (const engine::RaycastHit& tie : engine::Physics::RaycastAll(ray, hit.distance, HANDLES))
        if (HookPickArea::HandleOf(tie.collider->gameObject()) == hook_->hookHandle.get()) basis->firm = false;
    }
    // One point covered by a moving hook is enough for this result, even if resting hooks cover
    // the others.
    HookController* other = picked ? picked->GetHookController() : nullptr;
    if (other && other->IsMoving) sight = HandleSight::BehindMovingHook;
  }
  return sight;
}

// True while everything recorded by AimAtHandle is unchanged: camera, projection, screen size,
// hook pieces and the colliders noted on the way. A basis that is not firm never holds.
bool SightBasis::Holds() const {
  const engine::Camera* cam = camera.get();
  HookController* h = hook.hook_.get();
  if (!firm || !cam || !h || cam->transform()->worldStamp() != cameraStamp || engine::Screen::width() != screenWidth ||
      engine::Screen::height() != screenHeight || NewestStamp(*h) != hookStamp ||
      !SameMatrix(cam->projectionMatrix(), projection))
    return false;
  // A collider destroyed since then also ends the basis.
  for (const auto& [collider, placement] : placements)
    if (!collider || collider->placement() != placement) return false;
  return true;
}

// ---- the level ----

bool LevelView::Ready() {
  GameController* gc = GameController::Instance();
  return gc && gc->IsLevelReady() && gc->Level;
}

// Can be true before Ready, which also waits for the controller to report the level ready.
bool LevelView::InLevel() { return LevelInPlay() != nullptr; }

bool LevelView::TakesPulls() {
  GameController* gc = GameController::Instance();
  TugwickLevel* level = LevelInPlay();
  return level && gc && gc->inputController && gc->inputController->IsEnable() && level->CanMoveHook();
}

// The cast of a null strategy gives null, so no strategy means no challenge.
bool LevelView::InChallenge() {
  return dynamic_cast<ChallengeGameStrategy*>(GameController::gameStrategy().get()) != nullptr;
}

// Counts from 1 for display: LevelID 4 gives 5. Zero means that no strategy is set.
int LevelView::LevelNumber() {
  auto& strategy = GameController::gameStrategy();
  if (!strategy) return 0;
  if (InChallenge()) return strategy->LevelID() == ChallengeGameStrategy::SECOND_LEVEL ? 2 : 1;
  return strategy->LevelID() + 1;
}

int LevelView::LevelCount() {
  if (InChallenge()) return 2;
  GameConfigHolder* holder = GameConfigHolder::Instance();
  return holder && holder->IsConfigLoaded() ? holder->levelGameConfig.LevelCount() : 0;
}

// Zero also comes back when there is no controller, so it does not by itself mean that the moves
// are spent.
int LevelView::MovesLeft() {
  GameController* gc = GameController::Instance();
  return gc ? gc->LeftMove() : 0;
}

std::vector<HookView> LevelView::Hooks() {
  std::vector<HookView> out;
  if (TugwickLevel* level = LevelInPlay()) {
    out.reserve(level->Hooks().size());
    // Destroyed hooks are left out, so positions here may differ from those in the level's own
    // list.
    for (auto& h : level->Hooks())
      if (h) out.emplace_back(h.get());
  }
  return out;
}

// Does nothing without a level, so call it once the level is set.
void LevelView::OnLevelEnded(std::function<void(bool won)> ended) {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->Level) return;
  // The handle ties the listener to this level: after the level is destroyed, the end of a later
  // one no longer reaches the callback.
  engine::Handle<TugwickLevel> level = gc->Level;
  gc->OnLevelEnded.Add([level, ended = std::move(ended)](bool won) {
    if (level) ended(won);
  });
}

// Reaches the hooks that are in the list now; one added later gets no listener, so call this after
// the hooks are created.
void LevelView::OnHookReturned(std::function<void()> returned) {
  TugwickLevel* level = LevelInPlay();
  if (!level) return;
  for (auto& h : level->Hooks())
    if (h) h->OnMoveOutFail.Add([returned](HookController*) { returned(); });
}

float LevelView::PullLength() { return HookController::MOVE_SPEED; }

float LevelView::PullTravel(float seconds) {
  // Time past the end of the move counts as its end, so the travel stops growing there.
  float x = engine::Mathf::Clamp01(seconds / HookController::MOVE_OUT_SECONDS);
  return HookController::MOVE_SPEED * engine::Easing::Evaluate(engine::DOTween::defaultEase, x);
}

// Covers the shrinking too, so it runs longer than the travel that PullTravel measures.
float LevelView::PullSeconds() { return HookController::MOVE_OUT_SECONDS + HookController::SHRINK_SECONDS; }

// Looks 2 units further than the pull travels.
float LevelView::WayOutLength() { return HookController::MOVE_SPEED + 2; }

// Encloses the box at both ends of the move. Half size 0.5 at the origin, moved along x from 0 to
// 10, gives centre 5 and half length 5.5. For a slanted direction the result is wider than the
// real path.
Bounds LevelView::Swept(const Bounds& box, Vector3 dir, float from, float to) {
  Bounds a = box, b = box;
  a.center = box.center + dir * from;
  b.center = box.center + dir * to;
  a.Encapsulate(b);
  return a;
}

}  // namespace Tugwick
