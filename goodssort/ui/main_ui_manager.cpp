/*
 * Keeps the main menu's texts in step with Player. Events report only changes, so Start writes the
 * first values itself, and HealthChange and GoldChange refresh them while the menu is enabled. The
 * level text has no event and is set just once, in Start.
 */
#include "goodssort/ui/main_ui_manager.h"

#include "framework/u_event_handler.h"
#include "goodssort/data/player.h"
#include "goodssort/time_manager.h"
#include "goodssort/total_scene_manager.h"

namespace UI {

using GamePlay::Player;
using Utilities::UEventHandler;

void MainUIManager::Start() {
  SetHealthUI();
  SetGoldUI();
  if (Player* p = Player::Instance()) levelText = "Lv." + std::to_string(p->currentLevel);
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) tm->StartCalculateMainTime();
}

void MainUIManager::OnEnable() {
  UEventHandler::HealthChange().Add(this, &MainUIManager::SetHealthUI);
  UEventHandler::GoldChange().Add(this, &MainUIManager::SetGoldUI);
}

void MainUIManager::OnDisable() {
  UEventHandler::HealthChange().Remove(this, &MainUIManager::SetHealthUI);
  UEventHandler::GoldChange().Remove(this, &MainUIManager::SetGoldUI);
}

void MainUIManager::SetHealthUI() {
  if (Player* p = Player::Instance()) healthText = std::to_string(p->health);
}
void MainUIManager::SetGoldUI() {
  if (Player* p = Player::Instance()) goldText = std::to_string(p->goldAmount);
}

void MainUIManager::ClickLevel() {
  Player* p = Player::Instance();
  // Health of 0 makes the click do nothing, and no offer is opened from here. A level started with
  // 1 or more does not cost a life at this point.
  if (!p || p->health < 1) return;
  if (auto* sm = SceneLoad::TotalSceneManager::Instance()) sm->LoadLevel();
}

}  // namespace UI
