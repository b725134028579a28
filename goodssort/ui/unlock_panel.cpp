/*
 * Reports leaving the level and shows the banner while the panel is enabled, and builds the widget
 * picture of an unlocked good. PlaceGood empties the slot, then nests a coloured stand and an
 * emoji label under one stretched parent, whose transform it returns so that both parts can be
 * moved together.
 */
#include "goodssort/ui/unlock_panel.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/good.h"
#include "goodssort/ui/panel_ads.h"

namespace UI {

using Utilities::UEventHandler;

void UnlockPanel::OnEnable() {
  UEventHandler::OnLeaveLevel();
  SDKExtension::SDKListener::ShowBannerAndNative();
}

void UnlockPanel::OnDisable() { SDKExtension::SDKListener::CloseBanner(); }

engine::Transform* UnlockPanel::PlaceGood(engine::Transform* slot, const engine::GameObject& goodTemplate) {
  if (!slot) return nullptr;
  // Runs from the last child down, so removing one cannot shift the indices still to be visited.
  for (int i = slot->childCount() - 1; i >= 0; --i) engine::Destroy(slot->GetChild(i)->gameObject());
  const auto* good = goodTemplate.GetComponent<GamePlay::Good>();
  engine::GameObject* shown = engine::GameObject::Create(goodTemplate.name, slot, engine::TransformKind::Rect);
  static_cast<engine::RectTransform*>(shown->transform())->Stretch();

  engine::GameObject* stand = engine::GameObject::Create("Stand", shown->transform(), engine::TransformKind::Rect);
  auto* standRect = static_cast<engine::RectTransform*>(stand->transform());
  standRect->anchorMin = {0.1f, 0.08f};
  standRect->anchorMax = {0.9f, 0.3f};
  // A zero sizeDelta makes the rectangle match its anchors exactly. In a slot 200 high the stand
  // spans 16 to 60 and the product 44 to 200, so the product overlaps the stand's upper part.
  standRect->sizeDelta = {0, 0};
  auto* standImage = stand->AddComponent<engine::Image>();
  standImage->color = good ? good->standColor : engine::Color::white();
  standImage->raycastTarget = false;

  engine::GameObject* product = engine::GameObject::Create("Product", shown->transform(), engine::TransformKind::Rect);
  auto* productRect = static_cast<engine::RectTransform*>(product->transform());
  productRect->anchorMin = {0, 0.22f};
  productRect->anchorMax = {1, 1};
  productRect->sizeDelta = {0, 0};
  auto* label = product->AddComponent<engine::Text>();
  label->text = good ? good->emoji : "";
  auto* slotRect = dynamic_cast<engine::RectTransform*>(slot);
  // Half the slot's height, cut to an integer: 175 gives 87. A slot without a RectTransform counts
  // as 200 high, giving 100.
  label->fontSize = static_cast<int>((slotRect ? slotRect->rect().height : 200.0f) * 0.5f);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return shown->transform();
}

}  // namespace UI
