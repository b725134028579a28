#include "goodssort/ui/trail_anim.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "goodssort/data/player.h"

namespace GamePlay {

static engine::Transform* FindInLayout(const char* path) {
  engine::GameObject* layout = engine::GameObject::Find("TrailNovice_3x1(Clone)");
  if (!layout) layout = engine::GameObject::Find("TrailNovice_3x1");
  engine::Transform* t = layout ? layout->transform()->Find(path) : nullptr;
  return t;
}

void TrailAnim::Start() {
  hand1StartTf = FindInLayout("GameObject/gm_model_shelve1a_2/Container/FrontGroup/Slot3");
  hand1EndTf = FindInLayout("GameObject/gm_model_shelve1a/Container/FrontGroup/Slot2");
  hand2StartTf = FindInLayout("GameObject/gm_model_shelve1a_2/Container/FrontGroup/Slot2");
  hand2EndTf = FindInLayout("GameObject/gm_model_shelve1a_1/Container/FrontGroup/Slot1");
  Aim(hand1StartTf.get(), hand1EndTf.get());
}

void TrailAnim::Aim(engine::Transform* from, engine::Transform* to) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !from || !to) return;
  handFrom = cam->WorldToScreenPoint(from->position() + upOffset);
  handTo = cam->WorldToScreenPoint(to->position() + upOffset);
}

void TrailAnim::Update() {
  Player* p = Player::Instance();
  if (!p) return;
  if (p->levelGoodCleared > 2 && !next) {
    next = true;
    gesture = 2;
    Aim(hand2StartTf.get(), hand2EndTf.get());
  }
  if (p->levelGoodCleared > 5) engine::Destroy(gameObject());
}

}  // namespace GamePlay
