// What differs between the two Tugwick modes (the game strategies), the strategies run when a
// level has been built (start strategies), and the end-of-level hooks (judge strategies).
#pragma once

#include <deque>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "tugwick/level/tugwick_level.h"

namespace Tugwick {

class GameController;
// The name alone is enough here because the header takes the configuration by reference; code that
// reads its fields needs the full definition.
struct ChallengeConfig;

// Each start strategy is a routine, so it may spread its work over several frames. The combiner
// below implements this same interface and can therefore stand wherever a single strategy is
// expected.
class IGameStartStrategy {
 public:
  virtual ~IGameStartStrategy() = default;
  virtual engine::Routine StartGame() = 0;
};

class IGameJudgedStrategy {
 public:
  virtual ~IGameJudgedStrategy() = default;
  virtual void JudgedGame(bool isClear) = 0;
};

// The queue shared by both combiners. It holds a share in the ownership of each strategy, so a
// strategy lives at least as long as its place in the queue.
template <class T>
class CombineStrategy {
 public:
  std::deque<std::shared_ptr<T>> strategies;
  // Appends at the back and returns the combiner for chaining: Combine(a).Combine(b) leaves a
  // before b. Null is not filtered out. The result is typed as this base, not as the derived
  // combiner, so keep the derived object itself when a start or judge strategy is needed.
  CombineStrategy& Combine(std::shared_ptr<T> s) {
    strategies.push_back(std::move(s));
    return *this;
  }
};

// Starts every queued start strategy on the game controller without waiting for it, once.
class CombineGameStartStrategy : public CombineStrategy<IGameStartStrategy>, public IGameStartStrategy {
 public:
  engine::Routine StartGame() override;
};

// Being a judge strategy too, a combiner can be queued in another one. Queued in itself it would
// hold its own ownership and never be freed.
class CombineGameJudgedStrategy : public CombineStrategy<IGameJudgedStrategy>, public IGameJudgedStrategy {
 public:
  void JudgedGame(bool isClear) override;
};

class DirectlyStartStrategy : public IGameStartStrategy {
 public:
  engine::Routine StartGame() override;
};

class FlyInStartStrategy : public IGameStartStrategy {
 public:
  // In the initialiser list the outer name is the field and the inner one the parameter, so the
  // equal names do not clash.
  FlyInStartStrategy(float flyTime, float animAllTime) : flyTime(flyTime), animAllTime(animAllTime) {}
  float flyTime;
  float animAllTime;
  engine::Routine StartGame() override;
};

class ForceSetCameraPosStrategy : public IGameStartStrategy {
 public:
  explicit ForceSetCameraPosStrategy(engine::Vector3 p) : cameraPos(p) {}
  engine::Vector3 cameraPos;
  engine::Routine StartGame() override;
};

class ForceSetMoveStrategy : public IGameStartStrategy {
 public:
  explicit ForceSetMoveStrategy(int32_t m) : moves(m) {}
  int32_t moves;
  engine::Routine StartGame() override;
};

class ForceShowTutorialStrategy : public IGameStartStrategy {
 public:
  engine::Routine StartGame() override;
};

class ForceHideTutorialStrategy : public IGameStartStrategy {
 public:
  engine::Routine StartGame() override;
};

class StartRecordStrategy : public IGameStartStrategy {
 public:
  // co_return makes this body a coroutine that ends at once; with an empty body the function would
  // run off its end without returning a Routine.
  engine::Routine StartGame() override { co_return; }
};

class ShareGameStrategy : public IGameJudgedStrategy {
 public:
  void JudgedGame(bool) override {}
};

class StopRecordStrategy : public IGameJudgedStrategy {
 public:
  void JudgedGame(bool) override {}
};

class IGameStrategy {
 public:
  virtual ~IGameStrategy() = default;
  virtual int32_t LevelID() const = 0;
  virtual void SetLevelID(int32_t id) = 0;
  virtual const TugwickLevelConfig& LevelConfig() const = 0;
  virtual void SetLevelConfig(const TugwickLevelConfig& c) = 0;
  // Test the result for null: the slot starts empty, and LoadLevel leaves it without a level when
  // the template does not load.
  virtual TugwickLevel* LevelPrototype() const = 0;
  virtual void SetLevelPrototype(TugwickLevel* t) = 0;
  // Sets LevelPrototype (none when the template does not load), LevelConfig, LevelID and the
  // controller's start strategy.
  virtual engine::Routine LoadLevel() = 0;
  virtual void NextLevel() = 0;
  virtual void Restart() = 0;
};

// The parts both modes share: the three slots.
class GameStrategyBase : public IGameStrategy {
 public:
  int32_t LevelID() const override { return levelID_; }
  void SetLevelID(int32_t id) override { levelID_ = id; }
  // Hands out the slot itself, not a copy: a reference kept across SetLevelConfig shows the new
  // values.
  const TugwickLevelConfig& LevelConfig() const override { return levelConfig_; }
  void SetLevelConfig(const TugwickLevelConfig& c) override { levelConfig_ = c; }
  TugwickLevel* LevelPrototype() const override { return levelPrototype_.get(); }
  void SetLevelPrototype(TugwickLevel* t) override { levelPrototype_ = t; }

 protected:
  int32_t levelID_ = 0;
  TugwickLevelConfig levelConfig_;
  engine::Handle<TugwickLevel> levelPrototype_;
};

class LevelGameStrategy : public GameStrategyBase {
 public:
  engine::Routine LoadLevel() override;
  void NextLevel() override;
  void Restart() override;

 private:
  std::string loadedLevelPath_;  // the level template in memory
};

class ChallengeGameStrategy : public GameStrategyBase {
 public:
  // Both challenge ids are negative, which keeps them apart from the 0 that levelID_ starts with.
  static constexpr int32_t FIRST_LEVEL = -1;
  static constexpr int32_t SECOND_LEVEL = -2;
  explicit ChallengeGameStrategy(const ChallengeConfig& challengeConfig);

  engine::Handle<TugwickLevel> firstLevel;
  engine::Handle<TugwickLevel> secondLevel;
  int32_t secondLevelMoves = 0;
  // The stage is read from the level id and has no flag of its own: 0 and -1 both give false, -2
  // gives true. Setting another id therefore also changes the answer.
  bool IsSecondLevel() const { return levelID_ == SECOND_LEVEL; }

  engine::Routine LoadLevel() override;
  void NextLevel() override;
  void Restart() override;
};

}  // namespace Tugwick
