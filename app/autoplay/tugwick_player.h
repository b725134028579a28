// The Tugwick automatic player: plays level-mode levels through the real input path (a press at
// the screen point of a hook's handle as the camera projects it), finding an order itself from
// what Tugwick::LevelView shows: a hook is pulled when nothing in place lies on its way out; when
// every hook in place is blocked, a hook whose way is blocked first by a frozen hook is pulled to
// break the ice. Like a quick player it does not wait for a pulled hook to leave. One record per
// level.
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
  engine::Handle<HookPuller> puller_;
  bool played_ = false;  // a level has ended: the next one is to be loaded
  bool lastWon_ = false;
};

}  // namespace Autoplay
