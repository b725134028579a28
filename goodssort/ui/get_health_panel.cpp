/*
 * Gives lives for gold or a video and shows the life count and its countdown while open. OnEnable
 * fills the labels and subscribes to the health events, and OnDisable undoes the subscriptions.
 * Both purchases go through ClickAddHealth, which adds the lives and then hides the panel.
 * OfferWhenNoLives is the gate that callers put before entering a level.
 */
#include "goodssort/ui/get_health_panel.h"

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/ui/panel_ads.h"

namespace UI {

using GamePlay::Player;
using SDKExtension::SDKListener;
using Utilities::UEventHandler;

void GetHealthPanel::Awake() {
  if (watchAd) watchAd->onClick.AddListener(this, &GetHealthPanel::WatchVideo);
  if (spendGold) spendGold->onClick.AddListener(this, &GetHealthPanel::SpendGold);
  if (closeButton) closeButton->onClick.AddListener([go = gameObject()] { go->SetActive(false); });
}

void GetHealthPanel::OnEnable() {
  // Filled by hand first, since the events subscribed below bring only later changes.
  SetHealthText();
  ShowHealthTime();
  SDKExtension::SDKListener::ShowBannerAndNative();
  UEventHandler::OnLeaveLevel();
  UEventHandler::HealthChange().Add(this, &GetHealthPanel::SetHealthText);
  UEventHandler::HealthTimeTick().Add(this, &GetHealthPanel::ShowHealthTime);
}

void GetHealthPanel::OnDisable() {
  UEventHandler::HealthChange().Remove(this, &GetHealthPanel::SetHealthText);
  UEventHandler::HealthTimeTick().Remove(this, &GetHealthPanel::ShowHealthTime);
  CloseBannerInLevel();
}

void GetHealthPanel::ShowHealthTime() {
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) SetHealthLevelTimeText(tm->HealthTimeText());
}

void GetHealthPanel::SetHealthText() {
  Player* p = Player::Instance();
  if (!p) return;
  if (healthText) healthText->text = std::to_string(p->health);
  // Too little gold: the button reads as unavailable, and a press does nothing.
  if (spendGold) spendGold->interactable = p->goldAmount >= goldNeed;
}

void GetHealthPanel::SetHealthLevelTimeText(const std::string& time) {
  if (restoreTime) restoreTime->text = time;
}

void GetHealthPanel::AddLives(int count) {
  if (Player* p = Player::Instance()) p->AddHealth(count);
  UEventHandler::OnHealthChange();
}

void GetHealthPanel::ClickAddHealth(int count) {
  AddLives(count);
  gameObject()->SetActive(false);
}

void GetHealthPanel::WatchVideo() {
  // The handle reads as empty once the panel is destroyed, which a captured raw pointer could not
  // tell.
  engine::Handle<GetHealthPanel> self = this;
  // A video that ends after the panel has gone still gives its life.
  SDKListener::ShowReward([self] {
    if (self)
      self->ClickAddHealth(VIDEO_LIVES);
    else
      AddLives(VIDEO_LIVES);
  });
}

void GetHealthPanel::SpendGold() {
  Player* p = Player::Instance();
  // The button's state may be older than the gold, so the price is tested again before anything is
  // taken.
  if (!p || p->goldAmount < goldNeed) return;
  // Gold goes before the lives are added, so a SetHealthText run by that change judges the button
  // by the reduced amount.
  p->AddGold(-goldNeed);
  ClickAddHealth(GOLD_LIVES);
}

GetHealthPanel* GetHealthPanel::Shown() { return engine::FindObjectOfType<GetHealthPanel>(); }

bool GetHealthPanel::OfferWhenNoLives(engine::GameObject* offer) {
  Player* p = Player::Instance();
  // A missing player also returns false, so the caller goes on. True is returned even when `offer`
  // is null: the level stays closed though nothing is shown.
  if (!p || p->health > 0) return false;
  if (offer) offer->SetActive(true);
  return true;
}

}  // namespace UI
