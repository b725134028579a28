// The ad front object: the first Init installs the player for good, requests reach it unchanged,
// a reward runs only when the player reports success, splashes alternate on focus return, and
// delays count real time.
#include "ads/sdk_listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/stub_ad.h"
#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "tests/support/temp_content.h"

namespace SDKListenerTest {

using SDKExtension::Callback;
using SDKExtension::EventHolder;
using SDKExtension::EventHolderPtr;
using SDKExtension::SDKListener;

// Drives SDKListener through its static calls with a recording player behind it, and compares the
// strings left in a log with the sequence expected. FakePlayer and the fixture's callbacks append
// to one shared vector, so the order of entries shows who called whom first. Install puts a player
// in place, and since starting a player already leaves entries, tests about later requests clear
// the log before they act. The closing test needs no requests: it registers bare ad objects by tag
// and looks them up by type.
enum class VideoResult { Watched, Failed };

// A player that notes every request as "<player>:<operation>" and ends a video as it is told.
class FakePlayer : public SDKExtension::IADPlayer {
 public:
  // The log is held by reference, so it must be alive whenever a request is made. Watched is the
  // default result, so a video ends without its reward only where a test passes Failed.
  FakePlayer(std::string name, std::vector<std::string>& log, VideoResult result = VideoResult::Watched)
      : name_(std::move(name)), log_(log), result_(result) {}

  bool IsTest() const override { return isTest; }
  void SetIsTest(bool t) override { isTest = t; }
  const Callback& OnInited() const override { return onInited_; }
  void SetOnInited(Callback c) override { onInited_ = std::move(c); }
  void Init() override {
    // The note is made before the callback runs, so "Init" stands ahead of whatever the callback
    // causes. The callback runs inside this call, which lets the tests compare the log without
    // running a frame.
    Note("Init");
    if (onInited_) onInited_();
  }
  void Test() override { Note("Test"); }
  void ShowSplash(EventHolderPtr h) override { Note("ShowSplash", h); }
  void ShowBanner(EventHolderPtr h) override { Note("ShowBanner", h); }
  void CloseBanner() override { Note("CloseBanner"); }
  void ShowInter(EventHolderPtr h) override { Note("ShowInter", h); }
  void ShowReward(Callback reward, EventHolderPtr h) override {
    Note("ShowReward", h);
    // The reward runs before ShowReward returns. The check for an empty callback is needed because
    // the table of requests below passes nullptr as the reward to a player that reports Watched.
    if (result_ == VideoResult::Watched && reward) reward();
  }
  void ShowNative(EventHolderPtr h) override { Note("ShowNative", h); }
  void CloseNative() override { Note("CloseNative"); }

  bool isTest = false;
  EventHolderPtr lastHolder;

 private:
  // An operation without a holder resets lastHolder to null. A CloseBanner after a ShowBanner
  // therefore leaves null, not the banner's holder, and the table of requests relies on that.
  void Note(const std::string& op, EventHolderPtr h = nullptr) {
    log_.push_back(name_ + ":" + op);
    lastHolder = std::move(h);
  }
  std::string name_;
  std::vector<std::string>& log_;
  VideoResult result_;
  Callback onInited_;
};

class SDKListenerFixture : public ::testing::Test {
 protected:
  // The returned pointer lets a test look at the player after the listener has taken it. The
  // caller's callback writes to the same log as the player, so its place among the player's
  // entries can be checked.
  std::shared_ptr<FakePlayer> Install(const std::string& name, VideoResult result = VideoResult::Watched) {
    auto player = std::make_shared<FakePlayer>(name, log, result);
    SDKListener::Init(player, [this] { log.push_back("caller:OnInited"); });
    return player;
  }
  TempContent content{"ads_test"};
  // Built from content's options, so content must stay declared above it. Members are destroyed in
  // reverse order, so log goes before the harness, and a player must not note anything while the
  // harness is torn down.
  engine::Harness h{content.Options()};
  std::vector<std::string> log;
};

TEST_F(SDKListenerFixture, FirstInitMakesAPersistentObjectAndStartsThePlayerWithASplash) {
  EXPECT_EQ(SDKListener::Instance(), nullptr);
  auto player = Install("first");
  SDKListener* listener = SDKListener::Instance();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->gameObject()->name, "SDKListener");
  EXPECT_EQ(listener->ADPlayer, player);
  EXPECT_NE(listener->RewardEvent, nullptr);
  // The splash is asked for once the player reports that it is ready, and the caller's callback
  // comes after it.
  EXPECT_EQ(log, (std::vector<std::string>{"first:Init", "first:ShowSplash", "caller:OnInited"}));

  // The listener must outlive a scene change, so a second scene is written and loaded. The same
  // pointer and an undestroyed object show that it was kept, not made again.
  content.Write("Scenes/Other.json", R"({"objects": [{"name": "Thing"}]})");
  ASSERT_TRUE(h.LoadScene("Other"));
  EXPECT_EQ(SDKListener::Instance(), listener);
  EXPECT_FALSE(listener->gameObject()->IsDestroyed());
}

TEST_F(SDKListenerFixture, ASecondInitLeavesTheFirstPlayerInPlaceAndDoesNotStartTheSecond) {
  auto first = Install("first");
  SDKListener* listener = SDKListener::Instance();
  log.clear();
  // Starting this player would log "second:Init", and running its callback would log
  // "caller:OnInited", so the empty log rules out both.
  auto second = Install("second");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SDKListener::Instance(), listener);
  EXPECT_EQ(listener->ADPlayer, first);
  SDKListener::ShowBanner();
  EXPECT_EQ(log, (std::vector<std::string>{"first:ShowBanner"}));
  EXPECT_EQ(engine::FindObjectsOfType<SDKListener>().size(), 1u);
}

TEST_F(SDKListenerFixture, APlayerInTestModeIsTestedAfterItsInit) {
  auto player = std::make_shared<FakePlayer>("p", log);
  player->isTest = true;
  // A callback set on the player before SDKListener::Init is kept and runs ahead of the splash.
  // The test call comes last, after the player's Init and all that it set off.
  player->SetOnInited([this] { log.push_back("own:OnInited"); });
  SDKListener::Init(player);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Init", "own:OnInited", "p:ShowSplash", "p:Test"}));
}

TEST_F(SDKListenerFixture, EveryRequestReachesThePlayerWithItsHolder) {
  auto player = Install("p");
  auto holder = std::make_shared<EventHolder>();
  struct Case {
    const char* op;
    std::function<void()> call;
    bool passesHolder;
  };
  const std::vector<Case> cases = {
      {"ShowBanner", [&] { SDKListener::ShowBanner(holder); }, true},
      {"CloseBanner", [] { SDKListener::CloseBanner(); }, false},
      {"ShowInter", [&] { SDKListener::ShowInter(holder); }, true},
      {"ShowReward", [&] { SDKListener::ShowReward(nullptr, holder); }, true},
      {"ShowNative", [&] { SDKListener::ShowNative(holder); }, true},
      {"CloseNative", [] { SDKListener::CloseNative(); }, false},
  };
  // The log is cleared for each row, so the comparison also fails if a request reaches the player
  // twice or sets off another one.
  for (const Case& c : cases) {
    log.clear();
    c.call();
    EXPECT_EQ(log, (std::vector<std::string>{std::string("p:") + c.op}));
    EXPECT_EQ(player->lastHolder, c.passesHolder ? holder : nullptr) << c.op;
  }
}

TEST_F(SDKListenerFixture, ARewardRunsOnlyWhenThePlayerReportsTheVideoWatched) {
  // The fresh harness gives each round a world without a listener. In a shared world the second
  // Install would leave the Watched player in place, and the Failed round would count 1 where 0 is
  // expected.
  for (VideoResult result : {VideoResult::Watched, VideoResult::Failed}) {
    engine::Harness fresh;  // a world of its own for each player
    Install("p", result);
    int granted = 0;
    SDKListener::ShowReward([&] { ++granted; });
    EXPECT_EQ(granted, result == VideoResult::Watched ? 1 : 0);
  }
}

TEST_F(SDKListenerFixture, WithTheStubPlayerTheRewardIsGrantedBeforeShowRewardReturns) {
  SDKListener::Init(std::make_shared<SDKExtension::StubAD>());
  // No frame runs between the request and the check, so a reward put off to a later frame would
  // leave granted at 0.
  int granted = 0;
  SDKListener::ShowReward([&] { ++granted; });
  EXPECT_EQ(granted, 1);
}

TEST_F(SDKListenerFixture, BeforeInitRequestsAreLoggedAndARewardIsNotGranted) {
  // No player is installed in this test. The capture has to exist before the requests, or the
  // warning would be missed.
  engine::LogCapture capture;
  int granted = 0;
  SDKListener::ShowReward([&] { ++granted; });
  SDKListener::ShowBanner();
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "ShowReward dropped"));
  EXPECT_FALSE(SDKListener::DelayInvoke(0.1f, [&] { ++granted; }));
}

TEST_F(SDKListenerFixture, FocusReturnsAskForASplashEveryOtherTime) {
  Install("p");
  // Drops the splash that starting the player asked for, so the counts below come from focus
  // returns alone.
  log.clear();
  std::vector<int> splashes;
  for (int i = 0; i < 4; ++i) {
    h.FocusLost();
    h.FocusRegained();
    // The log is not cleared inside the loop, so each count is a running total. Totals of 1, 1, 2,
    // 2 mean that the first and third returns asked for a splash and the second and fourth did
    // not.
    splashes.push_back(static_cast<int>(std::count(log.begin(), log.end(), "p:ShowSplash")));
  }
  EXPECT_EQ(splashes, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(SDKListenerFixture, DelayInvokeCountsRealTimeWhileGameTimeIsStopped) {
  Install("p");
  // With a scale of 0 game time stands still, so a delay measured in game time would never run
  // out.
  engine::Time::SetTimeScale(0);
  int runs = 0;
  SDKListener::DelayInvoke(1.0f, [&] { ++runs; });
  h.RunFrames(54, 1.0 / 60);  // 0.9 s of real time
  EXPECT_EQ(runs, 0);
  // 54 + 12 = 66 frames make 1.1 s, past the delay of 1 s. Stopping six frames short of the limit
  // and then going six beyond it keeps rounding in the frame times from deciding the result.
  h.RunFrames(12, 1.0 / 60);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(engine::Time::time(), 0.0);
  // Two more seconds would show an action that repeats; it must run once.
  h.RunFrames(120, 1.0 / 60);
  EXPECT_EQ(runs, 1);
}

TEST_F(SDKListenerFixture, DelayInvokeWithoutAnActionLogsIt) {
  Install("p");
  engine::LogCapture capture;
  // The message has to come from the call itself, since no frame is run after it.
  SDKListener::DelayInvoke(0.5f, nullptr);
  EXPECT_TRUE(capture.Contains("SDKListener:Action为空"));
}

// An ad object that is nothing more than its contract.
class PlainAD : public SDKExtension::IAD {
 public:
  SDKExtension::LoadTimer& GetLoadTimer() override { return timer_; }
  const EventHolderPtr& GetEventHolder() const override { return holder_; }
  void SetEventHolder(EventHolderPtr h) override { holder_ = std::move(h); }
  bool IsLoaded() const override { return false; }
  void SetIsLoaded(bool) override {}
  void Load(float) override {}

 private:
  SDKExtension::LoadTimer timer_;
  EventHolderPtr holder_;
};
// Adds nothing but a type of its own: a RewardAD is also a PlainAD, while a PlainAD is not a
// RewardAD. The typed lookups below depend on that difference.
class RewardAD : public PlainAD {};

TEST_F(SDKListenerFixture, ExtraAdsAreFoundByTagAndType) {
  Install("p");
  auto reward = std::make_shared<RewardAD>();
  SDKListener::AddExtraAD("reward", std::make_shared<PlainAD>());
  SDKListener::AddExtraAD("reward", reward);  // replaces
  EXPECT_EQ(SDKListener::GetExtraAD<RewardAD>("reward"), reward);
  // Asking by the base type finds the same object, so the lookup accepts any type the object
  // really has.
  EXPECT_EQ(SDKListener::GetExtraAD<SDKExtension::IAD>("reward"), reward);

  SDKListener::AddExtraAD("plain", std::make_shared<PlainAD>());
  // The tag exists but holds a PlainAD, so asking for the derived type gives null and not a
  // wrongly cast pointer.
  EXPECT_EQ(SDKListener::GetExtraAD<RewardAD>("plain"), nullptr);

  // Started after the lookups above, so the message can only come from the unknown tag.
  engine::LogCapture capture;
  EXPECT_EQ(SDKListener::GetExtraAD<PlainAD>("banner"), nullptr);
  EXPECT_TRUE(capture.Contains("SDKListener:不存在banner对应的广告"));
}

}  // namespace SDKListenerTest
