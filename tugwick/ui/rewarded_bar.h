// The clear screen's reward-progress bar (full at 1.0, when a gift follows the coins) and the
// label of the coins paid.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace Tugwick::UI {

class RewardedBar : public engine::Component {
 public:
  static constexpr float FILL_SECONDS = 1;

  engine::Handle<engine::RectTransform> rewardsHolder;
  engine::Handle<engine::Image> fill;  // fill amount 0..1 is the progress
  engine::Tween progressTween;
  engine::Handle<engine::Transform> giftIcon;  // pulses while the bar is full
  engine::Tween giftAnim;

  // Shows `progress` at once.
  void InitProgress(float progress);
  // Fills towards `progress` over a second, retargeting a fill that is still running.
  void UpdateProgress(float progress);
  void PlayGiftAnim();
  void StopGiftAnim();

  static void Describe(engine::Fields<RewardedBar>& f);

 protected:
  void OnDestroy() override;
};

class LevelRewardText : public engine::Component {
 public:
  engine::Handle<engine::Text> label;
  engine::Handle<engine::CanvasGroup> canvasGroup;

  void Show(int rewardCount);
  void Hide();

  static void Describe(engine::Fields<LevelRewardText>& f);
};

}  // namespace Tugwick::UI
