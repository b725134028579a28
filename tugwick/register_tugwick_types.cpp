#include "tugwick/register_tugwick_types.h"

#include "ads/ads_types.h"
#include "engine/scene/fields.h"
#include "framework/framework_types.h"
#include "tugwick/data/color_holder.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/camera_controller.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/gloken_audio_manager.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/level/hook_part.h"
#include "tugwick/level/hook_pin_target_switcher.h"
#include "tugwick/level/ice_block.h"
#include "tugwick/level/input_controller.h"
#include "tugwick/level/level_initializer.h"
#include "tugwick/level/pin_fx_controller.h"
#include "tugwick/level/tugwick_level.h"
#include "tugwick/level/tutorial_controller.h"
#include "tugwick/level/vibration_manager.h"
#include "tugwick/register_ui_types.h"
#include "tugwick/ui/level_ui_manager.h"
#include "tugwick/ui/loading_bar.h"
#include "tugwick/ui/main_scene.h"

// The menu, the skins and the small screens.
#include "tugwick/level/skin/bg_skin.h"
#include "tugwick/level/skin/level_ground.h"
#include "tugwick/level/skin/skin_holder.h"
#include "tugwick/level/skin/skin_package_loader.h"
#include "tugwick/sdk_init.h"
#include "tugwick/ui/coin_text.h"
#include "tugwick/ui/money_anim.h"
#include "tugwick/ui/number_sprite_manager.h"
#include "tugwick/ui/pause_panel.h"
#include "tugwick/ui/record_text_updater.h"
#include "tugwick/ui/setting_panel.h"
#include "tugwick/ui/share_panel.h"
#include "tugwick/ui/shop_panel.h"
#include "tugwick/ui/shop_slot.h"

namespace {
// The menu's services, the skins and shop, and the pause, settings, share and record screens.
void RegisterMenuShopAndSkinTypes() {
  using namespace Tugwick;
  using engine::Register;
  using GameExtension::UIPanel;
  Register<CoinText>("CoinText");
  Register<MoneyAnim>("MoneyAnim");
  Register<NumberSpriteManager>("NumberSpriteManager");
  Register<SDKInit>("SDKInit");
  // The single skins need no line here: BgSkinConfig is a plain struct with its own Describe,
  // reached through the _bgSkins list of SkinsConfig.
  Register<Skin::SkinsConfig>("Tugwick.Skin.SkinsConfig");
  Register<Skin::SkinHolder>("Tugwick.Skin.SkinHolder");
  // The base goes in ahead of the loader that names it as its second template argument.
  Register<GameExtension::ResourceLoader>("GameExtension.ResourceLoader");
  Register<Skin::SkinPackageLoader, GameExtension::ResourceLoader>("Tugwick.Skin.SkinPackageLoader");
  Register<Skin::BGSkin>("Tugwick.Skin.BGSkin");
  Register<Skin::LevelGround>("Tugwick.Skin.LevelGround");
  Register<UI::ShopSlot>("ShopSlot");
  Register<UI::ShopSlotsRowLayout>("ShopSlotsRowLayout");
  Register<UI::ShopSlotsGridLayout>("ShopSlotsGridLayout");
  Register<UI::ShopPage>("ShopPage");
  // Panels name UIPanel as their base, unlike the slot, layouts and page above, which are
  // registered without one.
  Register<UI::ShopPanel, UIPanel>("ShopPanel");
  Register<UI::PausePanel, UIPanel>("PausePanel");
  Register<UI::SettingPanel, UIPanel>("SettingPanel");
  Register<UI::SharePanel, UIPanel>("SharePanel");
  Register<UI::RecordTextUpdater>("RecordTextUpdater");
}
}  // namespace

void RegisterTugwickTypes() {
  using namespace Tugwick;
  using engine::Register;
  // The shared types go in before the game's, whose managers below name framework classes as their
  // bases.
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
  // Some names carry the namespace and others do not, so data must use the exact string.
  Register<VibrationManager>("Tugwick.VibrationManager");
  Register<MainScene>("MainScene");
  Register<UI::LoadingBar>("LoadingBar");
  Register<UI::LevelUIManager, GameExtension::UIManager>("Tugwick.UI.LevelUIManager");
  UI::RegisterScreenTypes();
  // The helper sits in the unnamed namespace, so this call is its only way in.
  RegisterMenuShopAndSkinTypes();
}
