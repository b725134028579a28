// The level screen's dialogs, pressed where they are drawn: the prop purchase panel, the fail
// and time-out panels, the level-passed and new-goods panels, the gold and lives offers, and that
// nothing beneath an open dialog takes input.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/texture.h"
#include "goodssort/data/level_records.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/container.h"
#include "goodssort/level/good.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/ui/buy_prop_panel.h"
#include "goodssort/ui/fail_panel.h"
#include "goodssort/ui/get_health_panel.h"
#include "panel_fixture.h"

namespace gs_test {

using GamePlay::Player;
using Utilities::UEventHandler;

// Plays the shipped level 3 and checks its dialogs by what a player would see and press. Each test
// writes player, level or clock state straight into the singletons, raises a dialog by a button, a
// hub event or SetActive, presses widgets by path, then reads labels, visibility and the same
// singletons back. Press first lets the dialogs' entrance end, so game time moves on with every
// press. State set before a dialog opens is what it is expected to show, so the order of setup and
// opening matters.
class LevelPanelsTest : public PanelFixture {
 protected:
  // The base SetUp must come first: it registers the types, the ad player and the scene builder
  // that OpenLevel depends on. A fatal failure in here makes gtest skip the test body, so the
  // tests may count on a dealt board.
  void SetUp() override {
    PanelFixture::SetUp();
    OpenLevel(3);
  }
  // A good of the front rows and a free front slot of another shelf, for a drag.
  bool FindMove(GamePlay::Good*& good, engine::Transform*& freeSlot) {
    good = nullptr;
    freeSlot = nullptr;
    // Takes the first good and the first empty slot in list order, each found on its own. Shelves
    // tagged "DanTui" are passed over for both.
    for (GamePlay::Container* c : Level::LevelManager::Instance()->ContainerList())
      for (size_t i = 0; i < c->goodList.size(); ++i) {
        if (c->goodList[i] && !good && !c->CompareTag("DanTui"))
          good = c->goodList[i].get();
        else if (!c->goodList[i] && !freeSlot && !c->CompareTag("DanTui"))
          freeSlot = c->FrontSlot(static_cast<int>(i));
      }
    // False when the board offers no such pair, so callers assert on the result before they use
    // the two pointers.
    return good && freeSlot && good->transform()->parent() != freeSlot;
  }
  // The shown time of the level countdown after `seconds` more of play.
  std::string TimeAfter(double seconds) {
    // With 0 seconds this simply reads the text as it stands, which gives the tests a value to
    // compare later readings with.
    h.RunFor(seconds);
    return ui()->timeText;
  }
  // Stages a failed level without playing it: the counts are written first because the fail panel
  // shows them once the event is raised. Only the numbers change, the goods on the board stay as
  // they were. The continue amount is cleared so that a value left by an earlier continue cannot
  // pass for a new one.
  void Fail(int cleared, int total) {
    Level::LevelManager::Instance()->totalGoodAmounts = total;
    player()->levelGoodCleared = cleared;
    player()->continueGoodAmount = 0;
    UEventHandler::OnGameFail();
    h.RunFor(0.3);
  }
};

// One row of the purchase table. The pointer to member lets one loop read and write whichever
// stock the row is about, and the function hides the component type, which a plain table could not
// hold.
struct PropCase {
  const char* button;
  int Player::*count;
  int price;
  const char* description;
  std::function<bool(engine::GameObject*)> carriesItsBehaviour;
};

TEST_F(LevelPanelsTest, APropAtZeroOpensItsPurchasePanelWithItsPictureePriceAndDescriptionAndSellsOneUnitOfIt) {
  const PropCase cases[] = {
      {"Hint", &Player::hintAmount, 400, "使用消除道具，可以消除一组货物",
       [](engine::GameObject* go) { return go->GetComponent<UI::PropPanel::BuyHintPanel>() != nullptr; }},
      {"Froze", &Player::frozenAmount, 300, "使用冰冻道具，时间静止20秒",
       [](engine::GameObject* go) { return go->GetComponent<UI::PropPanel::BuyFrozePanel>() != nullptr; }},
      {"Magic", &Player::magicWandAmount, 500, "使用魔术棒可以转化出更多同类货物",
       [](engine::GameObject* go) { return go->GetComponent<UI::PropPanel::BuyMagicPanel>() != nullptr; }},
      {"Refresh", &Player::refreshAmount, 700, "使用刷新道具，可以重排货物摆放",
       [](engine::GameObject* go) { return go->GetComponent<UI::PropPanel::BuyRefreshPanel>() != nullptr; }},
  };
  // All four rows run in the same level on the same panel object, so each pass has to leave the
  // panel closed and stripped for the next.
  for (const PropCase& c : cases) {
    SCOPED_TRACE(c.button);
    // Only an empty stock makes the button open the purchase panel, so the count is zeroed before
    // the press.
    player()->*c.count = 0;
    Press(std::string("Canvas/BottomPanel/") + c.button);
    engine::GameObject* panel = Find("Canvas/PropPanel");
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(c.carriesItsBehaviour(panel));
    // Asking for the base type finds whichever derived behaviour is attached, so one left over
    // from the previous prop would make this 2.
    EXPECT_EQ(panel->GetComponents<UI::BuyPropPanel>().size(), 1u) << "one purchase behaviour per opening";
    EXPECT_EQ(Label("Canvas/PropPanel/Box/GoldButton/GoldNumber"), std::to_string(c.price));
    EXPECT_EQ(Label("Canvas/PropPanel/Box/Des"), c.description);
    auto* icon = Find("Canvas/PropPanel/Box/PropInfo/LifeLongIcon")->GetComponent<engine::Image>();
    ASSERT_TRUE(icon->sprite) << "the prop's picture";
    EXPECT_EQ(icon->sprite, Find("Canvas/PropPanel/Box/AdButton/Image")->GetComponent<engine::Image>()->sprite);
    EXPECT_EQ(player()->*c.count, 0);
    // The sum over all four stocks before the purchase. Together with the check of this prop's own
    // count, a sum of props + 1 afterwards rules out that another stock grew as well.
    const int props =
        player()->hintAmount + player()->frozenAmount + player()->magicWandAmount + player()->refreshAmount;
    // Exactly the price, so the purchase also shows that equal gold is enough.
    player()->goldAmount = c.price;
    Press("Canvas/PropPanel/Box/GoldButton");
    EXPECT_EQ(player()->*c.count, 1) << "one unit of this prop";
    EXPECT_EQ(player()->hintAmount + player()->frozenAmount + player()->magicWandAmount + player()->refreshAmount,
              props + 1)
        << "and of no other";
    EXPECT_EQ(Label(std::string("Canvas/BottomPanel/") + c.button + "/Count/Label"), "1");
    Press("Canvas/PropPanel/Box/CloseButton");
    EXPECT_FALSE(panel->activeSelf()) << "its way out";
    // One more frame, so that a removal put off to the end of the frame has taken place before the
    // components are counted.
    h.Frame();
    EXPECT_TRUE(panel->GetComponents<UI::BuyPropPanel>().empty()) << "the behaviour left with the panel";
  }
}

TEST_F(LevelPanelsTest, BuyingAHintWithExactlyItsPriceSpendsAllGoldAndHidesTheBadge) {
  player()->hintAmount = 0;
  // The stock was written straight into the field, which tells nobody, so the bar has to be asked
  // to redraw its badge.
  ui()->bottomPanel->SetHintText();
  h.Frame();
  EXPECT_EQ(Label("Canvas/BottomPanel/Hint/Count/Label"), "免费");
  player()->goldAmount = 400;
  Press("Canvas/BottomPanel/Hint");
  EXPECT_EQ(Label("Canvas/PropPanel/Box/Wallet/Gold"), "400") << "the player's gold beside the price";
  Press("Canvas/PropPanel/Box/GoldButton");
  EXPECT_EQ(player()->goldAmount, 0);
  EXPECT_EQ(Label("Canvas/PropPanel/Box/Wallet/Gold"), "0") << "and kept current";
  EXPECT_EQ(player()->hintAmount, 1);
  // The purchase must reach the preference store too, not just the player object in memory.
  EXPECT_EQ(prefs().GetInt("hintAmount"), 1);
  EXPECT_EQ(Label("Canvas/BottomPanel/Hint/Count/Label"), "1");
  EXPECT_TRUE(Shown("Canvas/Hint"));
  EXPECT_EQ(Label("Canvas/Hint/Text"), "购买成功");
  EXPECT_TRUE(Shown("Canvas/PropPanel")) << "open for another purchase";
  // The first purchase left 400 - 400 = 0 gold, so this second press has to be refused and the
  // stock stays at 1.
  Press("Canvas/PropPanel/Box/GoldButton");
  EXPECT_EQ(Label("Canvas/Hint/Text"), "金币不足");
  EXPECT_EQ(player()->hintAmount, 1);
}

TEST_F(LevelPanelsTest, TooLittleGoldSaysSoOpensTheGoldOfferAndSpendsNothing) {
  player()->refreshAmount = 0;
  // One short of the refresh price of 700, the tightest case that must still be refused.
  player()->goldAmount = 699;
  Press("Canvas/BottomPanel/Refresh");
  Press("Canvas/PropPanel/Box/GoldButton");
  EXPECT_EQ(Label("Canvas/Hint/Text"), "金币不足");
  EXPECT_TRUE(Shown("Canvas/GetGoldPanel"));
  EXPECT_EQ(Label("Canvas/GetGoldPanel/Box/Gold"), "699");
  EXPECT_EQ(player()->goldAmount, 699);
  EXPECT_EQ(player()->refreshAmount, 0);
  // The gold offer's video: watched gives 100, and its label follows.
  Press("Canvas/GetGoldPanel/Box/AdButton");
  // 699 + 100 = 799.
  EXPECT_EQ(player()->goldAmount, 799);
  EXPECT_EQ(Label("Canvas/GetGoldPanel/Box/Gold"), "799");
  ads->watched = false;
  Press("Canvas/GetGoldPanel/Box/AdButton");
  EXPECT_EQ(player()->goldAmount, 799) << "a video not watched grants nothing";
  Press("Canvas/GetGoldPanel/Box/CloseButton");
  EXPECT_FALSE(Shown("Canvas/GetGoldPanel"));
  EXPECT_TRUE(Shown("Canvas/PropPanel")) << "back on the purchase panel";
}

TEST_F(LevelPanelsTest, AWatchedVideoGrantsOneUnitAndASkippedOneNothing) {
  player()->frozenAmount = 0;
  Press("Canvas/BottomPanel/Froze");
  ads->watched = false;
  Press("Canvas/PropPanel/Box/AdButton");
  EXPECT_EQ(player()->frozenAmount, 0);
  // The request is counted even when the video is skipped, so a 1 here proves that the press
  // reached the ad button and that the missing unit is due to the skip.
  EXPECT_EQ(ads->rewardsAsked, 1);
  ads->watched = true;
  Press("Canvas/PropPanel/Box/AdButton");
  EXPECT_EQ(player()->frozenAmount, 1);
  EXPECT_EQ(Label("Canvas/BottomPanel/Froze/Count/Label"), "1");
}

TEST_F(LevelPanelsTest, NothingBeneathAnOpenDialogTakesInputAndTheCountdownWaits) {
  h.RunFor(2);
  // With one refresh in stock, a tap that got through to the bar would spend it, which makes a
  // leak visible. The empty magic wand is there to open the purchase panel.
  player()->refreshAmount = 1;
  player()->magicWandAmount = 0;
  Press("Canvas/BottomPanel/Magic");
  ASSERT_TRUE(Shown("Canvas/PropPanel"));
  // The reference reading, taken with the panel already open. It must still hold after five more
  // seconds, and must have changed once the panel is closed.
  const std::string shown = TimeAfter(0);
  EXPECT_EQ(TimeAfter(5), shown) << "no time runs out beneath a panel";
  GamePlay::Good* good = nullptr;
  engine::Transform* slot = nullptr;
  ASSERT_TRUE(FindMove(good, slot));
  // The slot the good sits in before the drag; a drag that got through would have given it another
  // parent.
  engine::Transform* from = good->transform()->parent();
  h.Drag(h.ScreenOf(good->transform()->position()), h.ScreenOf(slot->position()), 4);
  h.RunFor(0.5);
  EXPECT_EQ(good->transform()->parent(), from) << "no drag beneath the panel";
  // The refresh button lies beneath the panel's dim: a press there reaches the dim, not the bar.
  h.Tap(Center(Find("Canvas/BottomPanel/Refresh")));
  // Long enough for a refresh that was wrongly accepted to take effect before the stock is read.
  h.RunFor(1.5);
  EXPECT_EQ(player()->refreshAmount, 1);
  Press("Canvas/PropPanel/Box/CloseButton");
  EXPECT_NE(TimeAfter(2), shown) << "the countdown runs again";
}

TEST_F(LevelPanelsTest, ThePausePanelHoldsTheBoardTheRefreshDoesNotRebuildBeneathIt) {
  player()->refreshAmount = 1;
  Press("Canvas/UpperPanel/PauseButton");
  ASSERT_TRUE(Shown("Canvas/PausePanel"));
  h.Tap(Center(Find("Canvas/BottomPanel/Refresh")));
  h.RunFor(1.5);
  EXPECT_EQ(player()->refreshAmount, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level");
  Press("Canvas/PausePanel/Box/CloseButton");
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_FALSE(clocks()->isPause);
}

TEST_F(LevelPanelsTest, TheFailPanelShowsHowFarTheLevelGot) {
  player()->goldAmount = 1234;
  // Goods are shown in groups of three: 10 of 30 cleared leaves 20, which rounds up to 7 groups to
  // go, while the progress text reads 10 / 3 = 3 whole groups of 30 / 3 = 10.
  Fail(10, 30);
  ASSERT_TRUE(Shown("Canvas/FailPanel"));
  EXPECT_EQ(Label("Canvas/FailPanel/Box/ProgressTitle"), "你只差7组物品就成功啦");
  EXPECT_EQ(Label("Canvas/FailPanel/Box/ProgressText"), "3/10");
  // The bar is filled by goods and not by whole groups: 10 / 30 is a third, where the text's 3/10
  // would give 0.3.
  EXPECT_FLOAT_EQ(Find("Canvas/FailPanel/Box/Progress/Fill")->GetComponent<engine::Image>()->fillAmount, 1.0f / 3);
  EXPECT_EQ(Label("Canvas/FailPanel/Box/Gold"), "1234");
  EXPECT_EQ(Label("Canvas/FailPanel/Box/Health"), std::to_string(player()->health));
  // "满" means full: with no life missing there is nothing to count down to.
  EXPECT_EQ(Label("Canvas/FailPanel/Box/HealthTime"), "满");
  // Losing a life starts the wait for the next one at thirty minutes, so a little over a second
  // later the text has dropped below 30:00. Only the minutes are compared, as the exact second
  // depends on the frames run.
  player()->AddHealth(-1);
  h.RunFor(1.1);
  EXPECT_EQ(Label("Canvas/FailPanel/Box/HealthTime").substr(0, 3), "29:") << "the lives countdown, once per second";
}

TEST_F(LevelPanelsTest, AContinueForGoldKeepsTheClearedGoodsAndSpendsNoLife) {
  player()->goldAmount = 699;
  Fail(9, 30);
  // The button is already disabled at 699 gold; the press that follows checks that a finger on it
  // has no effect either.
  EXPECT_FALSE(Find("Canvas/FailPanel/Box/GoldButton")->GetComponent<engine::Button>()->interactable);
  Press("Canvas/FailPanel/Box/GoldButton");
  h.RunFor(0.2);
  EXPECT_EQ(player()->goldAmount, 699) << "too little gold: nothing happens";
  EXPECT_TRUE(Shown("Canvas/FailPanel"));
  // Hidden by hand so that the second Fail shows the panel afresh, this time with 700 gold.
  Find("Canvas/FailPanel")->SetActive(false);
  player()->goldAmount = 700;
  Fail(9, 30);
  // Read after the failure, so the comparison below covers the continue alone.
  const int lives = player()->health;
  Press("Canvas/FailPanel/Box/GoldButton");
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(player()->goldAmount, 0);
  EXPECT_EQ(player()->health, lives);
  EXPECT_EQ(player()->continueGoodAmount, 9);
  // The rebuilt level's total covers only the goods still to clear, so the nine carried over are
  // added to it: a total of 21 would read "9/30".
  EXPECT_EQ(ui()->progressText, "9/" + std::to_string(Level::LevelManager::Instance()->totalGoodAmounts + 9));
  EXPECT_FALSE(Shown("Canvas/FailPanel"));
}

TEST_F(LevelPanelsTest, AContinueForAVideoNeedsTheVideoWatched) {
  Fail(6, 30);
  ads->watched = false;
  Press("Canvas/FailPanel/Box/AdButton");
  // Gives a continue that was wrongly granted time to hide the panel or reload the level before
  // the checks.
  h.RunFor(0.2);
  EXPECT_TRUE(Shown("Canvas/FailPanel"));
  EXPECT_EQ(player()->continueGoodAmount, 0);
  ads->watched = true;
  Press("Canvas/FailPanel/Box/AdButton");
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(player()->continueGoodAmount, 6);
}

TEST_F(LevelPanelsTest, ARestartCostsALifeAndWithNoLifeLeftOffersLives) {
  Fail(6, 30);
  // Taken once the level has failed, so that the difference below is the price of the restart
  // alone.
  const int lives = player()->health;
  Press("Canvas/FailPanel/Box/Restart");
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(player()->health, lives - 1);
  EXPECT_EQ(player()->levelGoodCleared, 0);
  // No life is left for the second failure, so the same button has to lead to the lives offer
  // instead of a new level.
  player()->health = 0;
  Fail(6, 30);
  Press("Canvas/FailPanel/Box/Restart");
  h.RunFor(0.5);
  EXPECT_TRUE(Shown("Canvas/GetHealthPanel")) << "no life to spend: the lives offer";
  // A new attempt resets this count to 0, as the first restart did, so the 6 shows that none was
  // begun.
  EXPECT_EQ(player()->levelGoodCleared, 6) << "no new attempt";
  Press("Canvas/GetHealthPanel/Box/WatchAd");
  EXPECT_EQ(player()->health, 1);
  EXPECT_FALSE(Shown("Canvas/GetHealthPanel"));
  // The fail panel was still open beneath the lives offer. The life just won by the video is the
  // one spent on leaving, 1 - 1 = 0.
  Press("Canvas/FailPanel/Box/Home");
  EXPECT_TRUE(WaitForScene("Main")) << "the way home";
  EXPECT_EQ(player()->health, 0) << "leaving a failed level costs its life as a restart would";
}

TEST_F(LevelPanelsTest, TheTimeOutPanelGivesAMinuteForFreeOrForAVideo) {
  // Two seconds are left on the clock, so the 2.5 seconds run below carry it past zero.
  clocks()->levelTimeCalculator.Set(0, 2);
  const int lives = player()->health;
  h.RunFor(2.5);
  ASSERT_TRUE(Shown("Canvas/TimeOutPanel"));
  EXPECT_FALSE(Shown("Canvas/UpperPanel"));
  EXPECT_EQ(player()->health, lives - 1) << "the time out spent a life";
  EXPECT_EQ(Label("Canvas/TimeOutPanel/Box/Health"), std::to_string(lives - 1));
  // The life lost to the time out has only just started its thirty-minute wait.
  EXPECT_EQ(Label("Canvas/TimeOutPanel/Box/HealthTime").substr(0, 3), "30:");
  ads->watched = false;
  // A skipped video must leave the panel open; the free button pressed next then gives the minute
  // without one.
  Press("Canvas/TimeOutPanel/Box/AdContinue");
  EXPECT_TRUE(Shown("Canvas/TimeOutPanel"));
  Press("Canvas/TimeOutPanel/Box/Continue");
  EXPECT_FALSE(Shown("Canvas/TimeOutPanel"));
  EXPECT_TRUE(Shown("Canvas/UpperPanel"));
  EXPECT_EQ(ui()->timeText, "1:00");
  EXPECT_EQ(TimeAfter(1.05), "0:59") << "the countdown runs again";
  EXPECT_EQ(player()->health, lives - 1) << "a continue costs nothing more";
  // The clock is run out a second time to try the video button, and a third time further down for
  // the way home.
  clocks()->levelTimeCalculator.Set(0, 1);
  h.RunFor(1.5);
  ASSERT_TRUE(Shown("Canvas/TimeOutPanel"));
  ads->watched = true;
  Press("Canvas/TimeOutPanel/Box/AdContinue");
  EXPECT_EQ(ui()->timeText, "1:00");
  clocks()->levelTimeCalculator.Set(0, 1);
  h.RunFor(1.5);
  Press("Canvas/TimeOutPanel/Box/Home");
  EXPECT_TRUE(WaitForScene("Main"));
}

// Counts the hub's level-leaving events while it exists.
struct EventCount {
  int leave = 0, enter = 0, finished = 0;
  void Leave() { ++leave; }
  void Enter() { ++enter; }
  void Finished() { ++finished; }
  // Handlers are added in the constructor, so events raised while a test sets up its state
  // beforehand are not counted.
  EventCount() {
    UEventHandler::LeaveLevel().Add(this, &EventCount::Leave);
    UEventHandler::EnterLevel().Add(this, &EventCount::Enter);
    UEventHandler::LevelFinishedPanel().Add(this, &EventCount::Finished);
  }
  // The hub outlives this local object, so each handler added must be removed here with the same
  // object and method; one left behind would be called on a destroyed object.
  ~EventCount() {
    UEventHandler::LeaveLevel().Remove(this, &EventCount::Leave);
    UEventHandler::EnterLevel().Remove(this, &EventCount::Enter);
    UEventHandler::LevelFinishedPanel().Remove(this, &EventCount::Finished);
  }
};

TEST_F(LevelPanelsTest, TheLevelPassedPanelEntersOnceTheLastTripleHasGoneAndLeadsOn) {
  // Three front-row goods made alike, and the hint clears them as the level's last triple.
  std::vector<GamePlay::Good*> front;
  // The loops run on after the third good; the size check is what stops the collecting.
  for (GamePlay::Container* c : Level::LevelManager::Instance()->ContainerList())
    for (auto& g : c->goodList)
      if (g && front.size() < 3) front.push_back(g.get());
  ASSERT_EQ(front.size(), 3u);
  for (GamePlay::Good* g : front) g->goodData->goodType = front[0]->goodData->goodType;
  // Three short of the total, so the one triple cleared by the hint passes the level.
  player()->levelGoodCleared = Level::LevelManager::Instance()->totalGoodAmounts - 3;
  player()->levelStar = 4;
  // This pass moves the unlock progress from 0 to 1 of 3, which is short of an unlock, so the
  // level-passed panel comes directly.
  player()->productUnlockProgress = 0;
  player()->unlockDistance = 3;
  player()->hintAmount = 1;
  EventCount count;
  Press("Canvas/BottomPanel/Hint");
  engine::GameObject* panel = Find("Canvas/VictoryPanel");
  ASSERT_TRUE(panel->activeSelf());
  engine::Transform* box = panel->transform()->GetChild(0);
  // The panel is already active but its box is scaled to nothing, so being active does not mean
  // that the player can see it yet.
  EXPECT_EQ(engine::Vector3(box->localScale).x, 0) << "the clear's effect first";
  EXPECT_EQ(count.finished, 0) << "the fanfare waits for its panel";
  h.RunFor(1.5);
  EXPECT_FLOAT_EQ(engine::Vector3(box->localScale).x, 1);
  EXPECT_EQ(count.finished, 1) << "and starts as it comes in";
  EXPECT_EQ(Label("Canvas/VictoryPanel/Box/Stars"), "4");
  EXPECT_EQ(Label("Canvas/VictoryPanel/Box/UnlockProgressText"), "1/3");
  EXPECT_FALSE(Shown("Canvas/Hint")) << "no toast over the result";
  // A fatal check, because the lines below index the first record.
  ASSERT_FALSE(Data::LevelRecords::Best(1).empty());
  EXPECT_EQ(Data::LevelRecords::Best(1)[0].level, 3) << "kept for the ranking page";
  EXPECT_EQ(Data::LevelRecords::Best(1)[0].stars, 4);
  Press("Canvas/VictoryPanel/Box/NextLevel");
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(ui()->levelText, "Lv.4");
}

TEST_F(LevelPanelsTest, PassingAnUnlockLevelShowsTheSixNewGoodsThenTheLevelPassedPanel) {
  // One step short of the unlock: this pass makes it 2 of 2, so the new goods have to come before
  // the level-passed panel.
  player()->productUnlockProgress = 1;
  player()->unlockDistance = 2;
  player()->unlockIndex = 0;
  player()->levelGoodCleared = Level::LevelManager::Instance()->totalGoodAmounts - 3;
  // Reports one cleared triple to the hub, which brings the count up to the total without three
  // matching goods having to be arranged first.
  UEventHandler::OnHintClearGood(1);
  h.RunFor(1.5);
  EXPECT_TRUE(Shown("Canvas/UnlockNewGoodPanel"));
  EXPECT_FALSE(Shown("Canvas/VictoryPanel"));
  const auto& templates = GamePlay::GoodManager::Instance()->goodPrefabs;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // The newest goods are the last six templates, in order: with 30 of them, indices 24 to 29
    // belong to Slot1 to Slot6.
    const auto* good = templates[templates.size() - 6 + static_cast<size_t>(k)]->GetComponent<GamePlay::Good>();
    engine::GameObject* slot = Find("Canvas/UnlockNewGoodPanel/Box/Goods/Slot" + std::to_string(k + 1));
    ASSERT_EQ(slot->transform()->childCount(), 1);
    auto* product = slot->transform()->GetChild(0)->Find("Product");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->gameObject()->GetComponent<engine::Text>()->text, good->emoji);
  }
  // Each good sways about its upright axis, but is never seen edge-on: it stays recognisable.
  auto* shown =
      static_cast<engine::RectTransform*>(Find("Canvas/UnlockNewGoodPanel/Box/Goods/Slot1")->transform()->GetChild(0));
  // Starting values that the first sample is sure to replace.
  float narrowest = 1e9f, widest = 0;
  // Sixty samples 0.05 seconds apart follow the swing for three seconds.
  for (int i = 0; i < 60; ++i) {
    h.RunFor(0.05);
    engine::Vector3 c[4];
    shown->GetWorldCorners(c);
    // Corners 0 and 3 are the two ends of the bottom edge, so their distance in x shrinks as the
    // good turns about its upright axis.
    float width = std::fabs(c[3].x - c[0].x);
    narrowest = std::min(narrowest, width);
    widest = std::max(widest, width);
  }
  EXPECT_GT(widest, 50.0f);
  // The width seen goes with the cosine of the turn. Below 0.95 of the widest means a swing past
  // about 18 degrees, and above 0.78 means it stays within about 39.
  EXPECT_LT(narrowest, widest * 0.95f) << "it turns";
  EXPECT_GT(narrowest, widest * 0.78f) << "and never shrinks towards a line";
  Press("Canvas/UnlockNewGoodPanel/Box/Continue");
  EXPECT_FALSE(Shown("Canvas/UnlockNewGoodPanel"));
  EXPECT_TRUE(Shown("Canvas/VictoryPanel"));
  // The unlock used up the progress, and the next one is three levels away instead of two.
  EXPECT_EQ(Label("Canvas/VictoryPanel/Box/UnlockProgressText"), "0/3");
}

TEST_F(LevelPanelsTest, DialogsRaiseTheHubsLevelEventsAsTheyShowAndHide) {
  struct Expected {
    const char* panel;
    int leave, finished, enterOnHide;
  };
  // Hiding raises the enter event for the level-passed panel alone, and the gold offer raises
  // nothing at all.
  const Expected cases[] = {{"Canvas/FailPanel", 1, 0, 0},      {"Canvas/TimeOutPanel", 1, 0, 0},
                            {"Canvas/VictoryPanel", 1, 1, 1},   {"Canvas/UnlockNewGoodPanel", 1, 1, 0},
                            {"Canvas/GetHealthPanel", 1, 0, 0}, {"Canvas/SettingsPanel", 1, 0, 0},
                            {"Canvas/GetGoldPanel", 0, 0, 0}};
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.panel);
    // A new counter for each row starts from zero and drops its handlers at the end of the pass,
    // so no row sees another's events.
    EventCount count;
    // Switched on directly, so the events counted come from the panel being shown and not from the
    // play that would lead to it.
    Find(c.panel)->SetActive(true);
    EXPECT_EQ(count.leave, c.leave);
    EXPECT_EQ(count.finished, c.finished);
    Find(c.panel)->SetActive(false);
    EXPECT_EQ(count.enter, c.enterOnHide);
  }
  EventCount count;
  player()->hintAmount = 0;
  Press("Canvas/BottomPanel/Hint");
  EXPECT_EQ(count.leave, 1) << "the purchase panel too";
}

TEST_F(LevelPanelsTest, LivesForGoldNeedNineHundredAndGiveFiveOverTheMaximum) {
  player()->health = 3;
  // One below the price of 900; the single gold added further down makes the difference between
  // refusal and sale.
  player()->goldAmount = 899;
  Find("Canvas/GetHealthPanel")->SetActive(true);
  Press("Canvas/GetHealthPanel/Box/SpendGold");
  EXPECT_EQ(player()->health, 3);
  EXPECT_EQ(player()->goldAmount, 899);
  player()->AddGold(1);
  // Closed and opened again so that the offer is shown anew with 900 gold.
  Find("Canvas/GetHealthPanel")->SetActive(false);
  Find("Canvas/GetHealthPanel")->SetActive(true);
  EXPECT_EQ(Label("Canvas/GetHealthPanel/Box/Health"), "3");
  Press("Canvas/GetHealthPanel/Box/SpendGold");
  // 3 + 5 = 8: the lives bought are added in full and not cut off at the maximum, and the
  // countdown text reads full from there on.
  EXPECT_EQ(player()->health, 8);
  EXPECT_EQ(player()->goldAmount, 0);
  EXPECT_FALSE(Shown("Canvas/GetHealthPanel"));
  EXPECT_EQ(clocks()->HealthTimeText(), "满");
}

}  // namespace gs_test

namespace gs_test {

// The back key on each dialog of the level: it closes the top one (by its ✕, or the button that
// leads on), one step at a time; with nothing open it opens the pause panel.
TEST_F(LevelPanelsTest, EveryDialogClosesOnTheBackKeyOneAtATimeAndAPlainLevelOpensItsPause) {
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* shown;       // the dialog the case opens (null: none)
    const char* stillShown;  // a dialog beneath that stays after the key (null: none)
    const char* afterwards;  // shown after the key (null: nothing new)
    const char* scene;       // the scene then
  };
  // The rows only store their opening steps; these run inside the loop, once a level is sure to be
  // open.
  const Case cases[] = {
      {"pause", [&] { Press("Canvas/UpperPanel/PauseButton"); }, "Canvas/PausePanel", nullptr, nullptr, "Level"},
      {"level settings", [&] { Press("Canvas/UpperPanel/SettingButton"); }, "Canvas/SettingsPanel", nullptr, nullptr,
       "Level"},
      {"purchase",
       [&] {
         player()->magicWandAmount = 0;
         Press("Canvas/BottomPanel/Magic");
       },
       "Canvas/PropPanel", nullptr, nullptr, "Level"},
      {"gold offer over the purchase",
       [&] {
         player()->magicWandAmount = 0;
         player()->goldAmount = 10;
         Press("Canvas/BottomPanel/Magic");
         Press("Canvas/PropPanel/Box/GoldButton");
         h.RunFor(2);  // the hint "金币不足" has gone
       },
       "Canvas/GetGoldPanel", "Canvas/PropPanel", nullptr, "Level"},
      {"nothing open", [] {}, nullptr, nullptr, "Canvas/PausePanel", "Level"},
      {"fail (home)", [&] { Fail(10, 30); }, "Canvas/FailPanel", nullptr, nullptr, "Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row that ends in the main menu leaves no level behind, so the next one would have to enter
    // it again. The others carry on in the same level.
    if (engine::SceneManager::GetActiveScene().name != "Level") OpenLevel(3);
    c.open();
    h.RunFor(0.4);
    if (c.shown) ASSERT_TRUE(Shown(c.shown));
    h.PressKey(engine::KeyCode::Escape);
    h.RunFor(0.4);
    // Once the key has led out of the level, its dialogs are gone with the scene and only the
    // arrival can be checked.
    if (std::string(c.scene) != "Level") {
      EXPECT_TRUE(WaitForScene(c.scene));
      continue;
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level");
    if (c.shown) EXPECT_FALSE(Shown(c.shown)) << "the top dialog closes";
    if (c.stillShown) EXPECT_TRUE(Shown(c.stillShown)) << "one step at a time";
    if (c.afterwards) EXPECT_TRUE(Shown(c.afterwards));
    h.PressKey(engine::KeyCode::Escape);  // whatever is left closes too
    h.RunFor(0.4);
    h.PressKey(engine::KeyCode::Escape);
    h.RunFor(0.4);
    // After the two extra keys the pause panel is the one dialog that may be open. From the gold
    // offer the three keys close the offer, close the purchase and open the pause; from the pause
    // they close it, open it and close it again.
    EXPECT_FALSE(UI::ModalPanel::AnyOpen() && !Shown("Canvas/PausePanel"));
    // Find also returns hidden widgets, so this press is made whether or not the last key left the
    // pause panel open.
    Press("Canvas/PausePanel/Box/Continue");
    EXPECT_FALSE(clocks()->isPause) << "the countdown runs again";
  }
}

}  // namespace gs_test
