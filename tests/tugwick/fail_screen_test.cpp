// The failure panels on the shipped scenes: extra moves for a watched video, giving up, and the
// emoji face whose second clip follows the first after exactly its length in real time.
#include <cmath>

#include "engine/scene/animation.h"
#include "engine/scene/time.h"
#include "tests/tugwick/screens_fixture.h"
#include "tugwick/ui/game_fail_panel.h"
#include "tugwick/ui/loading_bar.h"

namespace tugwick_test {
namespace {

class FailScreenTest : public ScreensTest {
 protected:
  GameController* gc = nullptr;
  // Reaches the loss directly, by emptying the move count and calling GameFail, instead of playing
  // the moves out. The short run afterwards gives the panel time to open, and the tests rely on gc
  // being set here.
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
  // A refused video gives nothing and leaves the panel open, so the player can press again. The
  // second press, with the video watched, takes the count from 0 to 5.
  EXPECT_EQ(gc->LeftMove(), 0);
  EXPECT_TRUE(IsOpen("Canvas/FailPanel"));
  watchVideos = true;
  Click("Canvas/FailPanel/AddMoves");
  h.RunFor(0.3);
  EXPECT_EQ(gc->LeftMove(), 5);
  EXPECT_FALSE(IsOpen("Canvas/FailPanel"));
  EXPECT_TRUE(gc->inputController->IsEnable());
  // Going on with extra moves is not a loss, so the judge must not have been told of one.
  EXPECT_EQ(judge->losses, 0);
}

TEST_F(FailScreenTest, APressOnTheClosingPanelTakesNothingMore) {
  Lose();
  auto* button = Find<engine::Button>("Canvas/FailPanel/AddMoves");
  // Works out the button's middle from two opposite corners at the moment of the call, so later
  // taps follow the button while the panel shrinks or opens again.
  auto centre = [&] {
    engine::Vector3 c[4];
    dynamic_cast<engine::RectTransform*>(button->transform())->GetWorldCorners(c);
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  h.Tap(centre());
  EXPECT_EQ(gc->LeftMove(), 5);
  gc->DisableInput();  // a press that passes the panel would pull a hook
  h.Tap(centre());     // on the button as it shrinks away
  h.RunFor(0.5);
  EXPECT_EQ(gc->LeftMove(), 5) << "one video, one grant";
  // Back to 0, so that the 5 expected below can only come from a second grant and not be left over
  // from the first.
  gc->SetMoves(0);
  gc->GameFail();
  h.RunFor(0.3);
  ASSERT_TRUE(IsOpen("Canvas/FailPanel"));
  h.Tap(centre());
  EXPECT_EQ(gc->LeftMove(), 5) << "open again, it takes presses again";
}

TEST_F(FailScreenTest, GivingUpRestartsTheLevelAndJudgesTheLossOnce) {
  Lose();
  // Ids, not addresses: the new level may be built where the old one was.
  const uint64_t lost = gc->Level->GetInstanceID();
  int before = judge->losses;
  Click("Canvas/FailPanel/Lose");
  h.RunFor(0.3);
  EXPECT_FALSE(IsOpen("Canvas/FailPanel"));
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->Level);
  EXPECT_NE(gc->Level->GetInstanceID(), lost) << "a new copy of the level";
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 0);
  h.RunFor(1.5);
  EXPECT_EQ(judge->losses - before, 1);
}

TEST_F(FailScreenTest, ARestartBuildsTheLevelInPlaceWithoutTheLoadingScreen) {
  prefs().SetInt("TUGWICK_LAST_LEVEL", 0);
  ASSERT_TRUE(h.LoadScene("MainScene"));
  // The scene is entered by hand because the test has to look at the loading screen before the
  // level is ready. The strategy and config are static and are set before the scene that uses them
  // loads.
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  GameController::gameConfig() = &GameConfigHolder::Instance()->levelGameConfig;
  h.LoadScene("LevelGame");
  LoadingBar* bar = LoadingBar::Instance();
  ASSERT_NE(bar, nullptr);
  // Entering the scene: the loading screen, with one bar at a time.
  h.Frame();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // Comparing the two flags for inequality means exactly one of the bars is active, whichever it
  // is.
  EXPECT_NE(bar->loadingBar->gameObject()->activeSelf(), bar->autoLoadingBar->gameObject()->activeSelf());
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  gc->Restart();
  bool shown = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        // The flag latches: once the bar is seen active it stays true, so a loading screen that
        // came up for a single checked frame and went away would still fail the test.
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
  // Stops two frames short of the smile's end, counting the 15 already run. For a clip of 1 s, 50
  // frames, this runs 33 and reaches frame 48, still smiling; the 3 frames after it reach 51, one
  // past the end, where the second clip must be playing.
  h.RunFrames(static_cast<int>(std::lround(smile / 0.02f)) - 15 - 2);
  EXPECT_EQ(anim->playing(), UI::CryAnimator::SMILE_CLIP);
  h.RunFrames(3);
  EXPECT_EQ(anim->playing(), UI::CryAnimator::CRY_CLIP);
  EXPECT_GT(Find("Canvas/FailPanel/Face/Cry")->transform()->localScale.get().x, 0.9f);
}

}  // namespace
}  // namespace tugwick_test

namespace tugwick_test {
namespace {

// The back key in a level: with nothing open it opens the pause panel; on a panel it presses the
// panel's way on (the pause panel's continue, the fail panel's give-up, which restarts the level).
TEST_F(FailScreenTest, TheBackKeyOpensThePauseAndAnswersEachPanelByItsWayOn) {
  gc = PlayLevelMode(0);
  ASSERT_NE(gc, nullptr);
  h.RunFor(1);
  h.PressKey(engine::KeyCode::Escape);
  h.RunFor(0.4);
  EXPECT_TRUE(IsOpen("Canvas/PausePanel")) << "nothing open: the pause panel";
  h.PressKey(engine::KeyCode::Escape);
  h.RunFor(0.4);
  EXPECT_FALSE(IsOpen("Canvas/PausePanel")) << "its continue";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LevelGame");

  Lose();
  const uint64_t lost = gc->Level->GetInstanceID();
  h.PressKey(engine::KeyCode::Escape);
  h.RunFor(0.4);
  EXPECT_FALSE(IsOpen("Canvas/FailPanel"));
  gc = WaitForLevel();
  ASSERT_TRUE(gc && gc->Level);
  EXPECT_NE(gc->Level->GetInstanceID(), lost) << "given up: the level again";
}

}  // namespace
}  // namespace tugwick_test
