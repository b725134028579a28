// The clear screen's multiplier bar: a needle sweeps back and forth over segments (×2 ×3 …) and
// the segment under it multiplies the level's coins at the moment they are paid. The segment
// under the needle jumps its label and ticks as the needle enters it.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace Tugwick::UI {

class BonusBarSegment : public engine::Component {
 public:
  enum class Layout : int32_t { Normal = 0, Big = 1 };

  int32_t Multiplier = 1;
  engine::Color _outlineColor = engine::Color::white();
  engine::Handle<engine::Text> _label;
  engine::Handle<engine::Text> _bigLabel;
  engine::Tween jumpTween;  // made on first use and kept for replays

  void PlayJumpAnim();
  void RewindJumpAnim();

  static void Describe(engine::Fields<BonusBarSegment>& f);

 protected:
  void OnDestroy() override;
};

class BonusBar : public engine::Component {
 public:
  static constexpr float NEEDLE_LEFT = 80;  // the sweep's ends, in the bar's layout units
  static constexpr float NEEDLE_RIGHT = 580;
  static constexpr float HALF_SWEEP_SECONDS = 1.5f;

  engine::Handle<engine::RectTransform> _segmentsHolder;
  std::vector<engine::Handle<BonusBarSegment>> _segments;  // left to right
  engine::Handle<engine::RectTransform> _picker;           // the needle
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  std::shared_ptr<engine::AudioClip> _tickSound;  // as the needle enters a segment
  std::vector<float> _cachedSegmentsNormalizedStartX;
  engine::Handle<BonusBarSegment> _currentlySetSegment;
  engine::Sequence animTween;
  engine::RoutineHandle animCo;

  // Starts the needle (once); the first frame's segment is set inside this call.
  void PlayBarAnim();
  // Stops the needle where it is.
  void StopBarAnim();
  void ResetCurrentSegment();
  // The Multiplier of the segment under the needle (1 when there is none).
  int GetMultiple() const;
  void InitSegmentsStartX();
  // Makes the segment under the needle's current place the current one.
  void UpdateCurrentSegment();
  bool IsNeedleMoving() const { return static_cast<bool>(animTween) && animTween.IsActive(); }

  static void Describe(engine::Fields<BonusBar>& f);

 private:
  engine::Routine BarAnim();
  float BarWidth() const;
};

}  // namespace Tugwick::UI
