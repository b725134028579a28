// The panel manager: stage order, the mask's place, closing where a panel stands, and the
// companion buttons.
#include "framework/ui_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/harness.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "framework/framework_types.h"
#include "framework/on_off_btn.h"
#include "framework/yes_or_no_panel.h"

using namespace GameExtension;

namespace {

// Checks the order in which panels and their handlers are told about opening, covering, resuming
// and closing, and where the shared mask stands among the siblings meanwhile. LoggedPanel
// overrides and LoggedHandler closures append to this one log, so a single comparison shows how
// the two kinds of callback interleave. The fixture builds the manager with two closed panels, A
// and B. Tests usually clear the log after setup steps, so that just the calls under test are
// compared. Opening and closing take 0.25 seconds here, and running for 0.3 lets them finish.
std::vector<std::string> eventLog;

class LoggedPanel : public UIPanel {
 public:
  void OnShowStart() override { Note("showStart"); }
  void OnShowEnd() override { Note("showEnd"); }
  void OnCloseStart() override { Note("closeStart"); }
  void OnCloseEnd() override { Note("closeEnd"); }
  void OnOverlay() override { Note("overlay"); }
  void OnResume() override { Note("resume"); }

 private:
  // Entries read like "A:showStart", while a handler made for "a" writes "a.handler:showStart", so
  // the two sources can't be confused.
  void Note(const std::string& what) { eventLog.push_back(name() + ":" + what); }
};

std::shared_ptr<PanelEventHandler> LoggedHandler(const std::string& who) {
  auto h = std::make_shared<PanelEventHandler>();
  // The inner closures copy both captures because they outlive this function. Keeping a bare
  // pointer for the event is fine, as it points at a string literal.
  auto note = [who](const char* what) { return [who, what] { eventLog.push_back(who + ".handler:" + what); }; };
  h->onShow = {note("showStart"), note("showEnd")};
  h->onOverlay = note("overlay");
  h->onResume = note("resume");
  h->onClose = {note("closeStart"), note("closeEnd")};
  return h;
}

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eventLog.clear();
    auto* canvas = engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    manager = canvas->AddComponent<UIManager>();
    // Background comes before the panels, so a panel normally has a sibling below it.
    // MaskIsNeverTheFirstChild removes that condition on purpose.
    engine::GameObject::Create("Background", canvas->transform(), engine::TransformKind::Rect);
    a = MakePanel("A");
    b = MakePanel("B");
  }
  LoggedPanel* MakePanel(const std::string& name) {
    auto* go = engine::GameObject::Create(name, manager->transform(), engine::TransformKind::Rect);
    // Zero scale is the closed state: opening grows a panel to one and closing shrinks it back to
    // zero.
    go->transform()->localScale = engine::Vector3::zero();
    go->AddComponent<engine::Image>();  // catches the pointer over the panel
    return go->AddComponent<LoggedPanel>();
  }
  engine::Image* mask() { return manager->PanelMask(); }
  // Read afresh on each call, since moving the mask among its siblings shifts the indices of
  // others.
  int maskIndex() { return mask()->transform()->GetSiblingIndex(); }
  engine::Harness h;
  UIManager* manager = nullptr;
  LoggedPanel* a = nullptr;
  LoggedPanel* b = nullptr;
};

TEST_F(PanelTest, ManagerBecomesTheInstanceWithAHiddenMask) {
  EXPECT_EQ(UIManager::Instance(), manager);
  EXPECT_EQ(mask()->gameObject()->name, "PanelMask");
  EXPECT_FALSE(mask()->IsEnabled());
  EXPECT_EQ(mask()->color, (engine::Color{0, 0, 0, 0.5f}));
  // A null panel and an empty stack are both refused with false.
  EXPECT_FALSE(manager->OpenPanel(nullptr, 0.25f));
  EXPECT_FALSE(manager->ClosePanel(0.25f));
  EXPECT_FALSE(manager->ClosePanel(nullptr, 0.25f));
}

TEST_F(PanelTest, OpeningOverAPanelOverlaysItAndPutsTheMaskBehindTheNewTop) {
  manager->OpenPanel(a, 0.25f, LoggedHandler("a"));
  h.RunFor(0.3);
  eventLog.clear();
  manager->OpenPanel(b, 0.25f, LoggedHandler("b"));
  // This is checked before another frame runs, so these four events must come synchronously from
  // OpenPanel. The covered panel's handler speaks before the panel, but the opening panel speaks
  // before its handler.
  EXPECT_EQ(eventLog,
            (std::vector<std::string>{"a.handler:overlay", "A:overlay", "B:showStart", "b.handler:showStart"}));
  EXPECT_TRUE(mask()->IsEnabled());
  EXPECT_EQ(mask()->transform()->parent(), b->transform()->parent());
  EXPECT_EQ(maskIndex(), b->transform()->GetSiblingIndex() - 1);
  h.RunFor(0.3);
  EXPECT_EQ(eventLog.back(), "b.handler:showEnd");
  // The animation's end keeps the opening order too: the panel first, then its handler.
  EXPECT_EQ(eventLog[eventLog.size() - 2], "B:showEnd");
  EXPECT_EQ(b->transform()->localScale.get(), engine::Vector3::one());
}

TEST_F(PanelTest, TheMaskComingBackFromAPanelAboveCoversEverythingBelowTheNewPanel) {
  // A screen button between the background and the panels: it must end up under the mask.
  auto* hud = engine::GameObject::Create("Hud", manager->transform(), engine::TransformKind::Rect);
  // Taking A's index pushes A up by one, so Hud lands directly below it.
  hud->transform()->SetSiblingIndex(a->transform()->GetSiblingIndex());
  // Opening and closing B first leaves the mask above A in sibling order. Opening A must then move
  // it down. A sibling taken from above A doesn't shift A's index, while one taken from below
  // does, so the placement has to cope with both directions.
  manager->OpenPanel(b, 0.25f);
  manager->ClosePanel(0.25f);
  manager->OpenPanel(a, 0.25f);
  EXPECT_EQ(maskIndex(), a->transform()->GetSiblingIndex() - 1);
  EXPECT_LT(hud->transform()->GetSiblingIndex(), maskIndex());
}

TEST_F(PanelTest, ClosingTheTopResumesTheOneBelowAndTheLastCloseHidesTheMask) {
  manager->OpenPanel(a, 0.25f, LoggedHandler("a"));
  manager->OpenPanel(b, 0.25f, LoggedHandler("b"));
  h.RunFor(0.3);
  eventLog.clear();
  EXPECT_TRUE(manager->ClosePanel(0.25f));
  // Closing the top mirrors opening: the panel, then its handler. The resumed panel is told in the
  // opposite order, as with an overlay. Resume doesn't wait for B to finish shrinking.
  EXPECT_EQ(eventLog,
            (std::vector<std::string>{"B:closeStart", "b.handler:closeStart", "a.handler:resume", "A:resume"}));
  EXPECT_EQ(maskIndex(), a->transform()->GetSiblingIndex() - 1);
  h.RunFor(0.3);
  EXPECT_EQ(eventLog.back(), "b.handler:closeEnd");
  EXPECT_EQ(b->transform()->localScale.get(), engine::Vector3::zero());
  // With the stack now empty the mask goes off immediately, without waiting for the shrink.
  manager->ClosePanel(0.25f);
  EXPECT_FALSE(mask()->IsEnabled());
}

TEST_F(PanelTest, ClosingAnOverlaidPanelShrinksItWhereItStands) {
  manager->OpenPanel(a, 0.25f, LoggedHandler("a"));
  manager->OpenPanel(b, 0.25f, LoggedHandler("b"));
  h.RunFor(0.3);
  eventLog.clear();
  EXPECT_TRUE(manager->ClosePanel(a, 0.25f));
  h.RunFor(0.3);
  // For a covered panel the handler comes first at both ends, the reverse of closing the top. B
  // receives nothing, because it remains on top throughout.
  EXPECT_EQ(eventLog,
            (std::vector<std::string>{"a.handler:closeStart", "A:closeStart", "a.handler:closeEnd", "A:closeEnd"}));
  EXPECT_EQ(manager->panels.size(), 2u);  // still in the stack
  eventLog.clear();
  manager->ClosePanel(0.25f);  // B closes, A comes back as if open
  // A's entry was never removed from the stack, so B's close finds it below and resumes it
  // although it had already shrunk.
  EXPECT_EQ(eventLog.back(), "A:resume");
}

TEST_F(PanelTest, MaskTapClosesTheTopOnlyWhenItAllowsIt) {
  b->canBackByMask = false;
  manager->OpenPanel(a, 0.25f);
  manager->OpenPanel(b, 0.25f);
  // Invoking the click directly skips pointer hit testing, so only the permission rule is tested.
  // The flag that matters is the top panel's: B refuses, and both panels stay in the stack.
  manager->PanelMask()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(manager->panels.size(), 2u);
  b->canBackByMask = true;
  manager->PanelMask()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(manager->panels.size(), 1u);
}

TEST_F(PanelTest, TapBesideTheTopPanelReachesTheMaskAndATapOnItDoesNot) {
  manager->OpenPanel(a, 0.25f);
  // The panel must reach full size first, or the tap at the middle could miss its image and land
  // on the mask.
  h.RunFor(0.3);
  h.Tap({270, 480});  // the panel, in the middle of the screen
  EXPECT_EQ(manager->panels.size(), 1u);
  h.Tap({20, 20});  // beside it: the mask
  EXPECT_EQ(manager->panels.size(), 0u);
}

TEST_F(PanelTest, MaskIsNeverTheFirstChild) {
  // The mask can't go below a panel at index 0, so it takes index 1. Opening doesn't move the
  // panel itself.
  a->transform()->SetSiblingIndex(0);
  manager->OpenPanel(a, 0.25f);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(maskIndex(), 1);
}

TEST_F(PanelTest, MaskPlacementIsFinishedOneFrameLater) {
  auto* other = engine::GameObject::Create("Other", nullptr, engine::TransformKind::Rect);
  auto* c =
      engine::GameObject::Create("C", other->transform(), engine::TransformKind::Rect)->AddComponent<LoggedPanel>();
  // A deliberately wrong scale makes the later reset visible. The new parent is taken at once, but
  // scale and position are put right during the next frame.
  mask()->transform()->localScale = engine::Vector3{2, 2, 2};
  manager->OpenPanel(c, 0.25f);
  EXPECT_EQ(mask()->transform()->parent(), other->transform());
  h.Frame();
  EXPECT_EQ(mask()->transform()->localScale.get(), engine::Vector3::one());
  EXPECT_EQ(mask()->transform()->localPosition.get(), engine::Vector3::zero());
}

TEST_F(PanelTest, PanelClosedInTheFrameItOpenedLeavesNoMaskBehind) {
  // No frame separates these calls, so the routine started by opening runs after the stack is
  // already empty.
  manager->OpenPanel(a, 0.25f);
  manager->ClosePanel(0.25f);
  h.Frame();  // the mask routine of the opening runs now
  EXPECT_FALSE(mask()->IsEnabled());
  h.RunFor(0.3);
  h.Tap({20, 20});  // nothing catches the tap that a stale mask would
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
  // A panel still open when the routine runs keeps its mask.
  manager->OpenPanel(a, 0.25f);
  // Now two openings are pending when B closes. The routines must settle the mask below A, which
  // is still open, and not below B.
  manager->OpenPanel(b, 0.25f);
  manager->ClosePanel(0.25f);
  h.Frame();
  EXPECT_TRUE(mask()->IsEnabled());
  EXPECT_EQ(maskIndex(), a->transform()->GetSiblingIndex() - 1);
}

TEST_F(PanelTest, OnOffButtonCallsBackOnlyOnAChange) {
  auto* go = engine::GameObject::Create("Switch", nullptr, engine::TransformKind::Rect);
  // The switch stays inactive until isON is set, so activation starts from the on state.
  go->SetActive(false);
  go->AddComponent<engine::Button>();
  auto* btn = go->AddComponent<OnOffBtn>();
  btn->isON = true;
  go->SetActive(true);
  std::vector<std::string> calls;
  btn->onSetOn = [&] { calls.push_back("on"); };
  btn->onSetOff = [&] { calls.push_back("off"); };
  btn->onSwitch = [&](bool v) { calls.push_back(v ? "switch:on" : "switch:off"); };
  // Already on, so this calls nothing. The click then turns it off and Switch turns it on again,
  // each calling the specific callback before onSwitch.
  btn->SetOn();
  go->GetComponent<engine::Button>()->onClick.Invoke();
  btn->Switch();
  EXPECT_EQ(calls, (std::vector<std::string>{"off", "switch:off", "on", "switch:on"}));
}

TEST_F(PanelTest, YesRunsOnceAndIsClearedSoASecondTapOnlyCloses) {
  auto* go = engine::GameObject::Create("Ask", manager->transform(), engine::TransformKind::Rect);
  // The button reference has to be in place before activation, when the panel gets ready for use.
  go->SetActive(false);
  auto* yes =
      engine::GameObject::Create("Yes", go->transform(), engine::TransformKind::Rect)->AddComponent<engine::Button>();
  auto* panel = go->AddComponent<YesOrNoPanel>();
  panel->yesBtn = yes;
  go->SetActive(true);
  EXPECT_EQ(YesOrNoPanel::instance(), panel);
  int yesCalls = 0;
  panel->Show(
      "Quit?", [&] { ++yesCalls; }, nullptr);
  EXPECT_EQ(manager->panels.size(), 1u);
  yes->onClick.Invoke();
  EXPECT_EQ(manager->panels.size(), 0u);
  // The panel has left the stack by now, and the stored callback is gone, so the count stays at
  // one.
  yes->onClick.Invoke();
  EXPECT_EQ(yesCalls, 1);
}

}  // namespace
