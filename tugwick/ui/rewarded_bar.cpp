/*
 * Moves a bar towards a progress value and pulses a gift icon while the bar is full; a second
 * component fades a coin label in and out. InitProgress jumps to a value and drops a running fill,
 * while UpdateProgress keeps a single fill tween and starts the pulse when that tween completes at
 * 1.0. Both tweens are members so that a later call or OnDestroy can kill them.
 */
#include "tugwick/ui/rewarded_bar.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/tween/tween_widgets.h"

namespace Tugwick::UI {

void RewardedBar::Describe(engine::Fields<RewardedBar>& f) {
  f.Field("rewardsHolder", &RewardedBar::rewardsHolder)
      .Field("fill", &RewardedBar::fill)
      .Field("giftIcon", &RewardedBar::giftIcon);
}

void RewardedBar::InitProgress(float progress) {
  if (progressTween) progressTween.Kill();
  progressTween = {};
  if (fill) fill->fillAmount = progress;
  if (progress >= 1.0f)
    PlayGiftAnim();
  else
    StopGiftAnim();
}

void RewardedBar::UpdateProgress(float progress) {
  if (!fill) return;
  if (progressTween && progressTween.IsPlaying()) {
    // The running tween keeps its completion callback. With a fill on its way to 0.7, a call with
    // 1.0 retargets it, and the callback then finds 1.0 and starts the pulse.
    progressTween.ChangeEndValue(progress, FILL_SECONDS);
  } else {
    engine::Handle<RewardedBar> self(this);
    // The end value may be changed on the way: the fill it reached decides.
    progressTween = engine::DOFillAmount(fill.get(), progress, FILL_SECONDS).OnComplete([self] {
      if (!self) return;
      if (self->fill && self->fill->fillAmount >= 1.0f) self->PlayGiftAnim();
      self->progressTween = {};
    });
  }
  if (progress < 1.0f) StopGiftAnim();
}

void RewardedBar::PlayGiftAnim() {
  if (!giftIcon || (giftAnim && giftAnim.IsActive())) return;
  giftAnim = engine::DOScale(giftIcon.get(), 1.25f, 0.4f)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void RewardedBar::StopGiftAnim() {
  if (giftAnim) giftAnim.Kill();
  giftAnim = {};
  // The pulse can be cut off anywhere between 1 and 1.25, so the scale is put back by hand.
  if (giftIcon) giftIcon->localScale = engine::Vector3::one();
}

void RewardedBar::OnDestroy() {
  if (progressTween) progressTween.Kill();
  StopGiftAnim();
}

void LevelRewardText::Describe(engine::Fields<LevelRewardText>& f) {
  f.Field("label", &LevelRewardText::label).Field("canvasGroup", &LevelRewardText::canvasGroup);
}

void LevelRewardText::Show(int rewardCount) {
  if (label) label->text = fmt::format("{}", rewardCount);
  if (canvasGroup) engine::DOFade(canvasGroup.get(), 1.0f, 1.0f);
}

void LevelRewardText::Hide() {
  if (canvasGroup) engine::DOFade(canvasGroup.get(), 0.0f, 1.0f);
}

}  // namespace Tugwick::UI
