/*
 * Turns a good's data into what the player sees. The isPreserved flag picks the state colour held
 * in mat, and ApplyLook carries that colour to the stand, the product label and the contact shadow
 * found among the children.
 */
#include "goodssort/level/good.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace GamePlay {

void Good::OnEnable() { engine::EnabledComponents<Good>::Add(this); }
void Good::OnDisable() { engine::EnabledComponents<Good>::Remove(this); }

void Good::Awake() {
  mat = GoodMaterial{};
  GoodInitColor();
}

void Good::GoodInitColor() {
  if (!goodData) {
    engine::Log::Info("货物数据为空");
    return;
  }
  mat.color = goodData->isPreserved ? kPreservedColor : engine::Color::white();
  ApplyLook();
}

void Good::ApplyLook() {
  // The colour doubles as a state marker and is compared exactly, so a back-row good must be given
  // kPreservedColor itself, not a near shade.
  const engine::Color shade = mat.color == kPreservedColor ? kBackRowLook : mat.color;
  if (auto* stand = GetComponentInChildren<engine::MeshRenderer>(true))
    stand->material()->SetColor("_Color", standColor * shade);
  if (auto* label = GetComponentInChildren<engine::TextMesh>(true)) {
    label->text = emoji;
    label->color = shade;
  }
  engine::MeshRenderer* shadow = ContactShadow();
  if (!shadow || !shadow->sharedMaterial) return;
  // A property block changes this renderer alone and leaves the shared material as it is. For a
  // front-row good the block stays empty, which replaces an earlier dimming.
  engine::MaterialPropertyBlock block;
  if (mat.color == kPreservedColor) {
    engine::Color dimmed = shadow->sharedMaterial->color;
    dimmed.a *= kBackRowShadow;
    block.SetColor("_Color", dimmed);
  }
  shadow->SetPropertyBlock(block);
}

void Good::ShowContactShadow(bool shown) {
  if (engine::MeshRenderer* shadow = ContactShadow()) shadow->gameObject()->SetActive(shown);
}

engine::MeshRenderer* Good::ContactShadow() const {
  engine::Transform* child = transform()->Find("Shadow");
  return child ? child->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace GamePlay
