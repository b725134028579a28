/*
 * Plays an endless tween on the object's own transform until the component is destroyed.
 */
#include "tugwick/ui/main_tutorial.h"

namespace Tugwick::Scripts::UI {

void MainTutorial::Start() {
  engine::Transform* t = transform();
  // The joined tweens run together and Yoyo plays alternate passes backwards, so a round trip
  // takes 2 x 0.8 = 1.6 seconds.
  loop_ = engine::DOTween::Sequence()
              .Append(engine::DOLocalMoveX(t, MARK_X, SECONDS).SetEase(engine::Ease::InOutSine))
              .Join(engine::DOLocalMoveY(t, MARK_Y, SECONDS).SetEase(engine::Ease::InOutSine))
              .Join(engine::DOScale(t, PRESSED_SCALE, SECONDS).SetEase(engine::Ease::InOutSine))
              .SetLoops(-1, engine::LoopType::Yoyo)
              .SetTarget(t);
}

void MainTutorial::OnDestroy() {
  if (loop_) loop_.Kill();
}

}  // namespace Tugwick::Scripts::UI
