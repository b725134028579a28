// The in-game debug panel: a registry of options containers (named actions, shown as buttons) and
// inspectors (named read-only views), opened and closed over the game by a gesture. The desktop
// backend draws it (engine/backend/sdl/debug_overlay.h) together with a view of every scene
// object and its fields; without a window the registry is all there is, so tests and tools run the
// actions by name and read the inspectors.
//
// The gesture is F1 or a three-finger tap (three fingers down together, lifted within half a
// second of real time without sliding). It opens the panel only while the trigger is enabled,
// which it is not until a scene enables it; it always closes an open panel. Open() and Close()
// work regardless of the trigger.
//
//   auto& panel = world.System<engine::DebugPanel>();
//   panel.AddOptions("Cheats").Action("AddGold", [] { ... }).Action("ToLevel", [](int id) { ... }, 1);
//   panel.AddInspector("Player", [] { return engine::Json{{"gold", gold}}; });
//   panel.Invoke("Cheats", "ToLevel", 50);
//   panel.RunCommand("Cheats ToLevel 50");
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/fields.h"
#include "engine/scene/input.h"
#include "engine/scene/world_system.h"

namespace engine {

class World;
class Component;
class GameObject;

// One action of an options container: plain, or taking one whole number (drawn with a field).
struct DebugAction {
  std::string name;
  std::function<void()> run;
  std::function<void(int)> runWithNumber;
  int number = 0;  // the number field's first value
  bool takesNumber() const { return static_cast<bool>(runWithNumber); }
};

struct DebugOptions {
  std::string name;
  std::vector<DebugAction> actions;
  DebugOptions& Action(std::string actionName, std::function<void()> run);
  DebugOptions& Action(std::string actionName, std::function<void(int)> run, int number);
};

// A read-only view: `read` makes a snapshot (a JSON object of named values) each time it is shown.
struct DebugInspector {
  std::string name;
  std::function<Json()> read;
};

class DebugPanel final : public WorldSystem {
 public:
  explicit DebugPanel(World& world);

  bool triggerEnabled() const { return triggerEnabled_; }
  void SetTriggerEnabled(bool enabled) { triggerEnabled_ = enabled; }
  bool isOpen() const { return open_; }
  void Open() { open_ = true; }
  void Close() { open_ = false; }

  // A container of this name is replaced; containers and inspectors are shown in the order added.
  DebugOptions& AddOptions(std::string name);
  void RemoveOptions(const std::string& name);
  const std::vector<DebugOptions>& options() const { return options_; }
  const DebugAction* FindAction(const std::string& options, const std::string& action) const;
  // Runs an action by name; false, with a log line, when there is none of that name and form.
  bool Invoke(const std::string& options, const std::string& action);
  bool Invoke(const std::string& options, const std::string& action, int number);
  // Runs the action a line of text names, "OPTIONS ACTION" or "OPTIONS ACTION NUMBER" (a script's
  // way to the panel's buttons); false, with a log line, when the line names none.
  bool RunCommand(std::string_view line);

  void AddInspector(std::string name, std::function<Json()> read);
  const std::vector<DebugInspector>& inspectors() const { return inspectors_; }

  // Step 4: the gesture, from this frame's input.
  void AfterInput() override;

 private:
  void Toggle();
  void WatchThreeFingerTap();

  World& world_;
  bool triggerEnabled_ = false;
  bool open_ = false;
  std::vector<DebugOptions> options_;
  std::vector<DebugInspector> inspectors_;
  // The three-finger tap under way: where each finger landed and when the third did.
  struct Tap {
    enum class State { Idle, Watching, Spoiled } state = State::Idle;
    std::vector<std::pair<int, Vector2>> fingers;
    double since = 0;
  } tap_;
};

// A component's registered type name, or its C++ name when its type is not registered.
std::string ComponentTypeName(const Component& c);
// The object view's reading of one component: {"type", "enabled", "fields"}. Fields come from the
// type's registered description (with its bases'); a transform shows its local placement; a type
// registered without a description shows no fields, an unregistered one its C++ name.
Json ShowComponent(const Component& c);
// An object's {"name", "active", "tag", "layer", "components": [...], "children": N}.
Json ShowObject(const GameObject& go);

}  // namespace engine
