// Screen widgets: canvases of rectangle transforms with images, labels, buttons, sliders, toggles,
// canvas groups and layout groups, and the routing of the pointer to them.
//
// Each frame, right after the input state is built and before components' Update, the UI system
// lays out every active canvas, finds the topmost raycast-target widget under each pointer (the
// mouse's button 0 and every touch) and sends press, release, click, enter/exit and drag events
// to the widgets' handlers. EventSystem::IsPointerOverGameObject() then tells game input code
// whether the pointer belongs to a widget this frame, so widgets take it before the 3D world.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/world_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/unit_float.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

class World;

// One graphic of the drawing order, with what its canvas groups make of it.
struct WidgetItem {
  Handle<Graphic> graphic;  // empty once destroyed
  float alpha;              // product of the canvas groups above it
  bool blocksRaycasts;      // false when a canvas group above it lets the pointer through
  Rect rect;                // its rectangle in local space
  Vector2 corners[4];       // on screen: bottom left, top left, top right, bottom right
  // A held button is drawn shrunk with everything in it: screen points of its subtree are drawn
  // at p * pressScale + pressOffset (the corners, which hit-testing uses, stay where they are, so
  // a press keeps its button). `held`: inside a held button.
  float pressScale = 1;
  Vector2 pressOffset;
  bool held = false;
  Vector2 Pressed(Vector2 p) const { return p * pressScale + pressOffset; }
};

class UISystem final : public WorldSystem {
 public:
  explicit UISystem(World& world);
  ~UISystem();

  // Step 4 of the frame: layout pass, then pointer routing.
  void ProcessInput();
  void AfterInput() override { ProcessInput(); }

  // Lays out every active canvas and rebuilds the drawing order (back to front).
  void Refresh();
  // The drawing order of the last Refresh: root canvases by sortingOrder, widgets in tree order.
  const std::vector<WidgetItem>& drawList() const { return drawList_; }
  // The topmost raycast-target graphic at a screen point in the last drawing order, or null.
  Graphic* Raycast(Vector2 screen) const;

  bool IsPointerOverWidget(int pointerId) const;
  bool IsAnyPointerOverWidget() const;
  GameObject* PressedObject(int pointerId) const;

  // Pixels a pressed pointer moves before a drag begins.
  float pixelDragThreshold = 10;
  // How much a held button (a Selectable held by a pointer) and what it holds shrink; one stretched
  // over its whole parent (a dimming mask) does not.
  static constexpr float kPressedScale = 0.93f;

  // Played for every click a pointer gives an interactable button or toggle, before its listeners
  // run: the current game's click sound. It stays set while `owner` lives (a later call replaces it).
  void SetClickSound(const Object* owner, std::function<void()> play);

  // Active root canvases in drawing order.
  std::vector<Canvas*> rootCanvases() const;

 private:
  friend class Canvas;
  struct Pointer;
  void AddCanvas(Canvas* c);
  void CollectRootCanvases(std::vector<Canvas*>& out) const;
  void RemoveCanvas(Canvas* c);
  struct Press {
    float scale = 1;
    Vector2 offset;
    bool held = false;
  };
  void LayoutAndCollect(RectTransform* rt, const Rect* parentRect, float alpha, bool blocks, Press press);
  void PlayClickSound(GameObject* clicked);
  // `cancel`: the release ends the press without a click (a cancelled or vanished touch).
  void Route(Pointer& p, Vector2 position, bool down, bool held, bool up, bool cancel = false);
  void UpdateHover(Pointer& p, GameObject* hit);
  Pointer& PointerFor(int id);

  World& world_;
  std::vector<Canvas*> canvases_;
  uint64_t nextCanvasOrder_ = 1;
  std::vector<WidgetItem> drawList_;
  size_t drawn_ = 0;  // items of drawList_ written by the pass under way
  std::vector<Canvas*> roots_;
  std::vector<std::unique_ptr<Pointer>> pointers_;
  Handle<const Object> clickSoundOwner_;
  std::function<void()> clickSound_;
};

}  // namespace engine
