// The failure panels on the shipped scenes: extra moves for a watched video, giving up, and the
// emoji face whose second clip follows the first after exactly its length in real time.
#include <cmath>

#include "engine/scene/animation.h"
#include "engine/scene/time.h"
#include "tests/tugwick/screens_fixture.h"
#include "tugwick/auto_player.h"
#include "tugwick/ui/game_fail_panel.h"
#include "tugwick/ui/loading_bar.h"

namespace tugwick_test {
namespace {

class FailScreenTest : public ScreensTest {
 protected:
  GameController* gc = nullptr;
  void Lose() {
    gc = PlayLevelMode(0);
    ASSERT_NE(gc, nullptr);
    gc->SetMoves(0);
    gc->GameFail();
    h.RunFor(0.3);
    ASSERT_TRUE(IsOpen("Canvas/FailPanel"));
  }
};

TEST_F(FailScreenTest, ExtraMovesComeOnlyWithAWatchedVideo) {
  Lose();
  EXPECT_EQ(TextOf("Canvas/FailPanel/AddMoves/Label"), "+ 5 额外步数");
  EXPECT_FALSE(gc->inputController->IsEnable());
  watchVideos = false;
  Click("Canvas/FailPanel/AddMoves");
  h.RunFor(0.3);
  EXPECT_EQ(gc->LeftMove(), 0);
  EXPECT_TRUE(IsOpen("Canvas/FailPanel"));
  watchVideos = true;
  Click("Canvas/FailPanel/AddMoves");
  h.RunFor(0.3);
  EXPECT_EQ(gc->LeftMove(), 5);
  EXPECT_FALSE(IsOpen("Canvas/FailPanel"));
  EXPECT_TRUE(gc->inputController->IsEnable());
  EXPECT_EQ(judge->losses, 0);
}

TEST_F(FailScreenTest, GivingUpRestartsTheLevelAndJudgesTheLossOnce) {
  Lose();
  TugwickLevel* lost = gc->Level.get();
  int before = judge->losses;
  Click("Canvas/FailPanel/Lose");
  h.RunFor(0.3);
  EXPECT_FALSE(IsOpen("Canvas/FailPanel"));
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_NE(gc->Level.get(), lost) << "a new copy of the level";
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 0);
  h.RunFor(1.5);
  EXPECT_EQ(judge->losses - before, 1);
}

TEST_F(FailScreenTest, ARestartBuildsTheLevelInPlaceWithoutTheLoadingScreen) {
  prefs().SetInt("TUGWICK_LAST_LEVEL", 0);
  ASSERT_TRUE(h.LoadScene("MainScene"));
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  GameController::gameConfig() = &GameConfigHolder::Instance()->levelGameConfig;
  h.LoadScene("LevelGame");
  LoadingBar* bar = LoadingBar::Instance();
  ASSERT_NE(bar, nullptr);
  // Entering the scene: the loading screen, with one bar at a time.
  h.Frame();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_NE(bar->loadingBar->gameObject()->activeSelf(), bar->autoLoadingBar->gameObject()->activeSelf());
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  gc->Restart();
  bool shown = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        shown = shown || bar->gameObject()->activeSelf();
        return gc->IsLevelReady();
      },
      5));
  EXPECT_FALSE(shown) << "the restart is built in place";
  EXPECT_TRUE(gc->Level);
}

TEST_F(FailScreenTest, TheCryingFaceFollowsTheSmileAfterTheSmilesLengthInRealTime) {
  gc = PlayLevelMode(0);
  ASSERT_NE(gc, nullptr);
  auto* cry = Find<UI::CryAnimator>("Canvas/FailPanel/Face");
  ASSERT_NE(cry, nullptr);
  engine::Animation* anim = cry->animation.get();
  const float smile = anim->GetClip(UI::CryAnimator::SMILE_CLIP)->length;
  engine::Time::SetTimeScale(0);  // the faces run in real time
  engine::Transform* smileFace = Find("Canvas/FailPanel/Face/Smile")->transform();
  cry->StartCry();
  EXPECT_EQ(anim->playing(), UI::CryAnimator::SMILE_CLIP);
  h.RunFrames(15);  // 0.3 s of real time (frames of 0.02 s)
  EXPECT_GT(smileFace->localScale.get().x, 0.5f) << "the smile grows while the game's time stands still";
  h.RunFrames(static_cast<int>(std::lround(smile / 0.02f)) - 15 - 2);
  EXPECT_EQ(anim->playing(), UI::CryAnimator::SMILE_CLIP);
  h.RunFrames(3);
  EXPECT_EQ(anim->playing(), UI::CryAnimator::CRY_CLIP);
  EXPECT_GT(Find("Canvas/FailPanel/Face/Cry")->transform()->localScale.get().x, 0.9f);
}

TEST_F(FailScreenTest, TheAutomaticPlayerTakesTheExtraMovesWhenItRunsOut) {
  gc = PlayLevelMode(0);
  ASSERT_NE(gc, nullptr);
  engine::GameObject* go = engine::GameObject::Create("AutoPlayer");
  auto* player = go->AddComponent<AutoPlayer>();
  player->options.levels = 1;
  h.Frame();  // the player takes up the level
  gc->SetMoves(1);
  ASSERT_TRUE(h.RunUntil([&] { return player->done; }, 30));
  ASSERT_EQ(player->results.size(), 1u);
  const AutoplayLevelResult& r = player->results[0];
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.panels.at("FailPanel"), 1);
  EXPECT_EQ(r.panels.at("ClearPanel"), 1);
  EXPECT_GT(r.moves, 1) << "it went on with the extra moves";
}

}  // namespace
}  // namespace tugwick_test
