/*
 * Offers gold for a watched video and shows the player's current amount while open. The label is
 * filled once on enabling, then follows the gold change event until the panel is disabled. A
 * finished video calls the static AddGold, which needs no living panel.
 */
#include "goodssort/ui/get_gold_panel.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/ui/panel_ads.h"

namespace UI {

using GamePlay::Player;
using SDKExtension::SDKListener;
using Utilities::UEventHandler;

void GetGoldPanel::Awake() {
  if (adBtn) adBtn->onClick.AddListener(this, &GetGoldPanel::WatchVideo);
  if (closeBtn) closeBtn->onClick.AddListener([go = gameObject()] { go->SetActive(false); });
}

void GetGoldPanel::OnEnable() {
  SDKListener::ShowInter();
  SDKListener::ShowBanner();
  SetGoldText();
  // Paired with the Remove in OnDisable, so a hidden panel is not called and a reopened one is not
  // added twice.
  UEventHandler::GoldChange().Add(this, &GetGoldPanel::SetGoldText);
}

void GetGoldPanel::OnDisable() {
  UEventHandler::GoldChange().Remove(this, &GetGoldPanel::SetGoldText);
  CloseBannerInLevel();
}

void GetGoldPanel::SetGoldText() {
  if (Player* p = Player::Instance(); p && goldText) goldText->text = std::to_string(p->goldAmount);
}

void GetGoldPanel::WatchVideo() { SDKListener::ShowReward(&GetGoldPanel::AddGold); }

void GetGoldPanel::AddGold() {
  if (Player* p = Player::Instance()) p->AddGold(goldAmount);
}

}  // namespace UI
