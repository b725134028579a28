// The Tugwick menu: its buttons and panels, the coin counter, the music that is heard, the
// settings' stored switches, the fastest record in digit pictures, and the way home.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_reader.h"
#include "framework/on_off_btn.h"
#include "framework/time_span.h"
#include "framework/ui_manager.h"
#include "tests/tugwick/menu_fixture.h"
#include "tugwick/level/game_audio_manager.h"
#include "tugwick/ui/number_sprite_manager.h"
#include "tugwick/ui/record_text_updater.h"

namespace tugwick_test {
namespace {

using GameExtension::TimeSpan;

// Root mean square of the mixer's output over `seconds` (the world mixing at 8 kHz).
float Loudness(engine::World& w, double seconds) {
  // The mix is stereo, so two floats hold one frame: 0.5 s gives 4000 frames and 8000 floats. Mix
  // is then asked for frames, which is half the vector's size.
  std::vector<float> out(static_cast<size_t>(seconds * 8000) * 2);
  w.System<engine::AudioSystem>().Mix(out.data(), static_cast<int>(out.size() / 2));
  double sum = 0;
  for (float v : out) sum += v * v;
  // The mean is taken over both channels' samples, so silence gives 0 however long the window is.
  return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
}

// Each button is tried with no panel open. The close at the end of the loop matters, because the
// next round expects exactly one panel on the stack, and an open panel would keep the tap from the
// menu below.
TEST_F(MenuTest, EveryMenuButtonOpensItsPanelAndTheCounterFollowsTheCoins) {
  OpenMenu();
  auto* ui = GameExtension::UIManager::Instance();
  for (const auto& [button, panel] : std::vector<std::pair<std::string, std::string>>{
           {"Menu/Shop", "ShopPanel"}, {"Menu/Setting", "SettingPanel"}, {"Menu/Ranking", "RecordPanel"}}) {
    TapWidget(button);
    ASSERT_EQ(ui->panels.size(), 1u) << button;
    EXPECT_EQ(ui->panels.back()->gameObject()->name, panel);
    EXPECT_TRUE(ui->PanelMask()->IsEnabled());
    ui->ClosePanel(0.25f);
    // Running 0.3 s goes past the 0.25 s handed to ClosePanel before the next button is tapped.
    h.RunFor(0.3);
  }
  EXPECT_EQ(Get<engine::Text>("Menu/Coins/Amount")->text, "0");
  // No frame runs between adding the coins and reading the label, so the counter has to change
  // within the AddCoin call itself.
  Data().AddCoin(25);
  EXPECT_EQ(Get<engine::Text>("Menu/Coins/Amount")->text, "25");
  TapWidget("Menu/LevelMode");
  EXPECT_TRUE(h.RunUntil([&] { return h.world().activeScene().name == "LevelGame"; }, 5));
}

TEST_F(MenuTest, TheMenuMusicIsHeardAndTheMusicSwitchStopsAndStartsIt) {
  // The device is attached before the menu loads, at the same 8000 frames a second that Loudness
  // uses to size its buffer. A different rate here would make its `seconds` wrong.
  h.world().System<engine::AudioSystem>().AttachDevice(8000);
  OpenMenu();
  EXPECT_GT(Loudness(h.world(), 1.0), 0.02f) << "the menu plays its theme";
  TapWidget("Menu/Setting");
  TapWidget("Menu/SettingPanel/Music/Switch");
  // The fallback is the opposite of what is expected, so a switch that was not stored at all fails
  // the check instead of passing by default. The second tap below does the same with 0.
  EXPECT_FALSE(prefs().GetInt("TUGWICK_MUSIC", 1));
  h.Frame();
  Loudness(h.world(), 0.5);  // the switch's own click (and the mix's look-ahead of the music)
  // Quiet and loud are judged by limits twenty times apart, 0.001 and 0.02, so a small residue in
  // the mix does not decide the result.
  EXPECT_LT(Loudness(h.world(), 0.5), 0.001f);
  TapWidget("Menu/SettingPanel/Music/Switch");
  EXPECT_TRUE(prefs().GetInt("TUGWICK_MUSIC", 0));
  h.Frame();
  EXPECT_GT(Loudness(h.world(), 0.5), 0.02f);
}

TEST_F(MenuTest, TheSettingsShowTheStoredSwitchesAndStoreEveryChangeAtOnce) {
  // Only the vibration switch is stored, and before the menu opens. Music and sound have no key,
  // so the same panel shows both a stored value and the default, which is on.
  prefs().SetInt("TUGWICK_VIBRATION", 0);
  OpenMenu();
  TapWidget("Menu/Setting");
  auto switchAt = [&](const char* row) {
    return Get<GameExtension::OnOffBtn>(std::string("Menu/SettingPanel/") + row + "/Switch");
  };
  EXPECT_TRUE(switchAt("Music")->IsOn());
  EXPECT_TRUE(switchAt("Sound")->IsOn());
  EXPECT_FALSE(switchAt("Vibration")->IsOn());
  EXPECT_EQ(switchAt("Vibration")->target->sprite, switchAt("Vibration")->offSprite) << "the picture shows it off";
  // HasKey is asked because GetInt with a fallback cannot tell a missing key from a stored value.
  EXPECT_FALSE(prefs().HasKey("TUGWICK_MUSIC")) << "showing the switches stores nothing";
  EXPECT_FALSE(prefs().HasKey("TUGWICK_SOUND"));
  TapWidget("Menu/SettingPanel/Sound/Switch");
  TapWidget("Menu/SettingPanel/Vibration/Switch");
  EXPECT_EQ(prefs().GetInt("TUGWICK_SOUND", 1), 0);
  EXPECT_EQ(prefs().GetInt("TUGWICK_VIBRATION", 0), 1);
  EXPECT_FALSE(Tugwick::SoundOn());
  TapWidget("Menu/SettingPanel/Close");
  EXPECT_TRUE(GameExtension::UIManager::Instance()->panels.empty());
}

// The record row's shown children, in order: digits as themselves, the signs as "m" and "s",
// the no-record picture as "-".
std::string RecordRow(MenuTest& t, engine::GameObject* row) {
  // The signs and the no-record picture are recognised by being the updater's own image objects.
  // Digits are recognised by their sprite, as several images may show the same one.
  auto* digits = Tugwick::NumberSpriteManager::Instance();
  auto* updater = row->GetComponent<Tugwick::UI::RecordTextUpdater>();
  std::string out;
  for (engine::Transform* child : row->transform()->children()) {
    // The child's own flag is read, not its state in the hierarchy, so the row can be read while
    // the panel around it is closed.
    if (!child->gameObject()->activeSelf()) continue;
    auto* image = child->gameObject()->GetComponent<engine::Image>();
    if (image == updater->minuteImg.get())
      out += "m";
    else if (image == updater->secondImg.get())
      out += "s";
    else if (image == updater->notExistImg.get())
      out += "-";
    else
      for (int d = 0; d < 10; ++d)
        if (image->sprite == digits->GetNumberSprite(d)) out += std::to_string(d);
  }
  (void)t;
  // A picture that matches no sign and no digit adds nothing, so a wrong sprite shows up as a
  // missing character in the comparison.
  return out;
}

TEST_F(MenuTest, TheFastestRecordIsDrawnInDigitPicturesBeforeTheMinutesAndSecondsSigns) {
  OpenMenu();
  engine::GameObject* row = Find("Menu/RecordPanel/Time");
  auto* updater = row->GetComponent<Tugwick::UI::RecordTextUpdater>();
  EXPECT_EQ(RecordRow(*this, row), "-") << "no record stored";
  // `padding` is the left padding expected of the row's layout. In the cases below it is -10 for
  // each digit shown: 1m35s has three digits and gives -30, 1m5s has two and gives -20, and the
  // no-record picture gives 0.
  struct Case {
    double seconds;
    const char* shown;
    float padding;
  };
  // One row goes through all the cases in turn, so digits left from a longer record must be hidden
  // before a shorter one is read. Whole hours are dropped: 3659 s is 1 h 0 min 59 s and shows as
  // 0m59s.
  for (const Case& c : std::vector<Case>{{95, "1m35s", -30},
                                         {65, "1m5s", -20},
                                         {605, "10m5s", -30},
                                         {3600 + 59, "0m59s", -30},
                                         {95, "1m35s", -30},
                                         {0, "-", 0}}) {
    updater->SetRecord(TimeSpan::FromSeconds(c.seconds));
    EXPECT_EQ(RecordRow(*this, row), c.shown) << c.seconds << " s";
    EXPECT_EQ(updater->time->padding.left, c.padding) << c.seconds << " s";
  }
  // The last case left the no-record picture showing, so a record is set again to have a digit to
  // measure.
  updater->SetRecord(TimeSpan::FromSeconds(95));
  auto* digit = updater->imageList.front().get();
  EXPECT_EQ(digit->rectTransform()->sizeDelta, digit->nativeSize()) << "digits at their pictures' size";
}

TEST_F(MenuTest, TheStoredRecordShowsWhenTheMenuOpens) {
  // The stored text carries its own quotation marks inside the string. It is written before the
  // menu opens because nothing sets the row afterwards: 00:01:35 is 95 s, shown as 1m35s.
  prefs().SetString("TUGWICK_FASTEST_RECORD", "\"00:01:35\"");
  OpenMenu();
  EXPECT_EQ(RecordRow(*this, Find("Menu/RecordPanel/Time")), "1m35s");
}

TEST_F(MenuTest, TheHomeButtonAndEscapeGoBackToTheStartPanelEscapeClosingAnOpenPanelFirst) {
  // The start panel's scene is the start-up's: here it is recorded and left empty.
  std::vector<std::string> loads;
  // The builder is installed before the first load so that the list is complete. For "Start" the
  // `||` stops before the reader, which reports success with an empty scene; other names are read
  // as usual.
  h.world().SetSceneBuilder([&](engine::World& w, const std::string& name, engine::Scene& s) {
    loads.push_back(name);
    return name == "Start" || engine::SceneReader::LoadScene(w, name, s);
  });
  OpenMenu();
  TapWidget("Menu/Shop");
  h.PressKey(engine::KeyCode::Escape);
  h.RunFor(0.3);
  EXPECT_TRUE(GameExtension::UIManager::Instance()->panels.empty());
  // One press of Escape must do one thing only: the panel is closed and the scene is still the
  // menu.
  EXPECT_EQ(h.world().activeScene().name, "MainScene");
  h.PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(h.RunUntil([&] { return h.world().activeScene().name == "Start"; }, 5));
  OpenMenu();
  TapWidget("Menu/Home");
  EXPECT_TRUE(h.RunUntil([&] { return h.world().activeScene().name == "Start"; }, 5));
  // The exact list also shows that the Escape that closed the shop loaded nothing, and that each
  // way home loaded the start scene once.
  EXPECT_EQ(loads, (std::vector<std::string>{"MainScene", "Start", "MainScene", "Start"}));
}

}  // namespace
}  // namespace tugwick_test
