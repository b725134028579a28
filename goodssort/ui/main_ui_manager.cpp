/*
 * Connects the main menu's widgets to the player's data, the panels and the scene change. Start
 * hooks up the buttons and writes the first values; after that, gold, lives and countdown follow
 * events subscribed in OnEnable and dropped in OnDisable. Pages are switched by reordering
 * siblings under the tab bar, while dialogs are simply activated. Widgets and managers are checked
 * before use, so a missing one skips its part and leaves the rest working.
 */
#include "goodssort/ui/main_ui_manager.h"

#include "ads/sdk_listener.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/level/vibration_manager.h"
#include "goodssort/ui/get_health_panel.h"
#include "goodssort/ui/panel_ads.h"
#include "goodssort/ui/settings_ui_controller.h"

namespace UI {

using GamePlay::Player;
using Utilities::UEventHandler;

namespace {
// The tab of the page in front is lit.
constexpr engine::Color kTabFront{0.75f, 0.32f, 0.09f, 1};  // the palette's orange, white lettering at 4.5:1
constexpr engine::Color kTabBehind{0.25f, 0.22f, 0.3f, 0.85f};
// The settings' switch colours, as the music and sound buttons show them: on green, off grey.
constexpr engine::Color kSwitchOn{0.165f, 0.51f, 0.27f, 1};
constexpr engine::Color kSwitchOff{0.48f, 0.42f, 0.36f, 1};

// An unassigned button is skipped, so a scene may leave some out.
void Listen(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}
}  // namespace

void MainUIManager::Describe(engine::Fields<MainUIManager>& f) {
  f.Field("goldText", &MainUIManager::goldText)
      .Field("starText", &MainUIManager::starText)
      .Field("healthText", &MainUIManager::healthText)
      .Field("levelText", &MainUIManager::levelText)
      .Field("mainTimeText", &MainUIManager::mainTimeText)
      .Field("levelButton", &MainUIManager::levelButton)
      .Field("settingButton", &MainUIManager::settingButton)
      .Field("bottomMainButton", &MainUIManager::bottomMainButton)
      .Field("bottomRankButton", &MainUIManager::bottomRankButton)
      .Field("mainPanel", &MainUIManager::mainPanel)
      .Field("rankPanel", &MainUIManager::rankPanel)
      .Field("bottomPanel", &MainUIManager::bottomPanel)
      .Field("settingsPanel", &MainUIManager::settingsPanel)
      .Field("settingsUIController", &MainUIManager::settingsUIController)
      .Field("healthPanel", &MainUIManager::healthPanel)
      .Field("getGoldPanel", &MainUIManager::getGoldPanel)
      .Field("addMoney", &MainUIManager::addMoney)
      .Field("addHealth", &MainUIManager::addHealth)
      .Field("vibrationToggle", &MainUIManager::vibrationToggle)
      .Field("moreGame", &MainUIManager::moreGame)
      .Field("moreGamePanel", &MainUIManager::moreGamePanel)
      .Field("loadingPanel", &MainUIManager::loadingPanel);
  // Registered by name in addition to the click listener that Start puts on levelButton.
  f.Method("GoLevel", &MainUIManager::GoLevel);
}

void MainUIManager::Start() {
  auto* lm = GamePlay::LoadManager::Instance();
  // No LoadManager counts as not loaded, so the loading panel is raised in that case too.
  const bool loaded = lm && lm->isLoaded;
  if (!loaded) ShowPanel(loadingPanel.get(), true);
  Listen(levelButton, [this] { GoLevel(); });
  Listen(settingButton, [this] { ShowPanel(settingsPanel.get(), true); });
  Listen(bottomMainButton, [this] { SetSecond(mainPanel.get()); });
  Listen(bottomRankButton, [this] { SetSecond(rankPanel.get()); });
  Listen(addMoney, [this] { ShowPanel(getGoldPanel.get(), true); });
  Listen(addHealth, [this] { ShowPanel(healthPanel ? healthPanel->gameObject() : nullptr, true); });
  Listen(vibrationToggle, [this] { SetVibrationClick(); });
  // More games live behind the start panel: the button tells the way there.
  Listen(moreGame, [this] { ShowPanel(moreGamePanel.get(), true); });
  // The change events report only later changes, so the first values have to be written here.
  // Stars and level have no listener in this class and are written only in Start.
  SetGoldUI();
  SetHealthUI();
  if (Player* p = Player::Instance()) {
    if (starText) starText->text = std::to_string(p->starAmount);
    if (levelText) levelText->text = "关卡 " + std::to_string(p->currentLevel);
  }
  // The home page is put in front at the start, which also sets both tab colours.
  SetSecond(mainPanel.get());
  ShowVibration();
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) {
    SetMainTimeText(tm->HealthTimeText());
    tm->StartCalculateMainTime();
  }
  // When the loading screen was needed, its OnDisable makes this request as it hides. The menu
  // asks for itself only when that screen was not raised.
  if (loaded) SDKExtension::SDKListener::ShowBannerAndNative();
}

// Each Add here needs its matching Remove in OnDisable, with the same object and method, so that a
// disabled menu is no longer called.
void MainUIManager::OnEnable() {
  Audio::AudioManager::HearClicksIn(this);
  UEventHandler::HealthChange().Add(this, &MainUIManager::SetHealthUI);
  UEventHandler::GoldChange().Add(this, &MainUIManager::SetGoldUI);
  UEventHandler::HealthTimeTick().Add(this, &MainUIManager::ShowHealthTime);
}

void MainUIManager::OnDisable() {
  UEventHandler::HealthChange().Remove(this, &MainUIManager::SetHealthUI);
  UEventHandler::GoldChange().Remove(this, &MainUIManager::SetGoldUI);
  UEventHandler::HealthTimeTick().Remove(this, &MainUIManager::ShowHealthTime);
}

// The banner goes with the menu, so it does not stay on into the next scene.
void MainUIManager::OnDestroy() { SDKExtension::SDKListener::CloseBanner(); }

void MainUIManager::SetHealthUI() {
  Player* p = Player::Instance();
  if (!p) return;
  if (healthText) healthText->text = std::to_string(p->health);
  // The label of the countdown follows at once, not at the next tick ("满" from full lives on).
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) SetMainTimeText(tm->HealthTimeText());
}

void MainUIManager::ShowHealthTime() {
  if (auto* tm = GamePlay::Time::TimeManager::Instance()) SetMainTimeText(tm->HealthTimeText());
}

void MainUIManager::SetGoldUI() {
  // Both the player and the label must exist; otherwise the old text stays.
  if (Player* p = Player::Instance(); p && goldText) goldText->text = std::to_string(p->goldAmount);
}

void MainUIManager::SetMainTimeText(const std::string& timeText) {
  if (mainTimeText) mainTimeText->text = timeText;
}

// Null is accepted and does nothing. The button listeners rely on this, as they pass their handles
// on unchecked.
void MainUIManager::ShowPanel(engine::GameObject* panel, bool active) {
  if (panel) panel->SetActive(active);
}

void MainUIManager::GoLevel() {
  // A true result means the lives offer has taken over, so the level must not be loaded.
  if (GetHealthPanel::OfferWhenNoLives(healthPanel ? healthPanel->gameObject() : nullptr)) return;
  if (auto* sm = SceneLoad::TotalSceneManager::Instance()) sm->LoadLevel();
}

void MainUIManager::SetSecond(engine::GameObject* panel) {
  // Sibling indexes can only be compared under one parent, so a page placed elsewhere is left
  // alone, and the tabs keep their colours.
  if (!panel || !bottomPanel || panel->transform()->parent() != bottomPanel->transform()->parent()) return;
  const int bar = bottomPanel->transform()->GetSiblingIndex();
  const int at = panel->transform()->GetSiblingIndex();
  // Taking the page out shifts the siblings after it down by one. With the bar at 3, a page at 1
  // moves to 2 and the bar stays at 3; a page at 4 moves to 3 and pushes the bar to 4. Either way
  // the page ends directly before the bar, and repeating the call changes nothing.
  panel->transform()->SetSiblingIndex(at < bar ? bar - 1 : bar);
  // A tab is lit when its page is the one just raised and dimmed otherwise, so running it for both
  // tabs leaves no stale highlight.
  auto light = [panel](const engine::Handle<engine::Button>& tab, const engine::Handle<engine::GameObject>& page) {
    if (!tab) return;
    if (auto* image = tab->GetComponent<engine::Image>()) image->color = page.get() == panel ? kTabFront : kTabBehind;
  };
  light(bottomMainButton, mainPanel);
  light(bottomRankButton, rankPanel);
}

void MainUIManager::SetVibrationClick() {
  // Flips the manager's own flag, then redraws from it, so the button cannot show a state other
  // than the stored one.
  if (auto* v = GamePlay::Vibration::VibrationManager::Instance()) v->canVibrate = !v->canVibrate;
  ShowVibration();
}

// The toggle's label and colour say the switch's state.
void MainUIManager::ShowVibration() {
  auto* v = GamePlay::Vibration::VibrationManager::Instance();
  // Without a manager there is no state to show, and the toggle keeps its present look.
  if (!vibrationToggle || !v) return;
  if (auto* label = vibrationToggle->GetComponentInChildren<engine::Text>(true))
    label->text = v->canVibrate ? "📳 震动  开" : "📴 震动  关";
  if (auto* image = vibrationToggle->GetComponent<engine::Image>())
    image->color = v->canVibrate ? kSwitchOn : kSwitchOff;
}

}  // namespace UI
