/*
 * Tests the static calls of SystemInfo, Application and Haptics through whichever Harness is
 * alive, showing that replaced facts, a quit request and a plugged haptic player take effect
 * there.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/platform/haptics.h"

using namespace engine;

TEST(Device, FactsComeFromTheMachineAndCanBeChangedPerWorld) {
  {
    Harness h;
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    // Replaces the four facts in one go, in this order: processor count, system memory, graphics
    // memory, platform.
    SystemInfo::facts() = {4, 3000, 1024, RuntimePlatform::Android};
    EXPECT_EQ(SystemInfo::processorCount(), 4);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3000);
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1024);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  }
  // The first Harness ended with its block, so the values set there must not show up in this one.
  Harness fresh;
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(SystemInfo::processorCount(), DeviceFacts::OfThisMachine().processorCount);
}

TEST(Device, DataPathAndQuit) {
  HarnessOptions o;
  o.dataDir = testing::TempDir();
  Harness h(o);
  EXPECT_EQ(Application::persistentDataPath(), testing::TempDir());
  EXPECT_FALSE(h.world().quitRequested);
  // Quit only raises a flag on the world, so the test process carries on and can read it.
  Application::Quit();
  EXPECT_TRUE(h.world().quitRequested);
}

TEST(Haptics, PlaysAreRecordedUntilAnotherPlayerIsPlugged) {
  struct Counting : HapticPlayer {
    int count = 0;
    void Play(HapticType) override { ++count; }
  };
  Harness h;
  Haptics::Play(HapticType::LightImpact);
  Haptics::Play(HapticType::Success);
  // An assert, because the next line dereferences the recorder.
  ASSERT_NE(Haptics::recorder(), nullptr);
  EXPECT_EQ(Haptics::recorder()->played, (std::vector<HapticType>{HapticType::LightImpact, HapticType::Success}));
  auto counting = std::make_shared<Counting>();
  Haptics::SetPlayer(counting);
  Haptics::Play(HapticType::LightImpact);
  EXPECT_EQ(counting->count, 1);
  // The recorder exists only while it is the player in use, so callers must check for null.
  EXPECT_EQ(Haptics::recorder(), nullptr);
}
