#include "tugwick/money_anim.h"

#include <cmath>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace Tugwick {

void MoneyAnim::Awake() {
  engine::Handle<MoneyAnim> self(this);
  moneyPool.emplace([self]() -> engine::Handle<engine::Image> {
    if (!self || !self->moneyPrototype) return {};
    engine::GameObject* copy = engine::Instantiate(*self->moneyPrototype->gameObject(), self->spawnMoney.get());
    copy->SetActive(true);
    return copy->GetComponent<engine::Image>();
  });
}

engine::RoutineHandle MoneyAnim::AnimBuilder::Build() {
  if (!moneyAnim) return {};
  // AnimIE takes the builder by value, so the coroutine keeps its own copy and the caller's may go
  // out of scope at once.
  return moneyAnim->StartCoroutine(moneyAnim->AnimIE(*this));
}

engine::Routine MoneyAnim::AnimIE(AnimBuilder b) {
  const int n = b.instanceCount;
  if (n <= 0 || !moneyPool) co_return;
  const float step = (b.endAngle - b.startAngle) / static_cast<float>(n);
  std::vector<engine::Handle<engine::Image>> coins;
  coins.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::Handle<engine::Image> coin = moneyPool->Get();
    if (!coin) continue;
    coin->SetEnabled(true);
    engine::Transform* t = coin->transform();
    t->localScale = engine::Vector3::zero();
    engine::DOScale(t, 1.0f, 0.5f);
    t->SetParent(spawnMoney.get());
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->SetAnchoredPosition({0, 0});
    float a = (b.startAngle + static_cast<float>(i) * step) * engine::Mathf::Deg2Rad;
    engine::DOLocalMove(t, {b.animRadius * std::cos(a), b.animRadius * std::sin(a), 0}, 0.5f)
        .SetEase(engine::Ease::OutCubic);
    if (b.initializeInstanceInterval > 0) co_await engine::WaitForSecondsRealtime(b.initializeInstanceInterval);
    coins.push_back(coin);
  }
  co_await engine::WaitForSecondsRealtime(0.7);
  for (engine::Handle<engine::Image>& coin : coins) {
    if (!coin) continue;
    engine::Transform* t = coin->transform();
    t->SetParent(moneyFlyTarget.get());
    engine::Handle<MoneyAnim> self(this);
    engine::Handle<engine::Image> flying = coin;
    std::function<void()> arrived = b.onFlyingEnd;
    engine::DOLocalMove(t, engine::Vector3::zero(), 0.5f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self, flying, arrived] {
          if (flying) flying->SetEnabled(false);
          if (self && self->moneyPool && flying) self->moneyPool->Return(flying);
          if (arrived) arrived();
        });
    if (b.flyingTweenInterval > 0) co_await engine::WaitForSecondsRealtime(b.flyingTweenInterval);
  }
}

}  // namespace Tugwick
