/*
 * Runs each hand as coroutines around one endless tween. HandAnimIE waits, stores the start point
 * and starts the looping move; after each pass the step callback starts RestartAnim, which pauses
 * the tween, plays the tap and resumes. Update watches the player's cleared count, swaps the first
 * hand for the second and later removes the overlay. Both hands share move_ and startPoint_, so
 * the first gesture must be killed before the second begins.
 */
#include "goodssort/ui/trail_anim.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "goodssort/data/player.h"

namespace GamePlay {

void TrailAnim::Describe(engine::Fields<TrailAnim>& f) {
  f.Field("hand1", &TrailAnim::hand1).Field("hand2", &TrailAnim::hand2);
}

static engine::Transform* FindInLayout(const char* path) {
  // The layout may go by either name, with or without the clone suffix. If neither is found the
  // slot is null, and ScreenPoint then answers with the zero point.
  engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1(Clone)");
  if (!layout) layout = engine::GameObject::Find("TrailNovice_3x1");
  return layout ? layout->transform()->Find(path) : nullptr;
}

engine::Vector3 TrailAnim::ScreenPoint(engine::Transform* slot) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !slot) return engine::Vector3::zero();
  engine::Vector3 p = cam->WorldToScreenPoint(slot->position() + upOffset);
  // After the projection z holds the distance from the camera, which has no place in a flat screen
  // position.
  p.z = 0;
  return p;
}

void TrailAnim::Start() {
  hand1StartTf = FindInLayout("GameObject/gm_model_shelve1a_2/Container/FrontGroup/Slot3");
  hand1EndTf = FindInLayout("GameObject/gm_model_shelve1a/Container/FrontGroup/Slot2");
  hand2StartTf = FindInLayout("GameObject/gm_model_shelve1a_2/Container/FrontGroup/Slot2");
  hand2EndTf = FindInLayout("GameObject/gm_model_shelve1a_1/Container/FrontGroup/Slot1");
  if (hand1) hand1->transform()->SetPosition(ScreenPoint(hand1StartTf.get()));
  if (hand2) {
    hand2->transform()->SetPosition(ScreenPoint(hand2StartTf.get()));
    hand2->SetActive(false);
  }
  if (hand1) StartCoroutine(HandAnimIE(hand1.get(), ScreenPoint(hand1EndTf.get())));
}

engine::Routine TrailAnim::HandAnimIE(engine::GameObject* hand, engine::Vector3 targetPos) {
  engine::Handle<engine::GameObject> alive = hand;
  co_await engine::WaitForSeconds(1);
  // The hand can be destroyed during the wait, so the raw pointer is used again only once the
  // handle proves it is still there.
  if (!alive) co_return;
  startPoint_ = hand->transform()->position();
  move_ = engine::DOMove(hand->transform(), targetPos, 1.5f)
              .SetEase(engine::Ease::InOutQuad)
              .SetLoops(-1, engine::LoopType::Restart)
              .OnStepComplete([this, alive] {
                if (alive) StartCoroutine(RestartAnim(alive.get()));
              });
}

engine::Routine TrailAnim::RestartAnim(engine::GameObject* hand) {
  engine::Handle<engine::GameObject> alive = hand;
  // Pausing comes first so that the tween does not move the hand away from the start point while
  // it taps.
  move_.Pause();
  hand->transform()->SetPosition(startPoint_);
  PlayAnim(hand);
  co_await engine::WaitForSeconds(1);
  if (!alive) co_return;
  move_.Play();
  engine::Log::Info("动画完成");
}

void TrailAnim::PlayAnim(engine::GameObject* hand) {
  if (auto* animator = hand->GetComponent<engine::Animator>()) {
    animator->Play("hand2d_Down", 0, 0);
    animator->Update(0);
  }
}

void TrailAnim::Update() {
  Player* p = Player::Instance();
  if (!p) return;
  if (p->levelGoodCleared > 2 && !next) {
    next = true;
    move_.Kill();
    if (hand1) engine::Destroy(hand1.get());
    if (hand2) {
      hand2->SetActive(true);
      StartCoroutine(HandAnimIE(hand2.get(), ScreenPoint(hand2EndTf.get())));
    }
  }
  // A separate test, not an else: a count that jumps from 0 to 6 runs both blocks in the same
  // frame.
  if (p->levelGoodCleared > 5) {
    move_.Kill();
    engine::Destroy(gameObject());
  }
}

}  // namespace GamePlay
