// The stub player: one log line per request, the holder's show and close callbacks, and the
// reward granted at once.
#include "ads/stub_ad.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace StubADTest {

using SDKExtension::EventHolder;
using SDKExtension::StubAD;

// Calls the stub player directly and checks the log text, the holder callbacks and the reward that
// each request brings about. Holders made by the fixture write tagged strings into events, so one
// list shows both which callback ran and in what order. The stub lives for a whole test and
// remembers the holders it was shown, so a close reports to the holder of an earlier show and the
// order of requests matters.
class StubADFixture : public ::testing::Test {
 protected:
  // A holder that notes "<tag>:show" / "<tag>:close" and checks the sender is the stub.
  std::shared_ptr<EventHolder> Holder(const std::string& tag) {
    auto h = std::make_shared<EventHolder>();
    h->onShow = [this, tag](const void* sender, const SDKExtension::AdEventArgs*) {
      // A wrong sender changes the string, so the comparison of events fails without a separate
      // check. The close handler does not look at its sender.
      events.push_back(tag + ":show" + (sender == &stub ? "" : ":wrong sender"));
    };
    h->onClose = [this, tag](const void*, const SDKExtension::AdEventArgs*) { events.push_back(tag + ":close"); };
    return h;
  }
  engine::World world;
  StubAD stub;
  std::vector<std::string> events;
};

TEST_F(StubADFixture, EveryRequestLogsItsLineAndCallsItsHolder) {
  struct Case {
    std::function<void()> call;
    const char* line;
    std::vector<std::string> events;
  };
  // The rows share one stub and must keep their order: CloseBanner passes no holder, yet expects
  // "banner:close" from the holder given by the ShowBanner row above it. In the reward row the
  // show callback comes before the grant.
  const std::vector<Case> cases = {
      {[&] { stub.Init(); }, "SDKListener:广告初始化(Stub)", {}},
      {[&] { stub.Test(); }, "SDKListener:广告测试模式(Stub)", {}},
      {[&] { stub.ShowSplash(Holder("splash")); }, "SDKListener:播放开屏广告(Stub)", {"splash:show"}},
      {[&] { stub.ShowBanner(Holder("banner")); }, "SDKListener:播放横幅广告(Stub)", {"banner:show"}},
      {[&] { stub.CloseBanner(); }, "SDKListener:关闭横幅广告(Stub)", {"banner:close"}},
      {[&] { stub.ShowInter(Holder("inter")); }, "SDKListener:播放插屏广告(Stub)", {"inter:show"}},
      {[&] { stub.ShowReward([&] { events.push_back("granted"); }, Holder("reward")); },
       "SDKListener:播放激励广告(Stub)",
       {"reward:show", "granted"}},
      {[&] { stub.ShowNative(Holder("native")); }, "SDKListener:播放原生广告(Stub)", {"native:show"}},
      {[&] { stub.CloseNative(); }, "SDKListener:关闭原生广告(Stub)", {"native:close"}},
  };
  for (const Case& c : cases) {
    engine::LogCapture capture;
    events.clear();
    c.call();
    // Stops the test here if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(capture.lines().size(), 1u) << c.line;
    EXPECT_EQ(capture.lines()[0].text, c.line);
    EXPECT_EQ(events, c.events) << c.line;
  }
}

TEST_F(StubADFixture, RequestsWithoutHolderOrRewardStillLogAndDoNothingElse) {
  engine::LogCapture capture;
  stub.CloseBanner();  // nothing shown yet
  stub.ShowBanner(nullptr);
  stub.CloseBanner();
  stub.ShowReward(nullptr, nullptr);
  stub.CloseNative();
  // Five requests give exactly five lines, so a missing holder or reward neither silences a
  // request nor adds a message.
  EXPECT_EQ(capture.lines().size(), 5u);
}

TEST_F(StubADFixture, InitRunsOnInited) {
  int inited = 0;
  // Must be set before Init, which runs the callback before it returns.
  stub.SetOnInited([&] { ++inited; });
  stub.Init();
  EXPECT_EQ(inited, 1);
}

}  // namespace StubADTest
