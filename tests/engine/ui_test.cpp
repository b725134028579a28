// Screen widgets: rectangle layout under anchors, pivot and the canvas scaler; fills; pointer
// routing to buttons, sliders and toggles (and before the 3D world); canvas groups; persistent
// click listeners from data files and in template copies; layout groups.
#include "engine/ui/ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/headless/harness.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/scene/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/notice.h"
#include "tests/support/temp_content.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Counts calls of its methods; its methods are callable from data files.
struct ClickCounter : Component {
  int clicks = 0;
  // Holds the argument of the latest CountWith call; Count leaves it alone, so it also tells which
  // of the two methods ran with a value.
  std::string lastArg;
  void Count() { ++clicks; }
  void CountWith(const std::string& a) {
    ++clicks;
    lastArg = a;
  }
  // Maps the names used in onClick entries to the methods. Count takes no argument and CountWith
  // takes a string, a difference the bad-listener test relies on.
  static void Describe(Fields<ClickCounter>& f) {
    f.Method("Count", &ClickCounter::Count).Method("CountWith", &ClickCounter::CountWith);
  }
};

// Game input in the 3D world: acts on a press only when no widget has the pointer.
struct WorldPicker : Component {
  int picks = 0;
  void Update() override {
    // Asks about the pointer in the same frame as the press, so widget routing must already be
    // settled when Update runs; otherwise a tap on a button would also count as a pick.
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject()) ++picks;
  }
};

// A widget of the game's own with drag callbacks.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  // These run on across drags and are not reset, so a test compares totals.
  int begins = 0, drags = 0, ends = 0;
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

// The scaler matches the width, so 540 / 1080 gives 0.5: canvas point (200, 150) is screen point
// (100, 75). Expected values in canvas units are multiplied by this before they are compared with
// world corners.
constexpr float kScale = 0.5f;  // a 1080 x 1920 layout on the 540 x 960 test screen

class UITest : public ::testing::Test {
 protected:
  UITest() : h(content_.Options()) {
    // Scene and template files refer to component types by these names, so they must be registered
    // before a test loads one.
    Register<ClickCounter>("UiClickCounter");
    Register<WorldPicker>("UiWorldPicker");
    Register<DragProbe>("UiDragProbe");
  }

  void Write(const std::string& rel, const std::string& text) { content_.Write(rel, text); }

  World& w() { return h.world(); }

  GameObject* MakeCanvas(int sortingOrder = 0) {
    GameObject* go = w().CreateObject("Canvas", nullptr, TransformKind::Rect);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    // Against the 540-pixel test screen this gives the factor held in kScale; changing the
    // reference here would shift the expected pixels throughout the fixture's tests.
    go->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    return go;
  }
  // A rectangle anchored at the parent's bottom-left corner, placed by its bottom-left corner.
  RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size) {
    GameObject* go = w().CreateObject(name, parent->transform(), TransformKind::Rect);
    // The cast holds because the object was created with TransformKind::Rect.
    auto* rt = static_cast<RectTransform*>(go->transform());
    // With both anchors on one point, sizeDelta is the size itself. Between separated anchors it
    // would be added to the distance between them.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = corner;
    rt->sizeDelta = size;
    return rt;
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size = {200, 100}) {
    GameObject* go = MakeRect(name, parent, corner, size)->gameObject();
    // The image gives the button an area the pointer can hit, and it carries the tint that changes
    // while the button is pressed.
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  // The screen point of a canvas point.
  static Vector2 Screen(Vector2 canvas) { return canvas * kScale; }

  // Must stay above h: members are built in declaration order, and h is built from
  // content_.Options(). In the reverse order of destruction, the harness goes first and the
  // content after it.
  TempContent content_{"ui_test"};
  Harness h;
};

// ---- layout -----------------------------------------------------------------------------------

TEST_F(UITest, RectanglesFollowAnchorsPivotAndTheScaledCanvas) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 bottomLeft, topRight;  // expected screen pixels
  };
  // Edges are worked out in canvas units and then halved. For the inset corner, the pivot lands at
  // (1080 - 10, 1920 - 20) = (1070, 1900); a 100 x 50 rectangle hanging from it starts at (970,
  // 1850), which is pixel (485, 925). For the margins row, the width is 1080 - 100 = 980, centred,
  // so it runs from 50 to 1030, or pixels 25 to 515.
  const Case cases[] = {
      {"bottom-left point anchor", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400}, {50, 100}, {200, 300}},
      {"centre anchor, centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {220, 455},
       {320, 505}},
      {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {485, 925}, {535, 950}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {25, 25}, {515, 935}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 860}, {540, 960}},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* rt =
        static_cast<RectTransform*>(w().CreateObject(c.what, canvas->transform(), TransformKind::Rect)->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    Vector3 corners[4];
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. No frame has run since the
    // fields were set, so the corners must be worked out from the current values on request.
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3);
    EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3);
    EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3);
    EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3);
  }
}

TEST_F(UITest, AResizedScreenKeepsWidgetsOnTheirAnchorsAndTheirClicks) {
  GameObject* canvas = MakeCanvas();
  Button* corner = MakeButton("Corner", canvas, {0, 0}, {100, 100});
  auto* rt = corner->GetComponent<Image>()->rectTransform();
  // MakeButton left the anchored position at (0, 0), so with the pivot on the same corner the
  // button lies just inside the screen's top right.
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};  // the top-right corner
  int clicks = 0;
  corner->onClick.AddListener([&] { ++clicks; });
  h.Frame();
  // The factor becomes 720 / 1080, so the 100-unit button is about 66.7 pixels wide and starts
  // near x = 653. The cast to a reference throws if the backend is of another type.
  dynamic_cast<HeadlessBackend&>(w().backend()).SetScreenSize(720, 960);  // wider: height rules less
  // This point lies beyond the old 540-pixel width, so a click here shows that hit testing uses
  // the new size as well as the drawing.
  h.Tap({715, 955});
  EXPECT_EQ(clicks, 1);
  Vector3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[2].x, 720, 1e-3);
  EXPECT_NEAR(c[2].y, 960, 1e-3);
  EXPECT_NEAR(c[2].x - c[0].x, 100 * 720 / 1080.0f, 1e-3);  // scaled by the width (match 0)
}

TEST(CanvasScalerTest, MatchesWidthHeightOrABlend) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
    // The default lets the rows that test the blend leave the mode out.
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
  };
  constexpr auto kExpand = ScreenMatchMode::Expand;
  // The blend is taken on a logarithmic scale. At 540 x 1920 the width ratio is 0.5 and the height
  // ratio 1, so halfway is the square root of 0.5, about 0.7071, and not the average 0.75. Expand
  // takes the smaller ratio: for 1170 x 2532 that is 1.083 from the width against 1.319 from the
  // height.
  const Case cases[] = {
      {{1080, 1920}, 0, 1},
      {{540, 960}, 0.5f, 0.5f},
      {{540, 1920}, 0, 0.5f},
      {{540, 1920}, 1, 1},
      {{540, 1920}, 0.5f, 0.70710678f},
      // Expand keeps the whole reference on screen, whatever the blend says: the width of a tall
      // phone (1170x2532), the height of a wide window, either at the reference's own shape.
      {{1170, 2532}, 0.5f, 1170 / 1080.0f, kExpand},
      {{1920, 1080}, 0.5f, 1080 / 1920.0f, kExpand},
      {{540, 960}, 0.5f, 0.5f, kExpand},
  };
  // Stands on no object and sets no reference resolution, so the expected factors rest on the
  // default of 1080 x 1920.
  CanvasScaler s;
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    s.screenMatchMode = c.mode;
    EXPECT_NEAR(s.ScaleFactorFor(c.screen), c.scale, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match << " mode " << static_cast<int>(c.mode);
  }
}

TEST_F(UITest, NestedRectanglesFollowTheirParentAndDirectMovesKeepTheirPlace) {
  GameObject* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas, {100, 100}, {400, 400});
  auto* child =
      static_cast<RectTransform*>(w().CreateObject("Child", panel->transform(), TransformKind::Rect)->transform());
  // The panel's corner is at canvas (500, 500). The child keeps the default centre pivot, so its
  // 20-unit square reaches 10 units to each side of that point, which is where the 490 below comes
  // from.
  child->anchorMin = child->anchorMax = {1, 1};  // the parent's top-right corner
  child->sizeDelta = {20, 20};
  Vector3 c[4];
  child->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, (500 - 10) * kScale, 1e-3);
  EXPECT_NEAR(c[0].y, (500 - 10) * kScale, 1e-3);

  // The parent grows: the child stays on its corner.
  panel->sizeDelta = {600, 400};
  h.Frame();
  // The panel now ends at 100 + 600 = 700 canvas units, which is pixel 350.
  EXPECT_NEAR(child->position().x, 700 * kScale, 1e-3);

  // Moved in screen pixels (as a tween or a copy placed at a screen point does): the anchored
  // position follows, and later parent changes move it from there.
  child->SetPosition({300, 200, 0});
  h.Frame();
  EXPECT_NEAR(child->position().x, 300, 1e-3);
  // Pixel 300 is canvas unit 600, and the anchor sits at 700, so the anchored position becomes
  // -100.
  EXPECT_NEAR(child->anchoredPosition.x, (300 / kScale) - 700, 1e-3);
  // The anchor moves back from 700 to 500. With the offset of -100 kept, the child lands on canvas
  // unit 400, which is pixel 200.
  panel->sizeDelta = {400, 400};
  h.Frame();
  EXPECT_NEAR(child->position().x, 300 - 200 * kScale, 1e-3);

  // Re-parented keeping its place, then anchored in the new parent (how a shared mask moves
  // behind a panel): the anchored position, written last, wins.
  RectTransform* other = MakeRect("Other", canvas, {600, 1000}, {200, 200});
  // Keeping the world place makes the new parent's anchored position a derived value. The
  // assignment that follows must replace it, and must not be undone when the layout is next worked
  // out.
  child->SetParent(other, KeepWorld::Yes);
  child->anchoredPosition = {0, 0};
  child->GetWorldCorners(c);
  // Other's top-right corner is at (800, 1200), and half of the 20-unit child reaches past it.
  EXPECT_NEAR(c[2].x, (800 + 10) * kScale, 1e-3);
  EXPECT_NEAR(c[2].y, (1200 + 10) * kScale, 1e-3);
}

TEST_F(UITest, FillAmountAndGroupAlphaStayWithinZeroToOne) {
  GameObject* canvas = MakeCanvas();
  auto* img = MakeRect("Fill", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
  // One value above the range, one below and one inside, which must pass unchanged.
  for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.25f, 0.0f}, {0.25f, 0.25f}}) {
    img->fillAmount = in;
    EXPECT_FLOAT_EQ(img->fillAmount, out) << in;
  }
  img->fillAmount = 0.9f;
  // Compound assignment has to go through the same limit as a plain one: 0.9 + 0.5 would be 1.4
  // and is held at 1.
  img->fillAmount += 0.5f;
  EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);

  // Values read from a file take a different path from assignments in code, so an alpha of 4 and a
  // fill of 2 check that loading limits them too.
  Write("Scenes/Fill.json", R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
      {"type": "CanvasGroup", "alpha": 4}, {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 2}]}]})");
  ASSERT_TRUE(h.LoadScene("Fill"));
  auto* loaded = GameObject::Find("Canvas")->GetComponent<Image>();
  EXPECT_EQ(loaded->type, ImageType::Filled);
  EXPECT_EQ(loaded->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(loaded->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas")->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

// ---- pointer routing --------------------------------------------------------------------------

TEST_F(UITest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
  enum class Setup { Plain, NotInteractable, GroupNotInteractable, GroupLetsThrough };
  struct Case {
    const char* what;
    Setup setup;
    Vector2 press, release;
    int clicksA, clicksB;
    // Kept apart from the click counts because a widget can refuse clicks and still block the
    // world behind it: the two not-interactable rows expect true here, while the row that lets the
    // pointer through expects false.
    bool overWidgetWhilePressed;
  };
  // A covers x 100 to 400 and B 600 to 900, both y 100 to 300, in canvas units. The third point is
  // far above both.
  const Vector2 onA = Screen({200, 150}), onB = Screen({700, 150}), nowhere = Screen({500, 1500});
  const Case cases[] = {
      {"press and release on A", Setup::Plain, onA, onA, 1, 0, true},
      {"released on another button", Setup::Plain, onA, onB, 0, 0, true},
      {"released outside every widget", Setup::Plain, onA, nowhere, 0, 0, true},
      {"pressed outside, released on A", Setup::Plain, nowhere, onA, 0, 0, false},
      {"A not interactable", Setup::NotInteractable, onA, onA, 0, 0, true},
      {"group not interactable", Setup::GroupNotInteractable, onA, onA, 0, 0, true},
      {"group lets the pointer through", Setup::GroupLetsThrough, onA, onA, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each row, so pointer state, listeners and group settings cannot carry
    // over. Objects are therefore created through this world and not with the fixture's helpers,
    // which use h.
    Harness local(content_.Options());
    World& world = local.world();
    GameObject* canvas = world.CreateObject("Canvas", nullptr, TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    RectTransform* groupRect =
        static_cast<RectTransform*>(world.CreateObject("Group", canvas->transform(), TransformKind::Rect)->transform());
    // The group fills the canvas, so the buttons' corners inside it are canvas coordinates as
    // well.
    groupRect->Stretch();
    auto* group = groupRect->gameObject()->AddComponent<CanvasGroup>();
    auto makeButton = [&](const char* name, Vector2 corner) {
      auto* rt = static_cast<RectTransform*>(world.CreateObject(name, groupRect, TransformKind::Rect)->transform());
      rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
      rt->anchoredPosition = corner;
      rt->sizeDelta = {300, 200};
      rt->gameObject()->AddComponent<Image>();
      return rt->gameObject()->AddComponent<Button>();
    };
    Button* a = makeButton("A", {100, 100});
    Button* b = makeButton("B", {600, 100});
    int clicksA = 0, clicksB = 0;
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    if (c.setup == Setup::NotInteractable) a->interactable = false;
    if (c.setup == Setup::GroupNotInteractable) group->interactable = false;
    if (c.setup == Setup::GroupLetsThrough) group->blocksRaycasts = false;

    local.Press(c.press);
    // Has to be read between press and release, while the pointer is held; the release may be
    // somewhere else.
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.overWidgetWhilePressed);
    local.Release(c.release);
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
  }
}

TEST_F(UITest, WidgetsTakeThePointerBeforeThe3DWorld) {
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("Pause", canvas, {100, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Stands for the game: it polls the mouse itself, so both the button and the picker could react
  // to the same tap.
  auto* picker = w().CreateObject("Input")->AddComponent<WorldPicker>();
  h.Frame();

  h.Tap(Screen({150, 150}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(picker->picks, 0);

  // No widget lies here, so this press is the world's. It also shows that the zero above was not
  // just a picker that never ran.
  h.Tap(Screen({800, 1200}));
  EXPECT_EQ(picker->picks, 1);

  // A hidden widget (inactive object) no longer catches the pointer.
  button->gameObject()->SetActive(false);
  h.Tap(Screen({150, 150}));
  EXPECT_EQ(picker->picks, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, AButtonThatDestroysItsPanelOnClickLeavesNothingBehind) {
  GameObject* canvas = MakeCanvas();
  // Covers the whole canvas but has no graphic of its own, so the button is the one thing here
  // that can be hit.
  RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1080, 1920});
  Button* close = MakeButton("Close", panel->gameObject(), {100, 100});
  // Destroys the clicked button's own parent from inside its listener. The button therefore has to
  // stay valid until the click has been fully handled.
  close->onClick.AddListener([&] { Destroy(panel->gameObject()); });
  h.Tap(Screen({150, 150}));  // the panel is freed at the end of the click's frame
  // Reads between frames use the last pass's drawing order, which must skip freed widgets.
  EXPECT_EQ(EventSystem::RaycastTop(Screen({150, 150})), nullptr);
  // From here on panel and close point to freed objects and must not be used. The tap lands where
  // the button was, and any leftover record of it would show as a pointer over a widget.
  h.Tap(Screen({150, 150}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UITest, ASwitchedOffEventSystemStopsWidgetInputAndLetsGoOfPresses) {
  // Created explicitly so that there is a component to switch off; the other tests in this fixture
  // do not create one.
  auto* events = w().CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("B", canvas, {100, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.Press(Screen({150, 150}));
  ASSERT_TRUE(button->isPressed());
  events->SetEnabled(false);  // a scene load begins
  // The button comes up while widget input is off, so no click can be delivered. The press must be
  // dropped all the same, or the button would stay pressed when input returns.
  h.Release();
  EXPECT_FALSE(button->isPressed());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  h.Tap(Screen({150, 150}));
  EXPECT_EQ(clicks, 0);
  // Back on, the next tap counts exactly once: the earlier press and the tap made while switched
  // off are not delivered late.
  events->SetEnabled(true);
  h.Tap(Screen({150, 150}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, HigherCanvasesAndLaterSiblingsAreOnTop) {
  GameObject* top = MakeCanvas(5);
  GameObject* bottom = MakeCanvas(0);  // enabled later, but lower
  Button* under = MakeButton("Under", bottom, {100, 100});
  Button* over = MakeButton("Over", top, {100, 100});
  Button* first = MakeButton("First", bottom, {600, 100});
  // The same rectangle as First under the same parent, so sibling order alone decides which of
  // them gets the tap.
  Button* second = MakeButton("Second", bottom, {600, 100});
  int u = 0, o = 0, f = 0, s = 0;
  under->onClick.AddListener([&] { ++u; });
  over->onClick.AddListener([&] { ++o; });
  first->onClick.AddListener([&] { ++f; });
  second->onClick.AddListener([&] { ++s; });
  h.Tap(Screen({150, 150}));
  h.Tap(Screen({650, 150}));
  // Comparing the four counts together shows on failure which button took a tap that was meant for
  // another.
  EXPECT_EQ(std::vector<int>({u, o, f, s}), std::vector<int>({0, 1, 0, 1}));

  // A panel at scale 0 (a closed panel) catches nothing.
  over->transform()->localScale = Vector3::zero();
  h.Tap(Screen({150, 150}));
  EXPECT_EQ(u, 1);
}

TEST_F(UITest, APressedButtonLooksDarkerUntilReleased) {
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("B", canvas, {100, 100});
  auto* image = button->GetComponent<Image>();
  h.Press(Screen({150, 150}));
  EXPECT_TRUE(button->isPressed());
  // The tint is compared right after the press, with no extra frame, so the pressed look has to be
  // there as soon as the press is handled.
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  h.MoveTo(Screen({900, 900}));  // dragged off: no longer pressed-looking
  EXPECT_FALSE(button->isPressed());
  h.Release();
  h.Frame();
  EXPECT_EQ(image->tint, button->colors.normalColor);
  // Interactable is changed without any pointer event, so the tint must follow in the next frame
  // by itself.
  button->interactable = false;
  h.Frame();
  EXPECT_EQ(image->tint, button->colors.disabledColor);
}

// The drawn corners of `g` in the last drawing order.
const WidgetItem* DrawnItem(World& w, const Graphic* g) {
  // The result points into the draw list, so look the item up again after a Refresh or a frame
  // instead of keeping the pointer.
  for (const WidgetItem& item : w.System<UISystem>().drawList())
    if (item.graphic.get() == g) return &item;
  return nullptr;
}

TEST_F(UITest, AHeldButtonIsDrawnShrunkWithItsLabelAboutItsCentreAndKeepsItsWholeArea) {
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("B", canvas, {100, 100}, {400, 200});
  // In canvas units the label runs from (400, 200) to (500, 300), to the right of the button's
  // centre at (300, 200). Being off centre is what makes the direction of its movement measurable.
  auto* label = MakeRect("Label", button->gameObject(), {300, 100}, {100, 100})->gameObject()->AddComponent<Text>();
  auto* image = button->GetComponent<Image>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.Frame();
  const Vector2 centre = Screen({300, 200});
  // Where an item is drawn: its corners through its press.
  auto drawn = [&](const Graphic* g, int corner) {
    const WidgetItem* item = DrawnItem(w(), g);
    // The item's corners keep the full area and Pressed maps a point to where it is drawn while
    // held. An item that is not drawn gives a zero vector, so a later comparison fails instead of
    // reading through null.
    return item ? item->Pressed(item->corners[corner]) : Vector2{};
  };
  auto sizeOf = [&](const Graphic* g) { return drawn(g, 2) - drawn(g, 0); };
  const Vector2 imageSize = sizeOf(image), labelSize = sizeOf(label);
  const Vector2 labelCorner = drawn(label, 0);

  // Two units inside the corner. Shrinking moves the left edge from 100 to 300 - 200 *
  // kPressedScale, so for a scale below 0.99 this point lies outside the drawn button.
  h.Press(Screen({102, 102}));  // by its very corner
  // Rebuilds the draw list so that the held state can be read without running another frame.
  w().System<UISystem>().Refresh();
  ASSERT_TRUE(DrawnItem(w(), image)->held);
  EXPECT_NEAR(sizeOf(image).x, imageSize.x * UISystem::kPressedScale, 0.01f);
  EXPECT_NEAR(sizeOf(label).y, labelSize.y * UISystem::kPressedScale, 0.01f);
  Vector2 heldCentre = (drawn(image, 0) + drawn(image, 2)) * 0.5f;
  EXPECT_NEAR(heldCentre.x, centre.x, 0.01f);
  EXPECT_NEAR(heldCentre.y, centre.y, 0.01f);
  // The label moves towards the button's centre, not its own.
  Vector2 expected = centre + (labelCorner - centre) * UISystem::kPressedScale;
  EXPECT_NEAR(drawn(label, 0).x, expected.x, 0.01f);

  h.Release();  // still over its corner, outside the shrunk drawing: a click all the same
  EXPECT_EQ(clicks, 1);
  w().System<UISystem>().Refresh();
  EXPECT_FALSE(DrawnItem(w(), image)->held);
  EXPECT_NEAR(sizeOf(image).x, imageSize.x, 0.01f);
}

TEST_F(UITest, EveryClickOfAnInteractableButtonOrTogglePlaysTheClickSoundOnce) {
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("B", canvas, {100, 100});
  Button* off = MakeButton("Off", canvas, {100, 400});
  off->interactable = false;
  auto* toggleGo = MakeRect("Toggle", canvas, {100, 700}, {100, 100})->gameObject();
  toggleGo->AddComponent<Image>();
  toggleGo->AddComponent<Toggle>();
  // The sound is tied to this component's lifetime; the component's own methods play no part here.
  auto* owner = w().CreateObject("Sounds")->AddComponent<ClickCounter>();
  int sounds = 0, clicks = 0, heard = 0;
  // The callback copies the click count at the moment of the sound. With the first tap it must
  // still see 0, which proves that the sound comes before the listener adds its click.
  w().System<UISystem>().SetClickSound(owner, [&] {
    ++sounds;
    heard = clicks;  // before the button's own listeners
  });
  button->onClick.AddListener([&] { ++clicks; });

  h.Tap(Screen({150, 150}));
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(heard, 0);
  h.Tap(Screen({150, 450}));  // not interactable
  EXPECT_EQ(sounds, 1);
  // The toggle has no listener of its own, yet it must still sound: the sound belongs to the click
  // and not to what the click does.
  h.Tap(Screen({150, 750}));
  EXPECT_EQ(sounds, 2);
  h.Press(Screen({150, 150}));  // pressed, then let go elsewhere: no click, no sound
  h.MoveTo(Screen({900, 1500}));
  h.Release();
  EXPECT_EQ(sounds, 2);
  h.Tap(Screen({900, 1500}));  // nothing there
  EXPECT_EQ(sounds, 2);
  // The callback uses locals of the test and could still run, so silence afterwards shows that it
  // was dropped together with its owner.
  w().Destroy(owner->gameObject());
  h.Frame();
  h.Tap(Screen({150, 150}));  // its owner gone, the sound goes with it
  EXPECT_EQ(sounds, 2);
}

TEST_F(UITest, TouchesClickOnceAndDragsReachCustomWidgets) {
  GameObject* canvas = MakeCanvas();
  Button* button = MakeButton("B", canvas, {100, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Touches are queued here and take effect in the frame that follows, which is why each check
  // comes after a Frame call.
  h.TouchDown(0, Screen({150, 150}));
  h.Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  // The answer is kept for each finger: a touch with id 0 says nothing about id 1.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
  h.TouchUp(0, Screen({150, 150}));
  h.Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());  // still this frame: the world must not act
  EXPECT_EQ(clicks, 1);
  h.Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(clicks, 1);
  h.TouchDown(1, Screen({150, 150}));  // down and up within one frame
  h.TouchUp(1, Screen({150, 150}));
  h.Frame();
  // Both events arrive in one frame, so they must be handled in order; looking at the finger's
  // state at the end of the frame alone would miss the tap.
  EXPECT_EQ(clicks, 2);

  auto* probe = MakeRect("Dial", canvas, {500, 500}, {400, 400})->gameObject();
  probe->AddComponent<Image>();
  auto* drag = probe->AddComponent<DragProbe>();
  // Four pixels in two steps stay below the distance at which a press turns into a drag, so
  // nothing is reported.
  h.Drag(Screen({600, 600}), Screen({600, 600}) + Vector2{4, 0}, 2);  // under the drag threshold
  EXPECT_EQ(drag->begins, 0);
  // From canvas x 600 to 800 is 100 pixels, in four steps of 25, which is far enough to start a
  // drag.
  h.Drag(Screen({600, 600}), Screen({800, 600}), 4);
  EXPECT_EQ(drag->begins, 1);
  // A lower bound, which leaves room for the step that starts the drag not to be reported as a
  // movement.
  EXPECT_GE(drag->drags, 3);
  EXPECT_EQ(drag->ends, 1);
}

TEST_F(UITest, SlidersFollowThePointerAndTogglesFlip) {
  GameObject* canvas = MakeCanvas();
  RectTransform* sliderRect = MakeRect("Slider", canvas, {100, 100}, {800, 100});
  sliderRect->gameObject()->AddComponent<Image>();
  auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
  RectTransform* fillArea = MakeRect("FillArea", sliderRect->gameObject(), {0, 0}, {0, 0});
  fillArea->Stretch();
  RectTransform* fill = MakeRect("Fill", fillArea->gameObject(), {0, 0}, {0, 0});
  // The slider shows its value by moving this rectangle's right anchor, so the fill's width is a
  // share of the area around it, at whatever size that area has.
  slider->fillRect = fill;
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // The slider spans 100 to 900, so (300 - 100) / 800 = 0.25 of the range 0 to 10 gives 2.5. The
  // value follows on the press itself, without waiting for a release.
  h.Press(Screen({100 + 200, 150}));  // a quarter along
  EXPECT_NEAR(slider->value, 2.5f, 1e-3);
  h.MoveTo(Screen({100 + 600, 150}));
  h.Release();
  EXPECT_NEAR(slider->value, 7.5f, 1e-3);
  EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-3);
  // One change for the press and one for the move; the release leaves the value alone and must not
  // report a third.
  EXPECT_EQ(changes.size(), 2u);
  // Set from code, a value beyond the maximum is held at 10 and not stored as given.
  slider->SetValue(42);
  EXPECT_FLOAT_EQ(slider->value, 10);

  auto* toggleGo = MakeRect("Toggle", canvas, {100, 600}, {100, 100})->gameObject();
  toggleGo->AddComponent<Image>();
  auto* toggle = toggleGo->AddComponent<Toggle>();
  std::vector<bool> states;
  toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
  h.Tap(Screen({150, 650}));
  h.Tap(Screen({150, 650}));
  // A new toggle starts switched on, so the first tap reports false and the second brings it back
  // to true.
  EXPECT_EQ(states, std::vector<bool>({false, true}));
}

TEST_F(UITest, GroupAlphaMultipliesDownTheTree) {
  GameObject* canvas = MakeCanvas();
  RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {500, 500});
  // This outer group has no graphic, so it adds nothing to the draw list but still dims what lies
  // inside it.
  outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = MakeRect("Inner", outer->gameObject(), {0, 0}, {100, 100});
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* image = inner->gameObject()->AddComponent<Image>();
  w().System<engine::UISystem>().Refresh();
  ASSERT_EQ(w().System<engine::UISystem>().drawList().size(), 1u);
  EXPECT_EQ(w().System<engine::UISystem>().drawList()[0].graphic, image);
  // 0.5 from the outer group times 0.5 from the inner one; using just the nearest group would give
  // 0.5.
  EXPECT_FLOAT_EQ(w().System<engine::UISystem>().drawList()[0].alpha, 0.25f);
}

// ---- listeners from data files ----------------------------------------------------------------

TEST_F(UITest, PersistentClickListenersComeFromTheSceneFile) {
  // Logic is a separate root object, so the listeners reach it by its path in the scene. The
  // button lists two calls, one without and one with an argument, to cover both forms.
  Write("Scenes/Menu.json", R"({"objects": [
    {"name": "Logic", "components": [{"type": "UiClickCounter"}]},
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
     "children": [
       {"name": "Play", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "anchoredPosition": [100, 100], "sizeDelta": [300, 200]},
        "components": [{"type": "Image", "color": "#3080FF"},
                       {"type": "Button", "onClick": [{"target": "Logic", "method": "Count"},
                                                       {"target": "Logic", "method": "CountWith", "arg": "play"}]}]}]}]})");
  ASSERT_TRUE(h.LoadScene("Menu"));
  auto* counter = GameObject::Find("Logic")->GetComponent<ClickCounter>();
  auto* button = GameObject::Find("Canvas/Play")->GetComponent<Button>();
  button->onClick.RemoveAllListeners();  // runtime listeners only; the file's stay
  EXPECT_EQ(button->onClick.GetPersistentEventCount(), 2);
  h.Tap(Screen({150, 150}));
  // Two calls from a single tap, one for each listener in the file.
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(counter->lastArg, "play");
}

TEST_F(UITest, ABadClickListenerIsNamedAndTheLoadReportsIt) {
  struct Case {
    const char* what;
    const char* onClick;
    // A fragment that must appear in an error, so the message has to name the actual mistake and
    // not just say that loading failed.
    const char* logged;
  };
  const Case cases[] = {
      {"missing object", R"([{"target": "Nobody", "method": "Count"}])", "no object at path \"Nobody\""},
      {"missing method", R"([{"target": "Logic", "method": "Explode"}])", "has a method \"Explode\""},
      {"argument to a plain method", R"([{"target": "Logic", "method": "Count", "arg": "x"}])", "takes no argument"},
      {"not a list", R"({"target": "Logic"})", "expected a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The onClick value is pasted in as raw JSON, which lets the last row supply an object where a
    // list belongs. Each row overwrites the same file before it is loaded again.
    Write("Scenes/Bad.json", std::string(R"({"objects": [{"name": "Logic", "components": [{"type": "UiClickCounter"}]},
      {"name": "B", "rect": {}, "components": [{"type": "Button", "onClick": )") +
                                 c.onClick + "}]}]}");
    // A new capture for each row, so an error logged for an earlier row cannot satisfy this one.
    LogCapture log;
    h.world().LoadScene("Bad");
    // The load was only requested above; it is carried out during this frame, and that is when the
    // errors appear.
    h.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Bad.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
  }
}

TEST_F(UITest, TemplateCopiesCallTheirOwnCopies) {
  // The counter sits on Row, while the button sits on its child Buy, stretched over the whole row.
  // The target "." therefore has to mean the root of the template or copy, not the button's own
  // object.
  Write("Templates/Row.json", R"({"name": "Row", "rect": {"sizeDelta": [400, 100]},
    "components": [{"type": "UiClickCounter"}],
    "children": [{"name": "Buy", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": ".", "method": "Count"}]}]}]})");
  GameObject* tpl = w().resources().LoadTemplate("Templates/Row");
  ASSERT_NE(tpl, nullptr);
  GameObject* canvas = MakeCanvas();
  GameObject* a = Instantiate(*tpl, canvas->transform());
  // The position is in screen pixels: (270, 700) is canvas point (540, 1400). The row is 100 units
  // high, so this copy covers y 1350 to 1450 and stays clear of the other one at 910 to 1010.
  GameObject* b = Instantiate(*tpl, Vector3{270, 700, 0}, Quaternion::identity(), canvas->transform());
  h.Frame();
  h.Tap({270, 700});          // b was placed at this screen point
  h.Tap(Screen({540, 960}));  // a sits at the canvas centre
  h.Tap(Screen({540, 960}));
  // The copies get different numbers of taps, so a listener wired to the wrong copy shows up in
  // the counts. The template must stay at 0, since a call that still led back to it would count
  // there.
  EXPECT_EQ(b->GetComponent<ClickCounter>()->clicks, 1);
  EXPECT_EQ(a->GetComponent<ClickCounter>()->clicks, 2);
  EXPECT_EQ(tpl->GetComponent<ClickCounter>()->clicks, 0);
}

// ---- layout groups ----------------------------------------------------------------------------

TEST_F(UITest, LayoutGroupsPlaceTheirActiveChildren) {
  struct Case {
    const char* what;
    bool vertical;
    TextAnchor alignment;
    bool expand;
    std::vector<Vector2> topLefts;  // expected, relative to the group's top-left corner, y down
  };
  // Group 1000 x 400, padding 10 left / 20 top, spacing 5; children 100 x 50, 200 x 60, (hidden), 100 x 50.
  const Case cases[] = {
      {"row, upper left", false, TextAnchor::UpperLeft, false, {{10, 20}, {115, 20}, {320, 20}}},
      {"row, middle centre", false, TextAnchor::MiddleCenter, false, {{295, 175}, {400, 170}, {605, 175}}},
      {"row, upper right", false, TextAnchor::UpperRight, false, {{580, 20}, {685, 20}, {890, 20}}},
      {"row, equal slots", false, TextAnchor::UpperLeft, true, {{10, 20}, {305, 20}, {700, 20}}},
      {"column, upper left", true, TextAnchor::UpperLeft, false, {{10, 20}, {10, 75}, {10, 140}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* canvas = MakeCanvas();
    RectTransform* group = MakeRect("Group", canvas, {0, 0}, {1000, 400});
    // The cast gives both branches a common pointer type, which the conditional expression needs.
    LayoutGroup* lg = c.vertical ? static_cast<LayoutGroup*>(group->gameObject()->AddComponent<VerticalLayoutGroup>())
                                 : group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    lg->padding = {10, 10, 20, 20};
    lg->spacing = 5;
    lg->childAlignment = c.alignment;
    lg->childForceExpandWidth = c.expand;
    std::vector<RectTransform*> kids = {MakeRect("a", group->gameObject(), {0, 0}, {100, 50}),
                                        MakeRect("b", group->gameObject(), {0, 0}, {200, 60}),
                                        MakeRect("hidden", group->gameObject(), {0, 0}, {300, 300}),
                                        MakeRect("c", group->gameObject(), {0, 0}, {100, 50})};
    // At 300 x 300 this child would visibly shift the others if it still took up a place or a gap.
    kids[2]->gameObject()->SetActive(false);
    // Taken out of the list as well, so that the remaining indexes line up with the expected
    // positions.
    kids.erase(kids.begin() + 2);
    h.Frame();
    for (size_t i = 0; i < kids.size(); ++i) {
      Vector3 corners[4];
      kids[i]->GetWorldCorners(corners);
      // The group stands on the canvas's bottom edge and is 400 high, so subtracting the height
      // from 400 turns y up into y down from the group's top.
      Vector2 topLeft{corners[1].x / kScale, 400 - corners[1].y / kScale};
      EXPECT_NEAR(topLeft.x, c.topLefts[i].x, 1e-2) << i;
      EXPECT_NEAR(topLeft.y, c.topLefts[i].y, 1e-2) << i;
    }
    // Removed before the next row builds its own canvas; the frame that follows lets the
    // destruction finish.
    w().Destroy(canvas);
    h.Frame();
  }
}

}  // namespace

namespace {
TEST(WidgetGalleryTest, TheShippedGallerySceneLoadsCleanly) {
  // Created before the harness, so errors logged while the engine starts up are caught too.
  LogCapture log;
  Harness h;
  ASSERT_TRUE(h.LoadScene("Widgets"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << (log.lines().empty() ? "" : log.lines().front().text);
  // A lower bound and not an exact count, so a widget added to the gallery does not break the
  // test.
  EXPECT_GT(h.world().System<engine::UISystem>().drawList().size(), 20u);
  auto* slider = GameObject::Find("Canvas/Progress")->GetComponent<Slider>();
  // No pointer has touched the slider, so the fill must already have been placed from the values
  // in the scene file.
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.6f, 1e-5);
}
}  // namespace

namespace {
// The notice is drawn last, over a game canvas of a high order, across a scene load and a paused
// game; presses go through it; it is gone after its time.
TEST(NoticeTest, ShowsOverEverythingTakesNoPressesAndEndsInRealTime) {
  Harness h;
  GameObject* game = GameObject::Create("Game", nullptr, TransformKind::Rect);
  game->AddComponent<Canvas>()->sortingOrder = 30000;
  GameObject* full = GameObject::Create("Full", game->transform(), TransformKind::Rect);
  // With anchors at opposite corners and no extra size, the image covers the whole screen,
  // including the spot where the notice is drawn.
  full->GetComponent<RectTransform>()->anchorMin = {0, 0};
  full->GetComponent<RectTransform>()->anchorMax = {1, 1};
  full->GetComponent<RectTransform>()->sizeDelta = {0, 0};
  Image* beneath = full->AddComponent<Image>();
  ShowNotice("the screen \"Level\" could not be loaded", 3);
  // Accepts any scene name and builds nothing, so the loads below need no scene file.
  h.world().SetSceneBuilder([](World&, const std::string&, Scene&) { return true; });
  h.world().LoadScene("Other");
  // Stops game time for the rest of the test, so the notice can end only by a clock that ignores
  // the time scale.
  h.world().time().timeScale = 0;
  auto shown = [&]() -> const WidgetItem* {
    h.world().System<UISystem>().Refresh();
    const auto& list = h.world().System<UISystem>().drawList();
    for (const WidgetItem& item : list)
      if (auto* t = dynamic_cast<Text*>(item.graphic.get()); t && t->text.find("\"Level\"") != std::string::npos)
        return &item == &list.back() ? &item : nullptr;
    return nullptr;
  };
  h.Frame();
  ASSERT_TRUE(shown()) << "drawn, last";
  // A second load, requested while the notice is showing, must not take it away along with the
  // scene's own objects.
  h.world().LoadScene("Other");
  h.Frame();
  ASSERT_TRUE(shown()) << "kept across the scene load";
  // The game's canvas went with the old scene: a new one beneath the notice takes the press.
  game = GameObject::Create("Game2", nullptr, TransformKind::Rect);
  game->AddComponent<Canvas>();
  full = GameObject::Create("Full", game->transform(), TransformKind::Rect);
  full->GetComponent<RectTransform>()->anchorMin = {0, 0};
  full->GetComponent<RectTransform>()->anchorMax = {1, 1};
  full->GetComponent<RectTransform>()->sizeDelta = {0, 0};
  // Pointed at the new image, because the old one belonged to the canvas that went with its scene.
  beneath = full->AddComponent<Image>();
  const WidgetItem* item = shown();
  ASSERT_TRUE(item);
  Vector2 centre = (item->corners[0] + item->corners[2]) * 0.5f;
  // Cast at the notice's own centre, where it is drawn on top; the hit must still be the image
  // beneath it.
  EXPECT_EQ(h.world().System<UISystem>().Raycast(centre), beneath);
  // Longer than the 3 seconds asked for, so the notice has run out even if it started a frame or
  // two late.
  h.RunFor(3.5);
  EXPECT_FALSE(shown()) << "gone after 3 real seconds, though the game is paused";
}
}  // namespace
