// The automatic player: plays level-mode levels through the real input path (a press at the
// screen point of a hook's handle as the camera projects it), finding an order itself from the
// physics world: a hook is pulled when nothing in place lies on its way out; when every hook in
// place is blocked, a hook whose way is blocked first by a frozen hook is pulled to break ice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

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
};

struct AutoplayLevelResult {
  int level = 0;
  bool won = false;
  int moves = 0;
  int allowance = 0;
  double seconds = 0;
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

  static engine::Bounds SweepBox(const HookController& hook);

 protected:
  void Update() override;

 private:
  enum class Phase { Boot, WaitLevel, Play, Ended };
  void StartLevel();
  void PlayStep();
  void Finish(bool won);
  void NextLevel();
  bool TapTarget(HookController* hook, engine::Vector2& screen) const;
  void QueueTap(engine::Vector2 screen);
  void QueueTurn();

  Phase phase_ = Phase::Boot;
  int levelIndex_ = 0;  // zero-based, the one being played
  int played_ = 0;
  int allowance_ = 0;
  double startTime_ = 0;
  int releaseIn_ = -1;  // frames until the queued press is released
  engine::Vector2 pressed_;
  int idleFrames_ = 0;
  int advanceIn_ = -1;  // frames until the ended level's panel is closed and the next one loads
  int turnFrames_ = 0;
  std::optional<bool> ended_;
  bool lastWon_ = false;
  std::vector<engine::Bounds> movingSweeps_;
};

// Plays headless: a world on a manual clock, the persistent player, frames until it is done.
// Returns 0 when every level was won, 1 otherwise, 2 when the game could not start.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace Tugwick
