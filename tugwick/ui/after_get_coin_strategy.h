// What the clear screen shows once the level's coins have arrived: the next-level or the back
// button, the time used, the gift panel. Each step is a component on the clear panel; a
// combined strategy runs the queued steps once, in the order they were added.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/time_span.h"
#include "tugwick/level/game_strategy.h"

namespace Tugwick::UI {

class GiftUnlockedPanel;

class IAfterGetCoinStrategy {
 public:
  virtual ~IAfterGetCoinStrategy() = default;
  virtual void Excute() = 0;
};

class CombineAfterGetCoinStrategy : public CombineStrategy<IAfterGetCoinStrategy>, public IAfterGetCoinStrategy {
 public:
  // Queues a strategy component; it is skipped if it has been destroyed by the time it runs.
  template <class S>
  CombineAfterGetCoinStrategy& CombineComponent(S* strategy);
  void Excute() override;
};

class ShowNextLevelBtnStrategy : public engine::Component, public IAfterGetCoinStrategy {
 public:
  engine::Handle<engine::CanvasGroup> nextBtnCanvasGroup;
  engine::Handle<engine::Button> nextBtn;

  void Excute() override;
  void NextLevel();
  void HideNextLevelBtn();

  static void Describe(engine::Fields<ShowNextLevelBtnStrategy>& f);

 protected:
  void Awake() override;
};

class ShowBackBtnStrategy : public engine::Component, public IAfterGetCoinStrategy {
 public:
  engine::Handle<engine::CanvasGroup> backBtnCanvasGroup;
  engine::Handle<engine::Button> backBtn;

  void Excute() override;
  void BackToMain();

  static void Describe(engine::Fields<ShowBackBtnStrategy>& f);

 protected:
  void Awake() override;
};

class ShowUsingTimeStrategy : public engine::Component, public IAfterGetCoinStrategy {
 public:
  engine::Handle<engine::Text> usingTimeText;

  void Excute() override;
  // "用时:{0}分{1}秒" with the minutes and seconds parts of the span.
  void SetUsingTime(GameExtension::TimeSpan timeSpan);

  static void Describe(engine::Fields<ShowUsingTimeStrategy>& f);
};

class ShowGiftUnlockPanelStrategy : public engine::Component, public IAfterGetCoinStrategy {
 public:
  engine::Handle<GiftUnlockedPanel> panel;

  void Excute() override;

  static void Describe(engine::Fields<ShowGiftUnlockPanelStrategy>& f);
};

namespace detail {
template <class S>
class QueuedComponent : public IAfterGetCoinStrategy {
 public:
  explicit QueuedComponent(S* s) : strategy_(s) {}
  void Excute() override {
    if (strategy_) strategy_->Excute();
  }

 private:
  engine::Handle<S> strategy_;
};
}  // namespace detail

template <class S>
CombineAfterGetCoinStrategy& CombineAfterGetCoinStrategy::CombineComponent(S* strategy) {
  if (strategy) Combine(std::make_shared<detail::QueuedComponent<S>>(strategy));
  return *this;
}

}  // namespace Tugwick::UI
