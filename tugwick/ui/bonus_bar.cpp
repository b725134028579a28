/*
 * Runs a looping tween that moves the needle and, beside it, a routine that looks up the segment
 * under the needle once a frame. PlayBarAnim starts the pair; StopBarAnim ends it without touching
 * _currentlySetSegment, so GetMultiple still gives the last segment's value until
 * ResetCurrentSegment clears it. Segment starts and the needle's x are both divided by the bar's
 * width and compared as fractions of it.
 */
#include "tugwick/ui/bonus_bar.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween_widgets.h"
#include "tugwick/level/game_audio_manager.h"

namespace Tugwick::UI {

void BonusBarSegment::Describe(engine::Fields<BonusBarSegment>& f) {
  f.Field("Multiplier", &BonusBarSegment::Multiplier)
      .Field("_outlineColor", &BonusBarSegment::_outlineColor)
      .Field("_label", &BonusBarSegment::_label)
      .Field("_bigLabel", &BonusBarSegment::_bigLabel);
}

void BonusBarSegment::PlayJumpAnim() {
  if (!_label) return;
  if (!jumpTween) {
    jumpTween = engine::DOAnchorPosY(_label->rectTransform(), 10.0f, 0.1f).SetAutoKill(false);
    return;  // a new tween starts playing by itself
  }
  jumpTween.Restart();
}

void BonusBarSegment::RewindJumpAnim() {
  if (jumpTween) jumpTween.Rewind();
}

void BonusBarSegment::OnDestroy() {
  if (jumpTween) jumpTween.Kill();
}

void BonusBar::Describe(engine::Fields<BonusBar>& f) {
  f.Field("_segmentsHolder", &BonusBar::_segmentsHolder)
      .Field("_segments", &BonusBar::_segments)
      .Field("_picker", &BonusBar::_picker)
      .Field("_canvasGroup", &BonusBar::_canvasGroup)
      .Field("_tickSound", &BonusBar::_tickSound);
}

float BonusBar::BarWidth() const {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  return rt ? rt->rect().width : 0.0f;
}

void BonusBar::InitSegmentsStartX() {
  if (!_cachedSegmentsNormalizedStartX.empty()) return;
  float w = BarWidth();
  for (auto& s : _segments) {
    auto* rt = s ? dynamic_cast<engine::RectTransform*>(s->transform()) : nullptr;
    // Half the width is taken off because x is treated as the segment's centre: x 150 and width
    // 100 start at 100, or 0.2 of a 500-wide bar. A missing segment still gets an entry, which
    // keeps the indexes in step with _segments.
    float start = rt ? rt->anchoredPosition.x - rt->rect().width / 2 : 0.0f;
    _cachedSegmentsNormalizedStartX.push_back(w > 0 ? start / w : 0.0f);
  }
}

void BonusBar::PlayBarAnim() {
  if (animTween && animTween.IsActive()) return;
  animCo = StartCoroutine(BarAnim());
}

engine::Routine BonusBar::BarAnim() {
  if (_picker) {
    engine::RectTransform* needle = _picker.get();
    needle->SetAnchoredPosition({NEEDLE_LEFT, needle->anchoredPosition.y});
    animTween =
        engine::DOTween::Sequence()
            .Append(engine::DOAnchorPosX(needle, NEEDLE_RIGHT, HALF_SWEEP_SECONDS).SetEase(engine::Ease::InOutBack))
            .Append(engine::DOAnchorPosX(needle, NEEDLE_LEFT, HALF_SWEEP_SECONDS).SetEase(engine::Ease::InOutBack))
            .SetLoops(-1)
            .SetTarget(needle);
  }
  // Must come before the first lookup: with an empty cache the search would stay at index 0.
  InitSegmentsStartX();
  while (true) {
    UpdateCurrentSegment();
    co_await engine::NextFrame();
  }
}

void BonusBar::UpdateCurrentSegment() {
  if (!_picker || _segments.empty()) return;
  float w = BarWidth();
  float f = w > 0 ? _picker->anchoredPosition.x / w : 0.0f;
  size_t index = 0;
  // Finds the last segment whose start the needle has reached: with starts 0, 0.25 and 0.5, a
  // needle at 0.33 stops at index 1.
  while (index + 1 < _segments.size() && index + 1 < _cachedSegmentsNormalizedStartX.size() &&
         _cachedSegmentsNormalizedStartX[index + 1] <= f)
    ++index;
  BonusBarSegment* segment = _segments[index].get();
  // Staying in one segment ends here, so the jump and the tick come on entry and not every frame.
  if (segment == _currentlySetSegment.get()) return;
  if (_currentlySetSegment) _currentlySetSegment->RewindJumpAnim();
  _currentlySetSegment = segment;
  if (segment) segment->PlayJumpAnim();
  if (_tickSound)
    if (auto* audio = GameAudioManager::Instance()) audio->PlaySound(_tickSound);
}

void BonusBar::StopBarAnim() {
  if (!animTween) return;
  StopCoroutine(animCo);
  animTween.Kill();
  // The emptied handle makes a second stop return early.
  animTween = {};
}

void BonusBar::ResetCurrentSegment() {
  if (_currentlySetSegment) _currentlySetSegment->RewindJumpAnim();
  _currentlySetSegment = nullptr;
}

int BonusBar::GetMultiple() const { return _currentlySetSegment ? _currentlySetSegment->Multiplier : 1; }

}  // namespace Tugwick::UI
