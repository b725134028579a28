/*
 * Lays out the canvases each frame and turns touches and the mouse into widget events.
 * ProcessInput first calls Refresh, which walks each root canvas top down and fills the draw list
 * back to front; Route then hit-tests that list through Raycast, so the order of the two matters.
 * What a pointer presses, drags and hovers is kept in its Pointer between frames. Those references
 * are handles, because any handler may destroy objects while events are still being sent.
 */
#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/scene/backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// The routing state of one pointer (the mouse or a finger).
struct UISystem::Pointer {
  int id = PointerEventData::kMouse;
  PointerEventData data;
  // True from press to release even when the press hit no widget.
  bool pressed = false;
  bool over = false;
  bool ended = false;  // a finger lifted last frame: forgotten at the next input step
  // Until a first position is known the delta is zero, not a jump from the origin.
  bool hasPosition = false;
  std::vector<Handle<GameObject>> hoverChain;  // the hit object and its ancestors
};

namespace {

// The nearest object from `go` upwards with an active component implementing I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components())
      if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return t->gameObject();
  }
  return nullptr;
}

// Calls `fn` on every active component of `go` implementing I.
template <class I, class Fn>
void Send(GameObject* go, Fn fn) {
  if (!go || go->IsDestroyed()) return;
  // Targets are gathered as handles before any call, since a handler may add or destroy components
  // and upset a walk over the live list. Each one is checked again just before its turn, so one
  // handler can switch off the next.
  std::vector<Handle<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& h : targets) {
    Component* c = h.get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
  }
}

bool Contains(const std::vector<Handle<GameObject>>& chain, GameObject* go) {
  return std::any_of(chain.begin(), chain.end(), [go](const Handle<GameObject>& h) { return h.get() == go; });
}

}  // namespace

UISystem::UISystem(World& world) : world_(world) {}
// Defined here because destroying pointers_ needs the complete Pointer type.
UISystem::~UISystem() = default;

void UISystem::AddCanvas(Canvas* c) {
  // A fresh number on every add puts the latest canvas on top among those with equal sortingOrder.
  c->enableOrder_ = nextCanvasOrder_++;
  canvases_.push_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

void UISystem::CollectRootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : canvases_)
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && c->isRootCanvas() && c->rectTransform()) out.push_back(c);
  // enableOrder_ is unique, so this order is total.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableOrder_ < b->enableOrder_;
  });
}

std::vector<Canvas*> UISystem::rootCanvases() const {
  std::vector<Canvas*> out;
  CollectRootCanvases(out);
  return out;
}

void UISystem::Refresh() {
  // The list is written over in place: an item that shows the same graphic as last frame keeps its
  // handle (a frame's pass allocates nothing and counts no references).
  drawn_ = 0;
  CollectRootCanvases(roots_);
  for (Canvas* c : roots_) {
    c->PlaceOnScreen();
    LayoutAndCollect(c->rectTransform(), nullptr, 1, true, {});
  }
  // Drops leftovers of a longer earlier pass: with 10 items last time and 7 now, the last 3 go.
  drawList_.resize(drawn_);
}

// Top down, so each rectangle is placed from its parent's, computed once (`parentRect` is null
// for a root canvas).
void UISystem::LayoutAndCollect(RectTransform* rt, const Rect* parentRect, float alpha, bool blocks, Press press) {
  GameObject* go = rt->gameObject();
  if (!go->activeInHierarchy() || go->IsDestroyed()) return;
  Rect own;
  if (parentRect) {
    rt->SyncSelf(*parentRect);
    own = rt->RectIn({parentRect->width, parentRect->height});
  } else {
    own = rt->rect();
  }
  // Groups, then controllers that place children and looks, then what this object draws. Each
  // component's role was fixed when it was made (Component::widgetRoles).
  auto live = [](const std::unique_ptr<Component>& c, uint8_t role) {
    // IsEnabled is enough, as the object was found active at the top. The casts below rely on the
    // role bits matching the component's class.
    return (c->widgetRoles() & role) && !c->IsDestroyed() && c->IsEnabled();
  };
  for (auto& c : go->components()) {
    if (!live(c, Component::kGroupsWidgets)) continue;
    auto* g = static_cast<CanvasGroup*>(c.get());
    // A group of 0.5 under a parent at 0.5 gives 0.25, or 0.5 when it ignores parent groups.
    alpha = g->ignoreParentGroups ? g->alpha.get() : alpha * g->alpha;
    blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
  }
  constexpr uint8_t kPlaces =
      Component::kArrangesWidgets | Component::kSlider | Component::kToggle | Component::kSelectable;
  for (auto& c : go->components()) {
    if (!live(c, kPlaces)) continue;
    uint8_t roles = c->widgetRoles();
    // Arranging and slider visuals run before the recursion below, so children are laid out with
    // this frame's anchors.
    if (roles & Component::kArrangesWidgets) static_cast<LayoutGroup*>(c.get())->Arrange(own);
    if (roles & Component::kSlider) static_cast<Slider*>(c.get())->UpdateVisuals();
    if (roles & Component::kToggle) static_cast<Toggle*>(c.get())->UpdateVisuals();
    if (roles & Component::kSelectable) {
      auto* s = static_cast<Selectable*>(c.get());
      s->ApplyStateLook();
      bool stretched = rt->anchorMin.x != rt->anchorMax.x && rt->anchorMin.y != rt->anchorMax.y;
      // Once an ancestor is held, a pressed widget inside it adds no second shrink.
      if (s->isPressed() && !press.held && !stretched) {
        // Shrinks about its own centre (as placed before any press).
        Vector2 corners[4];
        rt->WorldCorners(own, corners);
        Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        // The offset keeps the centre fixed: with scale 0.93 and centre x = 100 it is 7, so 100
        // maps to 93 + 7 = 100 and 200 to 186 + 7 = 193.
        press = {kPressedScale, centre * (1 - kPressedScale), true};
      }
    }
  }
  for (auto& c : go->components()) {
    if (!live(c, Component::kDrawsWidget)) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (drawn_ == drawList_.size()) drawList_.emplace_back();
    WidgetItem& item = drawList_[drawn_++];
    if (item.graphic.get() != g) item.graphic = g;
    item.alpha = alpha;
    item.blocksRaycasts = blocks;
    item.rect = own;
    item.pressScale = press.scale;
    item.pressOffset = press.offset;
    item.held = press.held;
    rt->WorldCorners(own, item.corners);
  }
  // Children follow their parent in the list, so they are drawn over it and hit before it. A child
  // without a RectTransform is skipped with its whole subtree.
  for (Transform* t : rt->children())
    if (RectTransform* child = AsRectTransform(t)) LayoutAndCollect(child, &own, alpha, blocks, press);
}

Graphic* UISystem::Raycast(Vector2 screen) const {
  // Walks from the end, because the last item drawn is the topmost.
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    Graphic* g = it->graphic.get();
    // A handler may have destroyed or disabled a graphic since the list was built, so its own
    // state is read afresh.
    if (!g || !it->blocksRaycasts || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (RectTransform::QuadContains(it->corners, screen)) return g;
  }
  return nullptr;
}

UISystem::Pointer& UISystem::PointerFor(int id) {
  for (auto& p : pointers_)
    if (p->id == id) return *p;
  // Held by unique_ptr, so a returned reference stays valid when the vector grows.
  pointers_.push_back(std::make_unique<Pointer>());
  pointers_.back()->id = id;
  pointers_.back()->data.pointerId = id;
  return *pointers_.back();
}

bool UISystem::IsPointerOverWidget(int pointerId) const {
  for (auto& p : pointers_)
    if (p->id == pointerId) return p->over;
  return false;
}

bool UISystem::IsAnyPointerOverWidget() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& p) { return p->over; });
}

GameObject* UISystem::PressedObject(int pointerId) const {
  // Gives null while the pointer is still down if a drag taken by another object has ended the
  // press.
  for (auto& p : pointers_)
    if (p->id == pointerId && p->pressed) return p->data.pointerPress.get();
  return nullptr;
}

void UISystem::ProcessInput() {
  // A lifted finger is kept for one more frame with its `over` flag, so code running after this
  // step can still ask whether the release was on a widget.
  std::erase_if(pointers_, [](const auto& p) { return p->ended; });
  // With no canvases left, known pointers still go on, so that their presses and hovers get
  // released.
  if (canvases_.empty() && pointers_.empty()) return;
  if (!EventSystem::InputAllowed()) {
    // Widget input is off: let go of every pointer (no clicks), so nothing stays pressed or over.
    for (auto& p : pointers_) {
      if (p->pressed)
        Send<IPointerUpHandler>(p->data.pointerPress.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(p->data); });
      UpdateHover(*p, nullptr);
    }
    // The mouse is forgotten too: a button still held when input returns does nothing until it is
    // pressed anew.
    pointers_.clear();
    return;
  }
  Refresh();
  const InputState& in = world_.input();
  for (const Touch& t : in.touches()) {
    bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // Must be asked before PointerFor, which creates the entry and would make every finger known.
    bool known = std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& p) { return p->id == t.fingerId; });
    Pointer& p = PointerFor(t.fingerId);
    // A finger that went down and up within one frame is a press and a release.
    bool down = t.phase == TouchPhase::Began || (up && !known);
    Route(p, t.position, down, !up, up, t.phase == TouchPhase::Canceled);
    if (up) {
      p.ended = true;
      UpdateHover(p, nullptr);
    }
  }
  // Fingers gone without an end (a backend reset): let go of what they held.
  for (auto& p : pointers_) {
    if (p->id == PointerEventData::kMouse || p->ended) continue;
    bool present =
        std::any_of(in.touches().begin(), in.touches().end(), [&](const Touch& t) { return t.fingerId == p->id; });
    if (!present) {
      // Releases at the last known position, as there is no touch left to read one from.
      Route(*p, p->data.position, false, false, true, /*cancel=*/true);
      UpdateHover(*p, nullptr);
      p->ended = true;
    }
  }
  // The mouse takes part unless fingers are down (backends may also report a touch as the mouse).
  Pointer& mouse = PointerFor(PointerEventData::kMouse);
  // A mouse press already under way is still followed while fingers are down, so it gets its
  // release.
  if (in.touchCount() == 0 || mouse.pressed) {
    Route(mouse, in.mousePosition(), in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0));
  } else {
    mouse.over = false;
  }
}

void UISystem::UpdateHover(Pointer& p, GameObject* hit) {
  GameObject* current = p.hoverChain.empty() ? nullptr : p.hoverChain.front().get();
  // When the hovered object was destroyed, `current` is null just like an empty hit, but its
  // ancestors in the chain still need their exit; hence the test for an empty chain.
  if (current == hit && (hit || p.hoverChain.empty())) return;
  std::vector<Handle<GameObject>> chain;
  // With ancestors in the chain, moving from a button's icon to its label sends the button neither
  // exit nor enter.
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
  std::vector<Handle<GameObject>> old = std::move(p.hoverChain);
  // Stored before any event goes out, and the loops below use local lists, so handlers see the new
  // state and cannot disturb the walk. Exits go before enters.
  p.hoverChain = chain;
  for (auto& h : old)
    if (GameObject* go = h.get(); go && !Contains(chain, go))
      Send<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(p.data); });
  for (auto& h : chain)
    if (GameObject* go = h.get(); go && !Contains(old, go))
      Send<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p.data); });
}

void UISystem::Route(Pointer& p, Vector2 position, bool down, bool held, bool up, bool cancel) {
  PointerEventData& e = p.data;
  // Taken before e.position is overwritten with the new position.
  e.delta = p.hasPosition ? position - e.position : Vector2{};
  e.position = position;
  p.hasPosition = true;
  Graphic* hit = Raycast(position);
  GameObject* hitGo = hit ? hit->gameObject() : nullptr;
  p.over = hitGo != nullptr;
  e.pointerEnter = hitGo;
  // Hover is settled before the press, so a finger landing on a widget sends enter first, then
  // down.
  UpdateHover(p, hitGo);

  if (down) {
    e.pressPosition = position;
    e.useDragThreshold = true;
    e.dragging = false;
    e.eligibleForClick = true;
    // The three handlers are sought separately, so a button can take the press while an ancestor
    // takes the drag.
    GameObject* pressHandler = FindHandler<IPointerDownHandler>(hitGo);
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(hitGo);
    GameObject* dragHandler = FindHandler<IDragHandler>(hitGo);
    // An object that handles only clicks is still remembered as pressed, or the release could not
    // click it.
    e.pointerPress = pressHandler ? pressHandler : clickHandler;
    e.pointerDrag = dragHandler;
    p.pressed = true;
    // Sent after the fields above are reset, so a handler can override them, as Slider does with
    // useDragThreshold.
    Send<IPointerDownHandler>(pressHandler, [&](IPointerDownHandler& x) { x.OnPointerDown(e); });
  } else if (p.pressed && held && e.pointerDrag) {
    GameObject* drag = e.pointerDrag.get();
    // Distance is measured from the press point, so slow movement adds up: with a threshold of 10,
    // a move of (6, 8) in total begins the drag.
    if (!e.dragging && (!e.useDragThreshold || Vector2::Distance(position, e.pressPosition) >= pixelDragThreshold)) {
      e.dragging = true;
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& x) { x.OnBeginDrag(e); });
      // A drag taken by another object ends the press: no click.
      if (e.pointerPress.get() != drag) {
        Send<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
      }
    }
    // The step that begins a drag also sends its first OnDrag if the pointer moved; a still
    // pointer sends none.
    if (e.dragging && e.delta != Vector2{}) Send<IDragHandler>(drag, [&](IDragHandler& x) { x.OnDrag(e); });
  }

  // Not an `else` of the press, so a tap within one frame runs both parts in one call.
  if (up && p.pressed) {
    if (cancel) e.eligibleForClick = false;
    GameObject* press = e.pointerPress.get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& x) { x.OnPointerUp(e); });
    // A click needs the release to lead to the same object: letting go on a button's label counts,
    // letting go outside it does not.
    if (press && e.eligibleForClick && press == FindHandler<IPointerClickHandler>(hitGo)) {
      e.clickCount++;
      PlayClickSound(press);
      Send<IPointerClickHandler>(press, [&](IPointerClickHandler& x) { x.OnPointerClick(e); });
    }
    if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& x) { x.OnEndDrag(e); });
    // Cleared last, because the release, click and end-drag handlers are given `e` with these
    // still set.
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    p.pressed = false;
  }
}

void UISystem::SetClickSound(const Object* owner, std::function<void()> play) {
  clickSoundOwner_ = owner;
  clickSound_ = std::move(play);
}

void UISystem::PlayClickSound(GameObject* clicked) {
  // The owner is tracked by handle, so the sound goes silent once the owner is destroyed; passing
  // a null owner turns it off too.
  if (!clickSoundOwner_ || !clickSound_) return;
  bool pressable = false;
  // Only sets a flag, so an object with several matching components plays the sound once.
  for (auto& c : clicked->components()) {
    auto* s = dynamic_cast<Selectable*>(c.get());
    if (s && !s->IsDestroyed() && (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s)) && s->IsInteractable())
      pressable = true;
  }
  if (pressable) clickSound_();
}

// The second template argument names the base type; bases declared in this module are registered
// before the types that name them.
void RegisterUITypes() {
  Register<RectTransform, Transform>("RectTransform");
  Register<Canvas>("Canvas");
  Register<CanvasScaler>("CanvasScaler");
  Register<CanvasGroup>("CanvasGroup");
  Register<Graphic>("Graphic");
  Register<Image, Graphic>("Image");
  Register<Text, Graphic>("Text");
  Register<Selectable>("Selectable");
  Register<Button, Selectable>("Button");
  Register<Slider, Selectable>("Slider");
  Register<Toggle, Selectable>("Toggle");
  Register<LayoutGroup>("LayoutGroup");
  Register<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
  Register<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
  Register<EventSystem>("EventSystem");
}

}  // namespace engine
