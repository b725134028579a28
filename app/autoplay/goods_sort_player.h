// The Goods Sort automatic player: plays levels through the pointer (press on a good's screen
// point, drag, release over a free slot), deciding only from what a player sees (the front rows and
// the darkened back rows of GoodsSort::LevelView), and reports one record per attempt; a lost
// level is tried again, Options::maxAttempts times at most. It answers the dialogs as a person
// would, pressing their buttons: the time-out panel's free minute; after a fail a continue for gold
// when it has the price, else a restart (a watched video for a life when none is left); a prop
// bought for gold when it is stuck with none left; the new-goods and level-passed panels' buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "app/autoplay/options.h"
#include "app/autoplay/player.h"
#include "goodssort/data/good_data.h"
#include "goodssort/ui/level_view.h"

namespace engine {
class Harness;
}

namespace Autoplay {

class GoodsSortPlayer final : public Player {
 public:
  GoodsSortPlayer(engine::Harness& h, const Options& o) : harness_(h), options_(o) {}
  bool Open(int from, int levels) override;
  LevelEnd PlayLevel(int level, const RecordSink& write) override;

 private:
  struct Move {
    size_t shelf, slot;  // the good to move, by shelf and front slot of the view
    size_t target;       // the shelf it goes to
    size_t targetSlot;   // the free front slot it is dropped on
    int score;
  };
  // The best move from what the player sees, if any good can move.
  std::optional<Move> ChooseMove(const GoodsSort::LevelView& view);
  Record PlayAttempt(int level, int attempt);
  bool FrontTripleVisible() const;
  int TimesSeen(size_t boardHash) const;
  // Good types as small numbers for the look-ahead's boards, handed out in order of sight.
  int SketchId(Data::GoodType type);
  bool UseProp(std::map<std::string, int>& used);
  // Buys one unit of a prop that would help, when its price (read on its purchase panel) is paid.
  bool BuyProp(std::map<std::string, int>& panels);
  // Presses the button of the dialog in front once it is there; false when it does not come.
  bool PressDialog(GoodsSort::DialogButton button);
  // A life for a watched video when the lives offer stands in the way.
  void AnswerLivesOffer(std::map<std::string, int>& panels);
  // After a lost outcome: a free minute or a continue for gold; false when the attempt is over.
  bool ContinueAfterLoss(std::map<std::string, int>& panels);
  // Presses on to the next attempt or level; false when no dialog led there.
  bool LeaveAttempt(bool won, bool lastAttempt, std::map<std::string, int>& panels);
  void WaitForNewBoard();
  void Drag(const GoodsSort::LevelView& view, const Move& m);

  engine::Harness& harness_;
  Options options_;
  std::map<Data::GoodType, int> sketchIds_;    // this attempt's small number of each type seen
  std::unordered_map<size_t, int> visited_;    // boards of this attempt, by how often they were seen
  uint64_t lastGood_ = 0;                      // the good moved last
  uint64_t lastFrom_ = 0;                      // the shelf it came from
  uint64_t digShelf_ = 0;                      // the shelf being emptied to bring its back row forward; 0: none
  int idleMoves_ = 0;                          // moves since the last clear in sight
  bool exploring_ = false;                     // stuck for long: random moves that do not end the level
  bool left_ = false;                          // the last attempt's dialog loaded what comes next
  int clearedAtTimeOut_ = -1;                  // goods cleared when the last free minute was taken
  std::map<GoodsSort::Prop, int> pricesSeen_;  // on the purchase panel
  std::mt19937 rng_{7};
};

}  // namespace Autoplay
