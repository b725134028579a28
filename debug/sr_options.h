// The options of the in-game debug panel: level jumps of the Tugwick game, each a button.
// One instance per world, `Current`; the app shows it in the world's debug panel at start-up.
//
// The jumps act on the Tugwick level that is running: they store the level to play
// (TUGWICK_LAST_LEVEL) and restart it. Without a running level a jump is stored for the next
// time level mode opens, and NextLevel does nothing; either way a log line says so.
#pragma once

#include <string>

#include "framework/multicast_event.h"

namespace engine {
class World;
}

class SROptions {
 public:
  static SROptions& Current();
  // Shows Current's actions (container "SROptions") and a read-out of the Tugwick level
  // (inspector "Tugwick") in the world's debug panel.
  static void AddToDebugPanel(engine::World& world);

  // Raised by OnPropertyChanged with the property's name; none of the actions raises it.
  Utilities::MulticastEvent<const std::string&> PropertyChanged;
  void OnPropertyChanged(const std::string& propertyName) { PropertyChanged.Raise(propertyName); }

  // The level before the current one; before the first, the last configured one.
  void LastLevel();
  void NextLevel();
  void ToLevel1() { ToLevel(1); }
  void ToLevel50() { ToLevel(50); }
  void ToLevel93() { ToLevel(93); }
  // Level `id` counted from 1 (stored as id - 1).
  void ToLevel(int id);

 private:
  void StoreLevelAndRestart(int level, const char* action);
};
