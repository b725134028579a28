// The immediate-mode GUI: components hand in a drawer, which is called every time the GUI is drawn
// (by the desktop backend, once per drawn frame) while its component is active and enabled; the
// labels it makes are drawn over everything else, stacked down from the top-left corner. Without
// a window nothing draws, and Draw() gives the labels a frame would show.
//
// A label may be wrapped in a size tag: "<size=50>FPS:60</size>" draws "FPS:60" 50 units high.
// Units are pixels of a 1920-pixel-high screen, scaled to the window as the screen widgets are.
//
//   world.System<engine::ImmediateGui>().Add(*this, [](engine::ImmediateGui& gui) { gui.Label("hi"); });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class World;
class Component;

struct GuiLabel {
  std::string text;  // without the size tag
  float size = 0;    // line height in units of a 1920-pixel-high screen
  bool operator==(const GuiLabel&) const = default;
};

class ImmediateGui final : public WorldSystem {
 public:
  static constexpr float DEFAULT_SIZE = 28;
  using Drawer = std::function<void(ImmediateGui&)>;

  explicit ImmediateGui(World&) {}
  // `draw` runs while `owner` is active and enabled; it is dropped when `owner` is destroyed.
  void Add(Component& owner, Drawer draw);
  // Runs the drawers in the order added and returns the labels they made.
  const std::vector<GuiLabel>& Draw();

  // For drawers: one label, on the next line.
  void Label(const std::string& text);

 private:
  struct Entry {
    Handle<Component> owner;
    Drawer draw;
  };
  std::vector<Entry> drawers_;
  std::vector<GuiLabel> labels_;
};

// Splits "<size=N>text</size>" into text and size; other text keeps the default size.
GuiLabel ParseGuiLabel(const std::string& text);

}  // namespace engine
