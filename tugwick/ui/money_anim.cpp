/*
 * Plays coin bursts as coroutines. A filled AnimBuilder is passed by value into AnimIE, which
 * takes coins from the shared pool, spreads them, waits, then sends them to the target. Each
 * landing hides its coin, returns it to the pool and calls the caller's callback.
 */
#include "tugwick/ui/money_anim.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace Tugwick {

using engine::Handle;
using engine::Image;

void MoneyAnim::Awake() {
  Handle<MoneyAnim> self(this);
  // Gives an empty handle when the prototype or the spawn point is missing; TakeCoin has to tell
  // that from a destroyed coin.
  moneyPool_ = GameExtension::Pool<Handle<Image>>([self]() -> Handle<Image> {
    if (!self || !self->moneyPrototype || !self->spawnMoney) return {};
    engine::GameObject* copy = engine::Instantiate(*self->moneyPrototype->gameObject(), self->spawnMoney.get());
    copy->SetActive(true);
    return copy->GetComponent<Image>();
  });
}

MoneyAnim::AnimBuilder MoneyAnim::GetAnimBuilder() {
  AnimBuilder b;
  b.moneyAnim = this;
  return b;
}

engine::RoutineHandle MoneyAnim::AnimBuilder::Build() {
  if (!moneyAnim) return {};
  return moneyAnim->StartCoroutine(moneyAnim->AnimIE(*this));
}

Image* MoneyAnim::TakeCoin() {
  // Pooled coins destroyed with their parent read empty and are dropped.
  for (;;) {
    Handle<Image> coin = moneyPool_.Get();
    if (coin) return coin.get();
    // Without this test a factory that cannot make coins would keep the loop running forever.
    if (!moneyPrototype || !spawnMoney) return nullptr;
  }
}

engine::Routine MoneyAnim::AnimIE(AnimBuilder b) {
  const int n = b.instanceCount;
  if (n <= 0 || !spawnMoney || !moneyFlyTarget) co_return;
  // Dividing by n leaves the end angle itself unused, so a full circle does not double its first
  // spot: 0 to 360 with 8 coins steps by 45 and ends at 315.
  const float step = (b.endAngle - b.startAngle) / static_cast<float>(n);
  std::vector<Handle<Image>> coins;
  coins.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Image* coin = TakeCoin();
    if (!coin) {
      engine::Log::Error("MoneyAnim \"{}\": no coin picture to show", engine::PathOf(gameObject()));
      co_return;
    }
    // A reused coin had its picture disabled when it landed.
    if (!coin->IsEnabled()) coin->SetEnabled(true);
    engine::Transform* t = coin->transform();
    t->localScale = engine::Vector3::zero();
    engine::DOScale(t, 1.0f, APPEAR_SECONDS).SetUpdate(true);
    // A reused coin still hangs under the fly target, so it is brought back before its spot is set
    // in spawn-point coordinates.
    t->SetParent(spawnMoney.get(), engine::KeepWorld::Yes);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetAnchoredPosition({0, 0});
    float a = (b.startAngle + static_cast<float>(i) * step) * engine::Mathf::Deg2Rad;
    engine::Vector3 spot{b.animRadius * std::cos(a), b.animRadius * std::sin(a), 0};
    engine::DOLocalMove(t, spot, APPEAR_SECONDS).SetEase(engine::Ease::OutCubic).SetUpdate(true);
    coins.push_back(coin);
    if (b.initializeInstanceInterval > 0) co_await engine::WaitForSecondsRealtime(b.initializeInstanceInterval);
  }
  co_await engine::WaitForSecondsRealtime(HOLD_SECONDS);
  for (Handle<Image>& coin : coins) {
    // Either object may have been destroyed during the waits; a coin skipped here never calls
    // onFlyingEnd.
    if (!coin || !moneyFlyTarget) continue;
    engine::Transform* t = coin->transform();
    // Keeping the world position avoids a jump, and local zero now means the target.
    t->SetParent(moneyFlyTarget.get(), engine::KeepWorld::Yes);
    Handle<MoneyAnim> self(this);
    Handle<Image> flying = coin;
    // Copied because the routine, and b with it, can end before the last coin lands.
    std::function<void()> arrived = b.onFlyingEnd;
    engine::DOLocalMove(t, engine::Vector3::zero(), FLY_SECONDS)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(true)
        .OnComplete([self, flying, arrived] {
          if (flying) flying->SetEnabled(false);
          if (self && flying) self->moneyPool_.Return(flying);
          if (arrived) arrived();
        });
    if (b.flyingTweenInterval > 0) co_await engine::WaitForSecondsRealtime(b.flyingTweenInterval);
  }
}

}  // namespace Tugwick
