// The challenge screens on the shipped scene: the first level goes straight on, the countdown of
// the second level with its pause and freeze, the rescues and the final failure, the helps paid
// for by videos with their use counts.
#include "engine/scene/time.h"
#include "tests/tugwick/screens_fixture.h"
#include "tugwick/level/hook_controller.h"
#include "tugwick/level/tugwick_level.h"
#include "tugwick/ui/challenge_ui_manager.h"
#include "tugwick/ui/functional_panels.h"

namespace tugwick_test {
namespace {

using UI::ChallengeUIManager;

// Plays the challenge mode on its real scene by clicking buttons, running frames and reading texts
// back by object path. SecondLevel() brings a test to the level with a clock, and Clock() then
// sets a short time so that a test need not wait for the configured one. The tests share the
// fixture's gc and ui, which are filled per test, and watchVideos, which decides whether a
// requested video counts as watched. Most waits are sized by the frame step of 0.02 s, just under
// or just over the moment under test. The last test needs no scene and drives a help panel built
// by hand.
class ChallengeScreenTest : public ScreensTest {
 protected:
  GameController* gc = nullptr;
  ChallengeUIManager* ui = nullptr;
  // It returns void because the ASSERT macros can only be used in functions that do.
  void SecondLevel() {
    gc = PlayChallenge(true);
    ASSERT_NE(gc, nullptr);
    ui = ChallengeUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    h.RunFor(3);  // the harder-level banner and the fly-in
  }
  // Puts `seconds` on the clock and restarts the countdown, as a fresh second level would.
  void Clock(int seconds) {
    // The count is stopped before the new value goes in, so that it begins again with a whole
    // second ahead of its first tick.
    ui->StopCountDown();
    ui->leftSecond = seconds;
    ui->StartCountDown();
  }
  std::string Shown() { return TextOf("Canvas/TopBar/Time/Seconds"); }
  bool FreezeButtonOn() { return Find<engine::Button>("Canvas/Freeze")->interactable; }
};

TEST_F(ChallengeScreenTest, TheFirstLevelHasNoClockAndItsClearGoesStraightToTheSecondLevel) {
  gc = PlayChallenge(false);
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(engine::GameObject::Find("Canvas/TopBar/Time"), nullptr) << "the time display is hidden";
  EXPECT_EQ(engine::GameObject::Find("Canvas/Freeze"), nullptr);
  ui = ChallengeUIManager::Instance();
  EXPECT_FALSE(ui->IsCountingDown());
  ui->OpenClearPanel(nullptr);
  EXPECT_TRUE(ui->panels.empty()) << "no panel between the levels";
  EXPECT_EQ(gc->gameStrategy()->LevelID(), ChallengeGameStrategy::SECOND_LEVEL);
  // The strategy already names the second level here, but its scene still has to come up before
  // the clock can be checked.
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(ui->isSecondLevel);
  EXPECT_TRUE(ui->IsCountingDown());
  EXPECT_NE(engine::GameObject::Find("Canvas/TopBar/Time"), nullptr);
  EXPECT_EQ(Shown(), "3:00");  // 180 s of the shipped configuration, still in the first second
}

TEST_F(ChallengeScreenTest, TheCountdownShowsMinutesAndSecondsAndTicksInRealTime) {
  SecondLevel();
  // The time used has been growing since the level began, so the test compares a difference and
  // not the total.
  const double used = ui->usingTime.TotalSeconds();
  Clock(75);
  EXPECT_EQ(Shown(), "1:15");
  engine::Time::SetTimeScale(0);  // real time: a stopped game clock does not stop it
  h.RunFrames(49);                // 0.98 s
  EXPECT_EQ(Shown(), "1:15");
  // 49 + 2 frames of 0.02 s make 1.02 s, just past the first tick.
  h.RunFrames(2);
  EXPECT_EQ(Shown(), "1:14");
  EXPECT_EQ(ui->usingTime.TotalSeconds() - used, 1.0) << "a second counted down is a second used";
}

// Resuming starts a new second. If the 0.7 s before the pause were kept, 0.7 + 0.96 = 1.66 s would
// already show 0:29; instead the tick comes after 0.96 + 0.06 = 1.02 s.
TEST_F(ChallengeScreenTest, APausedCountdownWaitsAFullSecondAfterItResumes) {
  SecondLevel();
  Clock(30);
  h.RunFor(0.7);
  ui->OpenPausePanel(nullptr);
  h.RunFor(5);
  EXPECT_EQ(Shown(), "0:30");
  ui->ClosePausePanel();
  h.RunFor(0.96);
  EXPECT_EQ(Shown(), "0:30") << "the 0.7 s waited before the pause is lost";
  h.RunFor(0.06);
  EXPECT_EQ(Shown(), "0:29");
}

TEST_F(ChallengeScreenTest, AFreezeHoldsTheClockForItsSecondsAndTheButtonFollowsTheUsesLeft) {
  struct Case {
    int uses;
    bool buttonAfter;
  };
  // With one use the click spends the last one and the button must stay off after the freeze; with
  // two, one is left and it must come back on.
  for (Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.uses);
    SecondLevel();
    auto* freeze = Find<UI::FreezePanel>("Canvas/FreezePanel");
    // The first number is how many uses there are, the second how long a freeze lasts in seconds.
    freeze->Init(c.uses, 20);
    freeze->OnCanNotUse = [this] { Find<engine::Button>("Canvas/Freeze")->interactable = false; };
    // Turned on by hand so that its later state follows from this case's count alone.
    Find<engine::Button>("Canvas/Freeze")->interactable = true;
    Clock(5);
    Click("Canvas/Freeze");
    h.RunFor(0.3);
    EXPECT_TRUE(IsOpen("Canvas/FreezePanel"));
    EXPECT_FALSE(ui->IsCountingDown()) << "the offer stops the clock";
    Click("Canvas/FreezePanel/Use");
    EXPECT_TRUE(ui->isCountDownFreeze);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/FreezeOverlay") != nullptr);
    EXPECT_FALSE(FreezeButtonOn());
    // 19.9 s is still inside the 20 s freeze, and the 0.2 s run below goes past its end.
    h.RunFor(19.9);
    EXPECT_EQ(Shown(), "0:05");
    EXPECT_FALSE(FreezeButtonOn());
    h.RunFor(0.2);
    EXPECT_FALSE(ui->isCountDownFreeze);
    EXPECT_EQ(engine::GameObject::Find("Canvas/FreezeOverlay"), nullptr);
    EXPECT_EQ(FreezeButtonOn(), c.buttonAfter);
    EXPECT_EQ(Shown(), "0:05");
    // About 0.1 s of the new second has gone since the freeze ended, so 1.0 s more holds exactly
    // one tick, from 5 to 4.
    h.RunFor(1.0);
    EXPECT_EQ(Shown(), "0:04");
  }
}

TEST_F(ChallengeScreenTest, TimeUpOffersMoreTimeForAVideoAndDecliningEndsTheChallenge) {
  SecondLevel();
  const int addSecond = GameConfigHolder::Instance()->challengeConfig.addSecond;
  Clock(1);
  h.RunFor(1.1);
  ASSERT_TRUE(h.RunUntil([&] { return IsOpen("Canvas/TimeUseUpPanel"); }, 1));
  EXPECT_EQ(TextOf("Canvas/TimeUseUpPanel/Offer/Amount"), std::to_string(addSecond));
  EXPECT_EQ(TextOf("Canvas/TimeUseUpPanel/Used"), "已使用次数0/2");
  // The video button and "算了" stand well apart on screen (a finger's slip takes neither).
  auto screenRect = [&](const char* path) {
    engine::Vector3 c[4];
    dynamic_cast<engine::RectTransform*>(engine::GameObject::Find(path)->transform())->GetWorldCorners(c);
    return std::pair{c[0].y, c[2].y};  // bottom and top
  };
  auto [useBottom, useTop] = screenRect("Canvas/TimeUseUpPanel/Use");
  auto [cancelBottom, cancelTop] = screenRect("Canvas/TimeUseUpPanel/Cancel");
  // The gap runs from the bottom of the upper button to the top of the lower one, whichever is on
  // top. With the video button at 300 to 400 and the other at 150 to 250 it is 300 - 250 = 50, and
  // the least allowed is 100 * 0.2 = 20. Overlapping buttons give a negative gap and fail.
  const float gap = useTop > cancelTop ? useBottom - cancelTop : cancelBottom - useTop;
  EXPECT_GE(gap, (useTop - useBottom) * 0.2f) << "a gap of a fifth of the video button's height at least";
  // A video broken off grants nothing: no time, no use counted, the panel stays.
  watchVideos = false;
  Click("Canvas/TimeUseUpPanel/Use");
  EXPECT_EQ(videoRequests, 1);
  EXPECT_EQ(ui->leftSecond, 0);
  EXPECT_EQ(TextOf("Canvas/TimeUseUpPanel/Used"), "已使用次数0/2");
  EXPECT_FALSE(ui->IsCountingDown());
  watchVideos = true;
  Click("Canvas/TimeUseUpPanel/Use");
  // Read before another frame runs: the clock stood at 0, so it now holds exactly the seconds
  // granted.
  EXPECT_EQ(ui->leftSecond, addSecond);
  EXPECT_TRUE(ui->IsCountingDown());
  EXPECT_EQ(TextOf("Canvas/TimeUseUpPanel/Used"), "已使用次数1/2");
  h.RunFor(0.3);
  EXPECT_FALSE(IsOpen("Canvas/TimeUseUpPanel"));
  EXPECT_TRUE(gc->inputController->IsEnable());
  // Time runs out again; this time the player declines.
  Clock(1);
  ASSERT_TRUE(h.RunUntil([&] { return IsOpen("Canvas/TimeUseUpPanel"); }, 2));
  Click("Canvas/TimeUseUpPanel/Cancel");
  h.RunFor(0.3);
  EXPECT_TRUE(IsOpen("Canvas/ChallengeFailPanel"));
  EXPECT_EQ(judge->losses, 0);
  // 0.3 + 0.8 = 1.1 s since the panel was asked for, which takes it past the one second wait.
  h.RunFor(0.8);
  EXPECT_EQ(judge->losses, 1) << "the loss is judged a second after the final failure opens";
  Click("Canvas/ChallengeFailPanel/Back");
  h.Frame();
  h.Frame();
  EXPECT_EQ(h.world().activeScene().name, "MainScene");
}

TEST_F(ChallengeScreenTest, OutOfMovesOffersMoreMovesOnlyWhileUsesRemain) {
  SecondLevel();
  const ChallengeConfig& config = GameConfigHolder::Instance()->challengeConfig;
  // Each round spends one use, so the count in the text equals the round number, and after the
  // last round none is left.
  for (int use = 1; use <= config.maxAddMoveChance; ++use) {
    gc->SetMoves(0);
    gc->GameFail();
    h.RunFor(0.3);
    ASSERT_TRUE(IsOpen("Canvas/MoveUseUpPanel")) << use;
    EXPECT_FALSE(ui->IsCountingDown());
    Click("Canvas/MoveUseUpPanel/Use");
    // The moves were set to 0 first, so what is left is the grant alone.
    EXPECT_EQ(gc->LeftMove(), config.addMove);
    EXPECT_EQ(TextOf("Canvas/MoveUseUpPanel/Used"),
              "已使用次数" + std::to_string(use) + "/" + std::to_string(config.maxAddMoveChance));
    h.RunFor(0.3);
    EXPECT_TRUE(ui->IsCountingDown());
  }
  // One failure more than there are uses: the offer is passed over and the final failure opens
  // directly.
  gc->SetMoves(0);
  gc->GameFail();
  h.RunFor(0.3);
  EXPECT_FALSE(IsOpen("Canvas/MoveUseUpPanel"));
  EXPECT_TRUE(IsOpen("Canvas/ChallengeFailPanel"));
}

TEST_F(ChallengeScreenTest, ThePullOutHelpIsAVideoThatSendsItsHooksOut) {
  SecondLevel();
  const ChallengeConfig& config = GameConfigHolder::Instance()->challengeConfig;
  auto moving = [&] {
    int n = 0;
    // Entries of the hook list can be null and are skipped; each moving hook adds 1.
    for (auto& hook : gc->Level->Hooks()) n += hook && hook->IsMoving;
    return n;
  };
  Click("Canvas/PinHelp");
  h.RunFor(0.3);
  ASSERT_TRUE(IsOpen("Canvas/PinMoveOutPanel"));
  EXPECT_EQ(TextOf("Canvas/PinMoveOutPanel/Offer/Amount"), std::to_string(config.pinMoveOutCount));
  watchVideos = false;
  Click("Canvas/PinMoveOutPanel/Use");
  h.RunFor(0.3);
  EXPECT_EQ(moving(), 0) << "not free: a video that was not watched pulls nothing";
  EXPECT_TRUE(IsOpen("Canvas/PinMoveOutPanel"));
  watchVideos = true;
  Click("Canvas/PinMoveOutPanel/Use");
  // Long enough for the panel to close, yet the hooks must still be on their way, since only
  // moving ones are counted.
  h.RunFor(0.5);
  EXPECT_EQ(moving(), config.pinMoveOutCount);
  EXPECT_FALSE(IsOpen("Canvas/PinMoveOutPanel"));
  EXPECT_TRUE(ui->IsCountingDown());
}

TEST(FunctionalPanel, CountsItsUsesAndSaysWhenTheyRunOut) {
  engine::Harness h;
  RegisterTugwickTypes();
  engine::GameObject* go = engine::GameObject::Create("Help", nullptr, engine::TransformKind::Rect);
  auto* used =
      engine::GameObject::Create("Used", go->transform(), engine::TransformKind::Rect)->AddComponent<engine::Text>();
  auto* panel = go->AddComponent<UI::PinMoveOutPanel>();
  panel->usedCountText = used;
  int raised = 0;
  // Hooked up before Init() so that a call raised at any count from 0 on would be noticed.
  panel->OnCanNotUse = [&] { ++raised; };
  panel->Init(3, 2);
  EXPECT_EQ(used->text, "已使用次数0/3");
  panel->SetUsedCount(2);
  EXPECT_EQ(used->text, "已使用次数2/3");
  EXPECT_TRUE(panel->CanUse());
  EXPECT_EQ(raised, 0);
  // Reaching the limit, 3 of 3, is what raises the call; 2 of 3 does not.
  panel->SetUsedCount(3);
  EXPECT_FALSE(panel->CanUse());
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tugwick_test
