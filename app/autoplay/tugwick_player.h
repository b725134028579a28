// The Tugwick automatic player: plays level-mode levels, or challenge mode's two levels under their
// clock, through the real input path (a press at a hook's screen point as the camera projects it,
// presses on the panels' buttons), finding an order itself from
// what Tugwick::LevelView shows: a hook is pulled when nothing in place lies on its way out; when
// every hook in place is blocked, a hook whose way is blocked first by a frozen hook is pulled to
// break the ice. Like a quick player it does not wait for a pulled hook to leave. It works the
// screens as a player does (Tugwick::ScreenView): takes the clear screen's coins while the needle
// sweeps, takes the gift, the failure panel's extra moves and the rescues, and goes on with the
// next-level (or back) button. One record per level, with the coins earned and the panels used.
#pragma once

#include "app/autoplay/options.h"
#include "app/autoplay/player.h"
#include "engine/core/object.h"

namespace engine {
class Harness;
}

namespace Autoplay {

class HookPuller;  // the per-frame part: a component that lives across scene loads

class TugwickPlayer final : public Player {
 public:
  TugwickPlayer(engine::Harness& h, const Options& o) : harness_(h), options_(o) {}
  bool Open(int from, int levels) override;
  LevelEnd PlayLevel(int level, const RecordSink& write) override;

 private:
  engine::Harness& harness_;
  Options options_;
  bool challenge() const { return options_.game == Game::TugwickChallenge; }
  engine::Handle<HookPuller> puller_;
  bool played_ = false;  // a level has ended: the next one is to be loaded
  bool lastWon_ = false;
  bool wentOn_ = false;  // the last level's panel (or the game itself) already went on
};

}  // namespace Autoplay
