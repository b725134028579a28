// The main menu pressed where it is drawn: its read-outs, the level button and the lives offer,
// the tabs, the settings dialog (also in a level, where it holds the countdown), the ranking
// page and the way home.
#include "ads/platform_manager.h"
#include "engine/platform/host.h"
#include "goodssort/data/level_records.h"
#include "goodssort/level/vibration_manager.h"
#include "goodssort/ui/main_ui_manager.h"
#include "panel_fixture.h"
#include "resources/app_settings.h"
#include "resources/driving_remote_game_config.h"

namespace gs_test {

// Plays the main menu through its own buttons, found by their path in the scene, and checks the
// labels, the panels shown and the active scene. Stored values are written before OpenMenu, and
// tests open the menu again to see what it has kept or read anew. Scene changes are waited for,
// while a change that must not happen is given some time before the check.
class MainMenuTest : public PanelFixture {};

// The preferences go in before the menu opens, so the labels show them from the start. With five
// lives the timer label holds a word instead of a time.
TEST_F(MainMenuTest, ShowsLevelGoldStarsLivesAndTheLivesCountdown) {
  prefs().SetInt("level", 12);
  prefs().SetInt("goldAmount", 2345);
  prefs().SetInt("star", 67);
  OpenMenu();
  EXPECT_EQ(Label("Canvas/MainPanel/LevelButton/LevelText"), "关卡 12");
  EXPECT_EQ(Label("Canvas/TopBar/GoldPill/Gold"), "2345");
  EXPECT_EQ(Label("Canvas/MainPanel/StarPill/Stars"), "67");
  EXPECT_EQ(Label("Canvas/TopBar/LivesPill/Health"), "5");
  EXPECT_EQ(Label("Canvas/TopBar/LivesPill/MainTime"), "满");
  // The label follows at once, with no frame run in between.
  player()->AddHealth(-1);
  EXPECT_EQ(Label("Canvas/TopBar/LivesPill/Health"), "4");
  // Just over one second, so the countdown has taken one step, from 30:00 to 29:59.
  h.RunFor(1.1);
  EXPECT_EQ(Label("Canvas/TopBar/LivesPill/MainTime"), "29:59");
}

TEST_F(MainMenuTest, WithNoLifeTheLevelButtonOffersLivesAndAWatchedVideoShowsAtOnce) {
  OpenMenu();
  player()->health = 0;
  player()->SetHealth();
  Press("Canvas/MainPanel/LevelButton");
  // Half a second gives a wrongly started scene change the time to show up before the check.
  h.RunFor(0.5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main") << "no level without a life";
  ASSERT_TRUE(Shown("Canvas/GetHealthPanel"));
  EXPECT_EQ(Label("Canvas/GetHealthPanel/Box/Health"), "0");
  // A video that was not watched to its end gives no life; the same button then gives one when the
  // ad reports it as watched.
  ads->watched = false;
  Press("Canvas/GetHealthPanel/Box/WatchAd");
  EXPECT_EQ(player()->health, 0);
  ads->watched = true;
  Press("Canvas/GetHealthPanel/Box/WatchAd");
  EXPECT_EQ(player()->health, 1);
  EXPECT_EQ(Label("Canvas/TopBar/LivesPill/Health"), "1");
  EXPECT_FALSE(Shown("Canvas/GetHealthPanel"));
  // The same button that made the offer now enters the level, since one life is enough.
  Press("Canvas/MainPanel/LevelButton");
  EXPECT_TRUE(WaitForScene("Level"));
}

TEST_F(MainMenuTest, TheTabsBringTheirPageInFrontOfTheOther) {
  OpenMenu();
  engine::Transform* home = Find("Canvas/MainPanel")->transform();
  engine::Transform* rank = Find("Canvas/RankPanel")->transform();
  engine::Transform* bar = Find("Canvas/BottomPanel")->transform();
  // Both pages stay in the scene and the tabs change their sibling order. Later siblings are drawn
  // in front, so the page just before the bar is the visible one and the bar stays above both.
  EXPECT_EQ(home->GetSiblingIndex(), bar->GetSiblingIndex() - 1) << "the home page starts in front";
  Press("Canvas/BottomPanel/RankTab");
  EXPECT_EQ(rank->GetSiblingIndex(), bar->GetSiblingIndex() - 1);
  EXPECT_LT(home->GetSiblingIndex(), rank->GetSiblingIndex());
  Press("Canvas/BottomPanel/HomeTab");
  EXPECT_EQ(home->GetSiblingIndex(), bar->GetSiblingIndex() - 1);
  // A press on the level button's place reaches the home page in front, not the ranking page.
  Press("Canvas/MainPanel/LevelButton");
  EXPECT_TRUE(WaitForScene("Level"));
}

TEST_F(MainMenuTest, TheRankingPageListsThisDevicesBestLevels) {
  OpenMenu();
  EXPECT_TRUE(Shown("Canvas/RankPanel/Card/Empty"));
  EXPECT_FALSE(Shown("Canvas/RankPanel/Card/Row1"));
  // Level 3 keeps its 2 stars because the later 1 is lower. The rows then run by stars, 7, 2 and
  // 2, with level 5 ahead of level 3 in the tie, and the fourth row stays hidden.
  Data::LevelRecords::Record(3, 2);
  Data::LevelRecords::Record(4, 7);
  Data::LevelRecords::Record(3, 1);  // not a better result
  Data::LevelRecords::Record(5, 2);
  // Opened again because the page shown so far was filled before the records existed.
  OpenMenu();
  EXPECT_FALSE(Shown("Canvas/RankPanel/Card/Empty"));
  EXPECT_EQ(Label("Canvas/RankPanel/Card/Row1"), "1.  第 4 关   ⭐ 7");
  EXPECT_EQ(Label("Canvas/RankPanel/Card/Row2"), "2.  第 5 关   ⭐ 2");
  EXPECT_EQ(Label("Canvas/RankPanel/Card/Row3"), "3.  第 3 关   ⭐ 2");
  EXPECT_FALSE(Shown("Canvas/RankPanel/Card/Row4"));
  prefs().SetString(Data::LevelRecords::KEY, "not json");
  // The capture starts before Best reads the damaged value, so it sees the error line. The result
  // is an empty list, not a failure.
  engine::LogCapture log;
  EXPECT_TRUE(Data::LevelRecords::Best(5).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Data::LevelRecords::KEY)) << "a damaged value is named";
}

TEST_F(MainMenuTest, TheSettingsSwitchesShowOneButtonOfEachPairAndAreKeptForTheRun) {
  OpenMenu();
  Press("Canvas/TopBar/Settings");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  // The button names tell the present state, not what a press does: MusicOn is shown while music
  // plays, and pressing it turns the music off and brings up MusicOff.
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Box/MusicOn"));
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Box/MusicOff"));
  Press("Canvas/SettingsPanel/Box/MusicOn");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Box/MusicOn"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Box/MusicOff"));
  Press("Canvas/SettingsPanel/Box/SoundOn");
  Press("Canvas/SettingsPanel/Box/CloseButton");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  OpenMenu();  // the flags live for the run
  Press("Canvas/TopBar/Settings");
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Box/MusicOff"));
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/Box/MusicOn"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Box/SoundOff"));
  Press("Canvas/SettingsPanel/Box/MusicOff");
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/Box/MusicOn"));
  // The vibration switch says its state.
  auto* vibration = GamePlay::Vibration::VibrationManager::Instance();
  // Vibration has to be on first, or the press would switch it on and the checks below would fail.
  ASSERT_TRUE(vibration->canVibrate);
  Press("Canvas/SettingsPanel/Box/Vibration");
  EXPECT_FALSE(vibration->canVibrate);
  EXPECT_EQ(Label("Canvas/SettingsPanel/Box/Vibration/Label"), "📴 震动  关");
}

TEST_F(MainMenuTest, InALevelTheSettingsDialogHoldsTheCountdown) {
  OpenLevel(3);
  // Lets the countdown run before the dialog opens, so a held time is told apart from one that
  // never started.
  h.RunFor(1.1);
  Press("Canvas/UpperPanel/SettingButton");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  EXPECT_TRUE(clocks()->timePause);
  // A copy, so that later changes of the label text cannot reach it.
  const std::string held = ui()->timeText;
  h.RunFor(4);
  EXPECT_EQ(ui()->timeText, held);
  Press("Canvas/SettingsPanel/Box/CloseButton");
  EXPECT_FALSE(clocks()->timePause);
  // More than two seconds, so the shown time has to change even if closing falls in the middle of
  // a second.
  h.RunFor(2.1);
  EXPECT_NE(ui()->timeText, held) << "closing it starts the countdown again";
}

// The first Escape is used up by the open dialog and the scene stays Main; only the second, with
// no dialog open, leaves for Start.
TEST_F(MainMenuTest, EscapeClosesTheOpenDialogFirstThenGoesHomeAsTheBackButtonDoes) {
  OpenMenu();
  Press("Canvas/TopBar/LivesPill/AddHealth");
  ASSERT_TRUE(Shown("Canvas/GetHealthPanel"));
  h.PressKey(engine::KeyCode::Escape);
  h.Frame();
  EXPECT_FALSE(Shown("Canvas/GetHealthPanel"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  h.PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(WaitForScene("Start"));
  OpenMenu();
  Press("Canvas/TopBar/Back");
  EXPECT_TRUE(WaitForScene("Start"));
}

TEST_F(MainMenuTest, TheLoadingScreenShowsItsNoticeAndAsksForABannerAndANativeAdWhenItHides) {
  // The switches are set before the scene loads, because the notice stays hidden for as long as
  // there are none.
  DrivingRemoteGameConfig switches;
  DrivingRemoteGameConfig::SetInstance(switches);
  ASSERT_TRUE(h.LoadScene("Main"));
  engine::GameObject* loading = Find("Canvas/Loading");
  ASSERT_TRUE(loading->activeSelf()) << "it covers the menu until the tables are in";
  h.RunFor(0.1);
  EXPECT_TRUE(Shown("Canvas/Loading/Notice"));
  EXPECT_EQ(Label("Canvas/Loading/Notice"), AppSettings::Current().rightsNotice);
  // No banner may be asked for while the loading screen still covers the menu; the counts rise to
  // one when it hides.
  EXPECT_EQ(ads->bannersShown, 0);
  ASSERT_TRUE(h.RunUntil([&] { return !loading->activeSelf(); }, 5));
  EXPECT_EQ(ads->bannersShown, 1);
  EXPECT_EQ(ads->nativesShown, 1);
  Press("Canvas/TopBar/GoldPill/AddMoney");
  EXPECT_EQ(ads->intersShown, 1) << "the gold offer shows an interstitial";
}

TEST_F(MainMenuTest, TheHostsCoverLiesOverEveryScreenAndGoesWhenTheHostSays) {
  OpenMenu();
  // The message finds its receiver by object name, the way the host sends it.
  h.world().System<engine::HostBridge>().DeliverMessage("PersistentUI", "ShowCover");
  h.Frame();
  EXPECT_TRUE(Shown("PersistentUI/Cover"));
  Press("Canvas/MainPanel/LevelButton");
  h.RunFor(0.5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main") << "nothing beneath the cover takes a press";
  h.world().System<engine::HostBridge>().DeliverMessage("PersistentUI", "CloseCover");
  h.Frame();
  EXPECT_FALSE(Shown("PersistentUI/Cover"));
  // The same press that did nothing under the cover now enters the level, which shows that the
  // cover alone held it back.
  Press("Canvas/MainPanel/LevelButton");
  ASSERT_TRUE(WaitForLevel());
  // Sent again from another scene: the object has to outlive the scene change for the message to
  // find it.
  h.world().System<engine::HostBridge>().DeliverMessage("PersistentUI", "ShowCover");
  h.Frame();
  EXPECT_TRUE(Shown("PersistentUI/Cover")) << "one cover for the whole run";
}

// The host reaches the cover through the bridge object it knows by name, on any screen.
TEST_F(MainMenuTest, TheBridgeRaisesTheCoverOnceTheGameHasShownItsPersistentScreen) {
  engine::Register<PlatformManager>("PlatformManager");
  // Both hosts point at this machine, so requests made to them do not leave it.
  AppSettings::Current().switchesHost = AppSettings::Current().regionHost = "https://127.0.0.1:1";
  // The bridge object has to survive the scene changes below, since the second message looks it up
  // by name inside the level.
  engine::DontDestroyOnLoad(engine::GameObject::Create(PlatformManager::OBJECT_NAME));
  engine::GameObject::Find(PlatformManager::OBJECT_NAME)->AddComponent<PlatformManager>();
  auto& bridge = h.world().System<engine::HostBridge>();
  bridge.DeliverMessage(PlatformManager::OBJECT_NAME, "ShowCover");
  h.Frame();  // before Goods Sort has been entered there is no cover to raise, and nothing breaks
  OpenMenu();
  Press("Canvas/MainPanel/LevelButton");
  ASSERT_TRUE(WaitForLevel());
  // The same message as before, but now the persistent screen exists and the cover comes up.
  bridge.DeliverMessage(PlatformManager::OBJECT_NAME, "ShowCover");
  h.Frame();
  EXPECT_TRUE(Shown("PersistentUI/Cover"));
}

// The panel offers no game itself; its button leads to the Start scene, where the menu's way back
// ends too.
TEST_F(MainMenuTest, MoreGamesPointToTheStartPanel) {
  OpenMenu();
  Press("Canvas/MainPanel/MoreGame");
  ASSERT_TRUE(Shown("Canvas/MoreGamePanel"));
  Press("Canvas/MoreGamePanel/Box/GoHome");
  EXPECT_TRUE(WaitForScene("Start"));
}

}  // namespace gs_test
