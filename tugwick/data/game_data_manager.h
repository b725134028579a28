// Every stored value of the Tugwick game, the changing ones behind observable proxies.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/dynamic_data_proxy.h"
#include "framework/pref_data.h"
#include "framework/time_span.h"
#include "tugwick/data/bg_skin_config.h"
#include "tugwick/data/event.h"

namespace Tugwick {

// Most values exist as a pair: a lower-case wrapper bound to a key in the preference store, and a
// capitalised proxy over it. Game code should change a value through the proxy, since writing to
// the wrapper goes past it.
class GameDataManager : public engine::Component {
 public:
  using SkinList = std::vector<std::string>;

  // The strings name the saved data: renaming one makes existing saves read as unset.
  GameExtension::PrefInt lastLevel{"TUGWICK_LAST_LEVEL"};
  GameExtension::PrefInt coin{"TUGWICK_COIN"};
  GameExtension::PrefFloat rewardProgress{"TUGWICK_REWARD_PROGRESS"};
  GameExtension::PrefString usingSkin{"TUGWICK_USING_SKIN"};
  GameExtension::PrefJson<GameExtension::TimeSpan> fastestRecord{"TUGWICK_FASTEST_RECORD"};
  GameExtension::PrefJsonList<SkinList, std::string> awokeSkins{"TUGWICK_AWOKE_THEMES"};
  GameExtension::PrefJsonList<SkinList, std::string> unlockedSkins{"TUGWICK_UNLOCKED_THEMES"};

  // Null until Awake has run on the copy that became the instance; the level, coin, progress and
  // using-skin methods below dereference them unchecked.
  std::unique_ptr<GameExtension::DynamicDataProxy<int>> LastLevel;
  std::unique_ptr<GameExtension::DynamicDataProxy<int>> Coin;
  std::unique_ptr<GameExtension::DynamicDataProxy<float>> RewardProgress;
  std::unique_ptr<GameExtension::DynamicDataProxy<std::string>> UsingSkin;
  std::unique_ptr<GameExtension::DynamicDataProxy<GameExtension::TimeSpan>> FastestRecord;

  // Raised once when a skin's key enters the list, not when it is already there.
  Event<const BgSkinConfig&> OnSkinAwoke;
  Event<const BgSkinConfig&> OnSkinUnlocked;

  static GameDataManager* Instance();

  // The stored lists; none when nothing (readable) is stored.
  const SkinList* AwokeSkins();
  const SkinList* UnlockedSkins();

  void SetLevel(int value) { LastLevel->Set(value); }
  void AddCoin(int count) { Coin->Set(Coin->Get() + count); }
  // Has no lower bound: with 30 coins, SubCoin(50) stores -20, so compare with Coin first.
  void SubCoin(int count) { Coin->Set(Coin->Get() - count); }
  // The sum is not capped: 0.8 plus 0.3 stores 1.1, and it stays until ResetRewardProgress.
  void AddRewardProgress(float value) { RewardProgress->Set(RewardProgress->Get() + value); }
  void ResetRewardProgress() { RewardProgress->Set(0); }
  void TrySetUsingSkin(const BgSkinConfig& skin);
  bool IsUsingSkin(const BgSkinConfig& skin) { return UsingSkin->Get() == skin.key(); }
  void TryAwakeSkin(const BgSkinConfig& skin);
  bool IsAwokeSkin(const BgSkinConfig& skin);
  void TryUnlockSkin(const BgSkinConfig& skin);
  bool IsUnlockedSkin(const BgSkinConfig& skin);

 protected:
  void Awake() override;

 private:
  void SetUp();
  bool ListContains(GameExtension::PrefJsonList<SkinList, std::string>& list, const std::string& key);
};

}  // namespace Tugwick
