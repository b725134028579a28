// What a player sees of the Goods Sort level in play, read-only: each shelf's front row (goods in
// full colour, free slots) and darkened back row, the screen point of a good or a slot, the prop
// bar's counts and buttons, the progress read-out and whether the level is still on. An automatic
// player (app/autoplay/) decides from this alone and plays through the pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "goodssort/data/good_data.h"

namespace GamePlay {
class Container;
class Good;
}  // namespace GamePlay

namespace GoodsSort {

enum class Prop { Hint, Freeze, Magic, Refresh };
enum class LevelOutcome { Playing, Won, Lost };
// The dialog in front of the level screen.
enum class Dialog { None, Fail, TimeOut, Victory, Unlock, Lives, Purchase, GoldOffer, Other };
// Buttons of the dialogs that a player answers a level's end, a lack of lives or a purchase with.
enum class DialogButton {
  FailGold,         // continue for gold
  FailRestart,      // a new attempt for a life
  TimeOutContinue,  // one more minute, free
  VictoryNext,
  UnlockContinue,
  LivesVideo,    // a life for a watched video
  PurchaseGold,  // one unit for gold
  PurchaseClose,
};

// The shelves as they stood when `Look` was called; the static reads ask the live level.
class LevelView {
 public:
  struct Slot {
    Data::GoodType type = Data::GoodType::None;  // None: a free slot
    uint64_t good = 0;                           // the good standing there, the same number all level; 0: free
  };
  struct Shelf {
    uint64_t id = 0;      // the same number all level
    bool oneWay = false;  // gives its goods away and takes none
    std::vector<Slot> front;
    std::vector<Data::GoodType> back;  // the darkened goods; None: an empty back slot
  };

  static LevelView Look();
  const std::vector<Shelf>& shelves() const { return shelves_; }
  // Screen points, as the main camera sees them: the good in a front slot, and a front slot.
  engine::Vector2 GoodPoint(size_t shelf, size_t slot) const;
  engine::Vector2 SlotPoint(size_t shelf, size_t slot) const;

  static bool Dealt();              // the level's goods have been dealt
  static bool Settled();            // no good moves and no prop's animation runs
  static LevelOutcome Outcome();    // won: the victory or unlock panel; lost: the fail or time-out panel
  static int Cleared();             // goods cleared in this level (the progress read-out)
  static int PropCount(Prop prop);  // the count on the prop's badge
  // The screen point of the prop's button in the prop bar; false when the bar is not shown.
  static bool PropButtonPoint(Prop prop, engine::Vector2& screen);

  static int Gold();   // the gold read-out of the player
  static int Lives();  // the lives read-out
  // The dialog in front once it has finished entering (None while none is, or while it enters).
  static Dialog Front();
  // The screen point of a button of the dialog in front; false when that dialog is not in front
  // or the button reads as unavailable (too little gold).
  static bool ButtonPoint(DialogButton button, engine::Vector2& screen);
  // The price on the purchase panel in front; 0 when none is.
  static int PurchasePrice();

 private:
  std::vector<Shelf> shelves_;
  std::vector<engine::Handle<GamePlay::Container>> containers_;     // per shelf
  std::vector<std::vector<engine::Handle<GamePlay::Good>>> goods_;  // per shelf and front slot
};

}  // namespace GoodsSort
