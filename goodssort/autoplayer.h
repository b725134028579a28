// The automatic player's decisions and its pointer moves on one headless world.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "goodssort/data/good_data.h"

namespace engine { class Harness; }
namespace GamePlay { class Container; class Good; }

namespace GoodsSort {

class Autoplayer {
 public:
  explicit Autoplayer(engine::Harness& h) : harness_(h) {}
  struct Move {
    GamePlay::Good* good;
    GamePlay::Container* target;
    int slot;
    int score;
  };
  struct Record {
    int level, attempt;
    bool won;
    int moves;
    double seconds;
    std::map<std::string, int> props;
  };
  enum class Outcome { Playing, Won, Lost };

  // The best move from what the player sees, if any good can move.
  std::optional<Move> ChooseMove();
  Record PlayAttempt(int level, int attempt, double maxSeconds);
  Outcome State();
  bool Settled();

 private:
  bool FrontTripleVisible();
  int TimesSeen(size_t boardHash) const;
  // Good types as small numbers for the look-ahead's boards, handed out in order of sight.
  int SketchId(Data::GoodType type);
  std::map<Data::GoodType, int> sketchIds_;  // how often this attempt stood at that board
  bool UseProp(std::map<std::string, int>& used);
  void Drag(const Move& m);
  engine::Harness& harness_;
  GamePlay::Good* lastGood_ = nullptr;
  GamePlay::Container* digShelf_ = nullptr;  // the shelf being emptied to bring its back row forward
  int idleMoves_ = 0;
  bool exploring_ = false;
  std::mt19937 rng_{7};                        // moves since the last clear in sight
  std::unordered_map<size_t, int> visited_;  // boards of this attempt, by how often they were seen
  GamePlay::Container* lastFrom_ = nullptr;
};

}  // namespace GoodsSort
