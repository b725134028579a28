// The Goods Sort loading screen's notice waits for the remote switches and honours audit mode.
#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/scene/game_object.h"
#include "goodssort/ui/loading.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"

TEST(GoodsSortLoading, TheNoticeWaitsForTheSwitchesAndIsLeftUnsetInAudit) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "not audit");
    engine::Harness h;
    auto* loading = engine::GameObject::Create("Loading")->AddComponent<GamePlay::Loading>();
    h.RunFor(1.0);
    EXPECT_FALSE(loading->authorShown);  // no switches: never shown
    DrivingRemoteGameConfig switches;
    switches.isAudit = audit;
    DrivingRemoteGameConfig::SetInstance(switches);
    h.RunFor(0.1);
    EXPECT_TRUE(loading->authorShown);
    EXPECT_EQ(loading->authorText, audit ? "" : AppSettings::Current().rightsNotice);
  }
}
