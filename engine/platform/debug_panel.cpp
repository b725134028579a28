/*
 * Keeps named actions and read-only views, runs actions from code or from a line of text, and
 * turns F1 or a three-finger tap into opening and closing the panel. A text line is split into
 * names and an optional number, then takes the same lookup and call as a direct request.
 * AfterInput reads the world's current input, and the tap's progress stays in tap_ from one call
 * to the next. The free functions at the end turn live components and objects into JSON with the
 * help of the type registry.
 */
#include "engine/platform/debug_panel.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// A tap ends when the fingers lift; longer or sliding touches are something else (a pinch, a drag).
constexpr double TAP_SECONDS = 0.5;
constexpr float TAP_SLIDE_PIXELS = 40;

// The demangler returns a malloc'd buffer, hence std::free as the deleter. When demangling fails,
// the raw type name is returned.
std::string CxxName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : t.name();
}

}  // namespace

DebugOptions& DebugOptions::Action(std::string actionName, std::function<void()> run) {
  DebugAction a;
  a.name = std::move(actionName);
  a.run = std::move(run);
  actions.push_back(std::move(a));
  return *this;
}

DebugOptions& DebugOptions::Action(std::string actionName, std::function<void(int)> run, int number) {
  DebugAction a;
  a.name = std::move(actionName);
  a.runWithNumber = std::move(run);
  a.number = number;
  actions.push_back(std::move(a));
  return *this;
}

DebugPanel::DebugPanel(World& world) : world_(world) {}

// The reference points into a vector, so a later AddOptions or RemoveOptions can invalidate it;
// chain the actions at once. A replaced container moves to the end of the order.
DebugOptions& DebugPanel::AddOptions(std::string name) {
  RemoveOptions(name);
  options_.push_back({std::move(name), {}});
  return options_.back();
}

void DebugPanel::RemoveOptions(const std::string& name) {
  std::erase_if(options_, [&](const DebugOptions& o) { return o.name == name; });
}

// The result points into the panel's own storage and lasts only until the containers or their
// actions change. Of two actions sharing a name, the first added is found, whatever its form.
const DebugAction* DebugPanel::FindAction(const std::string& options, const std::string& action) const {
  for (const DebugOptions& o : options_)
    if (o.name == options)
      for (const DebugAction& a : o.actions)
        if (a.name == action) return &a;
  return nullptr;
}

bool DebugPanel::Invoke(const std::string& options, const std::string& action) {
  const DebugAction* a = FindAction(options, action);
  if (!a || a->takesNumber()) {
    Log::Error("debug panel: no action {}.{} without a number", options, action);
    return false;
  }
  auto run = a->run;  // the action may replace its own container
  run();
  return true;
}

bool DebugPanel::Invoke(const std::string& options, const std::string& action, int number) {
  const DebugAction* a = FindAction(options, action);
  if (!a || !a->takesNumber()) {
    Log::Error("debug panel: no action {}.{} taking a number", options, action);
    return false;
  }
  // Copied before the call, as in the plain form, so the function outlives its container.
  auto run = a->runWithNumber;
  run(number);
  return true;
}

bool DebugPanel::RunCommand(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string options, action, rest;
  int number = 0;
  words >> options >> action;
  if (action.empty()) {
    Log::Error("debug panel: \"{}\" names no action (OPTIONS ACTION [NUMBER])", line);
    return false;
  }
  if (!(words >> rest)) return Invoke(options, action);
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // The whole word must be consumed: "50" passes, "50x" stops before the x, and "5 6" leaves a
  // word over. A number too large for int sets the error. Reading into rest comes last because it
  // overwrites the text that end points into.
  if (error != std::errc() || end != rest.data() + rest.size() || words >> rest) {
    Log::Error("debug panel: \"{}\" has more than a whole number after the action", line);
    return false;
  }
  return Invoke(options, action, number);
}

void DebugPanel::AddInspector(std::string name, std::function<Json()> read) {
  std::erase_if(inspectors_, [&](const DebugInspector& i) { return i.name == name; });
  inspectors_.push_back({std::move(name), std::move(read)});
}

void DebugPanel::Toggle() {
  // Closing is tested first, so an open panel closes even with the trigger disabled.
  if (open_)
    open_ = false;
  else if (triggerEnabled_)
    open_ = true;
}

void DebugPanel::AfterInput() {
  if (world_.input().GetKeyDown(KeyCode::F1)) Toggle();
  WatchThreeFingerTap();
}

void DebugPanel::WatchThreeFingerTap() {
  const std::vector<Touch>& touches = world_.input().touches();
  const double now = world_.time().unscaledTime;
  auto lifted = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };
  // True for an empty list too, so a frame without touches counts as all fingers lifted.
  bool allLifted = std::all_of(touches.begin(), touches.end(), lifted);
  switch (tap_.state) {
    case Tap::State::Idle: {
      bool began =
          std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
      // The fingers may land in different frames: the tap starts in the frame that shows exactly
      // three touches, one of them new.
      if (touches.size() != 3 || !began) return;
      tap_.state = Tap::State::Watching;
      tap_.since = now;
      tap_.fingers.clear();
      for (const Touch& t : touches) tap_.fingers.emplace_back(t.fingerId, t.position);
      return;
    }
    case Tap::State::Watching: {
      // Fewer than three touches do not spoil the tap, since fingers may lift one after another.
      bool spoiled = touches.size() > 3 || now - tap_.since > TAP_SECONDS;
      for (const Touch& t : touches) {
        auto f = std::find_if(tap_.fingers.begin(), tap_.fingers.end(), [&](auto& e) { return e.first == t.fingerId; });
        // The slide is measured from where the finger was when watching began, not along its path.
        // A finger that was not among the three also spoils the tap.
        if (f == tap_.fingers.end() || Vector2::Distance(t.position, f->second) > TAP_SLIDE_PIXELS) spoiled = true;
      }
      if (spoiled) {
        // With fingers still down the state must be Spoiled, not Idle, or a new finger making
        // three could start another tap within the same gesture.
        tap_.state = allLifted ? Tap::State::Idle : Tap::State::Spoiled;
      } else if (allLifted) {
        tap_.state = Tap::State::Idle;
        Toggle();
      }
      return;
    }
    case Tap::State::Spoiled:  // watches again once every finger is off the screen
      if (allLifted) tap_.state = Tap::State::Idle;
      return;
  }
}

std::string ComponentTypeName(const Component& c) {
  const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(c)));
  return info ? info->name : CxxName(typeid(c));
}

Json ShowComponent(const Component& c) {
  Json fields = Json::object();
  if (auto* t = dynamic_cast<const Transform*>(&c)) {
    Vector3 p = t->localPosition, e = t->localEulerAngles(), s = t->localScale;
    fields = {
        {"localPosition", {p.x, p.y, p.z}}, {"localEulerAngles", {e.x, e.y, e.z}}, {"localScale", {s.x, s.y, s.z}}};
  }
  // typeid on the reference gives the object's dynamic type. Registered fields are merged last, so
  // they win over a transform's entry of the same name.
  if (const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(c)))) fields.update(info->ShowFields(c));
  return {{"type", ComponentTypeName(c)}, {"enabled", c.IsEnabled()}, {"fields", fields}};
}

Json ShowObject(const GameObject& go) {
  Json components = Json::array();
  // Components already marked destroyed can still be in the list, so they are left out.
  for (const auto& c : go.components())
    if (!c->IsDestroyed()) components.push_back(ShowComponent(*c));
  return {{"name", go.name},   {"active", go.activeSelf()}, {"tag", go.tag},
          {"layer", go.layer}, {"components", components},  {"children", go.transform()->childCount()}};
}

}  // namespace engine
