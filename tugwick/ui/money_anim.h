// Flying coins: a burst of coin pictures that spread on a circle around a spawn point, wait, and
// then fly one after another to a target (the coin counter). A caller fills an AnimBuilder and
// builds it; `onFlyingEnd` is called once per coin that arrives. Several bursts may run at once;
// they share one pool of coin pictures. A burst of 0 coins shows nothing and calls nothing.
// Coins still flying when the scene ends never arrive: a caller that credits per arrival must
// credit the rest itself.
#pragma once

#include <functional>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/pool.h"

namespace Tugwick {

class MoneyAnim : public engine::Component {
 public:
  struct AnimBuilder {
    MoneyAnim* moneyAnim = nullptr;
    int32_t instanceCount = 0;
    float animRadius = 0;                  // canvas units
    float initializeInstanceInterval = 0;  // real seconds between two appearances; <= 0: one frame
    float flyingTweenInterval = 0;         // real seconds between two departures; <= 0: one frame
    float startAngle = 0, endAngle = 0;    // degrees; 0 is +x, counter-clockwise with y up
    std::function<void()> onFlyingEnd;

    engine::RoutineHandle Build();
  };

  static constexpr float APPEAR_SECONDS = 0.5f;
  static constexpr float HOLD_SECONDS = 0.7f;
  static constexpr float FLY_SECONDS = 0.5f;

  engine::Handle<engine::RectTransform> moneyFlyTarget;
  engine::Handle<engine::Transform> spawnMoney;
  engine::Handle<engine::Image> moneyPrototype;

  AnimBuilder GetAnimBuilder();

  static void Describe(engine::Fields<MoneyAnim>& f) {
    f.Field("moneyFlyTarget", &MoneyAnim::moneyFlyTarget)
        .Field("spawnMoney", &MoneyAnim::spawnMoney)
        .Field("moneyPrototype", &MoneyAnim::moneyPrototype);
  }

 protected:
  void Awake() override;

 private:
  engine::Routine AnimIE(AnimBuilder builder);
  engine::Image* TakeCoin();

  GameExtension::Pool<engine::Handle<engine::Image>> moneyPool_{nullptr};
};

}  // namespace Tugwick
