#include "tugwick/register_ui_types.h"

#include "engine/scene/fields.h"
#include "framework/ui_manager.h"
#include "tugwick/level/hook_pick_area.h"
#include "tugwick/level/ice_block_tutorial.h"
#include "tugwick/ui/after_get_coin_strategy.h"
#include "tugwick/ui/bonus_bar.h"
#include "tugwick/ui/challenge_ui_manager.h"
#include "tugwick/ui/confetti.h"
#include "tugwick/ui/functional_panels.h"
#include "tugwick/ui/game_clear_panel.h"
#include "tugwick/ui/game_fail_panel.h"
#include "tugwick/ui/gift_unlocked_panel.h"
#include "tugwick/ui/main_tutorial.h"
#include "tugwick/ui/rewarded_bar.h"

namespace Tugwick::UI {

void RegisterScreenTypes() {
  using engine::Register;
  using GameExtension::UIPanel;
  Register<FunctionalPanel<int32_t>, UIPanel>("Tugwick.UI.FunctionalPanel");
  Register<UseUpPanel<int32_t>, FunctionalPanel<int32_t>>("Tugwick.UI.UseUpPanel");
  Register<FreezePanel, FunctionalPanel<int32_t>>("FreezePanel");
  Register<PinMoveOutPanel, FunctionalPanel<int32_t>>("PinMoveOutPanel");
  Register<TimeUseUpPanel, UseUpPanel<int32_t>>("TimeUseUpPanel");
  Register<MoveUseUpPanel, UseUpPanel<int32_t>>("MoveUseUpPanel");
  Register<ChallengeUIManager, GameExtension::UIManager>("Tugwick.UI.ChallengeUIManager");

  Register<BonusBarSegment>("BonusBarSegment");
  Register<BonusBar>("BonusBar");
  Register<RewardedBar>("RewardedBar");
  Register<LevelRewardText>("LevelRewardText");
  Register<Confetti>("Tugwick.UI.Confetti");
  Register<HookPickArea>("HookPickArea");
  Register<ShowNextLevelBtnStrategy>("ShowNextLevelBtnStrategy");
  Register<ShowBackBtnStrategy>("ShowBackBtnStrategy");
  Register<ShowUsingTimeStrategy>("ShowUsingTimeStrategy");
  Register<ShowGiftUnlockPanelStrategy>("ShowGiftUnlockPanelStrategy");
  Register<GameClearPanel, UIPanel>("GameClearPanel");
  Register<GameChallengeClearPanel, GameClearPanel>("GameChallengeClearPanel");
  Register<GiftUnlockedPanel, UIPanel>("GiftUnlockedPanel");
  Register<CoinGiftStrategy>("CoinGiftStrategy");
  Register<ThemeGiftStrategy>("ThemeGiftStrategy");

  Register<CryAnimator>("CryAnimator");
  Register<GameFailPanel, UIPanel>("GameFailPanel");
  Register<GameChallengeFailPanel, UIPanel>("GameChallengeFailPanel");

  Register<Scripts::UI::MainTutorial>("Tugwick.Scripts.UI.MainTutorial");
  Register<IceBlockTutorial>("IceBlockTutorial");
}

}  // namespace Tugwick::UI
