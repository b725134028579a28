// The debug panel's registry without a window: actions by name, the opening gesture, the object
// view's readings, and the immediate-mode labels a frame would draw.
#include "engine/platform/debug_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/immediate_gui.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Holds one field of each kind the object view has to render: a plain number, a list and a handle
// to another object. Describe gives them the names under which ShowObject lists them.
struct Inspected : Component {
  float speed = 1.5f;
  std::vector<int> counts{1, 2};
  Handle<GameObject> target;
  static void Describe(Fields<Inspected>& f) {
    f.Field("speed", &Inspected::speed).Field("counts", &Inspected::counts).Field("target", &Inspected::target);
  }
};
// Never passed to Register and without a Describe, so the object view has to manage with no
// registered name and no field list.
struct Unregistered : Component {};

struct Labeller : Component {
  std::string text;
  void Awake() override {
    // The component is passed along with its drawer, which ties the label to that component's
    // enabled state and lifetime. The lambda reads text at each draw, so a test can set it after
    // AddComponent, when Awake has already run.
    World::Current().System<ImmediateGui>().Add(*this, [this](ImmediateGui& gui) { gui.Label(text); });
  }
};

}  // namespace

TEST(DebugPanel, ActionsRunByNameOnlyInTheFormTheyWereRegistered) {
  Harness h;
  auto& panel = h.world().System<DebugPanel>();
  std::vector<std::string> ran;
  panel.AddOptions("Cheats")
      .Action("Gold", [&] { ran.push_back("Gold"); })
      .Action(
          "ToLevel", [&](int id) { ran.push_back("ToLevel " + std::to_string(id)); }, 1);
  // Everything from here on is captured, so the unknown action tried below can be found in the log
  // by container and name.
  LogCapture log;
  EXPECT_TRUE(panel.Invoke("Cheats", "Gold"));
  EXPECT_TRUE(panel.Invoke("Cheats", "ToLevel", 93));
  EXPECT_FALSE(panel.Invoke("Cheats", "ToLevel"));  // needs its number
  EXPECT_FALSE(panel.Invoke("Cheats", "Gold", 5));  // takes none
  EXPECT_FALSE(panel.Invoke("Cheats", "Nothing"));
  EXPECT_FALSE(panel.Invoke("Other", "Gold"));
  EXPECT_EQ(ran, (std::vector<std::string>{"Gold", "ToLevel 93"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cheats.Nothing"));
  // The same by a line of text, as a script sends them.
  ran.clear();
  EXPECT_TRUE(panel.RunCommand("Cheats Gold"));
  // Leading blanks, a tab between words and a trailing carriage return are all skipped, so a line
  // from a script with CRLF endings still works.
  EXPECT_TRUE(panel.RunCommand("  Cheats\tToLevel 50 \r"));
  // A line needs a container, an action and exactly the arguments that action takes. The number
  // must be whole: "5x" is refused and not read as 5, and a second number is not ignored.
  for (const char* bad : {"", "Cheats", "Cheats ToLevel", "Cheats Gold 5", "Cheats ToLevel 5x", "Cheats ToLevel 5 6"})
    EXPECT_FALSE(panel.RunCommand(bad)) << bad;
  EXPECT_EQ(ran, (std::vector<std::string>{"Gold", "ToLevel 50"}));
  // Registering a container again replaces it rather than adding a second of the same name.
  panel.AddOptions("Cheats").Action("Lives", [&] { ran.push_back("Lives"); });
  // The count must stay at one and Gold must be gone: the second AddOptions starts the container
  // afresh and keeps none of its earlier actions.
  ASSERT_EQ(panel.options().size(), 1u);
  EXPECT_FALSE(panel.Invoke("Cheats", "Gold"));
  EXPECT_TRUE(panel.Invoke("Cheats", "Lives"));
}

TEST(DebugPanel, TheGestureOpensOnlyWhileTheTriggerIsEnabledAndAlwaysCloses) {
  Harness h;
  auto& panel = h.world().System<DebugPanel>();
  h.PressKey(KeyCode::F1);
  EXPECT_FALSE(panel.isOpen()) << "the trigger starts disabled";
  panel.SetTriggerEnabled(true);
  h.PressKey(KeyCode::F1);
  EXPECT_TRUE(panel.isOpen());
  h.PressKey(KeyCode::F1);
  EXPECT_FALSE(panel.isOpen());
  panel.SetTriggerEnabled(false);
  // Open works with the trigger disabled, since the trigger governs only the opening gesture.
  panel.Open();
  h.PressKey(KeyCode::F1);
  EXPECT_FALSE(panel.isOpen()) << "F1 closes a panel opened in code, trigger or not";
}

TEST(DebugPanel, OnlyAQuickThreeFingerTapTogglesThePanel) {
  struct Case {
    const char* what;
    int fingers;
    float slide;     // pixels the first finger moves while down
    int heldFrames;  // frames of 0.05 s between the last landing and the lifting
    bool toggles;
  };
  // Each refused case breaks one condition of the tap: little movement, a short hold or exactly
  // three fingers. Moving 10 pixels still counts as a tap, 120 does not.
  const Case cases[] = {
      {"a three-finger tap", 3, 0, 2, true},      {"three fingers wobbling a little", 3, 10, 2, true},
      {"a three-finger slide", 3, 120, 2, false}, {"three fingers held a second", 3, 0, 20, false},
      {"a two-finger tap", 2, 0, 2, false},       {"a four-finger tap", 4, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    // The held times in the table rest on this step: 2 frames are 0.1 s and 20 frames are 1 s.
    h.step = 0.05;
    auto& panel = h.world().System<DebugPanel>();
    panel.SetTriggerEnabled(true);
    h.Frame();
    auto at = [](int finger) { return Vector2{100.0f + 80 * finger, 400}; };
    for (int f = 0; f < c.fingers; ++f) h.TouchDown(f, at(f));
    h.Frame();
    if (c.slide > 0) {
      h.TouchMove(0, at(0) + Vector2{c.slide, 0});
      h.Frame();
    }
    h.RunFrames(c.heldFrames);
    // Each finger lifts at the place where it landed, even after a slide. The 120-pixel case
    // therefore has to be refused for the movement on the way, as start and end are the same.
    for (int f = 0; f < c.fingers; ++f) h.TouchUp(f, at(f));
    h.RunFrames(2);
    EXPECT_EQ(panel.isOpen(), c.toggles);
    // Whatever it was, the next clean tap toggles.
    for (int f = 0; f < 3; ++f) h.TouchDown(f, at(f));
    h.Frame();
    for (int f = 0; f < 3; ++f) h.TouchUp(f, at(f));
    h.RunFrames(2);
    // The clean tap flips whatever the first gesture left: a panel it opened closes again, and one
    // it left closed opens. A refused gesture must therefore leave no half-counted touches behind.
    EXPECT_EQ(panel.isOpen(), !c.toggles);
  }
}

TEST(DebugPanel, TheObjectViewShowsRegisteredFieldsPlacementAndTypesWithoutDescription) {
  Register<Inspected>("Inspected");
  Harness h;
  GameObject* go = GameObject::Create("Shelf");
  go->tag = "DanTui";
  go->transform()->localPosition = Vector3(1, 2, 3);
  GameObject* child = GameObject::Create("Slot", go->transform());
  child->SetActive(false);
  auto* inspected = go->AddComponent<Inspected>();
  inspected->target = child;
  go->AddComponent<Unregistered>()->SetEnabled(false);

  Json shown = ShowObject(*go);
  EXPECT_EQ(shown["name"], "Shelf");
  EXPECT_EQ(shown["tag"], "DanTui");
  EXPECT_EQ(shown["active"], true);
  EXPECT_EQ(shown["children"], 1);
  // Transform comes first, then the two added components in the order they were added; the indexes
  // below depend on it.
  ASSERT_EQ(shown["components"].size(), 3u);
  const Json& transform = shown["components"][0];
  EXPECT_EQ(transform["type"], "Transform");
  EXPECT_EQ(transform["fields"]["localPosition"], Json::array({1, 2, 3}));
  const Json& fields = shown["components"][1]["fields"];
  EXPECT_EQ(shown["components"][1]["type"], "Inspected");
  EXPECT_FLOAT_EQ(fields["speed"].get<float>(), 1.5f);
  EXPECT_EQ(fields["counts"], Json::array({1, 2}));
  // A handle is shown as the path of its object from the root, here the inactive child under
  // Shelf.
  EXPECT_EQ(fields["target"], "Shelf/Slot");
  const Json& unregistered = shown["components"][2];
  // Only a part of the name is checked, because an unregistered type has no registered name to
  // compare with exactly.
  EXPECT_NE(unregistered["type"].get<std::string>().find("Unregistered"), std::string::npos);
  EXPECT_EQ(unregistered["enabled"], false);
  EXPECT_TRUE(unregistered["fields"].empty());
  EXPECT_EQ(ShowObject(*child)["active"], false);
}

TEST(ImmediateGui, LabelsComeFromActiveEnabledDrawersInOrderUntilTheirComponentGoes) {
  Harness h;
  auto* first = GameObject::Create("A")->AddComponent<Labeller>();
  first->text = "<size=50>FPS:60</size>";
  auto* second = GameObject::Create("B")->AddComponent<Labeller>();
  second->text = "hello";
  auto& gui = h.world().System<ImmediateGui>();
  // The size tag is taken off the text and its number becomes the label's size; text without a tag
  // gets the default. Labels come in the order the components were added.
  EXPECT_EQ(gui.Draw(), (std::vector<GuiLabel>{{"FPS:60", 50}, {"hello", ImmediateGui::DEFAULT_SIZE}}));
  first->SetEnabled(false);
  EXPECT_EQ(gui.Draw(), (std::vector<GuiLabel>{{"hello", ImmediateGui::DEFAULT_SIZE}}));
  first->SetEnabled(true);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(gui.Draw(), (std::vector<GuiLabel>{{"FPS:60", 50}}));
  Destroy(first->gameObject());
  // The frame completes the destruction. B is still inactive, so once A has gone no label is left.
  h.Frame();
  EXPECT_TRUE(gui.Draw().empty());
}

TEST(ImmediateGui, OnlyAWholeWellFormedSizeTagSetsTheSize) {
  // Text that does not match the whole form is kept as it stands, tags included, at the default
  // size. That covers a size that is no number, a size of 0, a missing closing tag and a missing
  // ">".
  const std::pair<std::string, GuiLabel> cases[] = {
      {"<size=50>FPS:60</size>", {"FPS:60", 50}},
      {"<size=12.5>x</size>", {"x", 12.5f}},
      {"<size=50></size>", {"", 50}},
      {"plain", {"plain", ImmediateGui::DEFAULT_SIZE}},
      {"<size=big>x</size>", {"<size=big>x</size>", ImmediateGui::DEFAULT_SIZE}},
      {"<size=50>unclosed", {"<size=50>unclosed", ImmediateGui::DEFAULT_SIZE}},
      {"<size=0>x</size>", {"<size=0>x</size>", ImmediateGui::DEFAULT_SIZE}},
      {"<size=50</size>", {"<size=50</size>", ImmediateGui::DEFAULT_SIZE}},
  };
  for (const auto& [text, label] : cases) EXPECT_EQ(ParseGuiLabel(text), label) << text;
}

TEST(Time, TheSmoothedFrameTimeFollowsAChangeOfPaceWithinAFewDozenFrames) {
  Harness h;
  h.RunFrames(5, 0.02);
  EXPECT_NEAR(h.world().time().smoothUnscaledDeltaTime, 0.02f, 1e-6);
  h.Frame(0.05);
  // The pace jumps by 0.03 s, and one frame may move the smoothed value by less than a third of
  // that.
  EXPECT_GT(h.world().time().smoothUnscaledDeltaTime, 0.02f);
  EXPECT_LT(h.world().time().smoothUnscaledDeltaTime, 0.03f) << "one slow frame barely moves it";
  h.RunFrames(30, 0.05);
  // The gap was between 0.02 and 0.03 s after the first slow frame; 30 more must shrink it to
  // 0.0005 s, at least fortyfold.
  EXPECT_NEAR(h.world().time().smoothUnscaledDeltaTime, 0.05f, 0.0005f);
}
