// The event hub: who hears a raise, in which order, and what a raise does with the list it read.
#include "goodssort/data/u_event_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "goodssort/level/container.h"

using GamePlay::Container;
using Utilities::UEventHandler;

namespace {

// Raises events on the static hub and compares what the subscribers wrote into this shared log.
// HubScreen adds its handlers in OnEnable and removes them in OnDisable, and each handler appends
// a line that begins with its object's name. The log therefore shows who heard a raise, in which
// order and with which arguments. HubTest empties it before each test and gives the test its own
// world, because subscriptions belong to the current world.
std::vector<std::string> eventLog;

// A screen-like subscriber: subscribes while active, like the game's listeners do.
class HubScreen : public engine::Component {
 public:
  void CloseFrozen() { eventLog.push_back(name() + ":closeFrozen"); }
  void HandleLevelPass() { eventLog.push_back(name() + ":handleLevelPass"); }
  void ShowFrozen(float seconds) {
    // The cast to int keeps the text short: to_string on the float 20 would give "20.000000".
    eventLog.push_back(name() + ":frozen " + std::to_string(static_cast<int>(seconds)));
  }
  void StartCombo(int combo) { eventLog.push_back(name() + ":combo " + std::to_string(combo)); }
  void DanTui(engine::Vector3 pos, Container* c) {
    eventLog.push_back(name() + ":dantui " + std::to_string(static_cast<int>(pos.x)) + " " + c->gameObject()->name);
  }

 protected:
  void OnEnable() override {
    UEventHandler::FrozenTime().Add(this, &HubScreen::ShowFrozen);
    UEventHandler::LevelPass().Add(this, &HubScreen::CloseFrozen);
    UEventHandler::StartCombo().Add(this, &HubScreen::StartCombo);
    // Added after the StartCombo handler, yet the expected log has it directly behind closeFrozen,
    // because order counts only within one event.
    UEventHandler::LevelPass().Add(this, &HubScreen::HandleLevelPass);
    UEventHandler::GenerateDanTui().Add(this, &HubScreen::DanTui);
  }
  void OnDisable() override {
    // Each Remove names the same object and method as its Add. A handler left out here would be
    // subscribed twice after the object is switched off and on.
    UEventHandler::FrozenTime().Remove(this, &HubScreen::ShowFrozen);
    UEventHandler::LevelPass().Remove(this, &HubScreen::CloseFrozen);
    UEventHandler::StartCombo().Remove(this, &HubScreen::StartCombo);
    UEventHandler::LevelPass().Remove(this, &HubScreen::HandleLevelPass);
    UEventHandler::GenerateDanTui().Remove(this, &HubScreen::DanTui);
  }
};

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { eventLog.clear(); }
  HubScreen* AddScreen(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<HubScreen>(); }
  engine::World world;
};

TEST_F(HubTest, RaisingWithoutSubscribersDoesNothing) {
  // A bare Container without a game object is enough here because no handler runs;
  // HubScreen::DanTui would read its object's name.
  Container c;
  UEventHandler::OnCheckContainer();
  UEventHandler::OnHintClearGood(2);
  UEventHandler::OnFrozenTime(20);
  UEventHandler::OnLevelPass();
  UEventHandler::OnStartCombo(1);
  UEventHandler::OnStopCombo();
  UEventHandler::InvokeOnCombo();
  UEventHandler::OnHealthChange();
  UEventHandler::OnGenerateDanTui({1, 2, 3}, &c);
  UEventHandler::OnDragSuccess();
  UEventHandler::OnLevelFinishedPanel();
  UEventHandler::OnGameFail();
  UEventHandler::OnLeaveLevel();
  UEventHandler::OnGoldChange();
  UEventHandler::OnEnterLevel();
  EXPECT_TRUE(eventLog.empty());
}

TEST_F(HubTest, EachRaiseReachesItsOwnHandlersInSubscriptionOrderWithItsArguments) {
  AddScreen("A");
  AddScreen("B");
  engine::GameObject* shelfObject = engine::GameObject::Create("7");
  // Both groups are in place before the Container component is added below. The shelf's own name,
  // 7, is what ends the dantui lines.
  engine::GameObject::Create("FrontGroup", shelfObject->transform());
  engine::GameObject::Create("BackGroup", shelfObject->transform());
  Container& shelf = *shelfObject->AddComponent<Container>();
  UEventHandler::OnLevelPass();
  UEventHandler::OnFrozenTime(20);
  UEventHandler::OnStartCombo(3);
  UEventHandler::OnGenerateDanTui({4, 0, 0}, &shelf);
  // HubScreen does not subscribe to this event, so the raise adds nothing to the expected list.
  UEventHandler::OnStopCombo();
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:closeFrozen", "A:handleLevelPass", "B:closeFrozen",
                                                "B:handleLevelPass", "A:frozen 20", "B:frozen 20", "A:combo 3",
                                                "B:combo 3", "A:dantui 4 7", "B:dantui 4 7"}));
}

TEST_F(HubTest, SubscriberActivatedAgainHearsEachRaiseOnce) {
  HubScreen* screen = AddScreen("A");
  // Switching off runs OnDisable, so combo 1 is missed. Switching on runs OnEnable again, and
  // combo 2 must appear once, not twice.
  screen->gameObject()->SetActive(false);
  UEventHandler::OnStartCombo(1);
  screen->gameObject()->SetActive(true);
  UEventHandler::OnStartCombo(2);
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:combo 2"}));
}

TEST_F(HubTest, DestroyedSubscriberHearsNothing) {
  HubScreen* screen = AddScreen("A");
  engine::Destroy(screen->gameObject());
  // Raised once before the frame and once after it: the subscriber must already be silent when
  // Destroy returns, without waiting for the frame.
  UEventHandler::OnLevelPass();
  world.Frame();
  UEventHandler::OnLevelPass();
  EXPECT_TRUE(eventLog.empty());
}

TEST_F(HubTest, EveryWorldStartsWithoutSubscribers) {
  AddScreen("A");
  {
    // While inner lives it is the current world, and its hub lists start empty. When the block
    // ends the outer world is current again and A, still subscribed there, hears the last raise.
    engine::World inner;
    UEventHandler::OnLevelPass();
    EXPECT_TRUE(UEventHandler::LevelPass().Empty());
  }
  UEventHandler::OnLevelPass();
  EXPECT_EQ(eventLog, (std::vector<std::string>{"A:closeFrozen", "A:handleLevelPass"}));
}

}  // namespace
