// What a player sees of the Tugwick screens around a level, read-only: the panel on top (the clear
// screen with its needle and flying coins, the gift, the failure and rescue panels), where its
// buttons are on screen, the coins owned, and the menu's challenge button. An automatic player
// (app/autoplay/) presses those buttons through the real input path.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace Tugwick {

enum class PanelKind {
  None,            // no panel open, or the top one is still opening
  Clear,           // level mode's clear screen
  ChallengeClear,  // the cleared challenge
  Gift,            // the gift after a full reward bar
  OutOfMoves,      // level mode's failure panel
  MoreTime,        // the challenge's time rescue
  MoreMoves,       // the challenge's moves rescue
  ChallengeLost,   // the challenge's final failure
  Other,
};

struct ScreenView {
  // Take: the offer (the clear screen's basic coins, which stops the needle; the gift, the extra
  // moves or the rescue for a video). GoOn: the way on (next level, back to the menu), shown on a
  // clear screen once its coins have landed.
  enum class Button { Take, GoOn };

  static PanelKind TopPanel();
  static bool AnyPanelUp();           // a panel is open or opening
  static std::string TopPanelName();  // its object's name ("ClearPanel", …); "" without one
  // The screen point of that button of the top panel; false while it cannot be pressed.
  static bool ButtonPoint(Button button, engine::Vector2& screen);
  static bool NeedleMoving();  // the clear screen's needle sweeps
  static int CoinsInFlight();  // the clear screen's coins not yet landed
  static int MovesOffered();   // the moves Take gives on the top panel (failure, moves rescue)
  static int Coins();          // coins owned
  // The main scene's challenge button; false when the menu is not up.
  static bool MenuChallengeButton(engine::Vector2& screen);
};

}  // namespace Tugwick
