// Every module's component types register together under distinct names, and every shipped scene
// loads without an error naming its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/showcase_demo.h"
#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/world.h"
#include "goodssort/goodssort.h"
#include "startup/startup_types.h"
#include "tugwick/register_tugwick_types.h"

TEST(App, AllComponentTypesRegisterUnderDistinctNamesAndEveryShippedSceneLoads) {
  // A name clash is only visible as a log line, so the capture has to exist before the first
  // registration.
  engine::LogCapture log;
  RegisterStartupTypes();
  GoodsSort::RegisterGoodsSortTypes();
  RegisterTugwickTypes();
  RegisterDebugTypes();
  RegisterShowcaseTypes();
  EXPECT_FALSE(log.Contains("two component types are registered as"));
  for (const auto& entry : std::filesystem::directory_iterator(POCKETDUO_CONTENT_DIR "/Scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    // A new harness per scene keeps objects of one scene out of the next; the types registered
    // above serve them all.
    engine::Harness h;
    // Scoped to one scene, so an error is reported under the scene that logged it. The checks are
    // EXPECTs, so the remaining scenes are still tried.
    engine::LogCapture sceneLog;
    EXPECT_TRUE(h.LoadScene(name)) << name;
    for (const auto& line : sceneLog.lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
  }
}
