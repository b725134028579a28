// What a player sees of the Tugwick level in play, read-only: the hooks in place and on their way
// out, the screen point of each hook's handle, each hook's way out as the physics world has it, the
// moves left and the level's end. An automatic player (app/autoplay/) decides from this alone and
// presses through the real input path.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace Tugwick {

class HookController;
struct WayOut;
struct SightBasis;

// Whether a hook's handle can be pressed from where the camera stands.
enum class HandleSight {
  InSight,
  Hidden,            // off screen, at the screen's edges (the level's buttons) or behind a hook in place
  BehindMovingHook,  // behind a hook on its way out: in sight again in a moment
};

// One hook of the level as a player sees it. Reads as empty once the hook has left the level; the
// flags then read false, and the geometry (direction, box, way out) is asked only of a hook that
// is still there.
class HookView {
 public:
  HookView() = default;
  explicit HookView(HookController* hook);

  explicit operator bool() const;
  bool operator==(const HookView& o) const;
  // The same number for the same hook through the level; 0 when empty.
  uint64_t Id() const;

  bool InPlay() const;  // still part of the level (not yet gone)
  bool IsMoving() const;
  bool IsFrozen() const;
  bool CanTryMove() const;    // not moving, bouncing or shaking
  float PullElapsed() const;  // seconds into its pull; 0 when it is not moving
  // Its direction and the box of its pieces in the physics world (its position when it has none
  // there), in the frame of the level: the hooks stand on the level's grid, so their pieces are
  // boxes along its axes there, however the level is turned in the world.
  engine::Vector3 MoveOutDirection() const;
  engine::Bounds Box() const;
  // Its way out along its handle, against every hook in place (moving hooks, its own pieces and
  // the ice of hooks no longer frozen do not count).
  WayOut FindWayOut() const;
  // A screen point on it (its handle, else a point along its shaft) as `camera` sees it, where a
  // press picks this hook; set only when one is in sight. `basis`, when given, is filled with what
  // the answer rests on.
  HandleSight AimAtHandle(const engine::Camera& camera, engine::Vector2& screen, SightBasis* basis = nullptr) const;

 private:
  friend struct SightBasis;
  engine::Handle<HookController> hook_;
};

// What a sight answer rests on: the camera, the hook's own placement and the colliders its rays met
// first. While it holds, a hidden handle stays hidden: nothing that hid it has moved (a hook in
// the way may have begun to move, but it is still where it was).
struct SightBasis {
  HookView hook;
  engine::Handle<const engine::Camera> camera;
  engine::Matrix4x4 projection;
  uint64_t cameraStamp = 0;
  int screenWidth = 0, screenHeight = 0;
  uint64_t hookStamp = 0;  // the newest world stamp of the hook's handle and pieces
  std::vector<std::pair<engine::Handle<const engine::Collider>, uint64_t>> placements;  // met or own
  bool firm = true;  // false when a ray met another hook as near as this one
  bool Holds() const;
};

// What the physics world says about a hook's way out.
struct WayOut {
  bool clear = false;
  HookView firstObstacle;  // the nearest hook in the way
};

// The level in play. Every read asks the live level; none changes it.
struct LevelView {
  // A level stands ready: started, its input on.
  static bool Ready();
  // A level is loaded (false between the end of one level and the load of the next).
  static bool InLevel();
  // The level takes a press on a handle now.
  static bool TakesPulls();
  static bool InChallenge();  // challenge mode's two levels, not level mode
  static int LevelNumber();   // counted from 1 (challenge mode: 1 and 2)
  static int LevelCount();    // of the level list (0 before it has loaded); 2 in challenge mode
  static int MovesLeft();
  static std::vector<HookView> Hooks();

  // `ended(won)` once the level in play is cleared or lost (not for a later level).
  static void OnLevelEnded(std::function<void(bool won)> ended);
  // `returned()` each time a pulled hook of the level in play comes back into place.
  static void OnHookReturned(std::function<void()> returned);

  // How a pull moves: its length, how far it has gone `seconds` into it (it then shrinks where it
  // stands, which only frees room), and how long it lasts in all.
  static float PullLength();
  static float PullTravel(float seconds);
  static float PullSeconds();
  // The length along which FindWayOut looks: the pull and a margin.
  static float WayOutLength();
  // `box` moved along `dir` by every distance from `from` to `to`.
  static engine::Bounds Swept(const engine::Bounds& box, engine::Vector3 dir, float from, float to);
};

}  // namespace Tugwick
