/*
 * Ties each component class of the game to the string name it is registered under.
 * RegisterGoodsSortTypes is the entry point: the framework's types go in first, then the screen
 * effects, then the gameplay classes and managers, and last the dialogs through
 * RegisterPanelTypes. PlaySession::StartAt calls it before asking for the level scene, so the
 * names are known by then.
 */
#include "engine/scene/fields.h"
#include "framework/framework_types.h"
#include "goodssort/data/data_manager.h"
#include "goodssort/data/load_manager.h"
#include "goodssort/data/player.h"
#include "goodssort/goodssort.h"
#include "goodssort/level/audio_manager.h"
#include "goodssort/level/combo_manager.h"
#include "goodssort/level/container.h"
#include "goodssort/level/effect_manager.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/input_manager_3d.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/prop_manager.h"
#include "goodssort/level/star_effect.h"
#include "goodssort/level/time_manager.h"
#include "goodssort/level/total_scene_manager.h"
#include "goodssort/level/vibration_manager.h"
#include "goodssort/ui/bottom_panel.h"
#include "goodssort/ui/buy_prop_panel.h"
#include "goodssort/ui/dan_tui_view_ctrl.h"
#include "goodssort/ui/fail_panel.h"
#include "goodssort/ui/get_gold_panel.h"
#include "goodssort/ui/get_health_panel.h"
#include "goodssort/ui/level_hud_view.h"
#include "goodssort/ui/level_ui_manager.h"
#include "goodssort/ui/loading.h"
#include "goodssort/ui/main_ui_manager.h"
#include "goodssort/ui/modal_panel.h"
#include "goodssort/ui/persistent_ui_manager.h"
#include "goodssort/ui/rank_page.h"
#include "goodssort/ui/restart_ui_panel.h"
#include "goodssort/ui/settings_ui_controller.h"
#include "goodssort/ui/trail_anim.h"
#include "goodssort/ui/unlock_panel.h"
#include "goodssort/ui/victory_panel.h"

namespace GoodsSort {

// Declared ahead because RegisterGoodsSortTypes calls it above its definition.
void RegisterPanelTypes();

// The rewards' screen effects.
static void RegisterEffectTypes() {
  engine::Register<GamePlay::StarEffect>("GamePlay.StarEffect");
  engine::Register<Effect::EffectManager>("Effect.EffectManager");
}

void RegisterGoodsSortTypes() {
  GameExtension::RegisterFrameworkTypes();
  RegisterEffectTypes();
  // The name is a plain string, independent of the C++ type: GamePlay::Good is registered as
  // "Good", without its namespace. Renaming or moving a class therefore leaves its registered name
  // alone, and changing the string leaves the class alone.
  engine::Register<GamePlay::Good>("Good");
  engine::Register<GamePlay::Container>("Container");
  engine::Register<GameManager>("GameManager");
  engine::Register<UI::ComboManager>("ComboManager");
  engine::Register<Level::LevelManager>("LevelManager");
  engine::Register<Control::InputManager3D>("InputManager3D");
  engine::Register<GamePlay::Prop::PropManager>("PropManager");
  engine::Register<GamePlay::Player>("Player");
  // PlaySession::Tables reads loadError from this component and isLoaded from LoadManager to tell
  // whether the tables have arrived.
  engine::Register<PlatformSDK::DataManager>("DataManager");
  engine::Register<GamePlay::GoodManager>("GoodManager");
  engine::Register<GamePlay::LoadManager>("LoadManager");
  engine::Register<GamePlay::Time::TimeManager>("TimeManager");
  // Names within one namespace differ in form: UI::LevelUIManager keeps its prefix as
  // "UI.LevelUIManager", while UI::BottomPanel is just "BottomPanel". The string cannot be worked
  // out from the class, so look it up here.
  engine::Register<UI::LevelUIManager>("UI.LevelUIManager");
  engine::Register<UI::BottomPanel>("BottomPanel");
  engine::Register<UI::LevelHudView>("UI.LevelHudView");
  engine::Register<UI::DanTuiViewCtrl>("DanTuiViewCtrl");
  engine::Register<UI::MainUIManager>("MainUIManager");
  engine::Register<SceneLoad::TotalSceneManager>("TotalSceneManager");
  engine::Register<GamePlay::Loading>("Loading");
  engine::Register<Audio::AudioManager>("AudioManager");
  engine::Register<GamePlay::Vibration::VibrationManager>("GamePlay.Vibration.VibrationManager");
  engine::Register<GamePlay::TrailAnim>("TrailAnim");
  RegisterPanelTypes();
}

// The dialogs of the menu and the level screen, the settings, the ranking page and the cover.
void RegisterPanelTypes() {
  // In this group each name is the full C++ name with dots for the double colons, so
  // UI::PropPanel::BuyHintPanel becomes "UI.PropPanel.BuyHintPanel".
  engine::Register<UI::ModalPanel>("UI.ModalPanel");
  engine::Register<UI::FailPanel>("UI.FailPanel");
  engine::Register<UI::RestartUIPanel>("UI.RestartUIPanel");
  engine::Register<UI::VictoryPanel>("UI.VictoryPanel");
  engine::Register<UI::UnlockPanel>("UI.UnlockPanel");
  engine::Register<UI::GetGoldPanel>("UI.GetGoldPanel");
  engine::Register<UI::GetHealthPanel>("UI.GetHealthPanel");
  engine::Register<UI::SettingsUIController>("UI.SettingsUIController");
  engine::Register<UI::PersistentUIManager>("UI.PersistentUIManager");
  engine::Register<UI::RankPage>("UI.RankPage");
  // These four are the panel classes that the prop table of BottomPanel passes to
  // LevelUIManager::ShowBuyPanel, one for each prop.
  engine::Register<UI::PropPanel::BuyHintPanel>("UI.PropPanel.BuyHintPanel");
  engine::Register<UI::PropPanel::BuyFrozePanel>("UI.PropPanel.BuyFrozePanel");
  engine::Register<UI::PropPanel::BuyMagicPanel>("UI.PropPanel.BuyMagicPanel");
  engine::Register<UI::PropPanel::BuyRefreshPanel>("UI.PropPanel.BuyRefreshPanel");
}

}  // namespace GoodsSort
