// The app's settings file: what a file sets, what it cannot set, and what is said about it.
#include "resources/app_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_content.h"

TEST(AppSettings, AFileOverlaysTheDefaultsAndNamesWhatItCannotUse) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    std::string appCode, switchesHost;
    const char* logged;  // a part of the one expected log line, or null for none
    // Rows that leave this out expect the default, which covers the rejected time-outs too; the
    // 2.5 row is the one that gives its own.
    double requestTimeout = AppSettings{}.requestTimeout;
  };
  const AppSettings d;
  const Case cases[] = {
      {"no file", nullptr, d.appCode, d.switchesHost, nullptr},
      {"some keys", R"({"appCode": "zz", "switchesHost": "https://cfg.test:9443/"})", "zz", "https://cfg.test:9443/",
       nullptr},
      {"an unknown key", R"({"appCode": "zz", "colour": "red"})", "zz", d.switchesHost, "colour"},
      {"a value of the wrong type", R"({"appCode": 7, "switchesHost": "https://h"})", d.appCode, "https://h",
       "appCode"},
      {"not JSON", "appCode = zz", d.appCode, d.switchesHost, "not JSON"},
      {"not an object", "[]", d.appCode, d.switchesHost, "object"},
      {"a time-out in range", R"({"requestTimeout": 2.5})", d.appCode, d.switchesHost, nullptr, 2.5},
      {"a time-out of 0", R"({"requestTimeout": 0})", d.appCode, d.switchesHost, "requestTimeout 0 s is outside"},
      {"a time-out below 1 ms", R"({"requestTimeout": 0.0002})", d.appCode, d.switchesHost, "requestTimeout"},
      {"a negative time-out", R"({"requestTimeout": -3})", d.appCode, d.switchesHost, "requestTimeout"},
      {"a huge time-out", R"({"requestTimeout": 1e300})", d.appCode, d.switchesHost, "requestTimeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent dir("pocketduo-settings");
    std::string file = (dir.path() / "settings.json").string();
    if (c.text) dir.Write("settings.json", c.text);
    // Has to exist before FromFile runs, because the lines to be checked are logged during that
    // call.
    engine::LogCapture log;
    AppSettings s = AppSettings::FromFile(file);
    EXPECT_EQ(s.appCode, c.appCode);
    EXPECT_EQ(s.switchesHost, c.switchesHost);
    // No row sets this key, so it must come through unchanged even when the text cannot be parsed.
    EXPECT_EQ(s.rightsNotice, d.rightsNotice);
    EXPECT_EQ(s.requestTimeout, c.requestTimeout);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
      EXPECT_TRUE(log.Contains(file));
    } else {
      // A missing file counts as normal here and must log nothing, just like a file whose keys are
      // all usable.
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

// The parts must join with single slashes whichever side brings them: the first host ends in one
// and the folder starts with one, while the region host has none and gains it.
TEST(AppSettings, TheUrlsOfBothDownloads) {
  AppSettings s;
  s.switchesHost = "https://files.test/";
  s.switchesFolder = "/store/pocketduo/20260301/";
  s.regionHost = "https://cfg.test:8443";
  s.appCode = "a b";
  EXPECT_EQ(s.SwitchesUrl(), "https://files.test/store/pocketduo/20260301/RemoteConfig.json");
  EXPECT_EQ(s.RegionUrl(), "https://cfg.test:8443/ip2Region?p=a%20b");
  // An empty folder must not leave a double slash before the file name.
  s.switchesFolder = "";
  EXPECT_EQ(s.SwitchesUrl(), "https://files.test/RemoteConfig.json");
}
