#include "engine/scene/fields.h"
#include "goodssort/audio_manager.h"
#include "goodssort/combo_manager.h"
#include "goodssort/container.h"
#include "goodssort/data_manager.h"
#include "goodssort/game_manager.h"
#include "goodssort/good.h"
#include "goodssort/good_manager.h"
#include "goodssort/goodssort.h"
#include "goodssort/haptics_bridge.h"
#include "goodssort/input_manager_3d.h"
#include "goodssort/level_hud_view.h"
#include "goodssort/level_manager.h"
#include "goodssort/level_ui_manager.h"
#include "goodssort/load_manager.h"
#include "goodssort/loading.h"
#include "goodssort/main_ui_manager.h"
#include "goodssort/player.h"
#include "goodssort/prop_manager.h"
#include "goodssort/time_manager.h"
#include "goodssort/total_scene_manager.h"
#include "goodssort/trail_anim.h"

namespace GoodsSort {

void RegisterGoodsSortTypes() {
  engine::Register<GamePlay::Good>("Good");
  engine::Register<GamePlay::Container>("Container");
  engine::Register<GameManager>("GameManager");
  engine::Register<UI::ComboManager>("ComboManager");
  engine::Register<Level::LevelManager>("LevelManager");
  engine::Register<Control::InputManager3D>("InputManager3D");
  engine::Register<GamePlay::Prop::PropManager>("PropManager");
  engine::Register<GamePlay::Player>("Player");
  engine::Register<PlatformSDK::DataManager>("DataManager");
  engine::Register<GamePlay::GoodManager>("GoodManager");
  engine::Register<GamePlay::LoadManager>("LoadManager");
  engine::Register<GamePlay::Time::TimeManager>("TimeManager");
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
}

}  // namespace GoodsSort
