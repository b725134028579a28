// The remote switches and the region check, downloaded over HTTPS from a config service on
// loopback: what becomes Instance for each kind of answer, and what the requests carry.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>

#include "engine/core/log.h"
#include "resources/app_settings.h"
#include "resources/city_block_config.h"
#include "resources/driving_remote_game_config.h"
#include "resources/http_json.h"
#include "tests/support/config_service_fixture.h"

using engine::Harness;

namespace {

// One row of the table below. Rows that expect no Instance leave `expected` at its defaults, since
// the loop moves on before comparing it.
struct SwitchesCase {
  const char* name;
  ConfigService::Options service;
  // The default does not spare a row from giving this value: `arrives` follows it, and the rows
  // are initialised by position.
  bool trustService = true;  // the app is told to trust the service's certificate
  bool arrives;              // an Instance is set
  DrivingRemoteGameConfig expected{};
};

ConfigService::Options Answering(std::string body) {
  ConfigService::Options o;
  o.switchesBody = std::move(body);
  return o;
}

}  // namespace

// Each row starts its own service and world, triggers one download and waits for either an
// Instance or a log line naming the file. The fields are compared just for the rows in which an
// Instance arrives.
TEST(RemoteSwitches, EachKindOfAnswer) {
  DrivingRemoteGameConfig full;
  full.isAudit = true;
  full.xButtonDelay = 1.5f;
  full.xButtonScale = 0.8;
  full.canShowInter = true;
  full.nativeInterval = 30;
  full.isLogin = true;
  full.levelCanShowInter = true;
  full.levelInterInterval = 45;
  DrivingRemoteGameConfig typo;  // a value of the wrong type keeps that key's default
  typo.isLogin = true;
  // The late answer takes 3 s against the 0.5 s time-out set in the loop, so the request gives up
  // first, well within the 5 s that PumpUntil allows.
  ConfigService::Options failing, late;
  failing.failStatus = 500;
  late.delaySeconds = 3;
  // An unknown key does not disturb the known ones, and an empty object still counts as an answer,
  // with defaults throughout. Valid JSON that is not an object is refused. The 10 MB body is
  // well-formed, with 10 * 1024 * 1024 = 10485760 padding characters, so its shape is not what
  // keeps it out.
  const SwitchesCase cases[] = {
      {"answering",
       Answering(R"({"isAudit": true, "xButtonDelay": 1.5, "xButtonScale": 0.8, "canShowInter": true,)"
                 R"( "nativeInterval": 30, "isLogin": true, "levelCanShowInter": true, "levelInterInterval": 45,)"
                 R"( "aSwitchOfALaterVersion": 7})"),
       true, true, full},
      {"answering {}", Answering("{}"), true, true, {}},
      {"a value of the wrong type", Answering(R"({"isAudit": "yes", "isLogin": true})"), true, true, typo},
      {"answering garbage", Answering("<html>502 Bad Gateway</html>"), true, false},
      {"answering a JSON array", Answering("[1, 2]"), true, false},
      {"answering 10 MB", Answering("{\"pad\": \"" + std::string(10 << 20, 'x') + "\"}"), true, false},
      {"failing", failing, true, false},
      {"timing out", late, true, false},
      {"with a certificate the app was not told to trust", Answering("{}"), false, false},
  };
  for (const SwitchesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the harness, so it is destroyed after it and the service is still up while
    // the world is torn down.
    TestConfigService service(c.service);
    ASSERT_TRUE(service.server->ok()) << service.server->error();
    // A new world for each row: rows that expect no Instance follow rows that set one, so the
    // switches must not survive from one row to the next.
    Harness h;
    AppSettings::Current() = service.Settings(c.service);
    // Must come after the line above, which replaces the whole settings object and brings a
    // time-out of 2 s.
    AppSettings::Current().requestTimeout = 0.5;
    // Without the certificate file the HTTPS connection has to be refused. The body is the same {}
    // that is accepted in an earlier row, so trust alone decides the outcome.
    if (!c.trustService) AppSettings::Current().caFile.clear();
    engine::LogCapture log;
    DrivingRemoteGameConfig::LoadConfig();
    // Done when the switches are in or a line names the failed download.
    ASSERT_TRUE(PumpUntil(h, [&] { return DrivingRemoteGameConfig::Instance() || log.Contains("RemoteConfig.json"); }));
    const DrivingRemoteGameConfig* got = DrivingRemoteGameConfig::Instance();
    ASSERT_EQ(got != nullptr, c.arrives);
    EXPECT_EQ(log.Contains("load remote config successful"), c.arrives);
    // A missing Instance has already been matched against `arrives`, and there is nothing to read
    // the fields from.
    if (!got) continue;
    EXPECT_EQ(got->isAudit, c.expected.isAudit);
    EXPECT_FLOAT_EQ(got->xButtonDelay, c.expected.xButtonDelay);
    EXPECT_DOUBLE_EQ(got->xButtonScale, c.expected.xButtonScale);
    EXPECT_EQ(got->canShowInter, c.expected.canShowInter);
    EXPECT_FLOAT_EQ(got->nativeInterval, c.expected.nativeInterval);
    EXPECT_EQ(got->isLogin, c.expected.isLogin);
    EXPECT_EQ(got->levelCanShowInter, c.expected.levelCanShowInter);
    EXPECT_FLOAT_EQ(got->levelInterInterval, c.expected.levelInterInterval);
  }
}

// The wait ends on the log line rather than on an Instance, since none is expected to come.
TEST(RemoteSwitches, ADownloadThatFailsLeavesNoInstanceAndIsNotRetried) {
  ConfigService::Options o;
  o.failStatus = 503;
  TestConfigService service(o);
  Harness h;
  AppSettings::Current() = service.Settings(o);
  engine::LogCapture log;
  DrivingRemoteGameConfig::LoadConfig();
  ASSERT_TRUE(PumpUntil(h, [&] { return log.Contains("RemoteConfig.json"); }));
  // Frames go on after the failure to give a second attempt the chance to start; the request count
  // below must still be 1.
  h.RunFor(1.0);
  EXPECT_EQ(DrivingRemoteGameConfig::Instance(), nullptr);
  EXPECT_EQ(service.server->requests().size(), 1u);
}

// Settings that name no service ask none: nothing is sent, nothing fails, nothing is set.
TEST(RemoteSwitches, AnEmptyHostAsksNothing) {
  Harness h;
  AppSettings::Current().switchesHost = "";
  AppSettings::Current().regionHost = "";
  engine::LogCapture log;
  bool called = false;
  DrivingRemoteGameConfig::LoadConfig();
  CityBlockConfig::LoadConfig([&](const CityBlockConfig&) { called = true; });
  // There is no event to wait for when nothing is sent, so a fixed stretch of frames runs before
  // the checks.
  h.RunFor(0.5);
  EXPECT_EQ(DrivingRemoteGameConfig::Instance(), nullptr);
  EXPECT_EQ(CityBlockConfig::Instance(), nullptr);
  EXPECT_FALSE(called);
  EXPECT_FALSE(log.Contains("web request"));
}

// Both answers are tried, so a flag that merely stayed at its initial false would fail the second
// pass.
TEST(RegionCheck, TheAnswerSetsTheFlagAndReachesTheCallback) {
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked);
    ConfigService::Options o;
    o.regionBody = blocked ? R"({"cityBlock": true})" : R"({"cityBlock": false})";
    TestConfigService service(o);
    Harness h;
    AppSettings::Current() = service.Settings(o);
    // Until an answer is in, the region counts as not blocked.
    EXPECT_FALSE(CityBlockConfig::IsCityBlock());
    int calls = 0;
    CityBlockConfig::LoadConfig([&](const CityBlockConfig& c) {
      ++calls;
      EXPECT_EQ(&c, CityBlockConfig::Instance());  // set before the callback runs
    });
    ASSERT_TRUE(PumpUntil(h, [&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CityBlockConfig::IsCityBlock(), blocked);
  }
}

// The clock is read before the requests start and after both answers are in, so the tick count in
// each request must lie between the two readings.
TEST(RegionCheck, RequestsCarryTheAppCodeAndATickCountOfNow) {
  TestConfigService service;
  Harness h;
  AppSettings::Current() = service.Settings();
  AppSettings::Current().appCode = "p d&x";  // escaped in the query
  const int64_t before = GameExtension::UtcTicks();
  CityBlockConfig::LoadConfig();
  DrivingRemoteGameConfig::LoadConfig();
  // Waiting for both Instances ensures that both requests have reached the service before its list
  // is read.
  ASSERT_TRUE(PumpUntil(h, [] { return CityBlockConfig::Instance() && DrivingRemoteGameConfig::Instance(); }));
  const int64_t after = GameExtension::UtcTicks();
  auto requests = service.server->requests();
  ASSERT_EQ(requests.size(), 2u);
  // The two downloads may arrive in either order. Sorting puts "/android..." ahead of
  // "/ip2Region", which the fixed indexes below rely on.
  std::sort(requests.begin(), requests.end());
  for (const std::string& r : requests) {
    SCOPED_TRACE(r);
    size_t j = r.find("j=");
    ASSERT_NE(j, std::string::npos);
    // stoll stops at the first character that is not a digit, so a parameter after the ticks would
    // do no harm.
    int64_t ticks = std::stoll(r.substr(j + 2));
    EXPECT_GE(ticks, before);
    EXPECT_LE(ticks, after);
  }
  // The query is cut off because its tick count differs on each run. The folder in the path is the
  // default of the service's options, copied by Settings().
  EXPECT_EQ(requests[0].substr(0, requests[0].find('?')), "/android/pocketduo/20260301/RemoteConfig.json");
  EXPECT_EQ(requests[1].substr(0, requests[1].find('?')), "/ip2Region");
  // Had the & gone out unescaped, it would have ended the parameter and p would have read "p d".
  EXPECT_NE(requests[1].find("p=p d&x"), std::string::npos);  // decoded by the service
}

// A tick is 100 ns, so a day has 864000000000 of them; the lower bound is 739616 days, the number
// from 0001-01-01 to 2026-01-01.
TEST(CacheBreaker, TicksCountFromTheFirstDayOfYearOne) {
  // 2026-01-01 00:00 UTC is 639028224000000000 ticks; now is later than that and earlier than 2100.
  EXPECT_GT(GameExtension::UtcTicks(), 639028224000000000);
  EXPECT_LT(GameExtension::UtcTicks(), 662380416000000000);
  // rfind from position 0 tests for a prefix, which leaves the changing digits out. The separator
  // is ? for a bare address and & when a query is already there.
  EXPECT_EQ(GameExtension::WithCacheBreaker("https://a/b").rfind("https://a/b?j=", 0), 0u);
  EXPECT_EQ(GameExtension::WithCacheBreaker("https://a/b?p=x").rfind("https://a/b?p=x&j=", 0), 0u);
}

// The web build's page is served from another origin than the service: every answer lets any
// page read it, and a browser's preflight before a request with a body is answered.
TEST(ConfigServiceCors, AnswersAllowAnyOriginAndPreflightsAreAnswered) {
  TestConfigService service;
  // Plain HTTP, so this client needs no certificate to trust.
  httplib::Client client(service.server->HttpUrl());
  for (const char* path : {"/RemoteConfig.json", "/ip2Region?p=pocketduo", "/ip2Region"}) {
    auto answer = client.Get(path, {{"Origin", "http://127.0.0.1:8000"}});
    ASSERT_TRUE(answer) << path;
    // The status is printed but not checked: the header is required whatever the service answers,
    // with or without the p parameter.
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*")
        << path << " (status " << answer->status << ")";
  }
  // These are the headers a browser sends to ask whether a page may POST with a content type of
  // its own.
  auto preflight = client.Options("/ip2Region", {{"Origin", "http://127.0.0.1:8000"},
                                                 {"Access-Control-Request-Method", "POST"},
                                                 {"Access-Control-Request-Headers", "content-type"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  // The search is case-sensitive, so the answer must spell the name this way even though the
  // request sent it in lower case.
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
}
