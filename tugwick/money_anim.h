// Flying coins: a burst of coin pictures that spread on a circle around `spawnMoney` and then fly
// one after another into `moneyFlyTarget` (the coin counter); `onFlyingEnd` runs for every coin
// that arrives. Intervals count real time.
#pragma once

#include <functional>
#include <optional>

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
    float animRadius = 0;
    float initializeInstanceInterval = 0;
    float flyingTweenInterval = 0;
    float startAngle = 0, endAngle = 0;
    std::function<void()> onFlyingEnd;
    engine::RoutineHandle Build();
  };

  engine::Handle<engine::RectTransform> moneyFlyTarget;
  engine::Handle<engine::Transform> spawnMoney;
  engine::Handle<engine::Image> moneyPrototype;
  std::optional<GameExtension::Pool<engine::Handle<engine::Image>>> moneyPool;

  AnimBuilder GetAnimBuilder() {
    AnimBuilder b;
    b.moneyAnim = this;
    return b;
  }

  static void Describe(engine::Fields<MoneyAnim>& f) {
    f.Field("moneyFlyTarget", &MoneyAnim::moneyFlyTarget)
        .Field("spawnMoney", &MoneyAnim::spawnMoney)
        .Field("moneyPrototype", &MoneyAnim::moneyPrototype);
  }

 protected:
  void Awake() override;

 private:
  engine::Routine AnimIE(AnimBuilder b);
};

}  // namespace Tugwick
