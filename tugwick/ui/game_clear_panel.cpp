/*
 * Runs the clear screen from showing to payout. Each showing unlocks the buttons, starts the bonus
 * bar and adds this level's share to the reward bar. Either coin button leads to
 * GetCoinThenExcuteNextStep, which locks the buttons, multiplies the amount and sends the coins
 * flying, crediting one per landing. coinsInFlight_ ties the landings together: when it reaches
 * zero the follow-up strategy runs. The challenge form replaces only that follow-up, and keeps the
 * fastest time.
 */
#include "tugwick/ui/game_clear_panel.h"

#include <fmt/format.h>

#include "ads/sdk_listener.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_widgets.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/ui/confetti.h"

namespace Tugwick::UI {

namespace {
// Lets callers read amounts without a null check: while the controller has no configuration they
// get a default-constructed one. It is static because a reference to it is returned.
const GameConfig& ModeConfig() {
  static const GameConfig none;
  GameConfig* c = GameController::gameConfig();
  return c ? *c : none;
}

// Read when the coins are taken, after OnShowStart has added this level's progress, so the level
// that fills the bar already brings the gift. Without a data manager the bar counts as not full.
bool RewardBarFull() {
  GameDataManager* data = GameDataManager::Instance();
  return data && data->RewardProgress->Get() >= 1.0f;
}
}  // namespace

void GameClearPanel::Describe(engine::Fields<GameClearPanel>& f) {
  f.Field("_confettiParticleSystem", &GameClearPanel::_confettiParticleSystem)
      .Field("_wowEffects", &GameClearPanel::_wowEffects)
      .Field("levelRewardText", &GameClearPanel::levelRewardText)
      .Field("adCoinText", &GameClearPanel::adCoinText)
      .Field("adBtn", &GameClearPanel::adBtn)
      .Field("getCoinText", &GameClearPanel::getCoinText)
      .Field("getBtn", &GameClearPanel::getBtn)
      .Field("btnCanvasGroup", &GameClearPanel::btnCanvasGroup)
      .Field("bonusBar", &GameClearPanel::bonusBar)
      .Field("coinAnim", &GameClearPanel::coinAnim)
      .Field("rewardedBar", &GameClearPanel::rewardedBar)
      .Field("_coinSound", &GameClearPanel::_coinSound)
      .Field("_takeSound", &GameClearPanel::_takeSound);
}

void GameClearPanel::Awake() {
  // Describe does not register these two for this class, so they are looked up on the panel's own
  // object. A handle that is already set is kept.
  if (!showNextLevelBtnStrategy) showNextLevelBtnStrategy = gameObject()->GetComponent<ShowNextLevelBtnStrategy>();
  if (!showGiftUnlockPanelStrategy)
    showGiftUnlockPanelStrategy = gameObject()->GetComponent<ShowGiftUnlockPanelStrategy>();
  InitCoinBtns();
  InitRewardBar();
}

void GameClearPanel::OnDestroy() {
  GameDataManager* data = GameDataManager::Instance();
  // Removal uses the raw pointer that was given to Add, since the rewardedBar handle may already
  // be empty while the subtree is being destroyed. It stays null when InitRewardBar returned
  // early, and then there is nothing to remove.
  if (subscribedBar_ && data) data->RewardProgress->OnValueChange.Remove(subscribedBar_, &RewardedBar::UpdateProgress);
}

void GameClearPanel::ShowCoinAmounts() {
  const GameConfig& config = ModeConfig();
  if (adCoinText) adCoinText->text = fmt::format("{}", config.adCountCount);
  if (getCoinText) getCoinText->text = fmt::format("{}", config.getCoinCount);
}

void GameClearPanel::InitCoinBtns() {
  ShowCoinAmounts();
  // The listeners hold a handle rather than this, because a rewarded video can finish after the
  // panel is gone; each callback tests it before use.
  engine::Handle<GameClearPanel> self(this);
  if (adBtn)
    adBtn->onClick.AddListener([self] {
      SDKExtension::SDKListener::ShowReward([self] {
        // The amount and the follow-up are both worked out when the reward arrives, not when the
        // listener is added, so they follow the current mode and the current state of the reward
        // bar.
        if (self) self->GetCoinThenExcuteNextStep(ModeConfig().adCountCount, self->GetAfterGetCoinStrategy());
      });
    });
  if (getBtn)
    getBtn->onClick.AddListener([self] {
      if (self) self->GetCoinThenExcuteNextStep(ModeConfig().getCoinCount, self->GetAfterGetCoinStrategy());
    });
}

void GameClearPanel::InitRewardBar() {
  GameDataManager* data = GameDataManager::Instance();
  if (!data || !rewardedBar) return;
  // The bar is first set to the stored progress; the subscription below then carries later
  // changes, beginning with the one OnShowStart makes.
  rewardedBar->InitProgress(data->RewardProgress->Get());
  // The bar lives in this panel's subtree and goes with it; OnDestroy unsubscribes it.
  subscribedBar_ = rewardedBar.get();
  data->RewardProgress->OnValueChange.Add(subscribedBar_, &RewardedBar::UpdateProgress);
}

void GameClearPanel::OnShowStart() {
  UIPanel::OnShowStart();
  ShowCoinAmounts();  // a level scene opened without the menu learns its mode only as it loads
  if (btnCanvasGroup) {
    // Undoes the lock that GetCoinThenExcuteNextStep left behind on an earlier showing; without it
    // the buttons would stay faded and dead.
    engine::DOFade(btnCanvasGroup.get(), 1.0f, 1.0f);
    btnCanvasGroup->interactable = true;
    btnCanvasGroup->blocksRaycasts = true;
  }
  if (_wowEffects) _wowEffects->SetActive(true);
  if (_confettiParticleSystem) _confettiParticleSystem->Play();
  if (bonusBar) bonusBar->PlayBarAnim();
  if (GameDataManager* data = GameDataManager::Instance())
    data->AddRewardProgress(ModeConfig().addRewardProgressPerLevel);
  SDKExtension::SDKListener::ShowBanner();
  SDKExtension::SDKListener::ShowNative();
}

void GameClearPanel::OnCloseStart() {
  UIPanel::OnCloseStart();
  if (levelRewardText) levelRewardText->Hide();
}

void GameClearPanel::OnCloseEnd() {
  UIPanel::OnCloseEnd();
  if (_wowEffects) _wowEffects->SetActive(false);
  if (bonusBar) bonusBar->ResetCurrentSegment();
  SDKExtension::SDKListener::CloseBanner();
}

// A base amount of 10 with a multiple of 3 gives 30: the text shows 30, coinsInFlight_ starts at
// 30, and each landing credits 1. The thirtieth landing brings the counter to 0 and runs next.
void GameClearPanel::GetCoinThenExcuteNextStep(int coinCount, std::shared_ptr<IAfterGetCoinStrategy> next) {
  if (btnCanvasGroup) {
    engine::DOFade(btnCanvasGroup.get(), 0.0f, 1.0f);
    // Input is cut at once although the fade lasts a second, so a press on a fading button does
    // not start another payout.
    btnCanvasGroup->interactable = false;
    btnCanvasGroup->blocksRaycasts = false;
  }
  if (bonusBar) {
    // The multiple is taken before the bar is stopped. Without a bonus bar the amount is paid as
    // it was passed in.
    coinCount *= bonusBar->GetMultiple();
    bonusBar->StopBarAnim();
  }
  if (levelRewardText) levelRewardText->Show(coinCount);
  if (_takeSound)
    if (auto* audio = GameAudioManager::Instance()) audio->PlaySound(_takeSound);
  if (coinCount <= 0 || !coinAnim) {
    // Nothing to fly (or no one to fly it): credit at once so the next step still comes.
    if (coinCount > 0)
      if (GameDataManager* data = GameDataManager::Instance()) data->AddCoin(coinCount);
    if (next) next->Excute();
    return;
  }
  // Set before Build, since each landing counts it down.
  coinsInFlight_ = coinCount;
  engine::Handle<GameClearPanel> self(this);
  MoneyAnim::AnimBuilder b = coinAnim->GetAnimBuilder();
  b.flyingTweenInterval = 0.01f;
  // One instance per coin: the number of landings must equal coinsInFlight_, or next would run too
  // early or not at all.
  b.instanceCount = coinCount;
  b.animRadius = 100;
  b.initializeInstanceInterval = 0;
  b.endAngle = 360;
  // The lambda holds its own share of next, which keeps the strategy alive after the button's
  // callback has returned, until the last coin is down.
  b.onFlyingEnd = [self, next] {
    if (!self) return;
    if (GameDataManager* data = GameDataManager::Instance()) data->AddCoin(1);
    // Coins land 10 ms apart: one chime per 60 ms reads as a stream of coins, where thirty
    // chimes at once would drown the rest of the sound.
    const double now = engine::Time::unscaledTime();
    // lastCoinSoundAt_ starts at -1, so the first coin chimes. The clock is unscaled, which keeps
    // the spacing the same when game time is slowed.
    if (self->_coinSound && now - self->lastCoinSoundAt_ >= COIN_SOUND_SPACING)
      if (auto* audio = GameAudioManager::Instance()) {
        audio->PlaySound(self->_coinSound);
        self->lastCoinSoundAt_ = now;
      }
    if (--self->coinsInFlight_ == 0 && next) next->Excute();
  };
  b.Build();
}

// Built anew for each payout, because whether the gift strategy belongs in it depends on the
// reward bar at that moment.
std::shared_ptr<IAfterGetCoinStrategy> GameClearPanel::GetAfterGetCoinStrategy() {
  auto combined = std::make_shared<CombineAfterGetCoinStrategy>();
  combined->CombineComponent(showNextLevelBtnStrategy.get());
  if (RewardBarFull()) combined->CombineComponent(showGiftUnlockPanelStrategy.get());
  return combined;
}

void GameChallengeClearPanel::Describe(engine::Fields<GameChallengeClearPanel>& f) {
  f.Field("showBackBtnStrategy", &GameChallengeClearPanel::showBackBtnStrategy)
      .Field("showGiftUnlockPanelStrategy", &GameChallengeClearPanel::showGiftUnlockPanelStrategy)
      .Field("showUsingTimeStrategy", &GameChallengeClearPanel::showUsingTimeStrategy);
}

// A zero record means none has been set yet, so the first time is always stored. After that only a
// strictly shorter one replaces it: against 42 seconds, 40 is stored and 42 is not. The time shown
// is this run's, record or not.
void GameChallengeClearPanel::SetUsingTime(GameExtension::TimeSpan usingTime) {
  if (GameDataManager* data = GameDataManager::Instance()) {
    GameExtension::TimeSpan record = data->FastestRecord->Get();
    if (record == GameExtension::TimeSpan::Zero() || usingTime.TotalSeconds() < record.TotalSeconds())
      data->FastestRecord->Set(usingTime);
  }
  if (showUsingTimeStrategy) showUsingTimeStrategy->SetUsingTime(usingTime);
}

// The back button takes the place of the base panel's next-level button, and the time used is
// shown as well; the gift condition is the same.
std::shared_ptr<IAfterGetCoinStrategy> GameChallengeClearPanel::GetAfterGetCoinStrategy() {
  auto combined = std::make_shared<CombineAfterGetCoinStrategy>();
  combined->CombineComponent(showBackBtnStrategy.get());
  combined->CombineComponent(showUsingTimeStrategy.get());
  if (RewardBarFull()) combined->CombineComponent(showGiftUnlockPanelStrategy.get());
  return combined;
}

}  // namespace Tugwick::UI
