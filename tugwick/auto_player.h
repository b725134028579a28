// The automatic player: plays level-mode levels, or challenge mode's two levels under their
// clock, through the real input path (a press at the screen point of a hook as the camera projects
// it), finding an order itself from the physics world: a hook is pulled when nothing in place lies
// on its way out; when every hook in place is blocked, a hook whose way is blocked first by a
// frozen hook is pulled to break ice. The panels are played by pressing their buttons: the clear
// screen's take button while the needle sweeps (then the gift, then the next-level or back
// button), the failure panel's extra moves, the challenge rescues.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "engine/scene/component.h"
#include "tugwick/tugwick_level.h"

namespace engine {
class Backend;
}

namespace Tugwick {

class HookController;
class TugwickLevel;

struct AutoplayOptions {
  int from = 1;              // first level, counted from 1
  int levels = 1;            // how many levels
  std::string report;        // JSON report file; none when empty
  std::string dataDir;       // preference store folder; in memory when empty
  uint32_t seed = 1;
  double maxSecondsPerLevel = 900;  // game time before a level counts as not won
  bool challenge = false;    // challenge mode's two levels instead of level mode (from/levels unused)
  bool stopAtClear = false;  // leave the first clear screen to the person at the window
  // Another backend to watch the player in (the desktop window), on the real clock and pace;
  // none: headless on a manual clock.
  std::function<std::unique_ptr<engine::Backend>()> makeBackend;
};

struct AutoplayLevelResult {
  int level = 0;
  bool won = false;
  int moves = 0;
  int allowance = 0;
  double seconds = 0;
  int coins = 0;                      // coins earned in the level (clear screen and gift)
  std::map<std::string, int> panels;  // panel name -> times its offer was taken
};

// What the physics world says about a hook's way out.
struct WayOut {
  bool clear = false;
  HookController* firstObstacle = nullptr;  // the nearest hook in the way
};
// The way out of `hook` along its handle, against every hook in place (moving hooks, the hook's
// own pieces and the ice of hooks no longer frozen do not count).
WayOut FindWayOut(const HookController& hook);

// Drives the game each frame; lives across scene loads.
class AutoPlayer : public engine::Component {
 public:
  AutoplayOptions options;
  std::vector<AutoplayLevelResult> results;
  bool done = false;

  // The box of a hook's pieces in the physics world, and that box swept along its whole way out.
  static engine::Bounds HookBox(const HookController& hook);
  static engine::Bounds SweepBox(const HookController& hook);

 protected:
  void Update() override;

 private:
  enum class Phase { Boot, WaitLevel, Play, Ended };
  void StartLevel();
  void PlayStep();
  // Plays the panel on top, if any: true while a panel is open (no pulls meanwhile).
  bool PanelStep();
  void Finish(bool won);
  // Presses a screen button where it is; false while it cannot be pressed yet.
  bool PressButton(engine::Button* button);
  enum class Aim { Ok, Hidden, Busy };  // Busy: behind a hook on its way out
  Aim TapTarget(HookController* hook, engine::Vector2& screen);
  // Presses at the hook's handle when it is in sight; `hidden` is set when it is out of sight.
  bool Tap(HookController* hook, bool& hidden);
  // Whether `hook`, pulled now, stays clear of every hook on its way out the whole time.
  bool ClearOfMoving(const HookController& hook) const;
  // Whether `hook` is blocked, asked of the physics world again only when the hook that blocked it
  // last time has moved, left or lost its ice, or (for a clear way) when a pulled hook came back.
  WayOut CachedWayOut(HookController* hook);
  void QueueTap(engine::Vector2 screen);
  void QueueTurn();

  Phase phase_ = Phase::Boot;
  int levelIndex_ = 0;  // zero-based, the one being played
  int played_ = 0;
  int allowance_ = 0;
  int coinsAtStart_ = 0;
  engine::Handle<TugwickLevel> finishedLevel_;  // the next level is another copy
  int addedMoves_ = 0;       // by the failure panel or the moves rescue
  uint64_t attempts_ = 0;    // levels started
  bool needleWaited_ = false;
  std::map<std::string, int> panelsUsed_;
  int panelWait_ = 0;    // frames to wait before the next press on a panel
  bool stopped_ = false;  // left to the person at the window
  double startTime_ = 0;
  int releaseIn_ = -1;  // frames until the queued press is released
  engine::Vector2 pressed_;
  int idleFrames_ = 0;
  int turnFrames_ = 0;
  std::optional<bool> ended_;
  struct Motion {  // a hook on its way out (or just tapped)
    engine::Bounds box;    // where it is now
    engine::Bounds sweep;  // the rest of its way
    engine::Vector3 dir;
    float elapsed;  // seconds into its pull
  };
  std::vector<Motion> moving_;
  engine::Handle<HookController> pending_;  // tapped, its pull not seen yet
  int pendingFrames_ = 0;
  engine::Handle<engine::Camera> camera_;
  uint64_t returns_ = 0;  // pulls that ended back in place
  // What the last plan that found nothing to do saw; planning again waits until it changes.
  uint64_t idleSignature_ = 0;
  struct Blocker {
    engine::Handle<HookController> hook;  // empty: the way was clear
    bool frozen;  // a blocker's ice may have been the obstacle: its breaking opens the way
    uint64_t returns;
  };
  std::unordered_map<const HookController*, Blocker> blockedBy_;
};

// Plays in a harness world (headless on a manual clock unless `makeBackend` is given) with the
// persistent player, frames until it is done.
// Returns 0 when every level was won, 1 otherwise, 2 when the game could not start.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace Tugwick
