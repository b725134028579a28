// The helps of the in-level screens, each a FunctionalPanel over an integer: freezing the
// challenge countdown, pulling a few hooks out, and the two rescues when time or moves run out.
#pragma once

#include "engine/scene/fields.h"
#include "tugwick/ui/functional_panel.h"

namespace Tugwick::UI {

// Stops the challenge countdown for functionParameter seconds.
class FreezePanel : public FunctionalPanel<int32_t> {
 public:
  void Cancel() override;
  static void Describe(engine::Fields<FreezePanel>&) {}

 protected:
  void Rewarded() override;
};

// Sends functionParameter hooks out of the level (either mode).
class PinMoveOutPanel : public FunctionalPanel<int32_t> {
 public:
  void Cancel() override;
  static void Describe(engine::Fields<PinMoveOutPanel>&) {}

 protected:
  void Rewarded() override;
};

// Adds functionParameter seconds to the challenge countdown and play goes on.
class TimeUseUpPanel : public UseUpPanel<int32_t> {
 public:
  static void Describe(engine::Fields<TimeUseUpPanel>&) {}

 protected:
  void Rewarded() override;
};

// Adds functionParameter moves and play goes on.
class MoveUseUpPanel : public UseUpPanel<int32_t> {
 public:
  static void Describe(engine::Fields<MoveUseUpPanel>&) {}

 protected:
  void Rewarded() override;
};

}  // namespace Tugwick::UI
