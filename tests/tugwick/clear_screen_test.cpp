// The clear screen on the shipped level scene: the needle's sweep and the segment it selects, the
// coins multiplied and credited one at a time, the reward bar and the gift it brings, the
// challenge time record.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "tests/tugwick/screens_fixture.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/level/skin/skin_holder.h"
#include "tugwick/ui/bonus_bar.h"
#include "tugwick/ui/game_clear_panel.h"
#include "tugwick/ui/gift_unlocked_panel.h"
#include "tugwick/ui/main_tutorial.h"
#include "tugwick/ui/rewarded_bar.h"

namespace tugwick_test {
namespace {

using UI::BonusBar;

// Clears real levels and follows what the clear screen does with the coins, the reward bar, the
// gift and the challenge record. Clear() opens a level, sets the stored reward progress and forces
// the pins out until the panel shows; StopNeedleAt() then fixes the multiplier, so that the payout
// can be foretold. Coins arrive over many frames, so the tests wait for a state with a time limit
// or watch frame by frame. GiftTest builds on this to reach the gift that follows the coins. Two
// tests stand apart: one opens the level scene without the menu, the other moves the tutorial hand
// without a scene.
class ClearScreenTest : public ScreensTest {
 protected:
  GameController* gc = nullptr;
  UI::GameClearPanel* panel = nullptr;
  BonusBar* bar = nullptr;
  void Clear(float rewardProgress = 0) {
    gc = PlayLevelMode(0);
    ASSERT_NE(gc, nullptr);
    // Set before the level is cleared, because clearing adds its 0.25 to whatever is stored by
    // then.
    GameDataManager::Instance()->RewardProgress->Set(rewardProgress);
    panel = Find<UI::GameClearPanel>("Canvas/ClearPanel");
    bar = Find<BonusBar>("Canvas/ClearPanel/Bonus");
    ASSERT_TRUE(panel && bar);
    gc->ForceMoveOutPin(100);
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen("Canvas/ClearPanel"); }, 5));
  }
  float Needle() { return bar->_picker->anchoredPosition.x; }
  // The bar's laid out width, the scale for the normalized segment starts.
  float Width() { return dynamic_cast<engine::RectTransform*>(bar->transform())->rect().width; }
  // Stops the needle over segment `i`, at `offset` layout units from that segment's start.
  void StopNeedleAt(size_t i, float offset = 0) {
    // Stopped first, or the sweep would carry the needle off again in the next frame.
    bar->StopBarAnim();
    // The starts are fractions of the bar's width: 0.25 on a bar 400 wide is x = 100, and an
    // offset of -5 puts the needle at 95. An index without a segment makes at() throw.
    float start = bar->_cachedSegmentsNormalizedStartX.at(i) * Width();
    bar->_picker->SetAnchoredPosition({start + offset, bar->_picker->anchoredPosition.y});
    // Brings the selection up to date with the new position at once, so a test can check it
    // without running a frame.
    bar->UpdateCurrentSegment();
  }
};

TEST_F(ClearScreenTest, TheNeedleSweepsFrom80To580AndBackInThreeSecondsOvershootingBothEnds) {
  Clear();
  ASSERT_TRUE(bar->IsNeedleMoving());
  // The sweep has been running since before the panel was seen open; stopping and playing it puts
  // the needle back at 80, so the frames counted below start from a known point.
  bar->StopBarAnim();
  bar->PlayBarAnim();
  EXPECT_EQ(Needle(), 80);
  float lo = Needle(), hi = Needle();
  // 75 frames of 0.02 s are one way of the sweep. The extremes are kept on the way because the
  // overshoot is over by the time the needle settles at the end.
  for (int i = 0; i < 75; ++i) {  // 1.5 s
    h.Frame();
    hi = std::max(hi, Needle());
  }
  EXPECT_NEAR(Needle(), 580, 1);
  for (int i = 0; i < 75; ++i) {
    h.Frame();
    lo = std::min(lo, Needle());
  }
  EXPECT_NEAR(Needle(), 80, 1) << "a full back-and-forth takes 3 s";
  // The sweep is 500 wide, so the limits let the needle pass either end by more than 5 and less
  // than 60.
  EXPECT_GT(hi, 585) << "a slight overshoot at the right end";
  EXPECT_LT(hi, 640) << "(about a tenth of the sweep, still over the bar)";
  EXPECT_LT(lo, 75) << "and at the left end";
  EXPECT_GT(lo, 20);
  h.RunFor(1.5);
  EXPECT_NEAR(Needle(), 580, 1) << "and again, without end";
}

TEST_F(ClearScreenTest, ASegmentIsSelectedFromItsExactStart) {
  Clear();
  const std::vector<int> multipliers{2, 3, 4, 5, 4, 3, 2};
  ASSERT_EQ(bar->_segments.size(), multipliers.size());
  for (size_t i = 0; i < multipliers.size(); ++i) {
    SCOPED_TRACE(i);
    StopNeedleAt(i);
    EXPECT_EQ(bar->GetMultiple(), multipliers[i]) << "exactly at the start";
    // Compared by object and not by multiplier, since 2, 3 and 4 each belong to two segments.
    EXPECT_EQ(bar->_currentlySetSegment.get(), bar->_segments[i].get());
    // The first segment has no neighbour to its left; that side is checked after the loop.
    if (i > 0) {
      StopNeedleAt(i, -0.01f);
      EXPECT_EQ(bar->_currentlySetSegment.get(), bar->_segments[i - 1].get()) << "just before it";
    }
  }
  // Positions before the first start fall to the first segment, so there is a selection even
  // there.
  StopNeedleAt(0, -50);
  EXPECT_EQ(bar->_currentlySetSegment.get(), bar->_segments[0].get()) << "left of the first start";
}

TEST_F(ClearScreenTest, TheNeedleTicksIntoEachSegmentAndEveryLandingCoinRings) {
  Clear();
  // One clip may sound from several sources at a time, so this counts the sources that are playing
  // it.
  auto playing = [](const std::shared_ptr<engine::AudioClip>& clip) {
    int n = 0;
    for (engine::AudioSource* s : GameAudioManager::Instance()->sounds) n += s->clip == clip && s->isPlaying();
    return n;
  };
  ASSERT_TRUE(bar->_tickSound && panel->_coinSound);
  h.RunFor(0.5);  // earlier ticks have rung out
  bar->StopBarAnim();
  h.RunFor(0.2);
  // Ticks of the sweep may still be sounding, so the next check is against this count and not
  // against zero.
  const int ringing = playing(bar->_tickSound);
  // This is an entry, and so a tick, only because the needle came to rest in another segment.
  StopNeedleAt(2);
  EXPECT_EQ(playing(bar->_tickSound), ringing + 1);
  StopNeedleAt(2, 5);
  h.Frame();
  StopNeedleAt(3);
  // A lower bound only: the tick of segment 2 may or may not have ended by now.
  EXPECT_GE(playing(bar->_tickSound), 1) << "a tick per segment entered";
  const int before = Coins();
  Click("Canvas/ClearPanel/Buttons/Get");
  // The first credit marks the first landing, the moment its sound must be playing.
  ASSERT_TRUE(h.RunUntil([&] { return Coins() > before; }, 3));
  EXPECT_GE(playing(panel->_coinSound), 1);
}

TEST_F(ClearScreenTest, TheTakeButtonPaysTheCoinsTimesTheSegmentOneCoinAtATime) {
  Clear();
  const int basic = GameConfigHolder::Instance()->levelGameConfig.getCoinCount;
  const int before = Coins();
  StopNeedleAt(1);  // x3
  ASSERT_EQ(bar->GetMultiple(), 3);
  // The group with the button that leads on, locked until the payout is complete.
  auto* next = Find<engine::CanvasGroup>("Canvas/ClearPanel/After");
  Click("Canvas/ClearPanel/Buttons/Get");
  EXPECT_FALSE(Find<engine::CanvasGroup>("Canvas/ClearPanel/Buttons")->interactable) << "no second take";
  EXPECT_EQ(TextOf("Canvas/ClearPanel/Reward/Amount"), std::to_string(3 * basic));
  EXPECT_EQ(Coins(), before) << "nothing is credited before a coin lands";
  std::vector<int> seen;
  while (Coins() - before < 3 * basic && seen.size() < 500) {
    h.Frame();
    int got = Coins() - before;
    // An amount is noted only when it differs from the last one, so the list holds the steps of
    // the payout and not its frames.
    if (seen.empty() || seen.back() != got) seen.push_back(got);
    if (got < 3 * basic) EXPECT_FALSE(next->interactable) << "the next step waits for the last coin";
  }
  EXPECT_EQ(Coins() - before, 3 * basic);
  // A step of 2 is allowed because two coins can land within one frame.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 2) << "credited coin by coin";
  // With a basic amount of 10 the payout is 30, and steps of at most 2 need at least 15 changes,
  // well over 10. A payment in one go would leave only one or two entries.
  EXPECT_GT(seen.size(), static_cast<size_t>(basic)) << "spread over many frames";
  EXPECT_TRUE(next->interactable);
  EXPECT_EQ(TextOf("Canvas/ClearPanel/Counter/Amount"), std::to_string(Coins())) << "the counter follows";
  // Runs on after the last coin to catch a second payment.
  h.RunFor(1);
  EXPECT_EQ(Coins() - before, 3 * basic) << "paid once";
  Click("Canvas/ClearPanel/After/Go");
  gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->gameStrategy()->LevelID(), 1);
}

TEST_F(ClearScreenTest, TheAdButtonPaysOnlyForAVideoWatchedToTheEnd) {
  Clear();
  const int adCoins = GameConfigHolder::Instance()->levelGameConfig.adCountCount;
  const int before = Coins();
  StopNeedleAt(3);  // x5
  watchVideos = false;
  Click("Canvas/ClearPanel/Buttons/Ad");
  // Longer than a payout needs to begin, so coins wrongly granted would show up here.
  h.RunFor(3);
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(Find<engine::CanvasGroup>("Canvas/ClearPanel/Buttons")->interactable);
  watchVideos = true;
  Click("Canvas/ClearPanel/Buttons/Ad");
  // The video has an amount of its own, adCoins, which the segment multiplies in place of the
  // basic one.
  ASSERT_TRUE(h.RunUntil([&] { return Coins() - before == 5 * adCoins; }, 5));
}

TEST_F(ClearScreenTest, AFullRewardBarBringsTheGiftAfterTheCoins) {
  struct Case {
    float progress;
    bool gift;
  };
  // A clear adds 0.25, so 0.75 becomes a full 1.0 and brings the gift, while 0.5 stops at 0.75 and
  // does not.
  for (Case c : {Case{0.75f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.progress);
    Clear(c.progress);
    GameDataManager* data = GameDataManager::Instance();
    // The stored progress is already at its new value while the drawn bar is still filling.
    EXPECT_FLOAT_EQ(data->RewardProgress->Get(), c.progress + 0.25f);
    h.RunFor(1.1);
    auto* fill = Find<engine::Image>("Canvas/ClearPanel/Progress/Track/Fill");
    EXPECT_FLOAT_EQ(fill->fillAmount, std::min(1.0f, c.progress + 0.25f)) << "the bar filled over a second";
    Click("Canvas/ClearPanel/Buttons/Get");
    h.RunFor(3);
    EXPECT_EQ(IsOpen("Canvas/GiftPanel"), c.gift);
    // Without a gift there is nothing to decline, and the progress is kept.
    if (!c.gift) continue;
    // Declining the gift still empties the bar.
    Click("Canvas/GiftPanel/Lose");
    h.RunFor(0.5);
    EXPECT_FALSE(IsOpen("Canvas/GiftPanel"));
    EXPECT_FLOAT_EQ(data->RewardProgress->Get(), 0.0f);
  }
}

// Takes the clear tests on to the gift panel, which opens only when the reward bar is full.
class GiftTest : public ClearScreenTest {
 protected:
  // Clears a level with a full reward bar and waits for the gift after the coins.
  void Gift() {
    Clear(0.75f);
    Click("Canvas/ClearPanel/Buttons/Get");
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen("Canvas/GiftPanel"); }, 5));
  }
  // The skins still to be offered, in the order the gifts take them; a skin leaves the list once
  // it is offered, whether taken or not.
  std::vector<const BgSkinConfig*> NotOffered() { return Skin::SkinHolder::Instance()->FindNotAwakeSkins(); }
};

TEST_F(GiftTest, ASkinNotOfferedYetIsTheGiftTakenForAVideoAndPutToUse) {
  Gift();
  GameDataManager* data = GameDataManager::Instance();
  EXPECT_EQ(TextOf("Canvas/GiftPanel/Title"), "新皮肤!");
  // The panel's own choice is read back, so the test does not depend on which skin comes first.
  const BgSkinConfig* offered = Find<UI::ThemeGiftStrategy>("Canvas/GiftPanel")->skin;
  ASSERT_NE(offered, nullptr);
  EXPECT_TRUE(data->IsAwokeSkin(*offered)) << "offered from the moment it shows";
  EXPECT_EQ(Find<engine::Image>("Canvas/GiftPanel/Content/Theme")->sprite, offered->_thumb);
  watchVideos = false;
  Click("Canvas/GiftPanel/Get");
  h.RunFor(0.5);
  // Offered and unlocked are separate states: the skin is already marked as offered, but only a
  // watched video unlocks it.
  EXPECT_FALSE(data->IsUnlockedSkin(*offered));
  EXPECT_TRUE(IsOpen("Canvas/GiftPanel"));
  watchVideos = true;
  Click("Canvas/GiftPanel/Get");
  h.RunFor(0.5);
  EXPECT_TRUE(data->IsUnlockedSkin(*offered));
  EXPECT_TRUE(data->IsUsingSkin(*offered));
  EXPECT_FALSE(IsOpen("Canvas/GiftPanel"));
}

TEST_F(GiftTest, ADeclinedSkinCountsAsOfferedSoTheNextGiftOffersTheNextSkin) {
  // A level is opened first because the list needs its skin holder and data; Gift() then opens the
  // level again.
  ASSERT_NE(PlayLevelMode(0), nullptr);
  const std::vector<const BgSkinConfig*> before = NotOffered();
  ASSERT_GE(before.size(), 2u);
  Gift();
  Click("Canvas/GiftPanel/Lose");
  h.RunFor(0.5);
  // The gift used up before[0], so the old second entry is now in front. The entries are compared
  // by address, which has to stay the same across the reopened level.
  EXPECT_EQ(NotOffered().front(), before[1]);
  EXPECT_FALSE(GameDataManager::Instance()->IsUnlockedSkin(*before[0]));
}

TEST_F(GiftTest, WithEverySkinOfferedTheGiftIsCoinsPaidForAWatchedVideoOnly) {
  ASSERT_NE(PlayLevelMode(0), nullptr);
  // NotOffered() returns a list of its own, so marking the skins does not alter the one being
  // walked.
  for (const BgSkinConfig* skin : NotOffered()) GameDataManager::Instance()->TryAwakeSkin(*skin);
  Gift();
  const int gift = GameConfigHolder::Instance()->levelGameConfig.coinGift;
  EXPECT_EQ(TextOf("Canvas/GiftPanel/Title"), "金币奖励!");
  EXPECT_EQ(TextOf("Canvas/GiftPanel/Content/Coins/Amount"), std::to_string(gift));
  // Read after the coins of the level itself have landed, since the gift comes after them; the
  // difference below is the gift alone.
  const int coins = Coins();
  watchVideos = false;
  Click("Canvas/GiftPanel/Get");
  h.RunFor(0.5);
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(IsOpen("Canvas/GiftPanel"));
  watchVideos = true;
  Click("Canvas/GiftPanel/Get");
  h.RunFor(0.5);
  EXPECT_EQ(Coins(), coins + gift);
  EXPECT_FALSE(IsOpen("Canvas/GiftPanel"));
  EXPECT_FLOAT_EQ(GameDataManager::Instance()->RewardProgress->Get(), 0.0f);
}

TEST_F(ScreensTest, ALevelSceneOpenedWithoutTheMenuShowsItsModesCoinAmounts) {
  // Both are shared statics that the menu would otherwise have set, so they must be in place
  // before the scene loads.
  GameController::gameStrategy() = std::make_shared<LevelGameStrategy>();
  GameController::gameConfig() = nullptr;  // as --scene LevelGame opens it
  h.LoadScene("LevelGame");
  GameController* gc = WaitForLevel();
  ASSERT_NE(gc, nullptr);
  gc->ForceMoveOutPin(100);
  ASSERT_TRUE(h.RunUntil([&] { return IsOpen("Canvas/ClearPanel"); }, 5));
  const LevelGameConfig& config = GameConfigHolder::Instance()->levelGameConfig;
  EXPECT_EQ(TextOf("Canvas/ClearPanel/Buttons/Get/Amount"), std::to_string(config.getCoinCount));
  EXPECT_EQ(TextOf("Canvas/ClearPanel/Buttons/Ad/Amount"), std::to_string(config.adCountCount));
}

// One way takes 0.8 s, from (400, -60) at full size to (320, 10) at 0.6 of it. The three runs are
// forth, back and forth again, which shows that it does not stop after one round.
TEST(MainTutorial, TheHandGlidesToItsMarkPressingAndBackWithoutEnd) {
  engine::Harness h;
  RegisterTugwickTypes();
  engine::GameObject* go = engine::GameObject::Create("Hand", nullptr, engine::TransformKind::Rect);
  engine::Transform* hand = go->transform();
  hand->localPosition = engine::Vector3{400, -60, 0};
  go->AddComponent<Scripts::UI::MainTutorial>();
  // The script starts in this frame, so the 0.8 s are counted from there.
  h.Frame();  // starts
  h.RunFor(0.8);
  EXPECT_NEAR(hand->localPosition.get().x, 320, 3);
  EXPECT_NEAR(hand->localPosition.get().y, 10, 3);
  EXPECT_NEAR(hand->localScale.get().x, 0.6f, 0.02f);
  h.RunFor(0.8);
  EXPECT_NEAR(hand->localPosition.get().x, 400, 3) << "backwards after forwards";
  EXPECT_NEAR(hand->localScale.get().x, 1.0f, 0.02f);
  h.RunFor(0.8);
  EXPECT_NEAR(hand->localScale.get().x, 0.6f, 0.02f);
}

TEST_F(ClearScreenTest, TheChallengeClearRecordsTheFastestTimeAndShowsTheTimeUsed) {
  GameController* challenge = PlayChallenge(true);
  ASSERT_NE(challenge, nullptr);
  auto* clear = Find<UI::GameChallengeClearPanel>("Canvas/ChallengeClearPanel");
  GameDataManager* data = GameDataManager::Instance();
  // Zero stands for no record yet. It must not be compared as a time, or 95 s could never beat it.
  ASSERT_EQ(data->FastestRecord->Get(), GameExtension::TimeSpan::Zero());
  // 95 s are 60 + 35, shown as 1 minute 35 seconds.
  clear->SetUsingTime(GameExtension::TimeSpan(0, 0, 95));
  EXPECT_EQ(data->FastestRecord->Get().TotalSeconds(), 95);
  EXPECT_EQ(TextOf("Canvas/ChallengeClearPanel/UsingTime"), "用时:1分35秒");
  // A slower time is shown on the panel but leaves the record at 95.
  clear->SetUsingTime(GameExtension::TimeSpan(0, 0, 100));
  EXPECT_EQ(data->FastestRecord->Get().TotalSeconds(), 95);
  EXPECT_EQ(TextOf("Canvas/ChallengeClearPanel/UsingTime"), "用时:1分40秒");
  // Cleared under the clock: the time so far goes on the panel, then back to the menu.
  h.RunFor(3);
  challenge->ForceMoveOutPin(1000);
  ASSERT_TRUE(h.RunUntil([&] { return IsOpen("Canvas/ChallengeClearPanel"); }, 10));
  Click("Canvas/ChallengeClearPanel/Buttons/Get");
  // The button that leads on is locked until the coins have landed.
  ASSERT_TRUE(
      h.RunUntil([&] { return Find<engine::CanvasGroup>("Canvas/ChallengeClearPanel/After")->interactable; }, 5));
  Click("Canvas/ChallengeClearPanel/After/Go");
  // The change of scene is not immediate; two frames are enough for the menu to become the active
  // one.
  h.Frame();
  h.Frame();
  EXPECT_EQ(h.world().activeScene().name, "MainScene");
}

// The back key on a clear screen leads on in both of its stages: it takes the coins, then (once
// they have landed) it presses the button after them: the next level, or back to the menu.
TEST_F(ClearScreenTest, TheBackKeyTakesTheCoinsThenLeadsOn) {
  struct Case {
    const char* panel;
    bool challenge;
  };
  for (const Case& c : {Case{"Canvas/ClearPanel", false}, Case{"Canvas/ChallengeClearPanel", true}}) {
    SCOPED_TRACE(c.panel);
    if (c.challenge) {
      gc = PlayChallenge(true);
      ASSERT_NE(gc, nullptr);
      gc->ForceMoveOutPin(1000);
      ASSERT_TRUE(h.RunUntil([&] { return IsOpen(c.panel); }, 10));
    } else {
      Clear();
    }
    const std::string after = std::string(c.panel) + "/After";
    // The key is sent only once the take button can be pressed, as the key stands in for that
    // button.
    ASSERT_TRUE(
        h.RunUntil([&] { return Find<engine::Button>(std::string(c.panel) + "/Buttons/Get")->IsInteractable(); }, 5));
    const int before = Coins();
    h.PressKey(engine::KeyCode::Escape);
    // The second key press has to wait for this, since it is meant for the button that the landed
    // coins unlock.
    ASSERT_TRUE(h.RunUntil([&] { return Find<engine::CanvasGroup>(after)->interactable; }, 5)) << "the coins taken";
    EXPECT_GT(Coins(), before);
    EXPECT_TRUE(IsOpen(c.panel));
    h.PressKey(engine::KeyCode::Escape);
    h.RunFor(0.5);
    if (c.challenge) {
      EXPECT_EQ(h.world().activeScene().name, "MainScene") << "back to the menu";
    } else {
      // In level mode the panel is gone and level 1 follows the level 0 that Clear() played; the
      // challenge returns to the menu instead.
      EXPECT_FALSE(IsOpen(c.panel));
      gc = WaitForLevel();
      ASSERT_NE(gc, nullptr);
      EXPECT_EQ(gc->gameStrategy()->LevelID(), 1) << "the next level";
    }
  }
}

}  // namespace
}  // namespace tugwick_test
