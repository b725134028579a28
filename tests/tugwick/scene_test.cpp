// The shipped scenes end to end: the menu's mode buttons, level mode through a clear to the next
// level, the stored level outside the list, a level that does not load, and the fly-in pacing.
#include <gtest/gtest.h>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/level/game_controller.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/hook_handle.h"
#include "tugwick/register_tugwick_types.h"

namespace tugwick_test {
namespace {

using namespace Tugwick;

class SceneTest : public ::testing::Test {
 protected:
  engine::Harness h{[] {
    engine::HarnessOptions o;
    o.step = 0.02;
    return o;
  }()};
  void SetUp() override { RegisterTugwickTypes(); }
  // Runs the world until a controller exists and its level is ready, for at most 10 s. The pointer
  // is fetched anew at each check because a scene change can replace the controller. On a timeout
  // it may be null or not ready.
  GameController* WaitForLevel() {
    GameController* gc = nullptr;
    EXPECT_TRUE(h.RunUntil([&] { return (gc = GameController::Instance()) && gc->IsLevelReady(); }, 10));
    return gc;
  }
  // The index counts from 0, so 119 is level 120. The stored index and the strategy are both set
  // before the scene loads, so that the level starts with them in place.
  void PlayLevel(int index) {
    h.world().System<engine::PreferenceStore>().SetInt("TUGWICK_LAST_LEVEL", index);
    GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
    h.LoadScene("LevelGame");
  }
};

TEST_F(SceneTest, TheMenuButtonsStartEitherMode) {
  ASSERT_TRUE(h.LoadScene("MainScene"));
  engine::GameObject* button = engine::GameObject::Find("Menu/LevelMode");
  ASSERT_NE(button, nullptr);
  // The click is invoked directly, so this test does not depend on where the button is drawn.
  button->GetComponent<engine::Button>()->onClick.Invoke();
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(h.world().activeScene().name, "LevelGame");
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 0);
  // Addresses are compared: the controller must use the holder's own config object, not an equal
  // copy.
  EXPECT_EQ(GameController::gameConfig(), &GameConfigHolder::Instance()->levelGameConfig);
  ASSERT_TRUE(h.LoadScene("MainScene"));
  engine::GameObject::Find("Menu/ChallengeMode")->GetComponent<engine::Button>()->onClick.Invoke();
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->gameStrategy()->LevelID(), ChallengeGameStrategy::FIRST_LEVEL);
  EXPECT_GT(gc->Level->Hooks().size(), 0u);
  // Up to 10 hooks give 10 moves, and above that each hook adds one: 8 hooks give 10 moves, 25
  // hooks give 35.
  EXPECT_EQ(gc->LeftMove(),
            std::max<int>(10, 10 + static_cast<int>(gc->Level->Hooks().size()) * (gc->Level->Hooks().size() > 10)));
}

TEST_F(SceneTest, AStoredLevelOutsideTheListStartsAtTheFirstLevel) {
  PlayLevel(5000);
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 0);
  // The corrected index is stored as well, not just used for this run. The fallback of -1 makes a
  // missing key fail.
  EXPECT_EQ(h.world().System<engine::PreferenceStore>().GetInt("TUGWICK_LAST_LEVEL", -1), 0);
}

TEST_F(SceneTest, AfterTheLastConfiguredLevelPlayStartsAgainAtTheFirst) {
  PlayLevel(119);
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 119);
  gc->NextLevel();
  // The store is read right after NextLevel, before any frame runs, so the wrap from 119 to 0 has
  // to be saved at once and not when the next level loads.
  EXPECT_EQ(h.world().System<engine::PreferenceStore>().GetInt("TUGWICK_LAST_LEVEL", -1), 0);
  gc = WaitForLevel();
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 0);
}

TEST_F(SceneTest, ALevelThatDoesNotLoadSaysSoAndGoesBackToTheMenu) {
  // The capture starts before any level loads, so the error logged later falls within it.
  engine::LogCapture log;
  PlayLevel(0);
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  // The second level is renamed only once the first is up, because the holder and its configs
  // exist by then. Level 0 itself still loads normally.
  GameConfigHolder::Instance()->levelGameConfig.levelConfigs[1].name = "NoSuchLevel";
  gc->NextLevel();
  ASSERT_TRUE(h.RunUntil([&] { return h.world().activeScene().name == "MainScene"; }, 5));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nosuchlevel"));
}

// At a level's first view most hooks show their heads: at most half of them point away from the
// camera (their heads behind their own shanks), on small and large levels alike.
TEST_F(SceneTest, AtTheFirstViewAtMostHalfTheHooksPointAwayFromTheCamera) {
  for (int index : {0, 5, 29, 59, 89, 119}) {
    // Before the first scene there is no data manager, and the index stored by PlayLevel is
    // enough. On later rounds the manager is already there with its own level, which has to be set
    // too.
    if (GameDataManager* data = GameDataManager::Instance()) data->SetLevel(index);  // kept from the last
    PlayLevel(index);
    GameController* gc = WaitForLevel();
    ASSERT_NE(gc, nullptr);
    h.RunFor(2);  // flown in
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int away = 0, total = 0;
    for (auto& hook : gc->Level->Hooks()) {
      auto* handle = hook->gameObject()->GetComponentInChildren<HookHandle>(true);
      ASSERT_NE(handle, nullptr);
      engine::Vector3 towards = (camera->transform()->position() - hook->transform()->position()).normalized();
      // The dot product is the cosine of the angle between the two directions when both have
      // length 1. Below -0.3 means more than about 107 degrees, so hooks seen from the side do not
      // count as pointing away.
      away += engine::Vector3::Dot(handle->GetMoveOutDirection(), towards) < -0.3f;
      ++total;
    }
    // Doubling the count avoids a fraction: of 13 hooks 6 may point away, since 12 is not above
    // 13, but 7 may not.
    EXPECT_LE(away * 2, total) << "level " << index + 1 << ": " << away << " of " << total << " point away";
  }
}

TEST_F(SceneTest, TheFlyInOfTheLargestLevelStartsTwoHooksPerFrame) {
  PlayLevel(119);
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  // This is a reference to the level's own list, so the hooks added below are the ones the start
  // strategy flies in. A copy would leave the strategy without them.
  auto& tutorial = gc->Level->TutorialHooks();
  for (auto& hook : gc->Level->Hooks()) tutorial.push_back(hook);
  size_t total = tutorial.size();
  ASSERT_GE(total, 150u);
  gc->RunStartStrategy(std::make_shared<FlyInStartStrategy>(1.0f, 2.0f));
  auto active = [&] {
    size_t n = 0;
    for (auto& hook : tutorial) n += hook->gameObject()->activeSelf();
    return n;
  };
  // Every hook is hidden as soon as the strategy is run, before any frame has passed.
  EXPECT_EQ(active(), 0u);
  h.Frame();
  size_t first = active();
  h.Frame();
  // The pace is the difference between two frames, so the number already started in the first
  // frame does not matter.
  EXPECT_EQ(active() - first, 2u);
  // At 0.02 s a step this is 175 frames, time for 350 hooks at two a frame.
  h.RunFor(3.5);
  EXPECT_EQ(active(), total);
}

TEST_F(SceneTest, ChallengeModeGoesToItsSecondLevelAndARestartGoesBackToTheFirst) {
  ASSERT_TRUE(h.LoadScene("MainScene"));
  engine::GameObject::Find("Menu/ChallengeMode")->GetComponent<engine::Button>()->onClick.Invoke();
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  gc->NextLevel();
  gc = WaitForLevel();
  EXPECT_EQ(gc->gameStrategy()->LevelID(), ChallengeGameStrategy::SECOND_LEVEL);
  // One frame runs after the level is ready, before its moves and camera position are read.
  h.Frame();
  EXPECT_EQ(gc->LeftMove(), GameConfigHolder::Instance()->challengeConfig.secondLevelMoves);
  EXPECT_NEAR(gc->GetCameraPos().x, -440, 1e-3f);
  EXPECT_NEAR(gc->GetCameraPos().z, -400, 1e-3f);
  h.RunFor(3);  // the fly-in
  for (auto& hook : gc->Level->Hooks()) EXPECT_TRUE(hook->gameObject()->activeSelf());
  // The restart is made from the second level, so returning to the first shows that the mode
  // starts over rather than repeating the current level.
  gc->Restart();
  gc = WaitForLevel();
  EXPECT_EQ(gc->gameStrategy()->LevelID(), ChallengeGameStrategy::FIRST_LEVEL);
}

TEST_F(SceneTest, TheHudFollowsTheMovesLeft) {
  PlayLevel(0);
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  auto* moves = engine::GameObject::Find("Canvas/TopBar/MovesChip/Moves");
  ASSERT_NE(moves, nullptr);
  gc->movesController->SubMoves(1);
  // The label is read with no frame in between, so it has to follow the change directly. It is
  // compared with the controller's count, which keeps the test independent of how many moves the
  // level is given.
  EXPECT_EQ(moves->GetComponent<engine::Text>()->text, std::to_string(gc->LeftMove()));
}

}  // namespace
}  // namespace tugwick_test
