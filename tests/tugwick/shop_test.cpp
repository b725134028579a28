// The skin shop through its screen: the slot state machine, the random unlock for coins, the
// unlock and the coins by video (and a video left before its end), and the buttons' layouts.
#include <gtest/gtest.h>

#include "ads/sdk_listener.h"
#include "engine/render/camera.h"
#include "framework/ui_manager.h"
#include "resources/driving_remote_game_config.h"
#include "tests/tugwick/menu_fixture.h"
#include "tugwick/level/game_config_holder.h"
#include "tugwick/ui/shop_panel.h"

namespace tugwick_test {
namespace {

using State = Tugwick::UI::ShopSlot::State;

// Shows nothing; reports a video watched to the end only while `watches` is set.
class TestVideos : public SDKExtension::IADPlayer {
 public:
  // May be changed between taps; it is read at the moment a video is asked for.
  bool watches = false;
  // Counts every request, including those broken off, so a test can tell a refused reward from a
  // tap that missed.
  int asked = 0;
  bool IsTest() const override { return false; }
  void SetIsTest(bool) override {}
  // The callback is kept only to be handed back; Init does not call it.
  const SDKExtension::Callback& OnInited() const override { return onInited_; }
  void SetOnInited(SDKExtension::Callback c) override { onInited_ = std::move(c); }
  void Init() override {}
  void Test() override {}
  void ShowSplash(SDKExtension::EventHolderPtr) override {}
  void ShowBanner(SDKExtension::EventHolderPtr) override {}
  void CloseBanner() override {}
  void ShowInter(SDKExtension::EventHolderPtr) override {}
  // The reward is called before this method returns, so its effects are in place when the tap has
  // been handled. For a video broken off, the callback is simply dropped.
  void ShowReward(SDKExtension::Callback reward, SDKExtension::EventHolderPtr) override {
    ++asked;
    if (watches && reward) reward();
  }
  void ShowNative(SDKExtension::EventHolderPtr) override {}
  void CloseNative() override {}

 private:
  SDKExtension::Callback onInited_;
};

class ShopTest : public MenuTest {
 protected:
  // The state is what the slot's logic holds, while Look reads what is drawn. The tests compare
  // both, so that one cannot change without the other.
  State StateOf(int slot) { return Slot(slot)->CurrentState; }
  // What a slot shows: its question mark, thumbnail, get button, check mark, highlight frame.
  std::string Look(int slot) {
    std::string p = SlotPath(slot);
    std::string out;
    if (Shown(p + "/Question")) out += "?";
    if (Shown(p + "/Content")) out += "thumb ";
    if (Shown(p + "/Get")) out += "get ";
    if (Shown(p + "/Check")) out += "check ";
    if (Shown(p + "/Selected")) out += "frame ";
    if (Shown(p + "/LockSelected")) out += "highlight ";
    return out;
  }
};

TEST_F(ShopTest, AtTheFirstStartTheDefaultSkinIsInUseAndTheOthersAreQuestionMarks) {
  OpenShop();
  EXPECT_EQ(prefs().GetString("TUGWICK_USING_SKIN"), Skin(0).key());
  // The unlocked skins are stored as a JSON array of keys. At the first start it holds the default
  // skin alone.
  EXPECT_EQ(prefs().GetString("TUGWICK_UNLOCKED_THEMES"), "[\"" + Skin(0).key() + "\"]");
  EXPECT_EQ(StateOf(0), State::Selected);
  EXPECT_EQ(Look(0), "thumb check frame ");
  EXPECT_EQ(Slot(0)->contentImage->sprite, Skin(0)._thumb);
  // The page has nine slots in three rows of three; slots 1 to 8 are those besides the default
  // skin.
  for (int i = 1; i < 9; ++i) {
    EXPECT_EQ(StateOf(i), State::Locked) << i;
    EXPECT_EQ(Look(i), "?") << i;
  }
  EXPECT_TRUE(Shown("Menu/ShopPanel/Page/Bottom/RandomUnlock"));
  EXPECT_EQ(Get<engine::Text>("Menu/ShopPanel/Page/Bottom/RandomUnlock/Price")->text, "500");
  EXPECT_EQ(Get<engine::Text>("Menu/ShopPanel/Coins/Amount")->text, "0");
}

TEST_F(ShopTest, SlotsFollowTheirSkinsThroughEveryState) {
  OpenShop();
  // Awakening a skin makes it available for a video without unlocking it: the slot shows its
  // thumbnail and the get button, yet the skin is not owned.
  Data().TryAwakeSkin(Skin(1));  // offered by a gift, not taken
  Data().TryAwakeSkin(Skin(2));
  EXPECT_EQ(StateOf(1), State::LockedAd);
  EXPECT_EQ(Look(1), "thumb get ");

  // Each step is one tap, either on a slot or on a get button. When `tapSlot` is 0 or more,
  // `getOf` is ignored.
  struct Step {
    const char* what;
    int tapSlot;  // -1: tap the get button of `getOf`
    int getOf;
    std::vector<State> expected;  // slots 0, 1, 2, 3
  };
  // The steps build on one another, so their order matters. Each lists all four slots, which also
  // catches a tap that changes a neighbour. Slot 3 is not offered in any step and has to stay
  // locked throughout.
  const std::vector<Step> steps = {
      {"tap an offered slot: it is highlighted",
       1,
       -1,
       {State::Selected, State::LockedActive, State::LockedAd, State::Locked}},
      {"tap another offered slot: the highlight moves",
       2,
       -1,
       {State::Selected, State::LockedAd, State::LockedActive, State::Locked}},
      {"tap the slot in use: nothing changes",
       0,
       -1,
       {State::Selected, State::LockedAd, State::LockedActive, State::Locked}},
      {"tap a skin never offered: nothing changes",
       3,
       -1,
       {State::Selected, State::LockedAd, State::LockedActive, State::Locked}},
      {"watch the video of the highlighted slot: bought and in use",
       -1,
       2,
       {State::Available, State::LockedAd, State::Selected, State::Locked}},
      {"tap an offered slot again: highlighted (the old highlight was forgotten)",
       1,
       -1,
       {State::Available, State::LockedActive, State::Selected, State::Locked}},
      {"watch the video of the highlighted slot",
       -1,
       1,
       {State::Available, State::Selected, State::Available, State::Locked}},
      {"tap an owned slot: it is put to use",
       0,
       -1,
       {State::Selected, State::Available, State::Available, State::Locked}},
  };
  for (const Step& s : steps) {
    if (s.tapSlot >= 0)
      TapWidget(SlotPath(s.tapSlot) + "/Bg");
    else
      TapWidget(SlotPath(s.getOf) + "/Get");
    // TapWidget has already run 0.3 s here, so the states are read after the tap has been handled.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StateOf(i), s.expected[static_cast<size_t>(i)]) << s.what << ", slot " << i;
  }
  // The last step put slot 0 back to use, so its key is the one stored, although skins 1 and 2
  // were bought and used in between.
  EXPECT_EQ(prefs().GetString("TUGWICK_USING_SKIN"), Skin(0).key());
  EXPECT_TRUE(Data().IsUnlockedSkin(Skin(1)));
  EXPECT_TRUE(Data().IsUnlockedSkin(Skin(2)));
  EXPECT_EQ(Look(0), "thumb check frame ");
  EXPECT_EQ(Look(1), "thumb ");
}

TEST_F(ShopTest, ATapOnTheSlotInUseShakesItAndItComesBackToItsPlace) {
  OpenShop();
  engine::Transform* slot = Slot(0)->transform();
  // The resting place must be measured while the slot is still, otherwise the comparisons below
  // would start from a moved position.
  h.RunFor(0.6);  // the pulse of its first selection is over
  engine::Vector3 rest = slot->localPosition;
  TapWidget(SlotPath(0) + "/Bg");
  h.Frame();
  // TapWidget itself ran 0.3 s after the tap, so the shake has to last longer than that to be seen
  // here.
  EXPECT_GT((engine::Vector3(slot->localPosition) - rest).magnitude(), 0.01f);
  h.RunFor(0.6);
  // Another 0.6 s later the slot must be back where it was, so that repeated taps do not let it
  // drift.
  EXPECT_LT((engine::Vector3(slot->localPosition) - rest).magnitude(), 0.01f);
  EXPECT_EQ(Slot(0)->CurrentState, State::Selected);
}

TEST_F(ShopTest, ARandomUnlockWithExactlyThePriceLeavesNoCoinsAndPutsALockedSkinToUse) {
  OpenShop();
  auto* random = Get<engine::Button>("Menu/ShopPanel/Page/Bottom/RandomUnlock");
  EXPECT_FALSE(random->interactable) << "reads as disabled below the price";
  // 499 is one coin below the price of 500, the nearest amount that must still be refused.
  Data().AddCoin(499);
  TapWidget("Menu/ShopPanel/Page/Bottom/RandomUnlock");
  // The tap tests the disabled button, and this direct call goes past the button to the panel's
  // own price check. Both must leave the coins alone.
  Get<Tugwick::UI::ShopPanel>("Menu/ShopPanel")->TryRandomUnlockByCoin();
  EXPECT_EQ(Data().Coin->Get(), 499) << "too few coins: nothing happens";
  for (int i = 1; i < 9; ++i) EXPECT_EQ(StateOf(i), State::Locked);

  Data().AddCoin(1);
  // The button becomes usable as soon as the 500th coin is added, without a frame in between.
  EXPECT_TRUE(random->interactable);
  TapWidget("Menu/ShopPanel/Page/Bottom/RandomUnlock");
  EXPECT_EQ(Data().Coin->Get(), 0);
  // The shop and the menu behind it each have a coin label, and both must follow the purchase.
  EXPECT_EQ(Get<engine::Text>("Menu/ShopPanel/Coins/Amount")->text, "0");
  EXPECT_EQ(Get<engine::Text>("Menu/Coins/Amount")->text, "0");
  // The pick is random, so the test looks for whichever slot is now in use and counts the rest: of
  // eight locked skins, seven must remain.
  int picked = -1, locked = 0;
  for (int i = 1; i < 9; ++i) {
    if (StateOf(i) == State::Selected) picked = i;
    if (StateOf(i) == State::Locked) ++locked;
  }
  // This has to stop the test when nothing was picked, because `picked` is used as an index below
  // and -1 is not a valid one.
  ASSERT_GT(picked, 0);
  EXPECT_EQ(locked, 7);
  EXPECT_EQ(StateOf(0), State::Available);
  EXPECT_EQ(prefs().GetString("TUGWICK_USING_SKIN"), Skin(picked).key());
  // The menu behind the shop takes the new skin's sky at once.
  auto* camera = Get<engine::Camera>("Main Camera");
  // The sky is drawn as two colours, and both are compared with the picked skin's material.
  EXPECT_EQ(camera->backgroundColor, Skin(picked)._skyBox->color);
  EXPECT_EQ(camera->backgroundColorBottom, Skin(picked)._skyBox->GetColor("_ColorBottom"));
}

TEST_F(ShopTest, UnlockingTheLastLockedSkinHidesTheRandomUnlockAndWithoutButtonsTheGridSpreads) {
  OpenShop();
  // Skins 1 to 7 are unlocked directly, and skin 8 is only offered. That leaves one skin to get,
  // and its video is what empties the list.
  for (int i = 1; i < 8; ++i) Data().TryUnlockSkin(Skin(i));
  Data().TryAwakeSkin(Skin(8));
  ASSERT_EQ(StateOf(8), State::LockedAd);
  auto* grid = Get<engine::VerticalLayoutGroup>("Menu/ShopPanel/Page/Grid");
  auto* page = Get<Tugwick::UI::ShopPage>("Menu/ShopPanel/Page");
  EXPECT_EQ(grid->spacing, page->spacingWithButtons);
  // Getting the skin by video must also update the random unlock button, although that button was
  // not used.
  TapWidget(SlotPath(8) + "/Get");
  EXPECT_EQ(StateOf(8), State::Selected);
  EXPECT_FALSE(Shown("Menu/ShopPanel/Page/Bottom/RandomUnlock"));
  EXPECT_TRUE(Shown("Menu/ShopPanel/Page/Bottom")) << "the video coins stay offered";
  EXPECT_EQ(grid->spacing, page->spacingWithButtons);
  h.Frame();  // a layout pass
  // Corners 0 and 2 lie opposite each other, so their mean is the centre. World corners allow
  // widgets with different parents to be compared.
  auto centreX = [&](const std::string& path) {
    engine::Vector3 c[4];
    dynamic_cast<engine::RectTransform*>(Find(path)->transform())->GetWorldCorners(c);
    return (c[0].x + c[2].x) / 2;
  };
  EXPECT_NEAR(centreX("Menu/ShopPanel/Page/Bottom/AdCoin"), centreX("Menu/ShopPanel"), 1.0f)
      << "the video button left alone stands in the middle";
  // Without any bottom button (no video coins offered) the page uses its other layout.
  Find("Menu/ShopPanel/Page/Bottom/AdCoin")->SetActive(false);
  // The button was hidden from outside the panel, so the panel is asked to look at its buttons
  // again. With none left it hides the bottom row and changes the grid's spacing.
  Get<Tugwick::UI::ShopPanel>("Menu/ShopPanel")->CheckRandomUnlockBtn();
  EXPECT_FALSE(Shown("Menu/ShopPanel/Page/Bottom"));
  EXPECT_EQ(grid->spacing, page->spacingNoButtons);
}

TEST_F(ShopTest, AVideoLeftBeforeItsEndGrantsNothing) {
  // The test keeps its own pointer to the player, so it can switch `watches` on later while the
  // shop goes on using the same object.
  auto videos = std::make_shared<TestVideos>();
  SDKExtension::SDKListener::Init(videos);  // the first player of the run stays
  OpenShop();
  Data().TryAwakeSkin(Skin(4));
  TapWidget(SlotPath(4) + "/Get");
  TapWidget("Menu/ShopPanel/Page/Bottom/AdCoin");
  // Two requests prove that both taps reached their buttons. Without this, the checks for no
  // reward would also pass if the taps had missed.
  EXPECT_EQ(videos->asked, 2);
  EXPECT_EQ(StateOf(4), State::LockedAd);
  EXPECT_FALSE(Data().IsUnlockedSkin(Skin(4)));
  EXPECT_EQ(prefs().GetString("TUGWICK_USING_SKIN"), Skin(0).key());
  EXPECT_EQ(Data().Coin->Get(), 0);
  // Watched to the end, the same buttons grant.
  videos->watches = true;
  TapWidget("Menu/ShopPanel/Page/Bottom/AdCoin");
  // The expected amount is read from the config, and the balance was 0 before, so the whole
  // balance is this one reward.
  EXPECT_EQ(Data().Coin->Get(), Tugwick::GameConfigHolder::Instance()->shopADCoinCount);
  TapWidget(SlotPath(4) + "/Get");
  EXPECT_EQ(StateOf(4), State::Selected);
}

TEST_F(ShopTest, InAuditModeTheShopOffersNoCoinsForVideos) {
  // The audit switch is set before the shop opens, so the panel finds it when it first lays out
  // its buttons.
  DrivingRemoteGameConfig audit;
  audit.isAudit = true;
  DrivingRemoteGameConfig::SetInstance(audit);
  OpenShop();
  EXPECT_FALSE(Shown("Menu/ShopPanel/Page/Bottom/AdCoin"));
  // Only the video offer goes away; the unlock paid for with coins stays.
  EXPECT_TRUE(Shown("Menu/ShopPanel/Page/Bottom/RandomUnlock"));
}

TEST_F(ShopTest, TheShopClosesWithItsBackButtonAndWhileOpenTheMenuBeneathTakesNoTap) {
  OpenShop();
  auto* ui = GameExtension::UIManager::Instance();
  ASSERT_EQ(ui->panels.size(), 1u);
  // The tap lands where the menu's button is drawn. With no panel open the same tap loads the
  // level scene, so staying in the menu shows that the shop held it back.
  TapWidget("Menu/LevelMode");  // under the shop
  EXPECT_EQ(h.world().activeScene().name, "MainScene");
  TapWidget("Menu/ShopPanel/Back");
  // The back button must take the panel off the manager's stack, not just hide it.
  EXPECT_TRUE(ui->panels.empty());
}

}  // namespace
}  // namespace tugwick_test
