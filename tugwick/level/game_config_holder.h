// Tuning of the Tugwick game: the sound, music and vibration switches, the two mode
// configurations and the shop prices. The level list comes from the text resource "GameConfig".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "framework/pref_data.h"
#include "tugwick/level/tugwick_level.h"

namespace Tugwick {

struct Const {
  static constexpr int LAYER_HOOK_HANDLE = 7;
};

// Where the game's content lives and how a level name becomes a template path.
std::string LevelTemplatePath(const std::string& levelName);
inline constexpr const char* GAME_CONFIG_PATH = "Tugwick/GameConfig";

struct GameConfig {
  int32_t adCountCount = 0;
  int32_t getCoinCount = 0;
  float addRewardProgressPerLevel = 0;
  int32_t coinGift = 0;
  int32_t maxPinMoveOutChance = 0;
  int32_t pinMoveOutCount = 0;
  virtual ~GameConfig() = default;

  template <class T>
  static void DescribeBase(engine::Fields<T>& f) {
    f.Field("adCountCount", &GameConfig::adCountCount)
        .Field("getCoinCount", &GameConfig::getCoinCount)
        .Field("addRewardProgressPerLevel", &GameConfig::addRewardProgressPerLevel)
        .Field("coinGift", &GameConfig::coinGift)
        .Field("maxPinMoveOutChance", &GameConfig::maxPinMoveOutChance)
        .Field("pinMoveOutCount", &GameConfig::pinMoveOutCount);
  }
};

struct LevelGameConfig : GameConfig {
  std::vector<TugwickLevelConfig> levelConfigs;
  std::string hintedLevels;

  int LevelCount() const { return static_cast<int>(levelConfigs.size()); }
  const TugwickLevelConfig& GetLevelConfig(int index) const { return levelConfigs.at(static_cast<size_t>(index)); }
  // True when one comma-separated piece of hintedLevels is exactly level + 1 (no trimming).
  bool IsShowTutorial(int level) const;

  static void Describe(engine::Fields<LevelGameConfig>& f) {
    DescribeBase(f);
    f.Field("levelConfigs", &LevelGameConfig::levelConfigs).Field("hintedLevels", &LevelGameConfig::hintedLevels);
  }
};

// The challenge's countdown and rescues: set by its configuration, and what its screen starts from.
struct ChallengeRescues {
  int32_t leftSecond = 0;
  int32_t maxAddTimeChance = 0;
  int32_t addSecond = 0;
  int32_t maxAddMoveChance = 0;
  int32_t addMove = 0;
  int32_t maxFreezeChance = 0;
  int32_t freezeSecond = 0;

  template <class T>
  static void DescribeRescues(engine::Fields<T>& f) {
    f.Field("leftSecond", &ChallengeRescues::leftSecond)
        .Field("maxAddTimeChance", &ChallengeRescues::maxAddTimeChance)
        .Field("addSecond", &ChallengeRescues::addSecond)
        .Field("maxAddMoveChance", &ChallengeRescues::maxAddMoveChance)
        .Field("addMove", &ChallengeRescues::addMove)
        .Field("maxFreezeChance", &ChallengeRescues::maxFreezeChance)
        .Field("freezeSecond", &ChallengeRescues::freezeSecond);
  }
};

struct ChallengeConfig : GameConfig, ChallengeRescues {
  engine::Handle<TugwickLevel> firstLevel;
  engine::Handle<TugwickLevel> secondLevel;
  int32_t secondLevelMoves = 0;

  static void Describe(engine::Fields<ChallengeConfig>& f) {
    DescribeBase(f);
    f.Field("firstLevel", &ChallengeConfig::firstLevel)
        .Field("secondLevel", &ChallengeConfig::secondLevel)
        .Field("secondLevelMoves", &ChallengeConfig::secondLevelMoves);
    DescribeRescues(f);
  }
};

// Reads the level list and hinted levels of a "GameConfig" text into `out`. Broken entries and
// entries naming a level that does not exist are skipped, each with a log line naming `file`;
// false (and `out` untouched) when the text is not a JSON object.
bool ReadLevelGameConfig(const std::string& text, const std::string& file, LevelGameConfig& out,
                         const std::function<bool(const std::string& levelName)>& levelExists);

class GameConfigHolder : public engine::Component {
 public:
  LevelGameConfig levelGameConfig;
  ChallengeConfig challengeConfig;
  int32_t shopADCoinCount = 0;
  int32_t shopRandomUnlockNeedCoinCount = 0;

  GameExtension::PrefBool music{"TUGWICK_MUSIC"};
  GameExtension::PrefBool sound{"TUGWICK_SOUND"};
  GameExtension::PrefBool vibration{"TUGWICK_VIBRATION"};

  static GameConfigHolder* Instance();
  bool Music() { return music.GetValue(true); }
  void SetMusic(bool v) { music.SetValue(v); }
  bool Sound() { return sound.GetValue(true); }
  void SetSound(bool v) { sound.SetValue(v); }
  bool Vibration() { return vibration.GetValue(true); }
  void SetVibration(bool v) { vibration.SetValue(v); }

  // True once the level list has been read (or found unreadable).
  bool IsConfigLoaded() const { return configLoaded_; }

  static void Describe(engine::Fields<GameConfigHolder>& f) {
    f.Field("levelGameConfig", &GameConfigHolder::levelGameConfig)
        .Field("challengeConfig", &GameConfigHolder::challengeConfig)
        .Field("shopADCoinCount", &GameConfigHolder::shopADCoinCount)
        .Field("shopRandomUnlockNeedCoinCount", &GameConfigHolder::shopRandomUnlockNeedCoinCount);
  }

 protected:
  void Start() override;

 private:
  engine::Routine LoadConfigIE();
  bool configLoaded_ = false;
};

}  // namespace Tugwick
