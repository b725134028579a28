// The clear screen: the needle of the bonus bar multiplies the level's coins when they are taken
// (the plain button) or when a rewarded video has been watched (the ad button); the coins then fly
// into the counter one by one and each is credited as it lands. Every showing adds to the reward
// bar; a full bar brings the gift panel after the coins. The challenge form also shows and
// records the time used.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/time_span.h"
#include "framework/ui_panel.h"
#include "tugwick/ui/after_get_coin_strategy.h"
#include "tugwick/ui/bonus_bar.h"
#include "tugwick/ui/money_anim.h"
#include "tugwick/ui/rewarded_bar.h"

namespace Tugwick::UI {

class Confetti;

class GameClearPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<Confetti> _confettiParticleSystem;
  engine::Handle<engine::GameObject> _wowEffects;
  engine::Handle<LevelRewardText> levelRewardText;
  engine::Handle<engine::Text> adCoinText;
  engine::Handle<engine::Button> adBtn;
  engine::Handle<engine::Text> getCoinText;
  engine::Handle<engine::Button> getBtn;
  engine::Handle<engine::CanvasGroup> btnCanvasGroup;
  engine::Handle<BonusBar> bonusBar;
  engine::Handle<MoneyAnim> coinAnim;
  engine::Handle<RewardedBar> rewardedBar;
  std::shared_ptr<engine::AudioClip> _coinSound;  // each coin landing in the counter
  std::shared_ptr<engine::AudioClip> _takeSound;  // the coins taken, the needle stopped
  engine::Handle<ShowNextLevelBtnStrategy> showNextLevelBtnStrategy;
  engine::Handle<ShowGiftUnlockPanelStrategy> showGiftUnlockPanelStrategy;

  void InitCoinBtns();
  // The coin amounts of both buttons, from the mode's configuration.
  void ShowCoinAmounts();
  void InitRewardBar();
  // Pays coinCount × the multiplier under the needle, one coin at a time; `next` runs once the
  // last coin has landed.
  void GetCoinThenExcuteNextStep(int coinCount, std::shared_ptr<IAfterGetCoinStrategy> next);
  virtual std::shared_ptr<IAfterGetCoinStrategy> GetAfterGetCoinStrategy();
  // Coins still on their way to the counter.
  int CoinsInFlight() const { return coinsInFlight_; }

  void OnShowStart() override;
  void OnCloseStart() override;
  void OnCloseEnd() override;

  static void Describe(engine::Fields<GameClearPanel>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  RewardedBar* subscribedBar_ = nullptr;
  int coinsInFlight_ = 0;
  static constexpr double COIN_SOUND_SPACING = 0.06;  // seconds between two coins' chimes
  double lastCoinSoundAt_ = -1;
};

class GameChallengeClearPanel : public GameClearPanel {
 public:
  engine::Handle<ShowBackBtnStrategy> showBackBtnStrategy;
  engine::Handle<ShowUsingTimeStrategy> showUsingTimeStrategy;

  // Records the time as the fastest when it is, and shows it.
  void SetUsingTime(GameExtension::TimeSpan usingTime);
  std::shared_ptr<IAfterGetCoinStrategy> GetAfterGetCoinStrategy() override;

  static void Describe(engine::Fields<GameChallengeClearPanel>& f);
};

}  // namespace Tugwick::UI
