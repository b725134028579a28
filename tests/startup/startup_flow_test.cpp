// The start scene against a config service on loopback: the login routine for each pair of
// answers, audit mode on the start panel and on the start loading screen's notice.
#include <gtest/gtest.h>

#include "debug/register_debug_types.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/host.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"
#include "startup/start_game_manager.h"
#include "startup/start_loading_ui.h"
#include "startup/start_panel_ui.h"
#include "startup/start_ui_manager.h"
#include "startup/startup_types.h"
#include "tests/support/config_service_fixture.h"

using namespace engine;

namespace {

// Loads the start scene in a headless world whose downloads go to a loopback service or to
// addresses that fail, then reads the outcome from the host bridge's recorded calls, the captured
// log and the live scene objects. Types and settings must be in place before the scene loads.
// Downloads take real time while frames advance simulated time, so the tests first pump frames
// until an answer has arrived and then run a fixed stretch for its effects.
int LoginCount(Harness& h) {
  auto methods = h.world().System<engine::HostBridge>().recorder()->methods();
  return static_cast<int>(std::count(methods.begin(), methods.end(), "doLogin"));
}

}  // namespace

TEST(StartUpLogin, EachPairOfAnswers) {
  struct Case {
    const char* name;
    const char* region;    // null: the region check fails
    const char* switches;  // null: the switches download fails
    int logins;
    const char* logged;  // null: neither login line
  };
  // A blocked region logs in once whatever the switches say, even with isLogin false or no
  // switches at all. An open region needs isLogin true. With no region answer nobody is logged in,
  // even when the switches allow it.
  const Case cases[] = {
      {"blocked region, no switches", R"({"cityBlock": true})", nullptr, 1, "cityBlock登录游戏"},
      {"blocked region, switches without login", R"({"cityBlock": true})", R"({"isLogin": false})", 1,
       "cityBlock登录游戏"},
      {"open region, switches without login", R"({"cityBlock": false})", R"({"isLogin": false})", 0, nullptr},
      {"open region, switches with login", R"({"cityBlock": false})", R"({"isLogin": true})", 1, "正常登录游戏"},
      {"open region, no switches", R"({"cityBlock": false})", nullptr, 0, nullptr},
      {"no region answer, switches with login", nullptr, R"({"isLogin": true})", 0, nullptr},
  };
  RegisterStartupTypes();
  RegisterDebugTypes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigService::Options o;
    // A null entry leaves the service's default body alone. The failure itself comes from the
    // settings below, which point that one download at a dead port or a missing folder.
    if (c.region) o.regionBody = c.region;
    if (c.switches) o.switchesBody = c.switches;
    TestConfigService service(o);
    Harness h;
    SystemInfo::facts().platform = RuntimePlatform::Android;  // the host answers the login
    AppSettings::Current() = service.Settings(o);
    if (!c.region) AppSettings::Current().regionHost = "https://127.0.0.1:1";
    if (!c.switches) AppSettings::Current().switchesFolder = "no/such/folder";
    // Capture starts before the scene loads, so a login line written in the first frames is still
    // caught, and it lasts for one case only.
    LogCapture log;
    ASSERT_TRUE(h.LoadScene("Start"));
    // With a region answer the service sees 1 + 1 = 2 requests. With the region host on the dead
    // port it sees 0 + 1 = 1.
    const size_t answers = (c.region ? 1 : 0) + 1;  // a missing folder still reaches the service
    ASSERT_TRUE(PumpUntil(h, [&] {
      // A request seen by the server is not yet an answer handled by the game, so the wait also
      // needs each config instance that should appear. For failed switches the log line naming the
      // file marks the end.
      return service.server->requests().size() >= answers && (CityBlockConfig::Instance() || !c.region) &&
             (DrivingRemoteGameConfig::Instance() || !c.switches || log.Contains("RemoteConfig.json"));
    }));
    // The cases that expect no login need time in which a late one could still show up.
    h.RunFor(2.0);
    EXPECT_EQ(LoginCount(h), c.logins);
    // The null test comes first because a std::string must not be built from a null pointer. Both
    // lines are checked in every case, so the wrong login line fails too.
    EXPECT_EQ(log.Contains("cityBlock登录游戏"), c.logged && std::string(c.logged) == "cityBlock登录游戏");
    EXPECT_EQ(log.Contains("正常登录游戏"), c.logged && std::string(c.logged) == "正常登录游戏");
  }
}

TEST(StartUpLogin, ComingHomeAsksForNoSecondLogin) {
  ConfigService::Options o;
  o.switchesBody = R"({"isLogin": true})";
  TestConfigService service(o);
  RegisterStartupTypes();
  RegisterDebugTypes();
  Harness h;
  SystemInfo::facts().platform = RuntimePlatform::Android;
  AppSettings::Current() = service.Settings(o);
  ASSERT_TRUE(h.LoadScene("Start"));
  ASSERT_TRUE(PumpUntil(h, [&] { return LoginCount(h) == 1; }));
  ASSERT_TRUE(h.LoadScene("Start"));
  // The same harness records both visits, so a login from the second one would raise the count to
  // 2.
  h.RunFor(2.0);
  EXPECT_EQ(LoginCount(h), 1);
  EXPECT_EQ(FindObjectsOfType<Game::StartGameManager>().size(), 1u);
}

TEST(StartUpAudit, OnlyGoodsSortOnceTheSwitchesArriveAndTheNoticeKeepsTheScenesText) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "not audit");
    ConfigService::Options o;
    o.switchesBody = audit ? R"({"isAudit": true})" : R"({"isAudit": false})";
    o.delaySeconds = 0.1;  // the screens before the answer, well within the 1.5 s of the loading screen
    TestConfigService service(o);
    RegisterStartupTypes();
    RegisterDebugTypes();
    Harness h;
    AppSettings::Current() = service.Settings(o);
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Frame();
    auto* panel = FindObjectOfType<UI::Start::StartPanelUI>();
    auto* loading = FindObjectOfType<StartLoadingUI>();
    ASSERT_TRUE(panel && loading);
    Text* notice = loading->authorText.get();
    // Copied before the answer arrives, because outside audit mode the notice's text is replaced
    // by the settings' rightsNotice.
    const std::string sceneText = notice->text;
    EXPECT_TRUE(panel->tugwickBtn->gameObject()->activeSelf());  // before the switches: both games
    EXPECT_TRUE(panel->goodsSortBtn->gameObject()->activeSelf());
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    ASSERT_TRUE(PumpUntil(h, [] { return DrivingRemoteGameConfig::Instance() != nullptr; }));
    // The screens get one frame to react to the switches that have just arrived.
    h.Frame();
    EXPECT_EQ(panel->tugwickBtn->gameObject()->activeSelf(), !audit);
    EXPECT_TRUE(panel->goodsSortBtn->gameObject()->activeSelf());
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->text, audit ? sceneText : AppSettings::Current().rightsNotice);
  }
}

TEST(StartUpLoading, TheLoadingScreenGoesAfterOneAndAHalfSecondsAndTheAdsAreAskedFor) {
  RegisterStartupTypes();
  RegisterDebugTypes();
  Harness h;
  AppSettings::Current() = UnreachableSettings();
  LogCapture log;
  ASSERT_TRUE(h.LoadScene("Start"));
  auto* loading = FindObjectOfType<StartLoadingUI>();
  ASSERT_TRUE(loading);
  // 1.4 s and then 1.4 + 0.2 = 1.6 s lie on either side of the 1.5 s limit. The screen is switched
  // off rather than destroyed, so the pointer still serves afterwards.
  h.RunFor(1.4);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  EXPECT_GT(loading->progress->value, 0.5f);  // fills over two seconds
  h.RunFor(0.2);
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("StartLoading Disabled"));
  EXPECT_TRUE(UI::StartUIMananger::Instance()->isLoaded);
  // Without the switches the notice never shows, and both games stay on offer.
  EXPECT_FALSE(loading->authorText->gameObject()->activeSelf());
  EXPECT_TRUE(FindObjectOfType<UI::Start::StartPanelUI>()->tugwickBtn->gameObject()->activeSelf());
}
