#include "tugwick/register_tugwick_types.h"

#include "ads/ads_types.h"
#include "engine/scene/fields.h"
#include "framework/framework_types.h"
#include "tugwick/camera_controller.h"
#include "tugwick/color_holder.h"
#include "tugwick/game_audio_manager.h"
#include "tugwick/game_config_holder.h"
#include "tugwick/game_controller.h"
#include "tugwick/game_data_manager.h"
#include "tugwick/gloken_audio_manager.h"
#include "tugwick/hook_controller.h"
#include "tugwick/hook_handle.h"
#include "tugwick/hook_part.h"
#include "tugwick/hook_pin_target_switcher.h"
#include "tugwick/ice_block.h"
#include "tugwick/input_controller.h"
#include "tugwick/level_initializer.h"
#include "tugwick/main_scene.h"
#include "tugwick/pin_fx_controller.h"
#include "tugwick/tugwick_level.h"
#include "tugwick/tutorial_controller.h"
#include "tugwick/ui/level_ui_manager.h"
#include "tugwick/ui/loading_bar.h"
#include "tugwick/ui/register_ui_types.h"
#include "tugwick/vibration_manager.h"

void RegisterTugwickTypes() {
  using namespace Tugwick;
  using engine::Register;
  GameExtension::RegisterFrameworkTypes();
  SDKExtension::RegisterAdsTypes();  // the level scenes carry the timed level ad
  Register<ColorHolder>("ColorHolder");
  Register<TugwickLevel>("TugwickLevel");
  Register<LevelInitInfo>("LevelInitInfo");
  Register<LevelLoader>("LevelLoader");
  Register<HookController>("HookController");
  Register<HookPart>("HookPart");
  Register<HookHandle>("HookHandle");
  Register<IceBlock>("IceBlock");
  Register<PinFXController>("PinFXController");
  Register<HookPinTargetSwitcher>("HookPinTargetSwitcher");
  Register<GameController>("GameController");
  Register<InputController>("InputController");
  Register<CameraController>("CameraController");
  Register<TutorialController>("TutorialController");
  Register<TutorialElement>("TutorialElement");
  Register<GameDataManager>("GameDataManager");
  Register<GameConfigHolder>("GameConfigHolder");
  Register<GameAudioManager, GameExtension::AudioManager>("GameAudioManager");
  Register<GlokenAudioManager, GameExtension::AudioManager>("GlokenAudioManager");
  Register<VibrationManager>("Tugwick.VibrationManager");
  Register<MainScene>("MainScene");
  Register<UI::LoadingBar>("LoadingBar");
  Register<UI::LevelUIManager, GameExtension::UIManager>("Tugwick.UI.LevelUIManager");
  UI::RegisterScreenTypes();
}
