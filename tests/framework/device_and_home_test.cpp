// The device performance level from the device facts, and the home button.
#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "framework/back_key.h"
#include "framework/device_performance_util.h"
#include "framework/home_btn.h"

using namespace engine;
using Level = DevicePerformanceLevel;

// Grades devices from a table of core and memory figures, then drives the home button by click and
// by back key in a headless world. The level is computed at the first query and kept, so the facts
// are set before that query and each table row runs in its own Harness. The button tests install a
// scene builder that only records the names it is asked for, which lets them check where the
// button leads without real scenes.
TEST(DevicePerformance, LevelsFromCoresAndMemory) {
  struct Case {
    int cores, graphicsMB, systemMB;
    Level level;
    const char* verdict;
  };
  // The rows sit on both sides of each limit. With 8 cores, 4000 and 6000 MB give High, while 5999
  // MB of system memory gives Mid. Graphics memory of 1499 MB gives Low, and 5 cores with exactly
  // 1500 and 3000 MB still reach Mid.
  const Case cases[] = {
      {4, 8000, 16000, Level::Low, "该机型为低端机"},  // few cores, whatever the memory
      {8, 3000, 8000, Level::Mid, "该机型为中端机"},  {8, 4000, 6000, Level::High, "该机型为高端机"},
      {8, 4000, 5999, Level::Mid, "该机型为中端机"},  {8, 1499, 8000, Level::Low, "该机型为低端机"},
      {8, 2048, 2999, Level::Low, "该机型为低端机"},  {5, 1500, 3000, Level::Mid, "该机型为中端机"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cores << " cores " << c.graphicsMB << " MB " << c.systemMB << " MB");
    Harness h;
    SystemInfo::facts().processorCount = c.cores;
    SystemInfo::facts().graphicsMemoryMB = c.graphicsMB;
    SystemInfo::facts().systemMemoryMB = c.systemMB;
    LogCapture log;
    EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), c.level);
    EXPECT_TRUE(log.Contains(c.verdict));
    EXPECT_TRUE(log.Contains(std::to_string(c.cores)));
    // The comparisons rely on the enum being declared in rising order. For a Mid device the first
    // check expects true and this pair's second one false.
    EXPECT_EQ(DevicePerformanceUtil::IsLevelOverLow(), c.level > Level::Low);
    EXPECT_EQ(DevicePerformanceUtil::IsLevelOverMid(), c.level > Level::Mid);
  }
}

TEST(DevicePerformance, ComputedOnceThenKept) {
  Harness h;
  SystemInfo::facts().processorCount = 4;
  EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), Level::Low);
  // These figures are well above the 8 core row graded High, so a second computation would show up
  // as a changed level.
  SystemInfo::facts() = {16, 16000, 8000, RuntimePlatform::LinuxPlayer};
  // Capturing starts after the first query, so the line that query logs is not counted here.
  LogCapture log;
  EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), Level::Low);
  EXPECT_TRUE(log.lines().empty());  // logged the first time only
}

TEST(HomeBtn, AClickLoadsTheStartScene) {
  Harness h;
  std::vector<std::string> loads;
  h.world().SetSceneBuilder([&](World&, const std::string& name, Scene&) {
    loads.push_back(name);
    return true;
  });
  auto* go = GameObject::Create("Home");
  auto* button = go->AddComponent<Button>();
  go->AddComponent<HomeBtn>();
  h.Frame();
  button->onClick.Invoke();
  // The click only asks for the scene; a later frame carries the load out.
  h.Frame();
  EXPECT_EQ(loads, std::vector<std::string>{"Start"});
}

TEST(HomeBtn, TheBackKeyClosesTheLatestDialogFirstAndIsAnsweredOnceAPress) {
  Harness h;
  std::vector<std::string> loads;
  h.world().SetSceneBuilder([&](World&, const std::string& name, Scene&) {
    loads.push_back(name);
    return true;
  });
  for (const char* name : {"Home", "AnotherHome"}) {  // two home buttons on one screen
    auto* go = GameObject::Create(name);
    go->AddComponent<Button>();
    go->AddComponent<HomeBtn>();
  }
  std::vector<std::string> closed;
  auto* first = GameObject::Create("First");
  auto* second = GameObject::Create("Second");
  auto* gone = GameObject::Create("Gone");
  // Each closes by leaving the list, as a dialog does when it hides.
  auto closer = [&](GameObject* owner, const char* name) {
    // The owner and name are captured by copy because the callback runs long after closer has
    // returned. The list of closed names is shared by reference.
    GameExtension::BackKey::Push(owner, [&closed, owner, name] {
      closed.push_back(name);
      GameExtension::BackKey::Remove(owner);
    });
  };
  closer(first, "first");
  closer(second, "second");
  closer(gone, "gone");
  // This entry was pushed last and its callback never runs, so the owner's destruction alone has
  // to take it out of play. Otherwise the first press would report "gone".
  Destroy(gone);
  h.Frame();
  h.PressKey(KeyCode::Escape);
  EXPECT_EQ(closed, std::vector<std::string>{"second"}) << "the latest live one, once for both buttons";
  h.PressKey(KeyCode::Escape);
  EXPECT_EQ(closed, (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(loads.empty());
  // Both dialogs have left the list by now. Two home buttons see this press, yet a single "Start"
  // is expected.
  h.PressKey(KeyCode::Escape);
  h.Frame();
  EXPECT_EQ(loads, std::vector<std::string>{"Start"}) << "with nothing open it goes home";
}
